/*
 * Checks the dialog where a user clicks a target to see what a hit there scores. A drawn target is
 * ready at once, while a picture target first loads an alpha mask in the background and ignores
 * clicks until that ends. The mask cache is shared by the whole process, so SetUp empties it and
 * the pictures get new names; the loading cases depend on a cold cache. Clicks are given as
 * fractions of the target area, and the result line is the main thing compared.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "app/l10n/tr_text.h"
#include "app/main/target_scoring_preview.h"
#include "app/stage/core/target_alpha_mask.h"
#include "app/ui/dialog_overlay.h"
#include "tests/app_target_fields/root_fixture.h"

namespace tarvona {
namespace {

// A 40 × 30 picture (the proportions of a custom target's box): its left half
// transparent, its right half opaque.
std::string halfTransparentPicture(const std::string& name) {
    // The format needs an alpha channel, and PNG keeps it on disk; without it the left half would
    // not be read back as transparent.
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 30; ++y) {
        for (int x = 20; x < 40; ++x) picture.setPixelColor(x, y, QColor(200, 60, 40));
    }
    // The full path is handed on, so the loader does not depend on how a relative name would be
    // resolved.
    const std::string path = (std::filesystem::current_path() / name).string();
    EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    return path;
}

// A custom target of that picture with one zone over all of it.
TargetTypeDefinition customTarget(const std::string& source) {
    TargetTypeDefinition type;
    type.name = "Moja sylwetka";
    type.imageSource = source;
    CustomTargetZone zone;
    zone.name = "Korpus";
    // The bounds are fractions of the picture, so this zone also covers the transparent half. A
    // miss there can come only from the mask, not from the zone's shape.
    zone.bounds = {0, 0, 1, 1};
    zone.points = 4;
    CustomTargetRules rules;
    rules.zones = {zone};
    type.customRules = rules;
    return type;
}

class TargetScoringPreviewTest : public testing::RootTest {
protected:
    // The base class must run first, since it shows the root that the dialogs open over. The
    // counter is static and so keeps rising when the cases repeat within one process.
    void SetUp() override {
        testing::RootTest::SetUp();
        TargetAlphaMask::forgetCachedMasks();
        ++_pictures;
    }
    // A picture file of a name no earlier repetition used.
    std::string freshName(const char* stem) const { return stem + std::to_string(_pictures) + ".png"; }

    // Opens the preview; unless settled, returns before the event loop runs, so
    // a picture's load is still under way.
    TargetScoringPreview* open(const TargetTypeDefinition& type, bool settled = true) {
        TargetScoringPreview* preview = TargetScoringPreview::open(screen, type, gongCatalogue()[0]);
        EXPECT_NE(preview, nullptr);
        if (settled) testing::drainEvents();
        return preview;
    }
    // Turns fractions into pixels of the area's current size, so the area must have been laid out
    // or resized before. On a 200 by 150 area, (0.75, 0.5) becomes pixel (150, 75).
    static void click(TargetScoringPreview* preview, double x, double y) {
        QWidget* area = preview->targetArea();
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(int(x * area->width()), int(y * area->height())));
    }
    static QString resultLine(const TargetScoringPreview* preview) { return preview->resultLine()->text(); }
    static bool waitForLoad(const TargetScoringPreview* preview) {
        return testing::pumpEventsUntil([&] { return !preview->isLoading(); });
    }

private:
    static inline int _pictures = 0;
};

TEST_F(TargetScoringPreviewTest, ADrawnTargetLoadsNothingAndScoresEveryClickWhereTheMarkerFollows) {
    TargetScoringPreview* preview = open(builtInTargetTypes()[0]);  // IPSC
    EXPECT_FALSE(preview->isLoading());
    EXPECT_EQ(preview->headerText(), "Tarcza IPSC");
    EXPECT_EQ(resultLine(preview), "Wybierz miejsce trafienia");
    // 720 wide and 88 % of the window high; the area keeps the kind's proportions.
    EXPECT_EQ(preview->size(), QSize(720, 634));
    const QSize area = preview->targetArea()->size();
    EXPECT_NEAR(double(area.width()) / area.height(), 228.94736842105263 / 290, 0.01);

    click(preview, 0.5, 0.5);
    EXPECT_EQ(resultLine(preview), QString::fromUtf8("A  •  5 pkt"));
    // The corner is within the area but outside the silhouette. The click still counts: it scores
    // a miss and its point is kept for the marker.
    click(preview, 0.02, 0.02);
    EXPECT_EQ(resultLine(preview), QString::fromUtf8("MISS  •  0 pkt"));
    ASSERT_TRUE(preview->clickedPoint());
    // The click is cut down to a whole pixel, so the stored fraction can fall slightly short of
    // 0.02.
    EXPECT_NEAR(preview->clickedPoint()->x, 0.02, 0.01);
    // The reddish marker with its white border lies on the last click only.
    const QImage shown = preview->targetArea()->grab().toImage();
    const QPoint last(int(0.02 * area.width()), int(0.02 * area.height()));
    // One pixel from the centre is inside the marker's fill and clear of its border.
    EXPECT_GT(shown.pixelColor(last + QPoint(1, 1)).red(), 180);
    EXPECT_LT(shown.pixelColor(last + QPoint(1, 1)).green(), 120);

    AppLanguage::choose("en");
    testing::drainEvents();
    EXPECT_EQ(preview->headerText(), "IPSC target");
    // The result of the last click has to survive the language switch rather than fall back to the
    // prompt.
    EXPECT_EQ(resultLine(preview), QString::fromUtf8("MISS  •  0 pkt"));
    QTest::mouseClick(preview->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return root->dialogs()->count() == 0; }));
}

TEST_F(TargetScoringPreviewTest, APictureLoadsBeforeClicksCountAndATransparentPixelInsideAZoneIsAMiss) {
    const TargetTypeDefinition type = customTarget(halfTransparentPicture(freshName("half")));
    // Opening unsettled keeps the event loop from running, so the completion cannot arrive before
    // the loading state is checked.
    TargetScoringPreview* first = open(type, false);
    EXPECT_TRUE(first->isLoading());
    EXPECT_EQ(resultLine(first), QString::fromUtf8("Wczytywanie…"));
    EXPECT_EQ(first->headerText(), "Moja sylwetka");
    first->targetArea()->resize(200, 150);  // as laid out, before the load can end
    click(first, 0.75, 0.5);
    // The spot is opaque and would score 4 points later, so only the unfinished load explains the
    // ignored click.
    EXPECT_FALSE(first->clickedPoint());
    ASSERT_TRUE(waitForLoad(first));
    testing::drainEvents();
    EXPECT_EQ(resultLine(first), "Wybierz miejsce trafienia");
    // A quarter across the 40 pixel picture is column 10, in the transparent half; three quarters
    // is column 30, in the opaque half. Both lie in the zone, yet only the second scores.
    click(first, 0.25, 0.5);
    EXPECT_EQ(resultLine(first), QString::fromUtf8("MISS  •  0 pkt"));
    click(first, 0.75, 0.5);
    EXPECT_EQ(resultLine(first), QString::fromUtf8("Korpus  •  4 pkt"));

    // The mask is cached: a second preview of the picture scores at once.
    root->dialogs()->close(first);
    TargetScoringPreview* second = open(type);
    EXPECT_FALSE(second->isLoading());
    click(second, 0.75, 0.5);
    EXPECT_EQ(resultLine(second), QString::fromUtf8("Korpus  •  4 pkt"));
}

TEST_F(TargetScoringPreviewTest, APreviewClosedWhileItsPictureLoadsIgnoresTheLateCompletion) {
    const std::string source = halfTransparentPicture(freshName("late"));
    // QPointer turns null when the dialog is deleted, which lets the case wait for the real
    // deletion and not just for the close request.
    QPointer<TargetScoringPreview> preview = open(customTarget(source), false);
    ASSERT_TRUE(preview->isLoading());
    root->dialogs()->close(preview);
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return preview.isNull(); }));
    // A later load of the same picture completes after the first one's completion was due.
    bool loaded = false;
    QObject context;
    TargetAlphaMask::load(source, &context, [&](const std::optional<std::string>& error) { loaded = !error; });
    // The callback writes to loaded by reference, so the wait also keeps that variable alive until
    // the load has reported.
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return loaded; }));
}

TEST_F(TargetScoringPreviewTest, AnUnreadablePictureIsToldAndTakesNoClicks) {
    const std::filesystem::path home = std::filesystem::current_path();
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before a preview reads it.
    std::ofstream(home / "broken.png") << "\x89PNG not really";
    std::filesystem::create_directories(home / "folder.png");
    // Three ways to fail: a file that starts like a PNG but cannot be decoded, a directory with a
    // picture's name, and a path where nothing exists. All must end the load with the same
    // message.
    for (const std::filesystem::path& bad : {home / "broken.png", home / "folder.png", home / "missing.png"}) {
        TargetScoringPreview* preview = open(customTarget(bad.string()));
        ASSERT_TRUE(waitForLoad(preview)) << bad;
        EXPECT_EQ(resultLine(preview), QString::fromUtf8("Nie można odczytać grafiki")) << bad;
        click(preview, 0.75, 0.5);
        EXPECT_FALSE(preview->clickedPoint()) << bad;
        EXPECT_EQ(resultLine(preview), QString::fromUtf8("Nie można odczytać grafiki")) << bad;
        // Closed here so that the next path's preview does not open on top of this one.
        root->dialogs()->close(preview);
    }
}

}  // namespace
}  // namespace tarvona
