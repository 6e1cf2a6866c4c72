/*
 * Writes a session's score and mode in English by two different routes. The score line is composed
 * afresh from the session's numbers, with the settings map read through the two tolerant
 * accessors, so no Polish text is parsed for it. The mode label is instead cut at its separators,
 * and each part is translated by itself, first through the caller's lookup and then by local
 * rules. The patterns are built once, on first use, and shared by later calls.
 */
#include "app/l10n/core/session_translations.h"

namespace tarvona::l10n {

long long sessionSettingsInteger(const Json* settings, const char* key) {
    // A null or non-object map answers 0 before find is reached, so englishScoreLine passes the
    // session's pointer on unchecked.
    if (!settings || !settings->is_object()) return 0;
    const auto value = settings->find(key);
    return value != settings->end() && value->is_number_integer() ? value->get<long long>() : 0;
}

std::size_t sessionSettingsListSize(const Json* settings, const char* key) {
    if (!settings || !settings->is_object()) return 0;
    const auto value = settings->find(key);
    return value != settings->end() && value->is_array() ? value->size() : 0;
}

namespace {

std::wstring number(long long value) { return std::to_wstring(value); }

}  // namespace

std::wstring englishScoreLine(const ArenaSessionFields& session) {
    const std::string mode = session.scoringMode();
    const std::wstring hits = number(session.hits());
    const std::wstring goal = number(session.goalCount());
    const std::wstring shots = number(session.shotCount());
    const std::wstring points = number(session.totalPoints());
    const std::wstring noShoot = number(session.noShootCount());
    const Json* settings = session.sessionSettings();
    // The points limit is five per goal: 9 goals give "/45 pts". The 5LL makes the product a long
    // long before it is formatted.
    if (mode == "challenge")
        return hits + L"/" + goal + L" targets • " + points + L"/" + number(5LL * session.goalCount()) + L" pts";
    if (mode == "duel")
        return hits + L"/" + goal + L" targets • opponent " + number(sessionSettingsInteger(settings, "rivalHits")) +
               L"/6";
    if (mode == "clays")
        return hits + L"/" + goal + L" clays • " + shots + L" shots • escaped " +
               number(sessionSettingsInteger(settings, "escaped"));
    if (mode == "patrol")
        return hits + L" hits • " + shots + L" shots • " + points + L" pts • " +
               number(static_cast<long long>(sessionSettingsListSize(settings, "encounters"))) + L" encounters";
    // The goal appears here just when the session has no settings map; with one, the hits stand
    // alone.
    if (mode == "survival")
        return (settings ? hits : hits + L"/" + goal) + L" opponents • " + shots + L" shots • " + points +
               L" pts • NO-SHOOT " + noShoot;
    if (mode == "decision") return shots + L"/" + goal + L" shots • " + points + L" pts • NO-SHOOT " + noShoot;
    if (mode == "rings") return shots + L"/" + goal + L" shots • " + points + L" pts";
    return hits + L"/" + goal + L" targets";
}

std::wstring englishModeLabel(const std::wstring& modeLabel, const LiteralLookup& lookup) {
    // Kept apart from the list because the value of a limit is matched against it too.
    static const FormatRule shotCount = {translatorPattern(L"^(\\d+) strzałów$"), L"$1 shots"};
    static const std::vector<FormatRule> rules = {
        {translatorPattern(L"^tempo (.+)$"), L"speed $1"},
        {translatorPattern(L"^rozmiar (.+)$"), L"size $1"},
        {translatorPattern(L"^(\\d+) rund$"), L"$1 rounds"},
        shotCount,
        {translatorPattern(L"^Ekspozycja (.+)$"), L"Exposure $1"},
        {translatorPattern(L"^przerwa (.+)$"), L"break $1"},
        {translatorPattern(L"^co (.+)$"), L"every $1"},
    };
    static const std::wregex limit = translatorPattern(L"^limit: (.+)$");
    const auto englishPart = [&](const std::wstring& part) -> std::wstring {
        // A lookup that returns its argument counts as no translation, so such a part goes on to
        // the rules.
        if (auto translated = lookup(part); translated != part) return translated;
        if (auto translated = applyFirstFormatRule(rules, part)) return *translated;
        // The value can itself be a shot count: "limit: 10 strzałów" yields "10 strzałów", which
        // becomes "limit: 10 shots". A value of another form is kept as it stands.
        if (const auto match = matchWhole(limit, part)) {
            const std::wstring value = match->str(1);
            const auto count = matchWhole(shotCount.pattern, value);
            return L"limit: " + (count ? count->format(shotCount.english) : value);
        }
        if (part == L"Przejście") return L"Walk";
        return part;
    };

    static constexpr std::wstring_view separator = L" / ";
    std::wstring english;
    std::size_t begin = 0;
    // The last part has no separator after it and ends the loop, so an empty label still makes one
    // pass, with an empty part.
    while (true) {
        const std::size_t end = modeLabel.find(separator, begin);
        english += englishPart(modeLabel.substr(begin, end == std::wstring::npos ? std::wstring::npos : end - begin));
        if (end == std::wstring::npos) return english;
        english += separator;
        begin = end + separator.size();
    }
}

}  // namespace tarvona::l10n
