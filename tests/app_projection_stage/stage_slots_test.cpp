#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "app/main/projection_control_button.h"
#include "app/main/projection_stage.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {
namespace {

// A piece of chrome with a size hint that may change, and whose height follows
// its width when asked to.
class Piece : public QWidget {
public:
    explicit Piece(QSize hint, bool followsWidth = false) : _hint(hint), _followsWidth(followsWidth) {}
    QSize sizeHint() const override { return _hint; }
    bool hasHeightForWidth() const override { return _followsWidth; }
    // Stands for a bar that wraps into two rows when narrow: a hint of 60 gives 120 at width 1000
    // and 60 at 1040.
    int heightForWidth(int width) const override { return width < 1040 ? 2 * _hint.height() : _hint.height(); }
    void setHint(QSize hint) {
        _hint = hint;
        // Qt learns of a new hint only through this call; without it the stage would keep the old
        // geometry.
        updateGeometry();
    }
    int presses = 0;

protected:
    // Not passing the event on to the base class leaves it accepted, so the press does not travel
    // up to the stage.
    void mousePressEvent(QMouseEvent*) override { ++presses; }

private:
    QSize _hint;
    bool _followsWidth;
};

class StageSlots : public ::testing::Test {
protected:
    ProjectionStage stage;
    ProjectionStageInput input;

