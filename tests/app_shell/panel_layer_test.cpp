#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <memory>

#include "app/ui/dialog_overlay.h"
#include "app/ui/panel_layer.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using testing::pumpEventsUntil;

// A widget that counts the presses that reach it.
class PressCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        event->accept();
    }
};

// A root at 1280 × 720 whose screen counts presses, with the laser tuning's
// place for one panel: 82 px below the top, 18 px from the right and the
// bottom, 440 px wide, narrowing to 280 px in a small window.
class PanelLayerTest : public ::testing::Test {
protected:
    PressCounter* screen = new PressCounter();
    std::unique_ptr<TarvonaSystemApp> root = std::make_unique<TarvonaSystemApp>(screen);
    PressCounter* entry = new PressCounter();

    void SetUp() override {
        root->resize(1280, 720);
        root->show();
        ASSERT_TRUE(pumpEventsUntil([&] { return root->windowHandle() && root->windowHandle()->isExposed(); }));
        root->panels()->add(entry, besideRightEdge(82, 18, 18, 440, 280));
    }
    // A press delivered as the window system delivers it, at a point of the window.
    void pressAt(QPoint point) {
        QTest::mousePress(root->windowHandle(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(root->windowHandle(), Qt::LeftButton, {}, point);
    }
};

TEST_F(PanelLayerTest, AnEntryKeepsItsPlaceByItsRuleWhenTheWindowIsResized) {
    EXPECT_EQ(entry->geometry(), QRect(1280 - 18 - 440, 82, 440, 720 - 82 - 18));
    root->resize(1920, 1080);
    EXPECT_EQ(entry->geometry(), QRect(1920 - 18 - 440, 82, 440, 1080 - 82 - 18));
    // A window too narrow for 440 px with 18 px on each side narrows the entry,
    // down to 280 px; one shorter than the margins leaves it no height.
    struct Case {
        QSize window;
        QRect place;
    };
    for (const Case& c : {Case{{400, 300}, QRect(400 - 18 - 364, 82, 364, 300 - 82 - 18)},
                          Case{{250, 90}, QRect(250 - 18 - 280, 82, 280, 0)}}) {
        root->resize(c.window);
        EXPECT_EQ(entry->geometry(), c.place) << c.window.width();
    }
    root->resize(1920, 1080);
    // A rule that follows the entry's size hint places it again when the hint changes.
    auto* label = new QLabel("Strojenie");
    root->panels()->add(label, [](QSize layer, QSize hint) { return QRect(QPoint(layer.width() / 2, 10), hint); });
    label->setText(QStringLiteral("Strojenie lasera dla sceny o długiej nazwie"));
    ASSERT_TRUE(pumpEventsUntil([&] { return label->width() == label->sizeHint().width(); }));
    EXPECT_EQ(label->pos(), QPoint(960, 10));
}

TEST_F(PanelLayerTest, APressBesideAnEntryReachesTheScreenBelowAndOneOnItTheEntry) {
    pressAt({200, 300});
    EXPECT_EQ(screen->presses, 1);
    EXPECT_EQ(entry->presses, 0);
    pressAt(entry->geometry().center());
    EXPECT_EQ(screen->presses, 1);
    EXPECT_EQ(entry->presses, 1);
    // Moved by a new rule, the entry takes presses at its new place only.
    root->panels()->add(entry, [](QSize, QSize) { return QRect(20, 20, 100, 100); });
    EXPECT_EQ(root->panels()->count(), 1);
    pressAt({1000, 400});
    pressAt({60, 60});
    EXPECT_EQ(screen->presses, 2);
    EXPECT_EQ(entry->presses, 2);
}

TEST_F(PanelLayerTest, ADialogOpensAboveTheEntriesWhichThenTakeNoInput) {
    auto* dialog = new QLabel("Dialog");
    root->dialogs()->open(dialog);
    EXPECT_EQ(root->childAt(entry->geometry().center()), root->dialogs()->top()->parentWidget());
    pressAt(QPoint(entry->geometry().left() + 4, entry->geometry().bottom() - 4));  // off the dialog: dismisses it
    EXPECT_EQ(entry->presses, 0);
    EXPECT_EQ(root->dialogs()->count(), 0);
    pressAt(entry->geometry().center());
    EXPECT_EQ(entry->presses, 1);
}

TEST_F(PanelLayerTest, AnEntryLeavesOnceRemovedOrDeletedAndThenTakesNoPress) {
    const QPoint onEntry = entry->geometry().center();
    QPointer<QWidget> removed(entry);
    root->panels()->remove(entry);
    EXPECT_EQ(root->panels()->count(), 0);
    EXPECT_FALSE(root->panels()->contains(entry));
    pressAt(onEntry);
    EXPECT_EQ(screen->presses, 1);
    ASSERT_TRUE(pumpEventsUntil([&] { return removed.isNull(); }));  // deleted later

    auto* second = new PressCounter();
    root->panels()->add(second, besideRightEdge(82, 18, 18, 440, 280));
    delete second;
    EXPECT_EQ(root->panels()->count(), 0);
    pressAt(onEntry);
    EXPECT_EQ(screen->presses, 2);
}

}  // namespace
}  // namespace tarvona
