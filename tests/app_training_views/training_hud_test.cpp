/*
 * Checks the training panel from outside: each test fills a TrainingHudFields, builds a
 * TrainingHud on the fixture's screen and reads back the texts, the list widget, the sizes or a
 * painted image. The fixture starts in Polish with a 1280 × 1080 window, so figures carry decimal
 * commas until a test calls useEnglish(). Language and window height reach a panel that already
 * exists, and setFields() gives it new content.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include "app/ui/training_hud.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona {
namespace {

using TrainingHudTest = testing::TrainingRoot;

// Builds fields with the newest shot first, 0.3 s apart: a count of 3 gives rows 3, 2, 1 at 0.9,
// 0.6 and 0.3 s. Shot 1 has no split, as nothing came before it, and a count of 0 leaves the list
// empty.
TrainingHudFields shotsFields(int count, std::optional<double> available) {
    TrainingHudFields fields;
    fields.shotCount = count;
    fields.countValue = QStringLiteral("%1 pkt").arg(count);
    fields.countLabel = QStringLiteral("Strzały / punkty");
    fields.availableHeight = available;
    for (int number = count; number >= 1; --number) {
        fields.shotRows.push_back({true, number, number == 1 ? std::nullopt : std::optional<double>(0.3), number * 0.3});
    }
    return fields;
}

TEST_F(TrainingHudTest, WithoutShotsShowsDashesTheBareCountAndNoList) {
    TrainingHudFields fields;
    fields.countValue = QStringLiteral("0 trafień");
    fields.countLabel = QStringLiteral("Strzały / trafienia");
    fields.accuracy = 87;  // ignored without shots
    auto* hud = new TrainingHud(fields, screen);
    const auto lines = hud->valueLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].label, "Pierwszy strzał");
    EXPECT_EQ(lines[0].value, "\u2014");
    EXPECT_EQ(lines[1].label, "Strzały / trafienia");
    EXPECT_EQ(lines[1].value, "0 / 0 trafień");
    EXPECT_EQ(lines[2].value, "\u2014");
    EXPECT_EQ(lines[3].value, "\u2014");
    EXPECT_EQ(hud->shotList(), nullptr);
    EXPECT_EQ(hud->findChild<QScrollArea*>("training-all-shots"), nullptr);
    EXPECT_EQ(hud->width(), TrainingHud::fullWidth);
}

TEST_F(TrainingHudTest, NumbersHaveFixedDecimalsInTheFormOfTheLanguage) {
    TrainingHudFields fields;
    fields.elapsed = 12.3456;
    fields.firstShot = 1.5;
    fields.lastSplit = 0.254;
    fields.shotCount = 3;
    fields.countValue = QStringLiteral("3 trafienia");
    fields.countLabel = QStringLiteral("Strzały / trafienia");
    fields.accuracy = 66.6667;
    fields.demo = true;
    auto* hud = new TrainingHud(fields, screen);
    const auto polish = hud->valueLines();
    // Times are rounded and padded to two decimals, 1.5 to 1,50 and 0.254 to 0,25, while accuracy
    // is rounded to a whole percent, 66.6667 to 67.
    EXPECT_EQ(polish[0].value, "1,50 s");
    EXPECT_EQ(polish[2].value, "0,25 s");
    EXPECT_EQ(polish[3].value, "67%");
    // The same hud is asked again without new fields, so its texts have to follow the language
    // chosen now, not the one it was built in.
    useEnglish();
    const auto lines = hud->valueLines();
    EXPECT_EQ(lines[0].label, "First shot");
    EXPECT_EQ(lines[0].value, "1.50 s");
    EXPECT_EQ(lines[2].value, "0.25 s");
    EXPECT_EQ(lines[3].value, "67%");
    EXPECT_EQ(hud->modeText(), "DEMO");
}

TEST_F(TrainingHudTest, EnglishRendersAFinalPktAsPtsOnly) {
    struct Case {
        const char* value;
        const char* english;
    };
    // Only a pkt that ends the text as a word of its own is translated: of the two in "5 pkt / 8
    // pkt" the last one changes, and "12 pktx" stays as it is.
    for (const Case& c : {Case{"12 pkt", "12 pts"}, Case{"pkt 12", "pkt 12"}, Case{"12 pktx", "12 pktx"},
                          Case{"5 pkt / 8 pkt", "5 pkt / 8 pts"}}) {
        TrainingHudFields fields;
        fields.shotCount = 12;
        fields.countValue = QString::fromUtf8(c.value);
        fields.countLabel = QStringLiteral("Strzały / punkty");
        TrainingHud hud(fields, screen);
        EXPECT_EQ(hud.valueLines()[1].value, QStringLiteral("12 / ") + c.value) << "Polish keeps " << c.value;
        useEnglish();
        EXPECT_EQ(hud.valueLines()[1].value, QStringLiteral("12 / ") + c.english) << c.value;
        // The next case reads its Polish text first.
        testing::chooseAndWait(QStringLiteral("pl"));
    }
}

TEST_F(TrainingHudTest, ListBoxFollowsTheAvailableHeightOrTheWindow) {
    struct Case {
        std::optional<double> available;
        int box;
    };
    // 100 rows want 2300; the box is limited to the available height minus 175, at least 46.
    for (const Case& c : {Case{400.0, 225}, Case{150.0, 46}, Case{std::nullopt, 665}, Case{2000.0, 1500},
                          Case{std::numeric_limits<double>::quiet_NaN(), 665}}) {
        // In the 1080 px window a missing or NaN height gives 1080 - 240 - 175 = 665. A height of
        // 150 would leave -25 and is raised to 46, and 2000 would leave 1825 but stops at 1500.
        auto* hud = new TrainingHud(shotsFields(100, c.available), screen);
        hud->show();
        ASSERT_NE(hud->shotList(), nullptr);
        EXPECT_EQ(hud->shotList()->objectName(), "training-all-shots");
        EXPECT_EQ(hud->shotList()->height(), c.box) << c.available.value_or(-1);
        // The rows inside keep their full height whatever the box is, which is what makes the list
        // scroll.
        EXPECT_EQ(hud->shotList()->widget()->height(), 100 * TrainingHud::rowHeight);
        delete hud;
    }
    // A short list is as tall as its rows.
    TrainingHud shortList(shotsFields(3, 400.0), screen);
    EXPECT_EQ(shortList.shotList()->height(), 3 * TrainingHud::rowHeight);
}

TEST_F(TrainingHudTest, WithoutAGivenHeightTheListFollowsTheWindowWhenItIsResized) {
    auto* hud = new TrainingHud(shotsFields(100, std::nullopt), screen);
    hud->show();
    root->resize(1280, 720);
    // Lets pending resize events run before the height is read.
    testing::drainEvents();
    EXPECT_EQ(hud->shotList()->height(), 720 - 240 - 175);
}

TEST_F(TrainingHudTest, RowsShowNumberTimeAndSplitColouredByHit) {
    struct Case {
        TrainingHudShot shot;
        const char* number;
        const char* time;
        const char* split;
        QRgb colour;
    };
    const Case cases[] = {
        // Polish figures: decimal commas.
        {{true, 1, std::nullopt, 1.234}, "#01", "1,23 s", "START", TrainingHud::hitColour},
        {{false, 7, 0.456, 2.5}, "#07", "2,50 s", "+0,46", TrainingHud::missColour},
        {{true, 123, 0.2, 40}, "#123", "40,00 s", "+0,20", TrainingHud::hitColour},
        {{false, 1, std::nullopt, 0}, "#01", "0,00 s", "START", TrainingHud::missColour},
    };
    // Numbers are padded to two digits but not cut, so 123 stays #123. A missing split reads
    // START, and the colour follows hit alone, also for a first shot that missed.
    for (const Case& c : cases) {
        const TrainingHudRowTexts texts = TrainingHud::rowTexts(screen, c.shot);
        EXPECT_EQ(texts.number, c.number);
        EXPECT_EQ(texts.time, c.time);
        EXPECT_EQ(texts.split, c.split);
        EXPECT_EQ(texts.splitColour.rgba(), c.colour) << c.number;
    }
}

TEST_F(TrainingHudTest, CompactPanelIsNarrowerAndNewFieldsReplaceTheList) {
    auto* hud = new TrainingHud(shotsFields(4, 600.0), screen);
    TrainingHudFields compact = shotsFields(4, 600.0);
    compact.compact = true;
    hud->setFields(compact);
    EXPECT_EQ(hud->width(), TrainingHud::compactWidth);
    const int withList = hud->height();
    hud->setFields(shotsFields(0, 600.0));
    EXPECT_EQ(hud->shotList(), nullptr);
    EXPECT_LT(hud->height(), withList);
}

TEST_F(TrainingHudTest, RepaintsTheSameWithAndWithoutCachedShadows) {
    auto* hud = new TrainingHud(shotsFields(5, 600.0), screen);
    // Every call paints onto a fresh transparent image, so two results differ only if the painting
    // does.
    const auto render = [&] {
        QImage image(hud->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        hud->paintPanel(painter, TrainingHud::Shadows::drawn);
        return image;
    };
    const QImage first = render();
    // The second painting may use what the first one cached and must match it pixel for pixel.
    EXPECT_EQ(render(), first);
    QImage plain(hud->size(), QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::transparent);
    QPainter painter(&plain);
    hud->paintPanel(painter, TrainingHud::Shadows::none);
    painter.end();
    EXPECT_NE(plain, first) << "the shadows darken the panel around the texts";
}

}  // namespace
}  // namespace tarvona
