/*
 * Tests the training centre at two levels. The first tests call its free functions directly: the
 * built-in entries and their keys, the filter words, the marks and the pictures. The others run
 * inside a fixture that holds a settled home with the centre on screen: they choose a filter chip,
 * reveal a card by its position, click it, and then read the centre, the home or the route stack.
 * Positions matter throughout, because under WSZYSTKIE the 26 built-in entries take positions 0 to
 * 25 and the home's stages follow from 26. Most steps drain or pump events before checking what
 * they caused.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/clay_range/clay_range_screen.h"
#include "app/qualification/fbi_qualification_screen.h"
#include "app/qualification/qualification_screen_panels.h"
#include "app/l10n/tr_text.h"
#include "app/main/active_scenario_strip.h"
#include "app/ui/elided_label.h"
#include "app/main/scenario_mark_toggle.h"
#include "app/challenges/challenge_preview.h"
#include "app/main/trainer_home.h"
#include "app/main/training_center_pictures.h"
#include "app/sport_scenes/sport_catalog_preview.h"
#include "app/training/covered_picture_view.h"
#include "app/main/trainer_home_screen.h"
#include "app/main/training_center_filter_chip.h"
#include "app/main/training_center_screen.h"
#include "app/main/training_center_top_bar.h"
#include "app/main/training_scenario_card.h"
#include "app/scene/reactive_training_screen.h"
#include "app/scene/training_center_games.h"
#include "app/stage/core/built_in_stages.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/app_home/home_fixture.h"
#include "tests/support/training_centre_cards.h"

namespace tarvona {
namespace {

using testing::centreChip;
using testing::pumpEventsUntil;

// Keeps order and duplicates, so comparing two key lists also compares the order in which entries
// are listed.
std::vector<std::int64_t> keysOf(const std::vector<TrainingCenterEntry>& entries) {
    std::vector<std::int64_t> keys;
    for (const TrainingCenterEntry& entry : entries) keys.push_back(entry.key);
    return keys;
}

// Sets only the name and category and leaves the rest at its defaults. Tests that leave out the
// category get CUSTOM, which is not one of the four fixed filter words.
StageConfiguration stageNamed(std::string name, std::string category = "CUSTOM") {
    StageConfiguration stage;
    stage.name = std::move(name);
    stage.category = std::move(category);
    return stage;
}

// Pins an order that does not follow the numbers: 16 keys from -1 to -16, then seven from -20 to
// -26, then -17, -18 and -19. Position 22 therefore holds key -26 and position 23 holds key -17.
// Later tests find cards by these positions, so moving an entry breaks them too.
TEST(TrainingCenterEntries, TheBuiltInEntriesComeInCatalogueOrderWithTheDrillsLast) {
    const auto& entries = builtInCenterEntries();
    std::vector<std::int64_t> expected;
    for (std::int64_t key = -1; key >= -16; --key) expected.push_back(key);
    for (std::int64_t key = -20; key >= -26; --key) expected.push_back(key);
    for (std::int64_t key : {-17, -18, -19}) expected.push_back(key);
    EXPECT_EQ(keysOf(entries), expected);
    // The card after the last journey is the biathlon drill.
    EXPECT_EQ(entries[22].record.name, "Las po burzy");
    EXPECT_EQ(entries[23].record.name, "Biathlon zimowy");
    // Compares addresses, not contents: a second call must return the same vector, so references
    // to it and its entries stay usable between calls.
    EXPECT_EQ(&entries, &builtInCenterEntries());  // made once

    struct Row {
        std::int64_t key;
        const char* name;
        const char* category;
        std::size_t targets;
        std::int64_t type;
        std::int64_t limit;
        std::int64_t background;
    };
    // A sample of the entries, not the full list. The expected positions below only work for one
    // target or six, so a row with another count needs that formula changed.
    const Row rows[] = {{-1, "Steel Arena", "STEEL", 6, 4, 0, 1},
                        {-2, "Dynamic Sport", "SPORT", 6, 0, 0, 2},
                        {-3, "Precision Lab", "SPORT", 1, 2, 10, 0},
                        {-4, "Forest Motion", "NATURA", 1, 11, 0, 3},
                        {-6, "FBI Qualification — 2019", "SPORT", 1, 0, 50, 0},
                        {-7, "City Walk", "SYTUACYJNE", 1, 0, 0, 0},
                        {-25, "Tor terenowy — spacer", "SPORT", 1, 3, 0, 0},
                        {-19, "Kolor i komenda", "SPORT", 1, 3, 0, 0}};
    for (const Row& row : rows) {
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const TrainingCenterEntry& e) { return e.key == row.key; });
        // Must stop the test here, because the next line dereferences the iterator and a missing
        // key would leave it at the end.
        ASSERT_NE(entry, entries.end()) << row.key;
        const StageConfiguration& record = entry->record;
        EXPECT_EQ(record.name, row.name);
        EXPECT_EQ(record.category, row.category) << row.key;
        EXPECT_TRUE(record.builtIn);
        EXPECT_EQ(record.targets.size(), row.targets) << row.key;
        EXPECT_EQ(record.targetTypeIndex, row.type) << row.key;
        EXPECT_EQ(record.shotLimit, row.limit) << row.key;
        EXPECT_EQ(record.backgroundIndex, row.background) << row.key;
        EXPECT_EQ(record.parTimeSeconds, 0) << row.key;
        EXPECT_EQ(record.hitSound, "suchy hit");
        for (std::size_t i = 0; i < record.targets.size(); ++i) {
            const StageTargetInstance& target = record.targets[i];
            EXPECT_EQ(target.targetTypeIndex, row.type);
            // A single target stands in the middle at 0.5. Six targets are spread evenly at 1/7,
            // 2/7 and so on to 6/7, which leaves the same gap at both edges as between neighbours.
            EXPECT_DOUBLE_EQ(target.position.x, row.targets == 1 ? 0.5 : double(i + 1) / 7) << row.key;
            EXPECT_DOUBLE_EQ(target.position.y, 0.5);
        }
    }
}

// The last two cases lie just outside the built-in range: 0 is the key of the first stage and -27
// is one past the last built-in key. Both must give an empty identity instead of borrowing a
// neighbour's.
TEST(TrainingCenterEntries, EveryBuiltInKeyNamesItsOwnScenarioByTheKindsPosition) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {-1, "steel-arena-card"},     {-5, "rotor-challenge-card"}, {-8, "clay-range-card"},
        {-9, "sport-texas-card"},     {-13, "sport-duel-card"},     {-14, "challenge-field-card"},
        {-16, "challenge-memory-card"}, {-17, "drill-biathlon-card"}, {-19, "drill-command-card"},
        {-20, "forest-patrol-card"},  {-21, "journey-factory-card"}, {-25, "journey-range-card"},
        {-26, "journey-storm-card"},  {0, ""},                      {-27, ""}};
    for (const auto& [key, identity] : cases) EXPECT_EQ(centerIdentityKey(key), identity) << key;
    // A set drops repeats, so 26 entries giving 26 distinct identities proves that no two share
    // one. A shared identity would make two cards open the same screen.
    std::set<std::string> distinct;
    for (const TrainingCenterEntry& entry : builtInCenterEntries()) {
        EXPECT_EQ(entry.identityKey, centerIdentityKey(entry.key));
        distinct.insert(entry.identityKey);
    }
    EXPECT_EQ(distinct.size(), 26u);
}

// Four fixed words come first and WSZYSTKIE last, with new categories between them in order of
// first appearance. In the third case "sytuacyjne" and "SYTUACYJNE" give one chip, and "Łąka"
// becomes "ŁĄKA", so capitals must work beyond ASCII. Blank categories give no chip, but spaces
// around a word are kept: " natura " becomes " NATURA ", not "NATURA".
TEST(TrainingCenterEntries, TheChipsAreTheFixedWordsAndEachStagesCategoryOnceInCapitals) {
    using Words = std::vector<std::string>;
    const struct {
        std::vector<std::string> categories;
        Words chips;
    } cases[] = {
        {{"steel", "sport", "Sport"}, {"ULUBIONE", "DO SPRAWDZENIA", "STEEL", "SPORT", "WSZYSTKIE"}},
        {{" natura ", "", "   "}, {"ULUBIONE", "DO SPRAWDZENIA", "STEEL", "SPORT", " NATURA ", "WSZYSTKIE"}},
        {{"sytuacyjne", "Łąka", "SYTUACYJNE", "natura"},
         {"ULUBIONE", "DO SPRAWDZENIA", "STEEL", "SPORT", "SYTUACYJNE", "ŁĄKA", "NATURA", "WSZYSTKIE"}},
    };
    for (const auto& c : cases) {
        std::vector<StageConfiguration> stages;
        for (const std::string& category : c.categories) stages.push_back(stageNamed("Etap", category));
        EXPECT_EQ(centerFilterWords(stages), c.chips);
    }
}

// ULUBIONE lists marked entries and DO SPRAWDZENIA the unmarked ones, so an entry falls under
// exactly one of them. For a category, the entry's word is put in capitals but the filter word is
// taken as it is, which is why "steel" matches nothing.
TEST(TrainingCenterEntries, EachFilterListsItsEntriesAndStagesNamedAlikeShareOneMark) {
    // One mark of each form. The "saved:Dwa" mark must not reach the stage "dwa", since case
    // counts, nor the built-in entry -6 that is also named "Dwa", since built-in entries are
    // marked by key and not by name.
    const std::set<std::string> marks{"builtin:-5", "saved:Dwa"};
    const struct {
        TrainingCenterEntry entry;
        std::vector<std::string> listedUnder;
        std::vector<std::string> notUnder;
    } cases[] = {
        {{-5, "rotor-challenge-card", stageNamed("Rotor Challenge", "STEEL")},
         {"STEEL", "ULUBIONE", "WSZYSTKIE"},
         {"SPORT", "DO SPRAWDZENIA"}},
        {{3, {}, stageNamed("Dwa", "steel")}, {"STEEL", "ULUBIONE"}, {"DO SPRAWDZENIA", "steel"}},
        {{7, {}, stageNamed("dwa", " natura ")}, {" NATURA ", "DO SPRAWDZENIA"}, {"NATURA", "ULUBIONE"}},
        {{-6, "fbi-qualification-card", stageNamed("Dwa", "SPORT")}, {"SPORT", "DO SPRAWDZENIA"}, {"ULUBIONE"}},
    };
    for (const auto& c : cases) {
        for (const std::string& word : c.listedUnder) {
            EXPECT_TRUE(centerEntryMatches(c.entry, word, marks)) << c.entry.key << " " << word;
        }
        for (const std::string& word : c.notUnder) {
            EXPECT_FALSE(centerEntryMatches(c.entry, word, marks)) << c.entry.key << " " << word;
        }
    }
    EXPECT_EQ(centerReviewKey({-5, "rotor-challenge-card", {}}), "builtin:-5");
    // Key 0 is already a stage, so only negative keys take the "builtin:" form. The leading space
    // of the name stays in the mark, so trimming it would lose marks stored earlier.
    EXPECT_EQ(centerReviewKey({0, {}, stageNamed(" IPSC Short")}), "saved: IPSC Short");
}

TEST(TrainingCenterPictures, EachCardShowsItsScenariosPictureAndTheParkingStagesTheirs) {
    // Returns a copy, so the cases below own their entries. An unknown key gives a default entry
    // instead of failing here, and the mistake then shows up in the picture check.
    const auto entryOf = [](std::int64_t key) {
        for (const TrainingCenterEntry& entry : builtInCenterEntries()) {
            if (entry.key == key) return entry;
        }
        return TrainingCenterEntry{};
    };
    // Built-in entries are looked up by key, while the two parking stages are recognised by their
    // exact name: "Vehicle Escape" has a picture and "vehicle escape" has none.
    const struct {
        TrainingCenterEntry entry;
        const char* source;  // the covering picture; "" for painters alone, nullptr for no picture
    } cases[] = {
        {entryOf(-1), ""},
        {entryOf(-3), "assets/images/indoor-training-bay-v1.png"},
        {entryOf(-5), "assets/images/rotor-outdoor-range-v1.png"},
        {entryOf(-6), "assets/images/fbi-qualification-range-v1.png"},
        {entryOf(-8), "assets/images/clay-range-meadow-v1.png"},
        {entryOf(-10), "assets/images/sport-pendulum-v1.png"},
        {entryOf(-15), "assets/images/challenge-cascade-v1.png"},
        {entryOf(-18), "assets/images/drill-tunnel-v1.png"},
        {entryOf(-20), nullptr},
        {entryOf(-23), nullptr},
        {{4, {}, stageNamed("Auto Sytuacyjne")}, "assets/images/parking-office-v2.png"},
        {{5, {}, stageNamed("Vehicle Escape")}, "assets/images/parking-escape-v2.png"},
        {{6, {}, stageNamed("vehicle escape")}, nullptr},
    };
    for (const auto& c : cases) {
        // The picture is made without a parent, so the test has to own and delete it.
        std::unique_ptr<QWidget> picture(trainingCenterPicture(c.entry));
        if (!c.source) {
            EXPECT_EQ(picture, nullptr) << c.entry.key;
            continue;
        }
        const auto* covered = qobject_cast<const CoveredPictureView*>(picture.get());
        // The cast gives null for any other widget type, so this also catches a card that shows
        // the wrong kind of picture. It must stop the test before the source is read.
        ASSERT_NE(covered, nullptr) << c.entry.key;
        EXPECT_EQ(covered->source(), c.source) << c.entry.key;
    }
    // Sport and challenge cards such as -9 and -16 may use a preview widget of their own instead
    // of a covered picture, so its type and its kind are both checked.
    std::unique_ptr<QWidget> texas(trainingCenterPicture(entryOf(-9)));
    ASSERT_NE(qobject_cast<SportCatalogPreview*>(texas.get()), nullptr);
    EXPECT_EQ(qobject_cast<SportCatalogPreview*>(texas.get())->kind(), SportKind::texas);
    std::unique_ptr<QWidget> memory(trainingCenterPicture(entryOf(-16)));
    ASSERT_NE(qobject_cast<ChallengePreview*>(memory.get()), nullptr);
    EXPECT_EQ(qobject_cast<ChallengePreview*>(memory.get())->kind(), ChallengeKind::memory);
}

// A page a test registers in place of a scenario's screen.
struct OpenedPage {
    std::string identityKey;
    // A copy of what the card handed over, so a test can still read it after the click has
    // returned.
    TrainingCenterGameContext context;
};

// The centre of a settled home in a 1920 x 1080 root, shown as the program opens.
class TrainingCenterTest : public testing::SettledHomeTest {
protected:
    // This initializer runs while the fixture is being constructed, before SetUp, so the base
    // class must already have made the screen by then.
    TrainingCenterScreen& centre = screen->centre();

    void SetUp() override {
        testing::SettledHomeTest::SetUp();
        root->resize(1920, 1080);
        // The resize has to reach the centre before a test measures anything. A failure here is
        // fatal inside SetUp, so googletest skips the test body instead of running it at the wrong
        // size.
        ASSERT_TRUE(pumpEventsUntil([&] { return centre.isVisible() && centre.width() == 1920; }));
        testing::drainEvents();
    }
    // Takes the stored Polish filter word, whatever language the chip shows. The assertion leaves
    // only this helper: with an unknown word the failure is recorded, but the calling test carries
    // on under the old filter.
    void choose(const std::string& word) {
        TrainingCenterFilterChip* chip = centreChip(centre, word);
        ASSERT_NE(chip, nullptr) << word;
        chip->click();
        testing::drainEvents();
    }
    std::vector<std::string> chipLabels() const {
        std::vector<std::string> labels;
        for (const TrainingCenterFilterChip* chip : centre.filterChips()) {
            labels.push_back(chip->label().toStdString());
            // Checks the selection as a side effect of reading the labels: the chip carrying the
            // selected filter's word must be selected and the others must not. Some tests call
            // this method for that check alone.
            EXPECT_EQ(chip->isSelected(), chip->label().toStdString() == centre.selectedFilter());
        }
        return labels;
    }
    // The home's input with these stages in place of the home's.
    TrainingCenterInput inputWith(std::vector<StageConfiguration> stages) {
        // Starts from the home's own input, so marks, callbacks and statuses remain the home's.
        // The home's stage list is untouched, so the next input the home sends brings its own
        // stages back.
        TrainingCenterInput input = home._trainingCenterInput();
        input.stages = std::make_shared<const std::vector<StageConfiguration>>(std::move(stages));
        return input;
    }
    // Every listed card, each scrolled into view in turn.
    std::vector<TrainingScenarioCard*> everyCard() {
        // Cards are made only when they come into view, so each must be revealed to exist. Earlier
        // pointers stay usable while later ones are revealed, because scrolling away does not
        // remove a card.
        std::vector<TrainingScenarioCard*> cards;
        for (std::size_t i = 0; i < centre.shownEntries().size(); ++i) cards.push_back(centre.revealCard(i));
        return cards;
    }
};

TEST_F(TrainingCenterTest, TheCentreOpensOnFavouritesWhichListNothingUntilAMarkAndToReviewListsEveryEntry) {
    EXPECT_EQ(centre.selectedFilter(), "ULUBIONE");
    EXPECT_TRUE(centre.shownEntries().empty());
    EXPECT_TRUE(centre.emptyText()->isVisible());
    EXPECT_EQ(centre.emptyText()->text(), QString::fromUtf8("Brak scen w wybranej kategorii"));
    EXPECT_EQ(chipLabels(), (std::vector<std::string>{"ULUBIONE", "DO SPRAWDZENIA", "STEEL", "SPORT", "IPSC",
                                                       "NATURA", "IDPA", "SYTUACYJNE", "WSZYSTKIE"}))
        << "the built-in stages bring their own categories";

    choose("DO SPRAWDZENIA");
    EXPECT_FALSE(centre.emptyText()->isVisible());
    const std::vector<TrainingCenterEntry>& entries = centre.shownEntries();
    // Has to stop the test when the count is wrong, since the lines below step 26 entries into the
    // list and index past them.
    ASSERT_EQ(entries.size(), 26 + home._stages.size());
    const std::vector<std::int64_t> keys = keysOf(entries);
    EXPECT_EQ(std::vector<std::int64_t>(keys.begin(), keys.begin() + 26), keysOf(builtInCenterEntries()));
    for (std::size_t i = 0; i < home._stages.size(); ++i) {
        EXPECT_EQ(entries[26 + i].key, std::int64_t(i));
        EXPECT_EQ(entries[26 + i].record.name, home._stages[i].name);
    }
    // Called only for its built-in check: the selection must now have moved from ULUBIONE to DO
    // SPRAWDZENIA.
    chipLabels();
}

// The five stages get keys 0 to 4. STEEL then lists built-in entries -1 and -5, followed by stages
// 0 and 2, whose categories "steel" and "Steel" give the same word. Stage 4 has a blank category
// and so adds no chip.
TEST_F(TrainingCenterTest, SteelListsTheArenaTheRotorAndStagesOfThatCategoryInAnyCase) {
    centre.setInput(inputWith({stageNamed("Płyty", "steel"), stageNamed("Tarcza", "sport"),
                               stageNamed("Gongi", "Steel"), stageNamed("Łąka", " natura "), stageNamed("Puste", " ")}));
    EXPECT_EQ(chipLabels(), (std::vector<std::string>{"ULUBIONE", "DO SPRAWDZENIA", "STEEL", "SPORT", " NATURA ",
                                                       "WSZYSTKIE"}));
    const struct {
        const char* chip;
        std::vector<std::int64_t> keys;
    } cases[] = {{"STEEL", {-1, -5, 0, 2}}, {" NATURA ", {3}}};
    for (const auto& c : cases) {
        choose(c.chip);
        EXPECT_EQ(keysOf(centre.shownEntries()), c.keys) << c.chip;
    }
    choose("SPORT");
    // Many built-in entries are SPORT, so only the end of the list is checked: stage 1, "Tarcza",
    // must come after them.
    EXPECT_EQ(keysOf(centre.shownEntries()).back(), 1);
}

TEST_F(TrainingCenterTest, AMarkClickedOnACardAsksTheHomeOnceAndTheCardIsMarkedAfterItsRebuild) {
    choose("WSZYSTKIE");
    // Position 4 holds key -5, because the catalogue starts with -1. The name is checked next, so
    // a changed order fails here and not in the mark checks.
    TrainingScenarioCard* rotor = centre.revealCard(4);
    ASSERT_EQ(rotor->record().name, "Rotor Challenge");
    EXPECT_FALSE(rotor->isMarked());

    // Through a counting stand-in for the home: the centre changes nothing itself.
    std::vector<std::string> asked;
    TrainingCenterInput input = home._trainingCenterInput();
    input.onToggleReview = [&asked](const std::string& key) { asked.push_back(key); };
    centre.setInput(input);
    centre.revealCard(4)->markToggle()->click();
    testing::drainEvents();
    EXPECT_EQ(asked, std::vector<std::string>{"builtin:-5"});
    EXPECT_FALSE(centre.revealCard(4)->isMarked());

    // Through the home, which stores the mark and hands the centre the new set.
    Q_EMIT home.changed();
    centre.revealCard(4)->markToggle()->click();
    testing::drainEvents();
    EXPECT_EQ(home._sceneReviewMarks, std::set<std::string>{"builtin:-5"});
    TrainingScenarioCard* marked = centre.revealCard(4);
    EXPECT_TRUE(marked->isMarked());
    ASSERT_NE(marked->star(), nullptr);
    choose("ULUBIONE");
    // Filtering again shows that the mark reached the list and not just the card's star.
    EXPECT_EQ(keysOf(centre.shownEntries()), std::vector<std::int64_t>{-5});
}

TEST_F(TrainingCenterTest, StagesNamedAlikeShareOneMark) {
    centre.setInput(inputWith({stageNamed("Dwa"), stageNamed("Jeden"), stageNamed("Dwa")}));
    choose("WSZYSTKIE");
    // Position 26 is stage 0, the first "Dwa". The click goes to the home's own callback, because
    // only the stage list was replaced.
    centre.revealCard(26)->markToggle()->click();
    testing::drainEvents();
    EXPECT_EQ(home._sceneReviewMarks, std::set<std::string>{"saved:Dwa"});
    // The home answered the mark with an input holding its own stages, so the test's three stages
    // are put back. This new input also carries the stored mark, which must now show on positions
    // 26 and 28 but not on 27.
    centre.setInput(inputWith({stageNamed("Dwa"), stageNamed("Jeden"), stageNamed("Dwa")}));
    EXPECT_TRUE(centre.revealCard(26)->isMarked());
    EXPECT_FALSE(centre.revealCard(27)->isMarked());
    EXPECT_TRUE(centre.revealCard(28)->isMarked());
    choose("ULUBIONE");
    EXPECT_EQ(keysOf(centre.shownEntries()), (std::vector<std::int64_t>{0, 2}));
}

TEST_F(TrainingCenterTest, EachCardOpensTheRoutineOfItsScenarioOrHandsTheStageIndexToTheHome) {
    // A registry of test pages in place of the scenarios' screens.
    std::vector<OpenedPage> opened;
    // Declared after the list of opened pages, so the registrars are destroyed first, while the
    // list their callbacks write to still exists.
    std::vector<std::unique_ptr<TrainingCenterGameRegistrar>> pages;
    for (const TrainingCenterEntry& entry : builtInCenterEntries()) {
        pages.push_back(std::make_unique<TrainingCenterGameRegistrar>(TrainingCenterGame{
            entry.identityKey, [&opened, key = entry.identityKey](const TrainingCenterGameContext& context) {
                opened.push_back({key, context});
            }}));
    }
    choose("WSZYSTKIE");
    const auto& entries = centre.shownEntries();
    for (std::size_t i = 0; i < 26; ++i) {
        // Emptied on every turn, so a size of one below means that this click opened exactly one
        // page.
        opened.clear();
        centre.revealCard(i)->openButton()->click();
        ASSERT_EQ(opened.size(), 1u) << entries[i].key;
        EXPECT_EQ(opened[0].identityKey, centerIdentityKey(entries[i].key));
        EXPECT_EQ(opened[0].context.centre, &centre);
        // Addresses are compared to show that a page receives the home's own audio and timer store
        // and not a second set.
        EXPECT_EQ(opened[0].context.timerAudio, &home.trainingAudio());
        EXPECT_EQ(opened[0].context.timerStore, &home.timerStore());
    }
    EXPECT_TRUE(home._trainingCenterVisible);  // the pages go above the home

    std::vector<std::int64_t> stageOpened;
    TrainingCenterInput input = home._trainingCenterInput();
    input.openStage = [&stageOpened](std::int64_t index) { stageOpened.push_back(index); };
    centre.setInput(input);
    centre.revealCard(26)->openButton()->click();
    centre.activeStrip()->openButton()->click();
    // Card 26 is the first stage and must hand over 0, its index in the stage list and not its
    // position in the catalogue. The strip hands over whichever stage the home has selected.
    EXPECT_EQ(stageOpened, (std::vector<std::int64_t>{0, home._selectedStageIndex}));
}

TEST_F(TrainingCenterTest, AScenarioWhoseScreenHasNotRegisteredCannotBeOpened) {
    choose("WSZYSTKIE");
    for (std::size_t i = 0; i < 26; ++i) {
        const TrainingCenterEntry& entry = centre.shownEntries()[i];
        // Reads the real registry, so the expected state follows whichever screens have registered
        // themselves. The check on the steel arena after the loop keeps the test from passing with
        // every card disabled.
        const bool registered = bool(trainingCenterGameOpener(entry.identityKey));
        EXPECT_EQ(centre.revealCard(i)->openButton()->isEnabled(), registered) << entry.identityKey;
    }
    EXPECT_TRUE(centre.revealCard(0)->openButton()->isEnabled()) << "the steel arena has its screen";
}

TEST_F(TrainingCenterTest, TheClayCardOpensTheRangeWithTheHomesTimerAndItsBackControlReturnsToTheCentre) {
    choose("WSZYSTKIE");
    const auto& entries = centre.shownEntries();
    // Searches by identity, so the test does not depend on where the card stands. The bound is
    // asserted afterwards, because a search that finds nothing ends one past the last entry.
    std::size_t clay = 0;
    while (clay < entries.size() && centerIdentityKey(entries[clay].key) != "clay-range-card") ++clay;
    ASSERT_LT(clay, entries.size());
    centre.revealCard(clay)->openButton()->click();
    auto* page = qobject_cast<ClayRangeScreen*>(root->routes()->top());
    ASSERT_TRUE(page);
    // The shell may not exist yet when the page is pushed, and its controller loads for a while,
    // so both are awaited before the controller is read.
    ASSERT_TRUE(pumpEventsUntil([&] { return page->shell() && !page->shell()->controller().loading(); }));
    // The cast to the base type makes both sides pointers to the same type, so equal addresses
    // mean one shared audio object.
    EXPECT_EQ(&page->shell()->controller().timerAudio(), static_cast<TimerAudio*>(&home.trainingAudio()));
    EXPECT_EQ(&page->shell()->controller().settingsStore(), &home.timerStore());
    QTest::mouseClick(page->shell()->findChild<QToolButton*>(QStringLiteral("scene-back")), Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return centre.isVisible(); }));
}

TEST_F(TrainingCenterTest, TheQualificationCardOpensTheCourseWithTheHomesTimerAndItsBackControlReturnsToTheCentre) {
    TrainingScenarioCard* card = testing::centreCardNamed(centre, "FBI Qualification — 2019");
    ASSERT_TRUE(card);
    card->openButton()->click();
    auto* course = qobject_cast<FbiQualificationScreen*>(root->routes()->top());
    ASSERT_TRUE(course);
    // The back control is clicked only after loading has finished, so the test covers leaving a
    // ready course and not one that is still starting.
    ASSERT_TRUE(pumpEventsUntil([&] { return !course->loading(); }));
    EXPECT_EQ(&course->audio(), static_cast<TimerAudio*>(&home.trainingAudio()));
    EXPECT_EQ(&course->store(), &home.timerStore());
    QTest::mouseClick(course->topBar()->backButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return centre.isVisible(); }));
}

TEST_F(TrainingCenterTest, OnlyTheLastStagesCardIsFramedForAnIndexBeyondTheList) {
    TrainingCenterInput input = inputWith({stageNamed("A"), stageNamed("B"), stageNamed("C")});
    // With three stages, 99 is clamped to 2, the last index. The framed card is then position 28
    // of 29, and the strip shows "C".
    input.selectedStageIndex = 99;
    centre.setInput(input);
    choose("WSZYSTKIE");
    const std::vector<TrainingScenarioCard*> cards = everyCard();
    for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->isSelected(), i == cards.size() - 1) << i;
    EXPECT_EQ(centre.clampedSelectedIndex(), 2);
    EXPECT_EQ(centre.activeStrip()->name()->text(), "C");
}

// With an empty stage list the centre falls back to the built-in stages for display. They are not
// in the home's list, so an index into them would open nothing meaningful, and their open buttons
// must stay disabled.
TEST_F(TrainingCenterTest, WithoutTheHomesStagesTheCatalogueIsListedButNoneOfItsStagesOpens) {
    std::vector<std::int64_t> stageOpened;
    TrainingCenterInput input = inputWith({});
    input.openStage = [&stageOpened](std::int64_t index) { stageOpened.push_back(index); };
    centre.setInput(input);
    choose("WSZYSTKIE");
    ASSERT_EQ(centre.shownEntries().size(), 26 + builtInStages().size());
    TrainingScenarioCard* first = centre.revealCard(26);
    EXPECT_EQ(first->record().name, builtInStages().front().name);
    EXPECT_FALSE(first->openButton()->isEnabled());
    EXPECT_FALSE(centre.activeStrip()->openButton()->isEnabled());
    // Clicking a disabled Qt button emits nothing, so these two clicks confirm that no stage index
    // gets out and that the home stays the top route.
    first->openButton()->click();
    centre.activeStrip()->openButton()->click();
    EXPECT_TRUE(stageOpened.empty());
    EXPECT_TRUE(root->routes()->top() == screen);
}

TEST_F(TrainingCenterTest, TheColumnsFollowTheWidthTheGridHas) {
    choose("WSZYSTKIE");
    // The part of the centre's width that the grid does not get. Adding it to a wanted grid width
    // gives the root width to set, so the cases below can name the grid's own limits.
    const int chrome = centre.width() - centre.catalogue()->viewport()->width() + 48;
    // Each pair of neighbours sits on both sides of a limit: 679 gives one column and 680 two, 979
    // two and 980 three, 1319 three and 1320 four.
    const std::pair<int, int> cases[] = {{679, 1}, {680, 2}, {979, 2}, {980, 3}, {1319, 3}, {1320, 4}};
    for (const auto& [gridWidth, columns] : cases) {
        root->resize(gridWidth + chrome, 900);
        ASSERT_TRUE(pumpEventsUntil([&] { return centre.width() == gridWidth + chrome; }));
        testing::drainEvents();
        centre.catalogue()->verticalScrollBar()->setValue(0);
        const TrainingScenarioCard* first = centre.revealCard(0);
        // Gaps of 16 are taken off before dividing, and the division drops fractions: 680 gives
        // (680 - 16) / 2 = 332, and 1320 gives (1320 - 48) / 4 = 318.
        ASSERT_EQ(first->width(), (gridWidth - 16 * (columns - 1)) / columns) << gridWidth;
        int inFirstRow = 0;
        // Counts the cards level with the first one. Five are enough, because four columns are the
        // most expected, so the fifth shows that the row really ends.
        for (std::size_t i = 0; i < 5; ++i) inFirstRow += centre.revealCard(i)->y() == first->y();
        EXPECT_EQ(inFirstRow, columns) << gridWidth;
        // A single column uses a flatter card than several columns do. The tolerance leaves room
        // for heights rounded to whole pixels.
        EXPECT_NEAR(double(first->width()) / first->height(), columns == 1 ? 1.42 : 1.18, 0.02) << gridWidth;
    }
}

TEST_F(TrainingCenterTest, OnlyTheCardsInViewAreMadeUntilTheCatalogueScrolls) {
    choose("WSZYSTKIE");
    ASSERT_EQ(centre.shownEntries().size(), 45u);
    QWidget* viewport = centre.catalogue()->viewport();
    // The card list has a slot for each entry, null until that card is made. A card only partly in
    // view counts as visible. This check holds only before the first scroll, because cards made
    // earlier stay after they leave the view.
    auto checkOnlyVisibleMade = [&] {
        int made = 0;
        for (const TrainingScenarioCard* card : centre.cards()) {
            if (!card) continue;
            ++made;
            // Card and viewport have different origins, so the card's corner is mapped into the
            // viewport's coordinates before the two are compared.
            const QRect place(card->mapTo(viewport, QPoint(0, 0)), card->size());
            EXPECT_TRUE(place.intersects(viewport->rect())) << card->record().name;
        }
        return made;
    };
    const int first = checkOnlyVisibleMade();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 45);
    EXPECT_EQ(centre.cards().back(), nullptr);
    QScrollBar* scroll = centre.catalogue()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    testing::drainEvents();
    EXPECT_NE(centre.cards().back(), nullptr);
    EXPECT_NE(centre.cards().front(), nullptr) << "a card once made stays";
}

TEST_F(TrainingCenterTest, APagePushedAndClosedLeavesFilterAndScrollButTheStageBringsBackFavourites) {
    // Stands in for the cascade screen with a bare page pushed above the home. The centre is then
    // only covered, not left, which is the case where filter and scroll must survive.
    const TrainingCenterGameRegistrar page(
        {"challenge-cascade-card", [](const TrainingCenterGameContext& context) {
             TarvonaSystemApp::of(context.centre)->routes()->push(new QWidget);
         }});
    choose("WSZYSTKIE");
    QScrollBar* scroll = centre.catalogue()->verticalScrollBar();
    // The challenge of the fourth row, scrolled into view as a shooter would.
    TrainingScenarioCard* cascade = centre.revealCard(14);
    const int position = scroll->value();
    // A position above zero is needed, or a centre that wrongly jumped back to the top would pass
    // the comparison below.
    ASSERT_GT(position, 0);
    cascade->openButton()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return !centre.isVisible(); }));
    root->routes()->pop();
    ASSERT_TRUE(pumpEventsUntil([&] { return centre.isVisible(); }));
    testing::drainEvents();
    EXPECT_EQ(centre.selectedFilter(), "WSZYSTKIE");
    EXPECT_EQ(scroll->value(), position);

    // A stage card: the home leaves the centre for the stage, and comes back to favourites.
    centre.revealCard(26)->openButton()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return !centre.isVisible(); }));
    // Coming back through the home opens the centre afresh, unlike popping a page: the filter is
    // ULUBIONE again and the scroll is 0. The list is empty because nothing was marked in this
    // test.
    home._openTrainingCenter();
    ASSERT_TRUE(pumpEventsUntil([&] { return centre.isVisible(); }));
    EXPECT_EQ(centre.selectedFilter(), "ULUBIONE");
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_TRUE(centre.emptyText()->isVisible());
}

TEST_F(TrainingCenterTest, CardsStayWhenOnlyTheStatusesChange) {
    choose("WSZYSTKIE");
    const std::vector<TrainingScenarioCard*> before = centre.cards();
    home._cameraStatus = QStringLiteral("brak kamer");
    Q_EMIT home.changed();
    // Compares the card pointers, empty slots included, so a rebuild would be noticed even if the
    // new cards looked the same. Rebuilding on every status change would waste work and could
    // disturb a click in progress.
    EXPECT_EQ(centre.cards(), before);
    EXPECT_EQ(centre.topBar()->cameraPill()->value()->polish(), "brak kamer");
}

TEST_F(TrainingCenterTest, TheTopBarShowsTheStatesAndFoldsIntoTwoRowsBelow1040) {
    TrainingCenterTopBar* bar = centre.topBar();
    // 1040 is the narrowest width with one row. No events are pumped after the resize, so the bar
    // must already have folded by the time resize returns.
    for (const auto& [width, wide] : {std::pair{1040, true}, std::pair{1039, false}}) {
        root->resize(width, 720);
        EXPECT_EQ(bar->isWide(), wide) << width;
        EXPECT_EQ(bar->height(), wide ? 78 : 116);
        EXPECT_EQ(bar->cameraPill()->isVisible(), wide);
        EXPECT_EQ(bar->displayPill()->isVisible(), wide);
        // Unlike the camera and display pills, the calibration pill stays in the narrow layout, as
        // do the four buttons, which must still end within the width.
        EXPECT_TRUE(bar->calibrationPill()->isVisible());
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(bar->button(i)->isVisible());
            EXPECT_LE(bar->button(i)->geometry().right(), width);
        }
    }
    EXPECT_EQ(bar->calibrationPill()->value()->text(), "wymagana");
    EXPECT_EQ(bar->calibrationPill()->iconColour().rgba(), TrainingCenterTopBar::gold);
    TrainingCenterInput ready = home._trainingCenterInput();
    ready.calibrationReady = true;  // the home's value with a mapping in force
    centre.setInput(ready);
    EXPECT_EQ(bar->calibrationPill()->value()->text(), "gotowa");
    EXPECT_EQ(bar->calibrationPill()->iconColour().rgba(), TrainingCenterTopBar::green);

    AppLanguage::choose("en");
    // The home keeps its statuses in Polish and the bar translates them when showing them. The
    // number in this text must come through the translation unchanged.
    home._displayStatus = QStringLiteral("Wykryte ekrany: 2");
    home._cameraStatus = QStringLiteral("sprawdzanie kamer");
    Q_EMIT home.changed();
    EXPECT_EQ(bar->displayPill()->value()->text(), "Displays detected: 2");
    EXPECT_EQ(bar->cameraPill()->value()->text(), "checking cameras");
    EXPECT_EQ(bar->calibrationPill()->label()->text(), "CALIBRATION");
    EXPECT_EQ(bar->button(1)->text(), "BUILD");
}

TEST_F(TrainingCenterTest, BuiltInTextsFollowTheLanguageAndTheUsersStayAsStored) {
    StageConfiguration own = home._stages.front();
    own.builtIn = false;
    // Holds markup and a word that is also a built-in name. Both must appear exactly as typed: the
    // tags are not rendered, and NATURA is not translated inside a user's name.
    own.name = "<b>Moja</b> NATURA";
    own.description = "ciemna hala / tarcza 15 m";
    home._stages.push_back(own);
    AppLanguage::choose("en");
    Q_EMIT home.changed();
    const TrainingScenarioCard* users = testing::centreCardNamed(centre, "<b>Moja</b> NATURA");
    // Cards are found by their stored Polish name even while English is shown, so this finds the
    // card that displays "NATURE".
    const TrainingScenarioCard* builtIn = testing::centreCardNamed(centre, "NATURA");
    const TrainingScenarioCard* arena = testing::centreCardNamed(centre, "Rotor Challenge");
    ASSERT_NE(builtIn, nullptr);
    ASSERT_NE(users, nullptr);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(builtIn->name()->text(), "NATURE");
    EXPECT_EQ(users->name()->text(), "<b>Moja</b> NATURA");
    EXPECT_EQ(users->description()->text(), "ciemna hala / tarcza 15 m");
    EXPECT_EQ(arena->description()->text(), "Six plates / rotation / shifting balance");
    EXPECT_EQ(builtIn->category()->shownWord(), "NATURE");
    // The label must be at least as wide as the translated word, so a width measured from another
    // text would be caught if it cut this one off.
    EXPECT_GE(builtIn->category()->width(),
              QFontMetrics(builtIn->category()->font()).horizontalAdvance("NATURE"));
    EXPECT_EQ(centreChip(centre, "WSZYSTKIE")->shownLabel(), "ALL");
    EXPECT_TRUE(centre.findChild<QLabel*>("centre-version")->text().startsWith("Version "));
}

}  // namespace
}  // namespace tarvona