    void SetUp() override {
        stage.resize(1600, 900);
        stage.show();  // a hidden widget gets its resize only when shown
        build();
    }
    void build() { stage.setInput(input); }
};

struct OverlayCase {
    int width;
    bool atBottom;
    int top;
};

TEST_F(StageSlots, TheScoreOverlayStandsByTheWidthAndTheHudPlace) {
    auto* overlay = new Piece({266, 200});
    stage.setScoreOverlay(overlay);
    // 1040 and 1039 lie on either side of the width where the top changes from 82 to 126. At the
    // bottom the width plays no part: the overlay ends 84 px above the stage's lower edge, with
    // its top at 616.
    const OverlayCase cases[] = {{1040, false, 82}, {1039, false, 126}, {1600, true, 900 - 84 - 200},
                                 {800, true, 900 - 84 - 200}};
    for (const OverlayCase& c : cases) {
        input.scoreOverlayAtBottom = c.atBottom;
        build();
        stage.resize(c.width, 900);
        EXPECT_EQ(overlay->geometry(), QRect(c.width - 24 - 266, c.top, 266, 200)) << c.width << c.atBottom;
    }
}

TEST_F(StageSlots, EachPieceKeepsItsRuleOnResizeAndWhenItAsksForAnotherSize) {
    auto* topBar = new Piece({400, 60}, true);
    auto* panel = new Piece({100, 100});
    auto* bar = new Piece({600, 82});
    stage.setTopBar(topBar);
    stage.setPanel(panel);
    stage.setControlBar(bar);
    EXPECT_EQ(topBar->geometry(), QRect(0, 0, 1600, 60));
    EXPECT_EQ(bar->geometry(), QRect(24, 900 - 24 - 82, 1600 - 48, 82));
    EXPECT_TRUE(panel->isHidden());

    stage.resize(1000, 700);
    EXPECT_EQ(topBar->geometry(), QRect(0, 0, 1000, 120));  // two rows below 1040 px
    EXPECT_EQ(bar->geometry(), QRect(24, 700 - 24 - 82, 1000 - 48, 82));

    bar->setHint({600, 130});
    // The new hint is handled through the event loop, so the geometry is not checked until the
    // events have run.
    ASSERT_TRUE(pumpEventsUntil([&] { return bar->height() == 130; }));
    // The bar grows upwards: its lower edge stays 24 px above the stage's, and its top moves from
    // 594 to 546.
    EXPECT_EQ(bar->geometry(), QRect(24, 700 - 24 - 130, 1000 - 48, 130));

    input.values.panelOpen = true;
    build();
    EXPECT_FALSE(panel->isHidden());
    // The open panel takes the full width from y 86 down to the lower edge, 614 px here, and the
    // control bar and shot control give way to it.
    EXPECT_EQ(panel->geometry(), QRect(0, 86, 1000, 700 - 86));
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(stage.shotControl()->isHidden());
}

TEST_F(StageSlots, ASlotOwnsItsPieceAndAPieceLiesInItsLayer) {
    QPointer<Piece> first = new Piece({300, 60});
    stage.setTopBar(first);
    stage.setTopBar(new Piece({300, 60}));
    // The replaced piece may be deleted by a later event, so the test waits for the guarded
    // pointer to become null.
    EXPECT_TRUE(pumpEventsUntil([&] { return first.isNull(); }));

    // Both bars lie above the targets, the top bar above the low-light veil too,
    // which therefore never darkens it.
    const auto stackIndex = [&](QWidget* widget) { return stage.children().indexOf(widget); };
    auto* bar = new Piece({600, 82});
    stage.setControlBar(bar);
    // Qt paints children in list order, so a higher index means the widget lies above.
    EXPECT_GT(stackIndex(bar), stackIndex(reinterpret_cast<QWidget*>(stage.targets())));
    EXPECT_GT(stackIndex(stage.topBar()), stackIndex(reinterpret_cast<QWidget*>(stage.targets())));
    EXPECT_GT(stackIndex(stage.topBar()), stackIndex(reinterpret_cast<QWidget*>(stage.lowLight())));
    EXPECT_GT(stackIndex(stage.shotControl()), stackIndex(bar));
}

TEST_F(StageSlots, TheTopBarCastsASoftShadowThatFollowsItAndLetsPressesThrough) {
    EXPECT_FALSE(stage.topBarShadow()->isVisibleTo(&stage));  // no bar, no shadow
    auto* topBar = new Piece({400, 60}, true);
    stage.setTopBar(topBar);
    QWidget* shadow = stage.topBarShadow();
    ASSERT_TRUE(shadow->isVisibleTo(&stage));
    // The depth is read from the widget and not fixed here; what matters is that it stays the same
    // while the bar's height changes.
    const int depth = shadow->height();
    EXPECT_GT(depth, 0);
    struct Case {
        int width;
        int barHeight;
    };
    for (const Case c : {Case{1600, 60}, Case{1000, 120}}) {
        stage.resize(c.width, 900);
        EXPECT_EQ(shadow->geometry(), QRect(0, c.barHeight, c.width, depth)) << c.width;
    }
    // Right under the bar in the stacking order, and transparent to presses.
    const auto stackIndex = [&](QObject* widget) { return stage.children().indexOf(widget); };
    EXPECT_LT(stackIndex(shadow), stackIndex(topBar));
    EXPECT_GT(stackIndex(shadow), stackIndex(stage.targetInstruction()));
    EXPECT_TRUE(shadow->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Black at its top edge, fading to nothing at its bottom edge.
    QImage picture(shadow->size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    // The flags leave out the window background, so the white shows through and the red channel
    // tells how dark the shadow is: below 180 means more than about 29 % black, above 240 less
    // than about 6 %.
    shadow->render(&picture, {}, {}, QWidget::DrawChildren);
    const int top = qRed(picture.pixel(10, 0));
    const int middle = qRed(picture.pixel(10, depth / 2));
    const int bottom = qRed(picture.pixel(10, depth - 1));
    EXPECT_LT(top, 180);
    EXPECT_LT(top, middle);
    EXPECT_LT(middle, bottom);
    EXPECT_GT(bottom, 240);

    topBar->hide();
    // The resize makes the stage lay out its pieces again with the bar hidden.
    stage.resize(1200, 900);
    EXPECT_FALSE(shadow->isVisibleTo(&stage));
}

TEST_F(StageSlots, APressOnAPieceStaysThereAndAPressBesideItShoots) {
    std::vector<ShotInput> shots;
    input.simulateShot = [&](const ShotInput& shot) { shots.push_back(shot); };
    build();
    auto* overlay = new Piece({266, 200});
    stage.setScoreOverlay(overlay);
    // A press goes where the application sends it: to the topmost widget that
    // takes mouse events at the point, and up to its parents while ignored.
    const auto press = [&](QPoint at) {
        // childAt() passes over widgets that are transparent to the mouse, so layers that let
        // presses through are not chosen as the receiver.
        QWidget* receiver = stage.childAt(at) ? stage.childAt(at) : &stage;
        QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(&stage, at));
    };
    press(overlay->geometry().center());
    EXPECT_EQ(overlay->presses, 1);
    EXPECT_TRUE(shots.empty());
    press(QPoint(600, 450));
    EXPECT_EQ(overlay->presses, 1);
    EXPECT_EQ(shots.size(), 1u);
}

}  // namespace
}  // namespace tarvona::testing
