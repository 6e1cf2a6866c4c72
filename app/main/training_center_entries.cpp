/*
 * Builds the built-in part of the training centre's catalogue and the rules by which entries are
 * named, filtered and marked. entryRows() lists the differing values, recordOf() turns a row into
 * a stage record, and centerIdentityKey() derives the card name from the key alone. Keys of a
 * family follow the position in its kind list, so the text tables here and the kind name lists
 * must keep the same order. Filter words and matching both put categories in capitals the same
 * way, so that a chip finds its entries.
 */
#include "app/main/training_center_entries.h"

#include <algorithm>
#include <array>

#include "app/animated_drills/core/drill_settings.h"
#include "app/challenges/core/challenge_settings.h"
#include "app/sport_scenes/core/sport_kind.h"
#include "app/stage/core/stage_file.h"
#include "engine/core/letter_case.h"
#include "engine/core/text_units.h"

namespace tarvona {

namespace {

// The journeys in the order of their kind list, which decides their keys.
constexpr std::array<std::string_view, 6> journeyKindNames{"factory", "port", "garage", "night", "range", "storm"};

// One row of the catalogue: everything in which the built-in records differ.
struct EntryRow {
    std::int64_t key;
    const char* name;
    const char* description;
    const char* category;
    // The rows use 1 or 6. Other counts would not be centred by recordOf(), since the spacing is
    // fixed at sevenths: three targets would stand at 1/7, 2/7 and 3/7.
    int targetCount;
    std::int64_t targetTypeIndex;
    std::int64_t shotLimit;
    // Rows that leave this out, such as -3, get background 0.
    std::int64_t backgroundIndex = 0;
};

// Fields that the row does not carry keep the defaults of StageConfiguration.
StageConfiguration recordOf(const EntryRow& row) {
    StageConfiguration record;
    record.builtIn = true;
    record.name = row.name;
    record.description = row.description;
    record.category = row.category;
    record.backgroundIndex = row.backgroundIndex;
    record.targetTypeIndex = row.targetTypeIndex;
    record.parTimeSeconds = 0;
    record.shotLimit = row.shotLimit;
    // Clearing first leaves exactly targetCount targets, whatever a new record starts with.
    record.targets.clear();
    for (int i = 0; i < row.targetCount; ++i) {
        StageTargetInstance target;
        target.targetTypeIndex = row.targetTypeIndex;
        // A single target stands in the middle, six stand in a row at 1/7 … 6/7.
        target.position = row.targetCount == 1 ? Point{0.5, 0.5} : Point{double(i + 1) / 7.0, 0.5};
        record.targets.push_back(target);
    }
    return record;
}

// "sport-texas-card" for the family "sport" and the kind "texas".
std::string kindIdentity(std::string_view family, std::string_view kind) {
    return std::string(family) + "-" + std::string(kind) + "-card";
}

// The entry's kind of a family whose first key is firstKey: the kind at position
// firstKey - key of the family's kind list.
std::string kindIdentity(std::string_view family, std::int64_t firstKey, std::int64_t key, const auto& kindNames) {
    // For the sport key -11 the position is -9 - (-11) = 2, the third kind. at() checks the
    // bounds, so a kind list shorter than the family's key range throws instead of reading past
    // the end.
    return kindIdentity(family, kindNames.at(std::size_t(firstKey - key)));
}

// The order of the rows is the order of the catalogue; the keys are given explicitly and need not
// fall in step with it.
std::vector<EntryRow> entryRows() {
    std::vector<EntryRow> rows{
        {-1, "Steel Arena", "6 stalowych celów / animacje i ruch", "STEEL", 6, 4, 0, 1},
        {-2, "Dynamic Sport", "Obrót / wahadło / przejazd za przesłoną", "SPORT", 6, 0, 0, 2},
        {-3, "Precision Lab", "10 strzałów / skupienie / ekspozycja", "SPORT", 1, 2, 10},
        {-4, "Forest Motion", "Chód / zmiana kierunku / zasłanianie", "NATURA", 1, 11, 0, 3},
        {-5, "Rotor Challenge", "Sześć płyt / obrót / zmienne wyważenie", "STEEL", 1, 0, 0},
        {-6, "FBI Qualification — 2019", "QIT-99 / 10 serii / 50 strzałów / 3–25 yd",
         "SPORT", 1, 0, 50},
        {-7, "City Walk", "Miasto / tłum / przeciwnicy idą w Twoją stronę", "SYTUACYJNE", 1, 0, 0},
        {-8, "Rzutki — Clay Range", "Plener / wyrzutnia / pojedyncze i dublety", "SPORT", 1, 3, 0},
    };
    struct KindTexts {
        const char* name;
        const char* description;
        const char* category = "SPORT";
    };
    // Five kinds take the keys -9 to -13, right up to the challenges at -14. A sixth would collide
    // with that family, so adding one means moving the key ranges here and in centerIdentityKey().
    const std::array<KindTexts, 5> sports{{
        {"Texas Star", "Pięć talerzy / grawitacja / utrata równowagi"},
        {"Popper i wahadło", "Popper uruchamia wahadło za przesłoną"},
        {"Sporting Clays", "Jezioro / loty poprzeczne / zając"},
        {"Strzelnica mechaniczna", "Szyny / obrotnice / własna kolejność"},
        {"Pojedynek sportowy", "Dwa tory / wirtualny rywal / wyścig"},
    }};
    const std::array<KindTexts, 3> challenges{{
        {"Tor terenowy", "Trzy stanowiska / jeden trening / płynne przejścia"},
        {"Kaskada stalowa", "Trafienie zwalnia kolejny mechanizm"},
        {"Refleks i pamięć", "Zapamiętaj światła. Odtwórz kolejność."},
    }};
    // Must match journeyKindNames place by place: the fifth text, with key -25, gets the identity
    // of "range". A swap in one list alone would put a card's texts under another card's identity.
    const std::array<KindTexts, 6> journeys{{
        {"Opuszczona fabryka", "Maszyny, filary i unosząca się para", "SYTUACYJNE"},
        {"Port kontenerowy", "Kontenery, mewy i pracownicy portu", "SYTUACYJNE"},
        {"Parking podziemny", "Samochody, słupy i przechodnie", "SYTUACYJNE"},
        {"Miasteczko po zmroku", "Neony, bramy i spacerowicze", "SYTUACYJNE"},
        {"Tor terenowy — spacer", "Trzy zadania / przesłony / punktowane tarcze", "SPORT"},
        {"Las po burzy", "Deszcz, mgła i leśna chata", "SYTUACYJNE"},
    }};
    const std::array<KindTexts, 3> drills{{
        {"Biathlon zimowy", "Pięć strzałów / zamykane przesłony / zimowy krajobraz"},
        {"Tunel perspektywy", "Transport tarczy / zmienne odległości / trafienia w ruchu"},
        {"Kolor i komenda", "Głos Dorviego / kolory i symbole / losowy układ"},
    }};
    // A kind's key counts down from its family's first key by the kind's position.
    auto addKinds = [&rows](std::int64_t firstKey, const auto& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The position is cast before the subtraction to keep it signed: first key -9 and
            // position 2 give -11. Each of these entries has one target of type 3 and shot limit
            // 0.
            rows.push_back({firstKey - std::int64_t(i), texts[i].name, texts[i].description, texts[i].category, 1, 3, 0});
        }
    };
    addKinds(-9, sports);
    addKinds(-14, challenges);
    rows.push_back({-20, "Leśny patrol",
                    "Spacer ścieżką / losowi przeciwnicy / drzewa i krzaki jako osłony", "SYTUACYJNE", 1, 3, 0});
    addKinds(-21, journeys);
    // The drills come last although their keys lie between the challenges and the patrol.
    addKinds(-17, drills);
    return rows;
}

}  // namespace

