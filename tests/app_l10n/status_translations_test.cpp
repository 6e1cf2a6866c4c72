/*
 * Checks the rules that turn status lines with numbers, names and nested messages into English.
 * The core functions take a text and a lookup for whole texts and captured words; the first tests
 * pass them small tables made here, so the expected words do not depend on the real one. Three
 * families are covered: native, training and reactive statuses. The last tests go through the
 * widget functions, which add the scope's language, the real string table and the Polish number
 * form.
 */
#include "app/l10n/core/status_translations.h"

#include <gtest/gtest.h>

#include <map>

#include "app/l10n/core/number_form.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/translated_literals.h"
#include "tests/app_l10n/language_fixture.h"

namespace tarvona::l10n {
namespace {

// A string table of a few rows for the rules that look captures up.
const LiteralLookup lookup = [](const std::wstring& text) {
    // Two rows exist to catch mistakes. "Wykryte ekrany: 9" also fits a rule that would give
    // "Displays detected: 9", so "From the table" shows that the table comes first. "2/6" must
    // never reach the lookup: a captured count is copied, and "NOT LOOKED UP" would appear in the
    // result if it were not.
    static const std::map<std::wstring, std::wstring> rows = {
        {L"SŁUCHAJ", L"LISTEN"},        {L"TRAF", L"HIT"},
        {L"CZERWONY", L"RED"},          {L"STAL", L"STEEL"},
        {L"SPACER", L"WALK"},           {L"A • B", L"A AND B"},
        {L"2/6", L"NOT LOOKED UP"},     {L"Wykryte ekrany: 9", L"From the table"},
        {L"CEL GŁÓWNY", L"MAIN TARGET"}};
    const auto row = rows.find(text);
    // A text without a row comes back as it is, so unknown captures stay Polish inside a
    // translated sentence.
    return row == rows.end() ? text : row->second;
};

// The table rows that the report rules nest or look up.
const LiteralLookup reportLookup = [](const std::wstring& text) {
    // Has "RADA" and "automatyczna" for the captures of the reports, and a first line for the
    // report of several lines.
    static const std::map<std::wstring, std::wstring> rows = {
        {L"STAL", L"STEEL"},
        {L"RADA", L"ADVICE"},
        {L"automatyczna", L"automatic"},
        {L"Zapis bez ważnej kalibracji.", L"Without calibration."},
        {L"Wykryte ekrany: 9", L"From the table"}};
    const auto row = rows.find(text);
    return row == rows.end() ? text : row->second;
};

struct Case {
    const wchar_t* polish;
    const wchar_t* english;
};

TEST(NativeStatus, RulesAndPrefixes) {
    // A rule must fit the whole text: a trailing space or line break, a word for the number or a
    // digit from another script leaves it Polish. Failures with a fixed beginning work
    // differently: the beginning is translated and the remainder kept if nothing knows it, as with
    // "urządzenie zajęte". The beginning is case-sensitive, so "Błąd kamery: x" stays while "błąd
    // kamery: x" does not.
    const Case cases[] = {
        {L"Wykryte ekrany: 2", L"Displays detected: 2"},
        {L"Wykryte ekrany: 2 ", L"Wykryte ekrany: 2 "},
        {L"Wykryte ekrany: dwa", L"Wykryte ekrany: dwa"},
        {L"Wykryte ekrany: 2\n", L"Wykryte ekrany: 2\n"},
        {L"Wykryte ekrany: \uFF12", L"Wykryte ekrany: \uFF12"},  // "\d" is 0 to 9 only
        {L"Wykryte ekrany: \u0663", L"Wykryte ekrany: \u0663"},
        {L"Wykryte ekrany: 9", L"From the table"},
        {L"3 kamera/y wykryte", L"Cameras detected: 3"},
        {L"Pominięte klatki analizy: 14 (ostatnia sekunda)", L"Analysis frames dropped: 14 (last second)"},
        {L"Nie odczytano 3 plików historii. Oryginały pozostają zachowane.",
         L"Could not read 3 history files. The originals are kept."},
        {L"Odebrane 29.9 kl./s · 1280×720", L"Received 29.9 fps · 1280×720"},
        {L"Brak stabilnego odczytu punktów: 2, 7. Sprawdź, czy te numery są widoczne i odpowiednio duże w obrazie "
         L"kamery. Kamera musi pozostać nieruchoma.",
         L"No stable reading for points: 2, 7. Check that these numbers are visible and large enough in the camera "
         L"image. Keep the camera still."},
        {L"Biała plansza nadal jest zbyt jasna w kamerze (R95: 251/255). Potrzebne jest zmniejszenie ekspozycji w "
         L"sterowniku kamery lub jasności ekranu, a następnie ponowna kalibracja.",
         L"The white board is still too bright for the camera (R95: 251/255). Reduce exposure in the camera controls "
         L"or screen brightness, then recalibrate."},
        {L"Wybrany format 1920×1080 @ 60 kl./s nie jest dostępny. Wybierz inny format.",
         L"The selected format 1920×1080 @ 60 fps is unavailable. Choose another format."},
        {L"Obraz kamery nie przeszedł strojenia (kontrast 0.12, szum przestrzenny 4.5, dryf 1.1).",
         L"Camera image tuning failed (contrast 0.12, spatial noise 4.5, drift 1.1)."},
        {L"błąd kamery: urządzenie zajęte", L"Camera error: urządzenie zajęte"},
        {L"błąd ekranów: x", L"Display error: x"},
        {L"status kamery: restricted", L"Camera status: restricted"},
        {L"brak dostępu do kamery: x", L"No camera access: x"},
        {L"detektor nieaktywny: x", L"Detector inactive: x"},
        {L"Nie można utrzymać wybranego formatu kamery: x", L"Could not keep the selected camera format: x"},
        {L"Nie można ustawić formatu kamery: x", L"Could not set camera format: x"},
        {L"Nie można ustawić formatu po uruchomieniu kamery: x", L"Could not set format after starting the camera: x"},
        {L"Błąd kamery: x", L"Błąd kamery: x"},
    };
    for (const Case& c : cases) EXPECT_EQ(englishNativeStatus(c.polish, lookup), c.english);
}

TEST(TrainingStatus, Rules) {
    // Near misses stay whole: a break needs both numbers, a miss needs a number, and the automatic
    // series takes whole seconds only, so "4,5 s" is left alone. The remark after a miss is
    // translated as well, "kara" to "penalty", though the lookup has no row for it.
    const Case cases[] = {
        {L"przerwa 2/5", L"break 2/5"},
        {L"przerwa 2", L"przerwa 2"},
        {L"pierwszy strzał 1.24s", L"first shot 1.24s"},
        {L"pudło 3: kara", L"miss 3: penalty"},
        {L"pudło x: kara", L"pudło x: kara"},
        {L"seria automatyczna, przerwa 4 s", L"automatic series, break 4 s"},
        {L"seria automatyczna, przerwa 4,5 s", L"seria automatyczna, przerwa 4,5 s"},
    };
    for (const Case& c : cases) EXPECT_EQ(englishTrainingStatus(c.polish, lookup), c.english);
}

TEST(ReactiveStatus, Rules) {
    // What follows the round is looked up in parts: "SŁUCHAJ: CZERWONY" gives "LISTEN" and "RED",
    // while "CEL GŁÓWNY" is found as one name. An unknown name stays, but "RUNDA 1/3" before it is
    // still translated. The ending "w toku" is split off before the name is looked up, so
    // "CZERWONY — w toku" gives "RED — in progress". Station 2/3 is translated and 2/4 is not, so
    // the total is part of that rule.
    const Case cases[] = {
        {L"RUNDA 2/5 • POZOSTAŁO 3 STRZAŁÓW", L"ROUND 2/5 • 3 SHOTS LEFT"},
        {L"RUNDA 1/3 • SŁUCHAJ: CZERWONY", L"ROUND 1/3 • LISTEN: RED"},
        {L"RUNDA 1/3 • TRAF: CZERWONY", L"ROUND 1/3 • HIT: RED"},
        {L"RUNDA 1/3 • CEL GŁÓWNY", L"ROUND 1/3 • MAIN TARGET"},
        {L"RUNDA 1/3 • nieznane", L"ROUND 1/3 • nieznane"},
        {L"Runda 4", L"Round 4"},
        {L"Runda 4 — w toku", L"Round 4 — in progress"},
        {L"Runda 3 — CZERWONY", L"Round 3 — RED"},
        {L"Runda 3 — CZERWONY — w toku", L"Round 3 — RED — in progress"},
        {L"Runda 3 — A — B", L"Round 3 — A — B"},
        {L"Runda x — w toku", L"Runda x — w toku"},
        {L"Przejazd do stanowiska 2", L"Travel to station 2"},
        {L"PRZEJŚCIE DO STANOWISKA 3", L"MOVING TO STATION 3"},
        {L"STANOWISKO 2/3 • STAL", L"STATION 2/3 • STEEL"},
        {L"STANOWISKO 2/4 • STAL", L"STANOWISKO 2/4 • STAL"},
        {L"AKTYWNY CEL 4", L"ACTIVE TARGET 4"},
        {L"ODTWÓRZ SEKWENCJĘ • 2/6", L"REPEAT SEQUENCE • 2/6"},
        {L"KONIEC • 8/9 CELÓW", L"END • 8/9 TARGETS"},
        {L"LEŚNY PATROL • 120 m wirtualnej trasy", L"FOREST PATROL • 120 m of virtual route"},
        {L"Nie udało się wczytać obrazu assets/images/patrol-pine-v1.png", L"Could not load the picture assets/images/patrol-pine-v1.png"},
        {L"SPACER • 12 m", L"WALK • 12 m"},
        // Greedy: the looked-up name runs to the last bullet.
        {L"A • B • 30 m", L"A AND B • 30 m"},
    };
    for (const Case& c : cases) EXPECT_EQ(englishReactiveStatus(c.polish, lookup), c.english);
}

TEST(NativeStatus, CameraAndCalibrationReports) {
    // The size needs the sign "×"; with a letter x the line stays Polish. What follows a failure's
    // beginning is translated again by the same rules: "błąd hosta argument: Wykryte ekrany: 2"
    // first yields "host error argument" and then "Displays detected: 2". In a report of several
    // lines the table, a rule or neither may apply to each, so the path at the end survives.
    // "STAL" alone has a row, so "STAL\n" staying as it is shows that an empty line prevents the
    // split.
    const Case cases[] = {
        {L"Kamera uruchomiona: 1280×720 @ 30 kl./s", L"Camera running: 1280×720 @ 30 fps"},
        {L"Kamera uruchomiona: 1280×720 @ 30 kl./s (wybrano 1920×1080 @ 60 kl./s)",
         L"Camera running: 1280×720 @ 30 fps (requested 1920×1080 @ 60 fps)"},
        {L"Kamera uruchomiona: 1280x720 @ 30 kl./s", L"Kamera uruchomiona: 1280x720 @ 30 kl./s"},
        {L"Rzeczywisty tryb: 640×480 @ 15 kl./s", L"Actual mode: 640×480 @ 15 fps"},
        {L"Stabilne znaczniki: 7/9. Oczekiwanie na punkty: 3, 8. Nie ruszaj kamerą.",
         L"Stable markers: 7/9. Waiting for points: 3, 8. Keep the camera still."},
        {L"Stabilne znaczniki: 9/9. Sprawdzanie pomiaru…", L"Stable markers: 9/9. Checking the measurement…"},
        {L"Kliknij środek znacznika 3/9 w obrazie kamery (kolejno od lewej, rzędami).",
         L"Click the center of marker 3/9 in the camera picture (from the left, row by row)."},
        // The advice after the verdict is looked up; an unknown one stays.
        {L"Kontrola dokładności nie przeszła: średnio 4.2 px, maks. 9.0 px. RADA",
         L"Accuracy check failed: mean 4.2 px, max 9.0 px. ADVICE"},
        {L"Kontrola dokładności nie przeszła: średnio 4.2 px, maks. 9.0 px. inna",
         L"Accuracy check failed: mean 4.2 px, max 9.0 px. inna"},
        {L"Analiza: 29.9 kl./s • ekspozycja: automatyczna • nowe jasne punkty: 12 • czerwone: 3 • obszar: 0 px "
         L"(minimum 4)",
         L"Analysis: 29.9 fps • exposure: automatic • new bright points: 12 • red: 3 • area: 0 px (minimum 4)"},
        {L"Ostatnia plamka: 9 px • zaakceptowane w tej sekundzie: 1 • słabsze czerwone piksele: 0",
         L"Last spot: 9 px • accepted this second: 1 • weaker red pixels: 0"},
        {L"Wczytano: STAL. Zapisz dla sceny, jeśli chcesz zachować zmianę.",
         L"Loaded: STEEL. Save for the scene if you want to keep the change."},
        {L"Wczytano: Mój. Zapisz dla sceny, jeśli chcesz zachować zmianę.",
         L"Loaded: Mój. Save for the scene if you want to keep the change."},
        // Host failures, with their own message translated in turn.
        {L"host nie obsługuje metody \"cameraSnapshot\"", L"the host does not support the method \"cameraSnapshot\""},
        {L"nieoczekiwana odpowiedź hosta na \"listDevices\"", L"unexpected host reply to \"listDevices\""},
        {L"błąd hosta busy", L"host error busy"},
        {L"błąd hosta argument: Wykryte ekrany: 2", L"host error argument: Displays detected: 2"},
        {L"błąd systemu 5 (Input/output error)", L"system error 5 (Input/output error)"},
        {L"błąd kamery: nieprawidłowa wartość „formats”", L"Camera error: invalid value “formats”"},
        {L"Nie udało się skalibrować: błąd hosta busy", L"Calibration failed: host error busy"},
        {L"Nie udało się skalibrować: coś innego", L"Calibration failed: coś innego"},
        {L"Zapis nie powiódł się: STAL", L"Recording failed: STEEL"},
        {L"Nie udało się zapisać próby: x", L"Could not save the recording: x"},
        {L"błąd kamery: STAL", L"Camera error: STEEL"},
        // Several lines: each line on its own; a line no rule knows stays.
        {L"Zapis bez ważnej kalibracji.\nZapisano obrazy 238 z 241 klatek (pominięte przy zapisie: 3; analiza: 0; "
         L"kamera: ?).\n/tmp/tarvona-camera-1",
         L"Without calibration.\nSaved images: 238 of 241 frames (dropped while saving: 3; analysis: 0; camera: ?)."
         L"\n/tmp/tarvona-camera-1"},
        {L"Skopiuj, by zachować: /tmp/tarvona-camera-1",
         L"Copy it to keep it: /tmp/tarvona-camera-1"},
        {L"Zapisano metadane 40 klatek bez obrazów (pominięte przy zapisie: 0; analiza: 1; kamera: 2).",
         L"Saved metadata of 40 frames without images (dropped while saving: 0; analysis: 1; camera: 2)."},
        {L"Klatki odrzucone w ostatniej sekundzie: ruch 0, słaby mały błysk 2, zmiana całego obrazu 1.\nnic",
         L"Frames rejected in the last second: motion 0, faint small flash 2, whole-picture change 1.\nnic"},
        // An empty line, a trailing line break included, makes no report of lines.
        {L"STAL\n", L"STAL\n"},
        {L"STAL\n\nSTAL", L"STAL\n\nSTAL"},
    };
    for (const Case& c : cases) EXPECT_EQ(englishNativeStatus(c.polish, reportLookup), c.english) << c.polish;
}

TEST(TrainingStatus, SheetDistanceRoundBreakAndShotCountTask) {
    // The double spaces around the dot belong to the sheet's pattern, so the same text with single
    // spaces is not recognised. A distance of -1 is accepted and copied like any other.
    const Case cases[] = {
        {L"7 m  ·  50 strzałów", L"7 m  ·  50 shots"},
        {L"-1 m  ·  50 strzałów", L"-1 m  ·  50 shots"},
        {L"7 m · 50 strzałów", L"7 m · 50 strzałów"},
        {L"runda 2/3 • przerwa", L"round 2/3 • break"},
        {L"oddaj 12 kontrolowanych strzałów i oceniaj skupienie oraz wynik",
         L"fire 12 controlled shots and judge the grouping and the score"},
    };
    for (const Case& c : cases) EXPECT_EQ(englishTrainingStatus(c.polish, lookup), c.english);
}

TEST(StatusTranslations, LongTextsAreLeftAloneWithoutCrashing) {
    // Fills the text up to exactly the longest length still matched. The two spaces in the
    // subtracted literal are those on either side of the body, so the sizes add up, as the
    // assertion confirms.
    const std::wstring body(longestMatchedText - std::wstring(L"KONIEC •  CELÓW").size(), L'8');
    const std::wstring longest = L"KONIEC • " + body + L" CELÓW";
    ASSERT_EQ(longest.size(), longestMatchedText);
    EXPECT_EQ(englishReactiveStatus(longest, lookup), L"END • " + body + L" TARGETS");
    // One more digit puts the text a single character over the limit, and it comes back whole.
    const std::wstring tooLong = L"KONIEC • 8" + body + L" CELÓW";
    EXPECT_EQ(englishReactiveStatus(tooLong, lookup), tooLong);
    // Has the form of "SPACER • 12 m", so only its length keeps the rule from applying.
    const std::wstring huge = std::wstring(200000, L'a') + L" • 3 m";
    EXPECT_EQ(englishReactiveStatus(huge, lookup), huge);
    // The limit does not stop a fixed beginning from being replaced; the long remainder after it
    // is then left alone.
    EXPECT_EQ(englishNativeStatus(L"błąd kamery: " + huge, lookup), L"Camera error: " + huge);
    // Nested failures and many lines are left alone beyond the matched length.
    std::wstring nested;
    for (int i = 0; i < 20000; ++i) nested += L"Nie udało się skalibrować: ";
    // The beginning is 27 characters long, so the text has 540,000. Only the first one is
    // replaced, because what is left is still over the limit; the depth of translation therefore
    // does not grow with the nesting of the input.
    EXPECT_EQ(englishNativeStatus(nested, reportLookup), L"Calibration failed: " + nested.substr(27));
    std::wstring lines;
    for (int i = 0; i < 100000; ++i) lines += L"STAL\n";
    EXPECT_EQ(englishNativeStatus(lines, reportLookup), lines);
    // Short enough at every level, so both beginnings and the final word are translated.
    const std::wstring within = L"Nie udało się skalibrować: Nie udało się skalibrować: STAL";
    EXPECT_EQ(englishNativeStatus(within, reportLookup), L"Calibration failed: Calibration failed: STEEL");
}

using StatusTranslators = testing::LanguageFixture;

// Texts of the camera, the calibration and the practice sheet, through the real string table.
TEST_F(StatusTranslators, CameraAndCalibrationTextsAreEnglishUnderEnglish) {
    struct Shown {
        QString polish;
        QString english;
    };
    // These expectations depend on the real string table: "Zapis bez ważnej kalibracji." has a
    // fuller English sentence here than in the small table above. Rows with a nested message need
    // both a rule for the frame and a table row for the inside.
    const Shown native[] = {
        {"Kamera USB / zewnetrzna", "USB / external camera"},
        {"Wbudowana kamera", "Built-in camera"},
        {"Czerwony laser / indoor", "Red laser / indoor"},
        {"Ustaw kamerę tak, aby widziała cały obraz aplikacji.",
         "Position the camera so that it sees the whole application picture."},
        {"Zmiany działają od razu. Zapisz dla sceny, aby zachować je po jej ponownym otwarciu.",
         "Changes take effect at once. Save for the scene to keep them when it opens again."},
        {"Kamera uruchomiona: 1920×1080 @ 30 kl./s", "Camera running: 1920×1080 @ 30 fps"},
        {"Nie można ustawić formatu kamery: kamera jest używana przez inną aplikację",
         "Could not set camera format: the camera is in use by another application"},
        {"Nie udało się skalibrować: kamera nie podała rozmiaru obrazu",
         "Calibration failed: the camera did not give its picture size"},
        {"Kontrola dokładności nie przeszła: średnio 3.1 px, maks. 7.4 px. Włącz korekcję obiektywu i powtórz pomiar.",
         "Accuracy check failed: mean 3.1 px, max 7.4 px. Turn on lens correction and repeat the measurement."},
        {"Wczytano: Czerwony laser / outdoor. Zapisz dla sceny, jeśli chcesz zachować zmianę.",
         "Loaded: Red laser / outdoor. Save for the scene if you want to keep the change."},
        {"Zapis bez ważnej kalibracji.\nZapisano metadane 40 klatek bez obrazów (pominięte przy zapisie: 0; "
         "analiza: 1; kamera: 2).\n/tmp/x",
         "Recorded without a valid calibration.\nSaved metadata of 40 frames without images (dropped while saving: "
         "0; analysis: 1; camera: 2).\n/tmp/x"},
        {"Zapis nie powiódł się: brak obrazu", "Recording failed: no picture"},
    };
    // Polish keeps its words and writes decimal commas.
    for (const Shown& shown : native) {
        // In Polish only the decimal points may change: "średnio 3.1 px, maks. 7.4 px" becomes
        // "średnio 3,1 px, maks. 7,4 px", and a text without decimals stays as it is.
        EXPECT_EQ(displayedNativeStatus(child, shown.polish),
                  QString::fromStdString(l10n::withDecimalCommas(shown.polish.toStdString())));
    }
    // Has to follow the Polish loop, since the fixture starts in Polish and the same widget is
    // used for both.
    useEnglish();
    for (const Shown& shown : native) EXPECT_EQ(displayedNativeStatus(child, shown.polish), shown.english);
    EXPECT_EQ(displayedTrainingStatus(child, "10 m  ·  50 strzałów"), "10 m  ·  50 shots");
}

TEST_F(StatusTranslators, PolishAndPlacesOutsideTheTreeKeepTheText) {
    EXPECT_EQ(displayedNativeStatus(child, "Wykryte ekrany: 2"), "Wykryte ekrany: 2");
    EXPECT_EQ(displayedTrainingStatus(child, "przerwa 2/5"), "przerwa 2/5");
    EXPECT_EQ(displayedReactiveStatus(child, "AKTYWNY CEL 4"), "AKTYWNY CEL 4");
    useEnglish();
    // English is selected by now, but this widget has no scope above it and so keeps the Polish
    // text.
    EXPECT_EQ(displayedReactiveStatus(&outside, "AKTYWNY CEL 4"), "AKTYWNY CEL 4");
    EXPECT_EQ(displayedNativeStatus(child, "Wykryte ekrany: 2"), "Displays detected: 2");
    EXPECT_EQ(displayedTrainingStatus(child, "pudło 3: kara"), "miss 3: penalty");
    // The two words are fetched from the table instead of being written out, so the test checks
    // how the line is put together and does not depend on their wording.
    EXPECT_EQ(displayedReactiveStatus(child, "RUNDA 1/3 • SŁUCHAJ: CZERWONY"),
              "ROUND 1/3 • " + localizedLiteral(child, "SŁUCHAJ") + ": " + localizedLiteral(child, "CZERWONY"));
    // A table key is translated by the table.
    EXPECT_EQ(displayedNativeStatus(child, "ANULUJ"), "CANCEL");
}

}  // namespace
}  // namespace tarvona::l10n
