/*
 * Builds scenario cards and filter chips as shown widgets and checks what the user sees and
 * clicks: figure texts, star, toggle, layout and painted colours. A test fills a
 * StageConfiguration, gets a card through the fixture's shown(), and reads its texts, geometry or
 * grabbed pixels. Expected texts are Polish until AppLanguage::choose switches the language, and
 * drainEvents follows each switch so that the live widgets can take it up before they are read
 * again. Most positions are worked out from the 420 by 360 size that the card helper gives.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/l10n/tr_text.h"
#include "app/main/mini_meta.h"
#include "app/main/scenario_mark_toggle.h"
#include "app/main/training_center_filter_chip.h"
#include "app/main/training_scenario_card.h"
#include "app/stage/core/target_type_definition.h"
#include "tests/app_target_fields/root_fixture.h"

namespace tarvona {
namespace {

// The imported type is pushed last, so it sits right behind the built-in ones. Tests rely on that
// place: they rename it through back(), and an index past the end, such as 99, is expected to show
// its name.
std::vector<TargetTypeDefinition> homeTypes() {
    std::vector<TargetTypeDefinition> types(builtInTargetTypes().begin(), builtInTargetTypes().end());
    TargetTypeDefinition imported;
    imported.name = "Moja tarcza";
    imported.imageSource = "/nowhere/moja.png";
    types.push_back(imported);
    return types;
}

class TrainingScenarioCardTest : public testing::RootTest {
protected:
    // Without a mark argument the card gets an empty function, which the tests use to get a
    // disabled toggle.
    TrainingScenarioCard* card(const StageConfiguration& record, bool marked = false,
                               std::function<void()> mark = {}) {
        return shown(new TrainingScenarioCard(nullptr, record, marked, std::move(mark), StageBackground{}, homeTypes(),
                                              false, {}),
                     QSize(420, 360));
    }
    static QStringList figureTexts(const TrainingScenarioCard* card) {
        QStringList texts;
        for (const MiniMeta* figure : card->figures()) texts << figure->text();
        return texts;
    }
};

// The par time is rounded to whole seconds with halves going up (12.6 gives 13, 2.5 gives 3), and
// 0 or a negative par reads as no PAR. A shot limit of 0 or below reads as no limit. A type index
// outside the list is drawn to its nearest end: -3 names the first type and 99 the last.
TEST_F(TrainingScenarioCardTest, TheFourFiguresCountTheTargetsAndTellParLimitAndTheFirstTargetsType) {
    struct Case {
        std::size_t targets;
        double par;
        std::int64_t limit;
        std::int64_t firstType;
        QStringList polish;
        QStringList english;
    };
    const QString noLimit = QStringLiteral("bez limitu");
    // The counts 1, 4, 12 and 22 go through the Polish plural forms: cel, cele, celów, and cele
    // again, since 22 follows its last digit while 12 does not.
    const Case cases[] = {
        {1, 12.6, 0, 0, {"1 cel", "13 s", noLimit, "Tarcza IPSC"}, {"1 target", "13 s", "no limit", "IPSC target"}},
        {4, 0, -1, 99, {"4 cele", "bez PAR", noLimit, "Moja tarcza"}, {"4 targets", "no PAR", "no limit", "Moja tarcza"}},
        {12, -1, 50, -3, {QString::fromUtf8("12 celów"), "bez PAR", "50 strz.", "Tarcza IPSC"},
         {"12 targets", "no PAR", "50 shots", "IPSC target"}},
        {22, 2.5, 1, 17, {"22 cele", "3 s", QString::fromUtf8("1 strzał"), "Moja tarcza"}, {"22 targets", "3 s", "1 shot", "Moja tarcza"}},
    };
    for (const Case& c : cases) {
        StageConfiguration record;
        record.targets.assign(c.targets, StageTargetInstance{});
        // front() needs a target to be there, so no case here may have a count of 0; the empty
        // list has its own test below.
        record.targets.front().targetTypeIndex = c.firstType;
        record.parTimeSeconds = c.par;
        record.shotLimit = c.limit;
        TrainingScenarioCard* shownCard = card(record);
        EXPECT_EQ(figureTexts(shownCard), c.polish) << c.targets;
        AppLanguage::choose("en");
        testing::drainEvents();
        EXPECT_EQ(figureTexts(shownCard), c.english) << c.targets;
        // Back to Polish, because the next case reads its Polish texts first.
        AppLanguage::choose("pl");
        testing::drainEvents();
        delete shownCard;
    }
    // Pins the order of the figures, on which the text lists above and the indexes 0 and 3 in the
    // layout tests depend.
    const auto& figures = card(StageConfiguration{})->figures();
    EXPECT_EQ(figures[0]->icon(), PaintedIcon::pointer);
    EXPECT_EQ(figures[1]->icon(), PaintedIcon::stopwatch);
    EXPECT_EQ(figures[2]->icon(), PaintedIcon::flame);
    EXPECT_EQ(figures[3]->icon(), PaintedIcon::focus);
}

TEST_F(TrainingScenarioCardTest, ARecordWithoutTargetsCountsNoneAndNamesItsOwnType) {
    StageConfiguration record;
    // A default record already holds a target, as the front() calls on fresh records in the layout
    // tests show, so the list has to be emptied here.
    record.targets.clear();
    record.targetTypeIndex = 3;
    EXPECT_EQ(figureTexts(card(record)).mid(0, 1), QStringList{QString::fromUtf8("0 celów")});
    // With no first target to ask, the last figure falls back to the record's own targetTypeIndex;
    // 3 names the gong.
    EXPECT_EQ(figureTexts(card(record)).back(), "Gong 8\"");
}

TEST_F(TrainingScenarioCardTest, AMarkedCardShowsTheStarAndTheGreenToggleWhoseClickRunsTheMarkActionOnce) {
    int marks = 0;
    // The action counts into a local by reference, so a click that ran it twice would show as 2.
    TrainingScenarioCard* marked = card(StageConfiguration{}, true, [&] { ++marks; });
    ASSERT_NE(marked->star(), nullptr);
    EXPECT_TRUE(marked->star()->isVisible());
    // The star stands 54 from the right edge, the toggle 14 from the top and right.
    EXPECT_EQ(marked->star()->geometry(), QRect(420 - 54 - 22, 14, 22, 22));
    ScenarioMarkToggle* toggle = marked->markToggle();
    // The toggle starts at x = 374 and the star ends at 344 + 22 = 366, which leaves 8 pixels
    // between them.
    EXPECT_EQ(toggle->geometry(), QRect(420 - 14 - 32, 14, 32, 32));
    EXPECT_TRUE(toggle->isMarked());
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_EQ(toggle->toolTip(), QString::fromUtf8("Sprawdzone — kliknij, aby odznaczyć"));
    const QImage face = toggle->grab().toImage();
    // The point (6, 16) is on the face at half height, left of the check mark. Both sides go
    // through rgb(), which sets full alpha, so just the colour is compared.
    EXPECT_EQ(face.pixelColor(6, 16).rgb(), QColor::fromRgba(ScenarioMarkToggle::green).rgb());
    EXPECT_LT(face.pixelColor(15, 19).value(), 80);  // the dark check mark
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(marks, 1);
    AppLanguage::choose("en");
    testing::drainEvents();
    EXPECT_EQ(toggle->toolTip(), QString::fromUtf8("Reviewed — click to unmark"));
}

TEST_F(TrainingScenarioCardTest, AnUnmarkedCardHasNoStarAndACardWithoutAMarkActionHasItsToggleDisabled) {
    int marks = 0;
    TrainingScenarioCard* open = card(StageConfiguration{}, false, [&] { ++marks; });
    // star() is null for an unmarked card, so callers have to test it before use.
    EXPECT_EQ(open->star(), nullptr);
    EXPECT_EQ(open->markToggle()->toolTip(), QStringLiteral("Oznacz scenę jako sprawdzoną"));
    // value() is the largest of the three colour channels, 0 to 255, so a figure below 60 means
    // dark in every channel.
    EXPECT_LT(open->markToggle()->grab().toImage().pixelColor(16, 16).value(), 60);  // empty and dark
    QTest::mouseClick(open->markToggle(), Qt::LeftButton);
    EXPECT_EQ(marks, 1);

    // The card is marked but has no action: the toggle's enabled state follows the action, not the
    // mark.
    TrainingScenarioCard* without = card(StageConfiguration{}, true);
    EXPECT_FALSE(without->markToggle()->isEnabled());
    QTest::mouseClick(without->markToggle(), Qt::LeftButton);  // nothing to run, nothing breaks
}

TEST_F(TrainingScenarioCardTest, FiguresTooWideForTheCardWrapAndAreCutWithinIt) {
    StageConfiguration record;
    // Index 17 selects the imported type, whose name is made too long below.
    record.targets.front().targetTypeIndex = 17;
    std::vector<TargetTypeDefinition> types = homeTypes();
    types.back().name = std::string(200, 'W');
    auto* narrow = shown(new TrainingScenarioCard(nullptr, record, false, {}, StageBackground{}, types, false, {}),
                         QSize(260, 300));
    const auto& figures = narrow->figures();
    // A larger y than the first figure's means that the fourth has moved to a lower line.
    EXPECT_GT(figures[3]->y(), figures[0]->y());
    // QRect::right() is left + width - 1, the last column inside, so the figure may reach up to
    // the 14 pixel margin of the 260 wide card.
    EXPECT_LE(figures[3]->geometry().right(), 260 - 14);
    // U+2026 is the ellipsis: shownText() gives the text after cutting.
    EXPECT_TRUE(figures[3]->shownText().endsWith(QChar(0x2026)));
    EXPECT_LT(figures[3]->geometry().bottom(), narrow->openButton()->y());
}

// Cards stand side by side in the centre's grid: one whose figures wrap onto a
// second line must keep its picture and name where its neighbour has them.
TEST_F(TrainingScenarioCardTest, CardsOfOneSizeShowTheirPicturesAndNamesAtOneHeightWhetherTheirFiguresWrapOrNot) {
    StageConfiguration record;
    record.targets.front().targetTypeIndex = 17;
    std::vector<TargetTypeDefinition> shortName = homeTypes();
    shortName.back().name = "A";
    std::vector<TargetTypeDefinition> longName = homeTypes();
    longName.back().name = std::string(40, 'W');
    auto* oneLine = shown(new TrainingScenarioCard(nullptr, record, false, {}, StageBackground{}, shortName, false, {}),
                          QSize(420, 360));
    auto* twoLines = shown(new TrainingScenarioCard(nullptr, record, false, {}, StageBackground{}, longName, false, {}),
                           QSize(420, 360));
    // These two are the premise of the test: one card on a single line, the other wrapped. If both
    // wrapped or neither did, equal geometry below would prove nothing, so the test stops here.
    ASSERT_EQ(oneLine->figures()[3]->y(), oneLine->figures()[0]->y());
    ASSERT_GT(twoLines->figures()[3]->y(), twoLines->figures()[0]->y());
    EXPECT_EQ(oneLine->picture()->geometry(), twoLines->picture()->geometry());
    EXPECT_EQ(oneLine->name()->geometry(), twoLines->name()->geometry());
    EXPECT_LT(twoLines->figures()[3]->geometry().bottom(), twoLines->openButton()->y());
}

TEST_F(TrainingScenarioCardTest, AFilterChipTranslatesItsLabelAndRunsItsTapAnywhereOnIt) {
    int taps = 0;
    auto* selected = shown(new TrainingCenterFilterChip(QStringLiteral("WSZYSTKIE"), true, [&] { ++taps; }));
    // An empty tap function is accepted; this chip is just looked at, not clicked.
    auto* other = shown(new TrainingCenterFilterChip(QStringLiteral("MOJE"), false, {}));
    EXPECT_EQ(selected->height(), TrainingCenterFilterChip::chipHeight);
    EXPECT_EQ(selected->shownLabel(), "WSZYSTKIE");
    // Clicks 3 pixels from the left edge, away from the label in the middle, since the whole chip
    // has to react.
    QTest::mouseClick(selected, Qt::LeftButton, {}, QPoint(3, selected->height() / 2));
    EXPECT_EQ(taps, 1);
    const QImage gold = selected->grab().toImage();
    // Row 3 lies near the top edge, where the middle column shows the fill and not the letters.
    EXPECT_EQ(gold.pixelColor(gold.width() / 2, 3).rgb(), QColor::fromRgba(TrainingScenarioCard::gold).rgb());
    EXPECT_LT(other->grab().toImage().pixelColor(other->width() / 2, 4).value(), 60);
    AppLanguage::choose("en");
    testing::drainEvents();
    EXPECT_EQ(selected->shownLabel(), "ALL");
    // A label may read the same in both languages: MOJE is expected unchanged, while WSZYSTKIE
    // becomes ALL.
    EXPECT_EQ(other->shownLabel(), "MOJE");
}

}  // namespace
}  // namespace tarvona
