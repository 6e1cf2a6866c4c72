/*
 * Checks how CityAssets turns a backdrop and eight walk sheets into one shared, registered set of
 * atlases. Most tests write small generated pictures to a temporary folder and load those paths,
 * either through the asynchronous load, whose answers an Answers object collects, or through the
 * direct _load, which throws on failure. They cover the sharing of one load between callers, the
 * order of the atlases, the limit for a slot's corner pixel, a new attempt after a failure and
 * which unreadable picture is named.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/city_walk/city_assets.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using Loaded = WalkLoaded<CityAssets>;

// Collects the answers of loads.
struct Answers {
    std::vector<Loaded> got;
    // The returned callback keeps a pointer to this object, so the object must stay in place until
    // its loads have answered.
    CityAssets::Done collect() {
        return [this](const Loaded& result) { got.push_back(result); };
    }
    // Counts all answers collected so far, successes and failures together, so a second load into
    // the same object waits for 2.
    bool waitFor(std::size_t count) {
        return testing::pumpEventsUntil([&] { return got.size() >= count; }, std::chrono::seconds(30));
    }
    // Gives null when the answer is an error, and at() throws if that answer has not arrived.
    std::shared_ptr<const CityAssets> assets(std::size_t index) const {
        const auto* value = std::get_if<std::shared_ptr<const CityAssets>>(&got.at(index));
        return value ? *value : nullptr;
    }
    // The counterpart of assets: empty when the load succeeded, so it can be streamed into the
    // message of a failed assertion.
    std::string error(std::size_t index) const {
        const auto* text = std::get_if<std::string>(&got.at(index));
        return text ? *text : std::string();
    }
};

// Eight small walk sheets and a backdrop in a folder of their own (so every test
// has its own shared load). Sheet i is 16 + 4 i pixels wide and 16 high: each
// slot holds a figure in its lower three rows, clear of the slot's top-left pixel.
class CityAssetsTest : public ::testing::Test {
protected:
    CityAssetsTest() {
        paths.backdrop = folder("promenade.png");
        QImage backdrop(40, 24, QImage::Format_RGB32);
        backdrop.fill(Qt::darkCyan);
        backdrop.save(QString::fromStdString(paths.backdrop));
        paths.sheets.clear();
        for (int i = 0; i < 8; ++i) {
            // The path is added before the sheet is written, because writeSheet looks its target
            // up in paths.
            paths.sheets.push_back(folder("sheet-" + std::to_string(i) + ".png"));
            writeSheet(i);
        }
    }

    std::string folder(const std::string& name) const {
        return temporary.filePath(QString::fromStdString(name)).toStdString();
    }
    // The widths run from 16 to 44 and are all different, so an atlas's width tells which sheet it
    // came from. Each is a multiple of 4, so the four columns divide evenly.
    static int sheetWidth(int sheet) { return 16 + 4 * sheet; }

    // Sheet sheet, with the top-left pixel of frame's slot at cornerAlpha.
    void writeSheet(int sheet, int frame = 0, int cornerAlpha = 0) const {
        const int width = sheetWidth(sheet);
        QImage image(width, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int slot = 0; slot < 16; ++slot) {
            // Evaluated from left to right: on sheet 1, 20 pixels wide, slot 6 gives left = 2 * 20
            // / 4 = 10 and top = 1 * 4 = 4.
            const int left = slot % 4 * width / 4, top = slot / 4 * 4;
            for (int y = top + 1; y < top + 4; ++y) {
                for (int x = left + 1; x < left + width / 4 - 1; ++x) image.setPixel(x, y, qRgba(200, 150, 90, 255));
            }
        }
        // Drawn after the figures, in a pixel they leave free. For sheet 4 and frame 7 it is x = 3
        // * 32 / 4 = 24, y = 4. The default alpha of 0 keeps the corner transparent.
        image.setPixel(frame % 4 * width / 4, frame / 4 * 4, qRgba(200, 150, 90, cornerAlpha));
        image.save(QString::fromStdString(paths.sheets.at(sheet)));
    }

    QTemporaryDir temporary;
    CityAssetPaths paths;
};

TEST(CityAssetPaths, ThePromenadeSheetsStandInActorOrder) {
    const CityAssetPaths promenade;
    EXPECT_EQ(promenade.backdrop, "assets/images/city-promenade-v1.png");
    EXPECT_EQ(promenade.sheets, (std::vector<std::string>{"assets/images/city-young-walk-v1.png",
                                                          "assets/images/city-senior-dog-walk-v1.png",
                                                          "assets/images/city-family-walk-v1.png",
                                                          "assets/images/city-male-opponent-walk-v1.png",
                                                          "assets/images/city-female-opponent-walk-v1.png",
                                                          "assets/images/city-office-walk-v1.png",
                                                          "assets/images/city-backpack-walk-v1.png",
                                                          "assets/images/city-couple-walk-v1.png"}));
}

TEST(CityAssets, TheCommittedPromenadeLoadsWithAllEightWalkers) {
    Answers answers;
    CityAssets::load(nullptr, answers.collect());
    ASSERT_TRUE(answers.waitFor(1));
    const auto assets = answers.assets(0);
    ASSERT_TRUE(assets) << answers.error(0);
    ASSERT_EQ(assets->atlases.size(), 8u);
    for (std::size_t actor = 0; actor < 8; ++actor) {
        EXPECT_TRUE(assets->atlases[actor]->isRegistered()) << "actor " << actor;
        EXPECT_EQ(assets->atlases[actor]->image().height(), 2048) << "actor " << actor;
    }
}

TEST_F(CityAssetsTest, CallersShareOneLoadOfRegisteredAtlasesInActorOrder) {
    Answers answers;
    // Registration is read inside the callback, at the moment of the answer. Asking only after the
    // wait could not tell whether it was finished before the answer or later.
    bool registeredWhenAnswered = true;
    CityAssets::load(paths, nullptr, [&](const Loaded& result) {
        if (const auto* assets = std::get_if<std::shared_ptr<const CityAssets>>(&result)) {
            for (const auto& atlas : (*assets)->atlases) registeredWhenAnswered &= atlas->isRegistered();
        }
        answers.got.push_back(result);
    });
    // No events are processed between the two calls, so this caller joins while the first load has
    // yet to answer.
    CityAssets::load(paths, nullptr, answers.collect());
    ASSERT_TRUE(answers.waitFor(2));
    const auto assets = answers.assets(0);
    ASSERT_TRUE(assets) << answers.error(0);
    EXPECT_EQ(answers.assets(1), assets) << "one load for both callers";
    EXPECT_TRUE(registeredWhenAnswered) << "the registration is measured while loading";
    EXPECT_EQ(assets->backdrop.size(), QSize(40, 24));
    ASSERT_EQ(assets->atlases.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(assets->atlases[i]->image().width(), sheetWidth(i)) << "atlas " << i;
        // The values fit the drawn figure: it starts one row down in a slot of four (0.25),
        // reaches the bottom edge (1.0) and has equal margins left and right (0.5).
        EXPECT_EQ(assets->atlases[i]->registration()[5], (WalkRegistration{0.25, 1.0, 0.5})) << "atlas " << i;
    }

    Answers later;
    CityAssets::load(paths, nullptr, later.collect());
    // Nothing is pumped between the call and this check, so the answer must have come from within
    // load itself.
    ASSERT_EQ(later.got.size(), 1u) << "a finished load answers at once";
    EXPECT_EQ(later.assets(0), assets);
}

TEST_F(CityAssetsTest, AFrameCornerAbove127FailsTheLoadAndTheNextLoadDecodesAgain) {
    writeSheet(4, 7, 127);
    // The direct call leaves no result for the shared load: the load below uses the same paths and
    // still sees the rewritten sheet.
    EXPECT_NO_THROW(CityAssets::_load(paths)) << "alpha 127 counts as clear";

    writeSheet(4, 7, 128);
    Answers answers;
    CityAssets::load(paths, nullptr, answers.collect());
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(answers.error(0), "Nieprawidłowe tło postaci");

    // The corner is clear again but the paths are unchanged, so a success now can come only from
    // decoding anew, not from a remembered failure.
    writeSheet(4);
    CityAssets::load(paths, nullptr, answers.collect());
    ASSERT_TRUE(answers.waitFor(2));
    ASSERT_TRUE(answers.assets(1)) << answers.error(1);
    EXPECT_EQ(answers.assets(1)->atlases.size(), 8u);
}

TEST_F(CityAssetsTest, TheFirstUnreadablePictureInLoadingOrderNamesTheFailure) {
    struct Case {
        const char* what;
        bool backdropMissing;
        std::vector<int> missingSheets;
    };
    const auto missing = [this](const std::string& name) { return folder("missing-" + name + ".png"); };
    // The backdrop is reported before any sheet, and sheets go by index: with 2 and 6 missing,
    // sheet 2 is named.
    for (const Case& c : {Case{"the backdrop before the sheets", true, {6}},
                          Case{"the first missing sheet", false, {2, 6}}, Case{"the last sheet", false, {7}}}) {
        CityAssetPaths broken = paths;
        if (c.backdropMissing) broken.backdrop = missing("promenade");
        for (const int sheet : c.missingSheets) broken.sheets[sheet] = missing(std::to_string(sheet));
        // The list is in ascending order, so its front is the first sheet to fail. It is read only
        // when the backdrop exists, and those cases name at least one sheet.
        const std::string named = c.backdropMissing ? broken.backdrop : broken.sheets[c.missingSheets.front()];
        try {
            CityAssets::_load(broken);
            ADD_FAILURE() << c.what << " loaded";
        } catch (const WalkLoadError& error) {
            EXPECT_EQ(error.what(), "Nie udało się wczytać obrazu " + named) << c.what;
        }
    }
}

}  // namespace
}  // namespace tarvona
