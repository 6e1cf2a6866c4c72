/*
 * Turns Polish status lines into English by recognising their exact wording. The three translators
 * share one scheme: the caller's lookup gets the whole text first, then patterns are tried in
 * order, and the text itself is the last resort. The native one also calls itself, on the message
 * after a known prefix and on the lines of a report, so nested messages are translated piece by
 * piece. The reactive one instead sends the captured names and commands back through the lookup.
 * Text captured by a plain format rule is copied as it is.
 */
#include "app/l10n/core/status_translations.h"

#include <array>
#include <utility>
#include <vector>

#include "app/l10n/core/camera_report_translations.h"

namespace tarvona::l10n {

namespace {

// The size is compared first here and in endsWith, where the subtraction would otherwise wrap
// around for a text shorter than the suffix.
bool startsWith(const std::wstring& text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && std::wstring_view(text).substr(0, prefix.size()) == prefix;
}

bool endsWith(const std::wstring& text, std::wstring_view suffix) {
    return text.size() >= suffix.size() && std::wstring_view(text).substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::wstring englishNativeStatus(const std::wstring& text, const LiteralLookup& lookup) {
    // An unchanged result means that the table has no other wording, so the rules still get their
    // turn.
    if (auto translated = lookup(text); translated != text) return translated;
    static const std::vector<FormatRule> rules = {
        {translatorPattern(L"^Wykryte ekrany: (\\d+)$"), L"Displays detected: $1"},
        {translatorPattern(L"^(\\d+) kamera/y wykryte$"), L"Cameras detected: $1"},
        {translatorPattern(L"^Nie odczytano (\\d+) plików historii\\. Oryginały pozostają zachowane\\.$"),
         L"Could not read $1 history files. The originals are kept."},
        {translatorPattern(L"^Pominięte klatki analizy: (\\d+) \\(ostatnia sekunda\\)$"),
         L"Analysis frames dropped: $1 (last second)"},
        {translatorPattern(L"^Odebrane (.+) kl\\./s · (.+)$"), L"Received $1 fps · $2"},
        {translatorPattern(L"^Brak stabilnego odczytu punktów: (.+)\\. Sprawdź, czy te numery są widoczne i "
                           L"odpowiednio duże w obrazie kamery\\. Kamera musi pozostać nieruchoma\\.$"),
         L"No stable reading for points: $1. Check that these numbers are visible and large enough in the "
         L"camera image. Keep the camera still."},
        {translatorPattern(L"^Biała plansza nadal jest zbyt jasna w kamerze \\(R95: (.+)/255\\)\\. Potrzebne jest "
                           L"zmniejszenie ekspozycji w sterowniku kamery lub jasności ekranu, a następnie ponowna "
                           L"kalibracja\\.$"),
         L"The white board is still too bright for the camera (R95: $1/255). Reduce exposure in the camera "
         L"controls or screen brightness, then recalibrate."},
        {translatorPattern(L"^Wybrany format (.+) kl\\./s nie jest dostępny\\. Wybierz inny format\\.$"),
         L"The selected format $1 fps is unavailable. Choose another format."},
        {translatorPattern(L"^Obraz kamery nie przeszedł strojenia \\(kontrast (.+), szum przestrzenny (.+), "
                           L"dryf (.+)\\)\\.$"),
         L"Camera image tuning failed (contrast $1, spatial noise $2, drift $3)."},
    };
    if (auto translated = applyFirstFormatRule(rules, text)) return *translated;
    // Handed to the camera report translator as well, so that it can have the parts of a report
    // translated by this same function.
    const auto again = [&lookup](const std::wstring& part) { return englishNativeStatus(part, lookup); };
    if (auto translated = englishCameraReport(text, lookup, again)) return *translated;

    // The count must equal the number of rows. A larger one would leave an empty prefix, which
    // matches whatever text reaches the loop and would pass that same text to again without end.
    static constexpr std::array<std::pair<std::wstring_view, std::wstring_view>, 11> prefixes = {{
        {L"błąd kamery: ", L"Camera error: "},
        {L"błąd ekranów: ", L"Display error: "},
        {L"status kamery: ", L"Camera status: "},
        {L"brak dostępu do kamery: ", L"No camera access: "},
        {L"detektor nieaktywny: ", L"Detector inactive: "},
        {L"Nie można utrzymać wybranego formatu kamery: ", L"Could not keep the selected camera format: "},
        {L"Nie można ustawić formatu kamery: ", L"Could not set camera format: "},
        {L"Nie można ustawić formatu po uruchomieniu kamery: ", L"Could not set format after starting the camera: "},
        {L"Nie udało się skalibrować: ", L"Calibration failed: "},
        {L"Nie udało się zapisać próby: ", L"Could not save the recording: "},
        {L"Zapis nie powiódł się: ", L"Recording failed: "},
    }};
    for (const auto& [polish, english] : prefixes) {
        if (!startsWith(text, polish)) continue;
        // The message after the prefix comes from the host or the system: known ones are
        // translated too, any other stays as it came.
        const std::wstring message = text.substr(polish.size());
        // The recursion ends because the message is shorter than the text by a non-empty prefix.
        // "Zapis nie powiódł się: błąd kamery: X" gives "Recording failed: Camera error: X" when
        // nothing earlier recognises the text or its parts. The limit is compared with the whole
        // text, prefix included; above it the message is appended untranslated.
        return std::wstring(english) + (text.size() > longestMatchedText ? message : again(message));
    }

    // A report of several lines, such as the detector's analysis, is translated line by
    // line; a text with an empty line (a trailing line break included) is no such report.
    if (text.find(L'\n') == std::wstring::npos || text.size() > longestMatchedText) return text;
    // The lines are collected before any is translated, because an empty one found later must
    // return the text untouched: "a\nb\n" ends in an empty third piece.
    std::vector<std::wstring> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(L'\n', start);
        lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (lines.back().empty()) return text;
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    // A line holds no line break, so it cannot reach this splitting again. A line that nothing
    // recognises stays Polish among the translated ones.
    std::wstring english = again(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) english += L'\n' + again(lines[i]);
    return english;
}

std::wstring englishTrainingStatus(const std::wstring& text, const LiteralLookup& lookup) {
    if (auto translated = lookup(text); translated != text) return translated;
    // The spacing is part of the pattern: the distance line needs two spaces on each side of its
    // dot, and the English repeats them. "25 m  ·  10 strzałów" becomes "25 m  ·  10 shots", and a
    // negative distance keeps its sign.
    static const std::vector<FormatRule> rules = {
        {translatorPattern(L"^przerwa (\\d+/\\d+)$"), L"break $1"},
        {translatorPattern(L"^pierwszy strzał (.+)$"), L"first shot $1"},
        {translatorPattern(L"^pudło (\\d+): kara$"), L"miss $1: penalty"},
        {translatorPattern(L"^(-?\\d+) m  ·  (\\d+) strzałów$"), L"$1 m  ·  $2 shots"},
        {translatorPattern(L"^runda (\\d+/\\d+) • przerwa$"), L"round $1 • break"},
        {translatorPattern(L"^oddaj (\\d+) kontrolowanych strzałów i oceniaj skupienie oraz wynik$"),
         L"fire $1 controlled shots and judge the grouping and the score"},
        {translatorPattern(L"^seria automatyczna, przerwa (\\d+) s$"), L"automatic series, break $1 s"},
    };
    return applyFirstFormatRule(rules, text).value_or(text);
}

std::wstring englishReactiveStatus(const std::wstring& text, const LiteralLookup& lookup) {
    if (auto translated = lookup(text); translated != text) return translated;

    static const std::wregex round = translatorPattern(L"^RUNDA (\\d+/\\d+) • (.+)$");
    static const std::wregex shotsLeft = translatorPattern(L"^POZOSTAŁO (\\d+) STRZAŁÓW$");
    static const std::wregex command = translatorPattern(L"^(SŁUCHAJ|TRAF): (.+)$");
    // A text in this form is settled here, whatever its stage. "RUNDA 2/5 • POZOSTAŁO 3 STRZAŁÓW"
    // gives "ROUND 2/5 • 3 SHOTS LEFT".
    if (const auto match = matchWhole(round, text)) {
        const std::wstring head = L"ROUND " + match->str(1) + L" • ";
        const std::wstring stage = match->str(2);
        if (const auto left = matchWhole(shotsLeft, stage)) return head + left->str(1) + L" SHOTS LEFT";
        // The command word and its object are looked up separately, so the table needs a row for
        // each and not for their combinations.
        if (const auto call = matchWhole(command, stage))
            return head + lookup(call->str(1)) + L": " + lookup(call->str(2));
        return head + lookup(stage);
    }

    // A trailing " — w toku" is always the in-progress marker, also with no name
    // before it: it is taken off before the name is read.
    static constexpr std::wstring_view inProgress = L" — w toku";
    // The name is optional. Were the marker not taken off first, "Runda 2 — w toku" would match
    // with "w toku" as its name.
    static const std::wregex numberedRound = translatorPattern(L"^Runda (\\d+)(?: — (.+))?$");
    const bool running = endsWith(text, inProgress);
    // Just the round pattern sees the shortened text; when it does not match, the rules below work
    // on the full one, marker included.
    const std::wstring roundText = running ? text.substr(0, text.size() - inProgress.size()) : text;
    if (const auto match = matchWhole(numberedRound, roundText)) {
        std::wstring english = L"Round " + match->str(1);
        // Group 2 is unmatched for a round without a name, and then neither the dash nor a lookup
        // is wanted.
        if ((*match)[2].matched) english += L" — " + lookup(match->str(2));
        if (running) english += L" — in progress";
        return english;
    }

    static const std::vector<FormatRule> rules = {
        {translatorPattern(L"^Przejazd do stanowiska (\\d+)$"), L"Travel to station $1"},
        {translatorPattern(L"^PRZEJŚCIE DO STANOWISKA (\\d+)$"), L"MOVING TO STATION $1"},
    };
    if (auto translated = applyFirstFormatRule(rules, text)) return *translated;

    // Must stay ahead of the distance pattern, which would also match "STANOWISKO 2/3 • 25 m" and
    // take "STANOWISKO 2/3" for the name.
    static const std::wregex station = translatorPattern(L"^STANOWISKO (\\d+/3) • (.+)$");
    if (const auto match = matchWhole(station, text))
        return L"STATION " + match->str(1) + L" • " + lookup(match->str(2));

    static const std::vector<FormatRule> laterRules = {
        {translatorPattern(L"^AKTYWNY CEL (\\d+)$"), L"ACTIVE TARGET $1"},
        {translatorPattern(L"^ODTWÓRZ SEKWENCJĘ • (.+)$"), L"REPEAT SEQUENCE • $1"},
        {translatorPattern(L"^KONIEC • (.+) CELÓW$"), L"END • $1 TARGETS"},
        {translatorPattern(L"^LEŚNY PATROL • (.+) m wirtualnej trasy$"), L"FOREST PATROL • $1 m of virtual route"},
        {translatorPattern(L"^Nie udało się wczytać obrazu (.+)$"), L"Could not load the picture $1"},
    };
    if (auto translated = applyFirstFormatRule(laterRules, text)) return *translated;

    // Greedy: with several bullets the name runs up to the last " • ".
    static const std::wregex distance = translatorPattern(L"^(.+) • (.+) m$");
    // The name goes through the lookup while the distance is copied, so an unknown name stays
    // Polish beside its metres.
    if (const auto match = matchWhole(distance, text)) return lookup(match->str(1)) + L" • " + match->str(2) + L" m";
    return text;
}

}  // namespace tarvona::l10n
