/*
 * Tests how a car park's set of pictures is loaded: two walk sheets, an opponent and a background,
 * with alpha masks for the figures. load answers through a callback with either the shared assets
 * or an error text, and callers naming the same paths get one result. _load does the work within
 * the call and reports failure by throwing. The fixture draws tiny pictures whose pixels can be
 * worked out by hand, and tests spoil single pixels to reach the limits of the transparency check.
 * The last tests use the real pictures.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/parking/parking_assets.h"
#include "app/training/target_picture.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using Loaded = WalkLoaded<ParkingAssets>;

// Collects the answers of loads.
struct Answers {
    // Answers in order of arrival; the index taken by assets and error counts along this list.
    std::vector<Loaded> got;
    // The callback holds a pointer to this object, so the object must stay in place until its
    // loads have answered.
    ParkingAssets::Done collect() {
        return [this](const Loaded& result) { got.push_back(result); };
    }
    bool waitFor(std::size_t count) {
        return testing::pumpEventsUntil([&] { return got.size() >= count; }, std::chrono::seconds(60));
    }
    // Gives null when that answer is an error, so a test can assert on it and print error(index).
    // An index without an answer throws from at().
    std::shared_ptr<const ParkingAssets> assets(std::size_t index) const {
        const auto* value = std::get_if<std::shared_ptr<const ParkingAssets>>(&got.at(index));
        return value ? *value : nullptr;
    }
    std::string error(std::size_t index) const {
        const auto* text = std::get_if<std::string>(&got.at(index));
        return text ? *text : std::string();
    }
};

// Loads and waits for the one answer. A timeout comes back as the error text "no answer", so it
// can't pass for assets or for an expected message.
Loaded loadNow(const ParkingAssetPaths& paths) {
    Answers answers;
    ParkingAssets::load(paths, nullptr, answers.collect());
    if (!answers.waitFor(1)) return std::string("no answer");
    return answers.got.front();
}

// Two small walk sheets (16 × 16 and 20 × 16: slots of 4 × 4 and 5 × 4 pixels,
// a figure in each slot's lower three rows clear of its top-left pixel), an
// opponent of 10 × 20 standing in its middle and two backgrounds, in a folder of
// their own (so every test has its own shared loads).
class ParkingAssetsTest : public ::testing::Test {
protected:
    // The temporary folder is a member, so it already exists when this body writes into it.
    ParkingAssetsTest() { writeSet("first-"); }

    // A new set of sound pictures under names starting with prefix, with a
    // shared load of its own.
    void writeSet(const std::string& prefix) {
        for (int sheet = 0; sheet < 2; ++sheet) {
            paths.walkers[sheet] = file(prefix + "walker-" + std::to_string(sheet) + ".png");
            // Saves to the path set on the line above, so the path has to come first.
            writeSheet(sheet);
        }
        paths.opponent = file(prefix + "opponent.png");
        writeOpponent();
        paths.background = file(prefix + "evening.png");
        writeBackground(paths.background, 40, 24);
        // The copy keeps the same figure files, so the two sets differ in their background alone.
        other = paths;
        other.background = file(prefix + "office.png");
        writeBackground(other.background, 32, 18);
    }

    std::string file(const std::string& name) const { return temporary.filePath(QString::fromStdString(name)).toStdString(); }
    // Sheet 0 is 16 pixels wide and sheet 1 is 20, so code that took one width for both would be
    // caught.
    static int sheetWidth(int sheet) { return 16 + 4 * sheet; }

    // Sheet sheet, with the top-left pixel of frame's slot at cornerAlpha.
    void writeSheet(int sheet, int frame = 0, int cornerAlpha = 0) const {
        const int width = sheetWidth(sheet);
        QImage image(width, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int slot = 0; slot < 16; ++slot) {
            // Slots run row by row, four to a row. Slot 6 of the 20-pixel sheet gives left = 2 *
            // 20 / 4 = 10 and top = 6 / 4 * 4 = 4.
            const int left = slot % 4 * width / 4, top = slot / 4 * 4;
            // Leaves the slot's first row and its outer columns clear: a 4-pixel slot is filled in
            // columns 1 and 2, a 5-pixel slot in columns 1 to 3.
            for (int y = top + 1; y < top + 4; ++y)
                for (int x = left + 1; x < left + width / 4 - 1; ++x) image.setPixel(x, y, qRgba(90, 100, 120, 255));
        }
        // Drawn last, on a pixel the figure doesn't touch. The default alpha of 0 leaves it
        // transparent, which makes a sound sheet.
        image.setPixel(frame % 4 * width / 4, frame / 4 * 4, qRgba(90, 100, 120, cornerAlpha));
        image.save(QString::fromStdString(paths.walkers.at(sheet)));
    }

    // The opponent, with its pixel at (x, y) given alpha when x is not negative.
    void writeOpponent(int x = -1, int y = -1, int alpha = 0) const {
        QImage image(10, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Fills columns 3 to 6 from row 2 to the bottom row, which leaves the corners clear.
        for (int row = 2; row < 20; ++row)
            for (int column = 3; column < 7; ++column) image.setPixel(column, row, qRgba(40, 44, 50, 255));
        // The whole picture is redrawn on each call, so a pixel set by an earlier call is gone.
        if (x >= 0) image.setPixel(x, y, qRgba(40, 44, 50, alpha));
        image.save(QString::fromStdString(paths.opponent));
    }

    static void writeBackground(const std::string& path, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        image.save(QString::fromStdString(path));
    }

    // Deletes the folder and the pictures in it when the fixture is destroyed.
    QTemporaryDir temporary;
    ParkingAssetPaths paths;
    ParkingAssetPaths other;
};

TEST(ParkingAssetPaths, EachVariantNamesItsCarParkAndSharesTheFigures) {
    const ParkingAssetPaths escape = ParkingAssetPaths::variant(true), office = ParkingAssetPaths::variant(false);
    EXPECT_EQ(escape.background, "assets/images/parking-escape-v2.png");
    EXPECT_EQ(office.background, "assets/images/parking-office-v2.png");
    for (const ParkingAssetPaths& paths : {escape, office}) {
        EXPECT_EQ(paths.walkers[0], "assets/images/parking-walk-16-v2.png");
        EXPECT_EQ(paths.walkers[1], "assets/images/parking-walk-woman-16-v2.png");
        EXPECT_EQ(paths.opponent, "assets/images/parking-opponent-v1.png");
    }
}

TEST_F(ParkingAssetsTest, EachSetIsDecodedOnceAndShared) {
    Answers answers;
    ParkingAssets::load(paths, nullptr, answers.collect());
    // Asked for before events are pumped for the first call, so it has to join a load already
    // under way.
    ParkingAssets::load(paths, nullptr, answers.collect());
    ASSERT_TRUE(answers.waitFor(2));
    const auto assets = answers.assets(0);
    ASSERT_TRUE(assets) << answers.error(0);
    // Comparing shared pointers compares addresses, so equal contents decoded twice would fail.
    EXPECT_EQ(answers.assets(1), assets) << "one load for both callers";
    ASSERT_EQ(assets->walkers.size(), 2u);
    ASSERT_EQ(assets->walkerMasks.size(), 2u);
    for (int sheet = 0; sheet < 2; ++sheet) {
        EXPECT_EQ(assets->walkers[sheet].width(), sheetWidth(sheet));
        EXPECT_EQ(assets->walkerMasks[sheet].width(), sheetWidth(sheet));
        // The middle of frame 9 lies on the figure in both sheets: in the 16-pixel one it is pixel
        // (6, 10), with columns 5 to 6 and rows 9 to 11 filled.
        EXPECT_EQ(assets->walkerMasks[sheet].alphaAt(9, 0.5, 0.5), 255);
    }
    EXPECT_EQ(assets->opponent.size(), QSize(10, 20));
    EXPECT_TRUE(assets->opponentMask.contains(0.5, 0.5));
    // 0.1 of 10 columns is column 1, left of the figure, which starts at column 3.
    EXPECT_FALSE(assets->opponentMask.contains(0.1, 0.5));
    EXPECT_EQ(assets->background.size(), QSize(40, 24));

    Answers later;
    ParkingAssets::load(paths, nullptr, later.collect());
    // No events are pumped after load, so the callback must have run inside the call.
    ASSERT_EQ(later.got.size(), 1u) << "a finished load answers at once";
    EXPECT_EQ(later.assets(0), assets);

    const Loaded apart = loadNow(other);
    const auto* office = std::get_if<std::shared_ptr<const ParkingAssets>>(&apart);
    ASSERT_TRUE(office);
    EXPECT_NE(*office, assets) << "the other car park loads apart";
    EXPECT_EQ((*office)->background.size(), QSize(32, 18));
}

TEST_F(ParkingAssetsTest, AFigureWithoutItsTransparentCornerFailsAndTheNextLoadDecodesAgain) {
    // One way to spoil a sound set and the exact error text it must give. The lambdas write to the
    // paths in force when they are called, not when the table is built.
    struct Case {
        const char* what;
        std::function<void()> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"frame 9 of the woman's sheet", [&] { writeSheet(1, 9, 128); }, "Brak przezroczystości postaci"},
        {"frame 15 of the man's sheet", [&] { writeSheet(0, 15, 255); }, "Brak przezroczystości postaci"},
        {"the opponent's top-left pixel", [&] { writeOpponent(0, 0, 128); }, "Brak przezroczystości przeciwnika"},
        {"the opponent at 99 % of its size", [&] { writeOpponent(9, 19, 255); }, "Brak przezroczystości przeciwnika"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's text serves as the file prefix, giving each round new paths that no earlier
        // load can answer for.
        writeSet(c.what);
        c.spoil();
        const Loaded failed = loadNow(paths);
        ASSERT_TRUE(std::holds_alternative<std::string>(failed));
        EXPECT_EQ(std::get<std::string>(failed), c.message);

        // Mends the figures under the same paths, so a failure kept for those paths would show up
        // in the next load.
        writeSheet(0);
        writeSheet(1);
        writeOpponent();
        const Loaded again = loadNow(paths);
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const ParkingAssets>>(again)) << "a failed load is not kept";
    }
}

TEST_F(ParkingAssetsTest, AlmostClearCornersStillLoad) {
    // Frame 6 of the wider sheet has its corner at pixel (10, 4). Alpha 127 is one below the 128
    // that fails in the test above.
    writeSheet(1, 6, 127);
    writeOpponent(8, 18, 127);  // the pixel under (0.99, 0.99) of 10 × 20 is (9, 19): one beside it may show
    EXPECT_NO_THROW(ParkingAssets::_load(paths));
    // Redrawing clears (8, 18) and puts the highest passing alpha on the very pixel that is
    // checked.
    writeOpponent(9, 19, 127);
    EXPECT_NO_THROW(ParkingAssets::_load(paths));
}

TEST_F(ParkingAssetsTest, AMissingPictureIsNamed) {
    const std::string missing = file("missing.png");
    for (const int which : {0, 1, 2}) {
        ParkingAssetPaths broken = paths;
        // Refers into this round's copy, so the assignment breaks one picture and leaves the
        // fixture's own paths sound.
        std::string& source = which == 0 ? broken.walkers[1] : which == 1 ? broken.opponent : broken.background;
        source = missing;
        try {
            ParkingAssets::_load(broken);
            // Records the failure without leaving the test, so the remaining pictures are still
            // tried.
            ADD_FAILURE() << "loaded without picture " << which;
        } catch (const WalkLoadError& error) {
            EXPECT_EQ(error.what(), "Nie udało się wczytać obrazu " + missing) << which;
        }
    }
}

TEST(ParkingAssets, TheCommittedPicturesLoadForBothCarParks) {
    std::shared_ptr<const ParkingAssets> loaded[2];
    for (const bool escape : {false, true}) {
        Answers answers;
        ParkingAssets::load(escape, nullptr, answers.collect());
        ParkingAssets::load(escape, nullptr, answers.collect());
        ASSERT_TRUE(answers.waitFor(2));
        // The flag is the index: false, the office, goes to 0 and true, the escape, to 1.
        loaded[escape] = answers.assets(0);
        ASSERT_TRUE(loaded[escape]) << answers.error(0);
        EXPECT_EQ(answers.assets(1), loaded[escape]);
    }
    EXPECT_NE(loaded[0], loaded[1]) << "each car park loads apart";
}

// The opponent stands on the picture's bottom edge, which the model puts on
// the ground line.
TEST(ParkingAssets, TheOpponentStandsOnTheBottomEdge) {
    const QImage opponent = readTargetPicture(ParkingAssetPaths::variant(false).opponent);
    ASSERT_FALSE(opponent.isNull());
    const SilhouetteMask mask(opponent.width(), opponent.height(), straightRgbaBytes(opponent));
    // Aims at the middle of the bottom row, away from rounding at its edges. With a height of 20
    // this is 19.5 / 20 = 0.975, which falls in row 19.
    const double lastRow = (opponent.height() - 0.5) / opponent.height();
    bool standing = false;
    // Samples each column at its middle; one opaque pixel in the bottom row is enough.
    for (int x = 0; x < opponent.width(); ++x) standing |= mask.contains((x + 0.5) / opponent.width(), lastRow);
    EXPECT_TRUE(standing);
    EXPECT_FALSE(mask.contains(0.01, lastRow));
    EXPECT_FALSE(mask.contains(0.5, 0.01)) << "clear above the head";
}

}  // namespace
}  // namespace tarvona