// The tests run from the lowest keys upward, and each relies on those before it having taken the
// lower ranges. Key -18 passes the journeys and the patrol, meets <= -17 and becomes the drill at
// position 1.
std::string centerIdentityKey(std::int64_t key) {
    if (key >= 0 || key < -26) return {};
    if (key <= -21) return kindIdentity("journey", -21, key, journeyKindNames);
    if (key == -20) return "forest-patrol-card";
    if (key <= -17) return kindIdentity("drill", -17, key, drillKindNames);
    if (key <= -14) return kindIdentity("challenge", -14, key, challengeKindNames);
    if (key <= -9) return kindIdentity("sport", -9, key, sportKindNames);
    static constexpr std::array<const char*, 8> singles{
        "steel-arena-card",       "dynamic-sport-card", "precision-lab-card", "forest-motion-card",
        "rotor-challenge-card", "fbi-qualification-card", "city-walk-card", "clay-range-card"};
    // Only -1 to -8 get this far, which gives positions 0 to 7: key -3 yields 2,
    // "precision-lab-card".
    return singles[std::size_t(-1 - key)];
}

// The list is built on the first call, and C++ lets only one thread do so while others wait. The
// reference stays good for later calls.
const std::vector<TrainingCenterEntry>& builtInCenterEntries() {
    static const std::vector<TrainingCenterEntry> entries = [] {
        std::vector<TrainingCenterEntry> made;
        for (const EntryRow& row : entryRows()) made.push_back({row.key, centerIdentityKey(row.key), recordOf(row)});
        return made;
    }();
    return entries;
}

std::vector<std::string> centerFilterWords(const std::vector<StageConfiguration>& stages) {
    std::vector<std::string> words{std::string(favouritesFilter), std::string(toReviewFilter), "STEEL", "SPORT"};
    for (const StageConfiguration& stage : stages) {
        if (trimmedText(stage.category).empty()) continue;
        // The word is not trimmed, because centerEntryMatches() compares the untrimmed category; a
        // trimmed word would miss a category stored with blanks.
        std::string word = upperCaseText(stage.category);
        // The search starts behind the two review words, so a category is compared with category
        // words only: "Steel" becomes "STEEL" and is not added again.
        if (std::find(words.begin() + 2, words.end(), word) == words.end()) words.push_back(std::move(word));
    }
    words.emplace_back(everythingFilter);
    return words;
}

// A stage's index is left out of its key, so its mark survives a reordering of the list but not a
// change of name.
std::string centerReviewKey(const TrainingCenterEntry& entry) {
    if (entry.key < 0) return "builtin:" + std::to_string(entry.key);
    return favoriteKey(entry.record.name);
}

// The three fixed words are tested before the category. The set must hold keys made by
// centerReviewKey(); an entry is under exactly one of the two review filters, depending on whether
// its key is in it.
bool centerEntryMatches(const TrainingCenterEntry& entry, std::string_view filter,
                        const std::set<std::string>& reviewKeys) {
    if (filter == everythingFilter) return true;
    if (filter == favouritesFilter) return reviewKeys.contains(centerReviewKey(entry));
    if (filter == toReviewFilter) return !reviewKeys.contains(centerReviewKey(entry));
    return upperCaseText(entry.record.category) == filter;
}

}  // namespace tarvona
