/*
 * Checks the training centre by the texts it shows rather than by its pixels. The program writes
 * those texts to a file, which a helper reads back so that tests can look for scene names and
 * messages. A filter word that is no chip must exit 2 and list chips to choose from.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/tools_screenshot/screenshot_tool.h"

namespace tarvona {
namespace {

using testing::runScreenshot;

// The texts the centre shows in English with the chip of word chosen (none: the centre as it opens).
QString shownCentreTexts(const QString& word) {
    QTemporaryDir folder;
    const QString texts = folder.filePath("shown.txt");
    QStringList arguments{"--size", "1280x720", "--language", "en", "--shown-texts", texts};
    // An empty word leaves the option out altogether instead of passing an empty filter.
    if (!word.isEmpty()) arguments << "--filter" << word;
    const auto run = runScreenshot(arguments);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function returning a string.
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.picture.size(), QSize(1280, 720));
    QFile file(texts);
    // The text is read before the temporary folder is removed on return. An unreadable file gives
    // an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(TrainingCentreViews, AChipsWordShowsTheCentreWithThatChipChosen) {
    const QString opened = shownCentreTexts({});
    EXPECT_TRUE(opened.contains("No scenes in the selected category")) << opened.toStdString();
    EXPECT_TRUE(opened.contains("ACTIVE SCENE"));
    const QString sport = shownCentreTexts("SPORT");
    EXPECT_FALSE(sport.contains("No scenes in the selected category"));
    // This positive check matters for its neighbours: an empty text would pass both checks for
    // absence.
    EXPECT_TRUE(sport.contains("Dynamic Sport")) << sport.toStdString();
    EXPECT_FALSE(sport.contains("Steel Arena"));
}

TEST(TrainingCentreViews, AWordThatIsNoChipIsRefusedWithTheChipsListed) {
    const auto run = runScreenshot({"--size", "1280x720", "--filter", "STAL"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.picture.isNull());
    // The quotes are part of the search, so a chip must be listed as a whole quoted word.
    for (const char* chip : {"\"ULUBIONE\"", "\"DO SPRAWDZENIA\"", "\"SPORT\"", "\"WSZYSTKIE\""}) {
        EXPECT_TRUE(run.errors.contains(chip)) << chip << "\n" << run.errors.toStdString();
    }
}

}  // namespace
}  // namespace tarvona
