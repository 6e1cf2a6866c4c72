#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/ui/flow_layout.h"
#include "app/ui/window_width.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

// Four 100 × 30 buttons in a flow with 10 px between items and lines.
class FlowLayoutTest : public ::testing::Test {
protected:
    FlowLayoutTest() {
        layout = new FlowLayout(&panel, 10, 10);
        for (int i = 0; i < 4; ++i) {
            auto* button = new QPushButton(QStringLiteral("B%1").arg(i), &panel);
            button->setFixedSize(100, 30);
            layout->addWidget(button);
            buttons.push_back(button);
        }
    }
    void layOut(int width) {
        panel.resize(width, layout->heightForWidth(width));
        layout->setGeometry(panel.rect());
    }
    std::vector<QPoint> positions() const {
        std::vector<QPoint> result;
        for (const QPushButton* button : buttons) result.push_back(button->pos());
        return result;
    }

    QWidget panel;
    FlowLayout* layout;
    std::vector<QPushButton*> buttons;
};

struct FlowCase {
    int width;
    int height;
    std::vector<QPoint> positions;
};

TEST_F(FlowLayoutTest, WrapsOntoFurtherLinesWhenNarrow) {
    const std::vector<FlowCase> cases = {
        {430, 30, {{0, 0}, {110, 0}, {220, 0}, {330, 0}}},    // exactly one line
        {429, 70, {{0, 0}, {110, 0}, {220, 0}, {0, 40}}},     // one pixel short: the last wraps
        {209, 150, {{0, 0}, {0, 40}, {0, 80}, {0, 120}}},     // the spacing does not fit: one per line
        {210, 70, {{0, 0}, {110, 0}, {0, 40}, {110, 40}}},    // exactly two per line
    };
    for (const FlowCase& flow : cases) {
        SCOPED_TRACE(flow.width);
        layOut(flow.width);
        EXPECT_EQ(layout->heightForWidth(flow.width), flow.height);
        EXPECT_EQ(positions(), flow.positions);
    }
}

TEST_F(FlowLayoutTest, HiddenItemsTakeNoPlaceAndANarrowAreaGetsOneItemPerLine) {
    buttons[1]->hide();
    layOut(430);
    EXPECT_EQ(buttons[2]->pos(), QPoint(110, 0));
    EXPECT_EQ(buttons[3]->pos(), QPoint(220, 0));
    EXPECT_EQ(layout->sizeHint(), QSize(320, 30));

    // Narrower than one item: each item keeps its own line within the area.
    layOut(60);
    EXPECT_EQ(buttons[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(buttons[2]->pos(), QPoint(0, 40));
    EXPECT_EQ(layout->heightForWidth(60), 110);  // three shown items
    EXPECT_EQ(layout->minimumSize(), QSize(100, 30));
}

TEST(WindowWidth, ACardFollowsItsWindowWithinTheLimits) {
    QWidget window;
    auto* card = new QWidget(&window);
    followWindowWidth(card, 48, 1060);
    for (const auto& [windowWidth, cardWidth] : {std::pair{1920, 1060}, {1108, 1060}, {800, 752}, {30, 0}}) {
        window.resize(windowWidth, 600);
        window.show();
        testing::drainEvents();
        EXPECT_EQ(card->width(), cardWidth) << windowWidth;
    }

    // Moved into another window, it follows that one.
    QWidget other;
    other.resize(500, 400);
    card->setParent(&other);
    other.show();
    testing::drainEvents();
    EXPECT_EQ(card->width(), 452);
    window.resize(1920, 600);
    EXPECT_EQ(card->width(), 452);
}

}  // namespace
}  // namespace tarvona
