/*
 * Turns Polish report lines of the camera, the calibration and the diagnostics into English by
 * matching whole lines against patterns. Lines whose captures can be copied as they are go through
 * fixed rules; lines holding a name or sentence that needs translating go through composed rules;
 * a host error hands its message back to the caller's translation. The three stages run in that
 * order and the first match ends the search.
 */
#include "app/l10n/core/camera_report_translations.h"

#include <vector>

namespace tarvona::l10n {

namespace {

// A line whose English takes some of its captures through a translation.
struct ComposedRule {
    // The groups of this pattern and the m.str(n) calls in its function belong together: adding or
    // removing a group shifts the numbers after it.
    std::wregex pattern;
    // A plain function pointer is enough because the lambdas below capture nothing; the lookup is
    // passed in with each call.
    std::wstring (*english)(const std::wsmatch& match, const LiteralLookup& lookup);
};

// Each $n in the English stands for the nth group of the pattern, so "Rzeczywisty tryb: 1920×1080
// @ 30 kl./s" becomes "Actual mode: 1920×1080 @ 30 fps". The Polish must follow the wording of the
// reports, down to dots, bullets and ellipses; a changed report no longer matches.
const std::vector<FormatRule>& fixedRules() {
    // Built at the first call and kept, since compiling this many regular expressions for each
    // line would be costly.
    static const std::vector<FormatRule> rules = {
        {translatorPattern(L"^Kamera uruchomiona: (\\d+×\\d+ @ \\d+) kl\\./s$"), L"Camera running: $1 fps"},
        {translatorPattern(
             L"^Kamera uruchomiona: (\\d+×\\d+ @ \\d+) kl\\./s \\(wybrano (\\d+×\\d+ @ \\d+) kl\\./s\\)$"),
         L"Camera running: $1 fps (requested $2 fps)"},
        {translatorPattern(L"^Rzeczywisty tryb: (\\d+×\\d+ @ \\d+) kl\\./s$"), L"Actual mode: $1 fps"},
        {translatorPattern(L"^Rzeczywisty tryb: (\\d+×\\d+ @ \\d+) kl\\./s \\(wybrano (\\d+×\\d+ @ \\d+) kl\\./s\\)$"),
         L"Actual mode: $1 fps (requested $2 fps)"},
        {translatorPattern(L"^Stabilne znaczniki: (.+)/9\\. Sprawdzanie pomiaru…$"),
         L"Stable markers: $1/9. Checking the measurement…"},
        {translatorPattern(L"^Stabilne znaczniki: (.+)/9\\. Oczekiwanie na punkty: (.+)\\. Nie ruszaj kamerą\\.$"),
         L"Stable markers: $1/9. Waiting for points: $2. Keep the camera still."},
        {translatorPattern(L"^Klatki odrzucone w ostatniej sekundzie: ruch (.+), słaby mały błysk (.+), zmiana "
                           L"całego obrazu (.+)\\.$"),
         L"Frames rejected in the last second: motion $1, faint small flash $2, whole-picture change $3."},
        {translatorPattern(L"^Ostatnia plamka: (.+) px • zaakceptowane w tej sekundzie: (.+) • słabsze czerwone "
                           L"piksele: (.+)$"),
         L"Last spot: $1 px • accepted this second: $2 • weaker red pixels: $3"},
        {translatorPattern(L"^Zapisano obrazy (.+) z (.+) klatek \\(pominięte przy zapisie: (.+); analiza: (.+); "
                           L"kamera: (.+)\\)\\.$"),
         L"Saved images: $1 of $2 frames (dropped while saving: $3; analysis: $4; camera: $5)."},
        {translatorPattern(L"^Zapisano metadane (.+) klatek bez obrazów \\(pominięte przy zapisie: (.+); analiza: "
                           L"(.+); kamera: (.+)\\)\\.$"),
         L"Saved metadata of $1 frames without images (dropped while saving: $2; analysis: $3; camera: $4)."},
        {translatorPattern(L"^Skopiuj, by zachować: (.+)$"), L"Copy it to keep it: $1"},
        {translatorPattern(L"^host nie obsługuje metody \"(.+)\"$"), L"the host does not support the method \"$1\""},
        {translatorPattern(L"^nieoczekiwana odpowiedź hosta na \"(.+)\"$"), L"unexpected host reply to \"$1\""},
        {translatorPattern(L"^błąd hosta ([^:]+)$"), L"host error $1"},
        {translatorPattern(
             L"^Kliknij środek znacznika (\\d+/\\d+) w obrazie kamery \\(kolejno od lewej, rzędami\\)\\.$"),
         L"Click the center of marker $1 in the camera picture (from the left, row by row)."},
        {translatorPattern(L"^nieprawidłowa wartość „(.+)”$"), L"invalid value “$1”"},
        {translatorPattern(L"^błąd systemu (-?\\d+) \\((.+)\\)$"), L"system error $1 ($2)"},
    };
    return rules;
}

// These rules are separate because a format string can only copy captures, while here one capture
// per line has to be translated on the way.
const std::vector<ComposedRule>& composedRules() {
    static const std::vector<ComposedRule> rules = {
        {translatorPattern(L"^Analiza: (.+) kl\\./s • ekspozycja: (.+) • nowe jasne punkty: (.+) • czerwone: (.+) "
                           L"• obszar: (.+) px \\(minimum (.+)\\)$"),
         [](const std::wsmatch& m, const LiteralLookup& lookup) {
             // Only the exposure, group 2, holds words and is looked up; the other five groups are
             // copied unchanged.
             return L"Analysis: " + m.str(1) + L" fps • exposure: " + lookup(m.str(2)) + L" • new bright points: " +
                    m.str(3) + L" • red: " + m.str(4) + L" • area: " + m.str(5) + L" px (minimum " + m.str(6) + L")";
         }},
        {translatorPattern(L"^Kontrola dokładności nie przeszła: średnio (.+) px, maks\\. (.+) px\\. (.+)$"),
         [](const std::wsmatch& m, const LiteralLookup& lookup) {
             // Groups 1 and 2 are the mean and the maximum; group 3 is the rest of the line,
             // looked up as one text. "średnio 4.2 px, maks. 9.1 px. X" gives "mean 4.2 px, max
             // 9.1 px. " followed by the lookup of X.
             return L"Accuracy check failed: mean " + m.str(1) + L" px, max " + m.str(2) + L" px. " +
                    lookup(m.str(3));
         }},
        {translatorPattern(L"^Wczytano: (.+)\\. Zapisz dla sceny, jeśli chcesz zachować zmianę\\.$"),
         [](const std::wsmatch& m, const LiteralLookup& lookup) {
             // The loaded item's name is looked up without the full stop, which the pattern keeps
             // outside the group.
             return L"Loaded: " + lookup(m.str(1)) + L". Save for the scene if you want to keep the change.";
         }},
    };
    return rules;
}

}  // namespace

std::optional<std::wstring> englishCameraReport(const std::wstring& text, const LiteralLookup& lookup,
                                                const WholeTextTranslation& again) {
    if (auto translated = applyFirstFormatRule(fixedRules(), text)) return translated;
    for (const ComposedRule& rule : composedRules()) {
        if (const auto match = matchWhole(rule.pattern, text)) return rule.english(*match, lookup);
    }

    // A host error's message is translated in turn.
    static const std::wregex hostError = translatorPattern(L"^błąd hosta ([^:]+): (.+)$");
    // The code group excludes colons, so it stops at the first one: "błąd hosta 5: a: b" splits
    // into "5" and "a: b". The fixed rule for a host error without a message cannot take such a
    // line, as its group allows no colon. Because the message goes through the caller's full
    // translation, it may itself be a report line.
    if (const auto match = matchWhole(hostError, text))
        return L"host error " + match->str(1) + L": " + again(match->str(2));
    // Nothing, rather than the Polish text, lets the caller tell an unknown line from a translated
    // one.
    return std::nullopt;
}

}  // namespace tarvona::l10n
