/*
 * Checks how image loads are shared, answered and refused. The PatrolAssets tests decode the
 * project's own images and pump the event loop until answers arrive; the SharedLoad tests hold the
 * completion callback themselves and so decide when a load ends. Each answer is a variant holding
 * either a shared pointer to the result or an error text, and comparing pointers or image cache
 * keys tells a shared decode from a new one. Finished shared loads stay for the whole process, so
 * the SharedLoad tests take a fresh key.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/walk_route/patrol_assets.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using Loaded = WalkLoaded<PatrolAssets>;

// Waits for every answer a load gives.
struct Answers {
    std::vector<Loaded> got;
    // The callback keeps a pointer to this object, so the object must stay in place until the last
    // pending answer has come.
    PatrolAssets::Done collect() {
        return [this](const Loaded& result) { got.push_back(result); };
    }
    bool waitFor(std::size_t count) {
        // Whole sheets decode slowly under the sanitizers.
        return testing::pumpEventsUntil([&] { return got.size() >= count; }, std::chrono::seconds(60));
    }
    // Null when that answer is an error; at() throws if the answer has not come.
    std::shared_ptr<const PatrolAssets> assets(std::size_t index) const {
        const auto* value = std::get_if<std::shared_ptr<const PatrolAssets>>(&got.at(index));
        return value ? *value : nullptr;
    }
    std::string error(std::size_t index) const {
        const auto* text = std::get_if<std::string>(&got.at(index));
        return text ? *text : std::string();
    }
};

TEST(PatrolAssets, TwoCallersOfTheForestShareOneDecode) {
    Answers answers;
    PatrolAssets::load(nullptr, answers.collect());
    PatrolAssets::load(nullptr, answers.collect());
    ASSERT_TRUE(answers.waitFor(2));
    const auto first = answers.assets(0);
    ASSERT_TRUE(first) << answers.error(0);
    // The same pointer, not merely equal content, shows that one decode served both.
    EXPECT_EQ(answers.assets(1), first);
    EXPECT_EQ(first->sprites.size(), 3u);
    ASSERT_EQ(first->actors.size(), 2u);
    EXPECT_FALSE(first->background.isNull());
    EXPECT_NE(first->soil.cacheKey(), first->floor.cacheKey());

    // A later caller gets the same images at once.
    Answers later;
    PatrolAssets::load(nullptr, later.collect());
    // No events are pumped in between, so the answer has to come from inside load() itself.
    ASSERT_EQ(later.got.size(), 1u);
    EXPECT_EQ(later.assets(0), first);
}

TEST(PatrolAssets, EveryVariantLoadDecodesAnewWithItsFloorAsSoil) {
    const std::vector<std::string> sprites{"assets/images/patrol-shrub-v1.png"};
    Answers answers;
    PatrolAssets::loadVariant("assets/images/patrol-forest-v1.png", "assets/images/patrol-soil-v1.png", sprites, nullptr,
                              answers.collect());
    PatrolAssets::loadVariant("assets/images/patrol-forest-v1.png", "assets/images/patrol-soil-v1.png", sprites, nullptr,
                              answers.collect());
    ASSERT_TRUE(answers.waitFor(2));
    const auto one = answers.assets(0), two = answers.assets(1);
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    // QImage copies share a cache key until one is changed, so different keys mean separate
    // decodes.
    EXPECT_NE(one->background.cacheKey(), two->background.cacheKey()) << "each load decodes its own";
    EXPECT_EQ(one->floor.cacheKey(), one->soil.cacheKey()) << "a path asked twice in one load is decoded once";
    ASSERT_EQ(one->sprites.size(), 1u);
}

TEST(PatrolAssets, AFailedLoadNamesItsFirstFailureInLoadingOrder) {
    struct Case {
        const char* what;
        PatrolAssetPaths paths;
        std::string error;
    };
    PatrolAssetPaths missingBackdrop;
    // Both the backdrop and the sprite are missing here; the error must name the backdrop because
    // it comes first.
    missingBackdrop.background = "assets/images/no-such-backdrop.png";
    missingBackdrop.sprites = {"assets/images/no-such-sprite.png"};
    PatrolAssetPaths missingSprite;
    // The first sprite exists, so the error has to come from the second.
    missingSprite.sprites = {"assets/images/patrol-pine-v1.png", "assets/images/no-such-sprite.png"};
    PatrolAssetPaths opaqueSprite;
    // A floor image has no transparent background and is refused as a sprite after it has been
    // read.
    opaqueSprite.sprites = {"assets/images/patrol-floor-v2.png"};
    for (const Case& c : {Case{"backdrop before sprites", missingBackdrop, "Nie udało się wczytać obrazu assets/images/no-such-backdrop.png"},
                          {"a missing sprite", missingSprite, "Nie udało się wczytać obrazu assets/images/no-such-sprite.png"},
                          {"an opaque sprite", opaqueSprite, "Element lasu nie ma przezroczystego tła"}}) {
        try {
            // _load() reports by throwing, while loadVariant() below hands the same text to the
            // callback.
            PatrolAssets::_load(c.paths);
            ADD_FAILURE() << c.what << " loaded";
        } catch (const WalkLoadError& error) {
            EXPECT_EQ(error.what(), c.error) << c.what;
        }
    }

    Answers answers;
    PatrolAssets::loadVariant("assets/images/patrol-forest-v1.png", "assets/images/patrol-floor-v2.png",
                              {"assets/images/patrol-soil-v1.png"}, nullptr, answers.collect());
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(answers.error(0), "Element lasu nie ma przezroczystego tła");
}

TEST(PatrolAssets, AnAnswerForACallerThatHasGoneIsDropped) {
    Answers answers;
    auto caller = std::make_unique<QObject>();
    PatrolAssets::loadVariant("assets/images/patrol-forest-v1.png", "assets/images/patrol-floor-v2.png", {}, caller.get(),
                              answers.collect());
    // The caller goes before any events are pumped, so its answer cannot have been delivered yet.
    caller.reset();
    PatrolAssets::loadVariant("assets/images/patrol-forest-v1.png", "assets/images/patrol-floor-v2.png", {}, nullptr,
                              answers.collect());
    ASSERT_TRUE(answers.waitFor(1));
    // The condition is never met, so this pumps for the whole 50 ms and gives a late answer to the
    // first load time to show up.
    testing::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(answers.got.size(), 1u);
}

// A key of its own for every run, since shared loads live as long as the process.
std::string freshKey() {
    static int serial = 0;
    return "shared-load-test-" + std::to_string(++serial);
}

TEST(SharedLoad, SharesOnePendingLoadAndDropsAFailedOne) {
    const std::string key = freshKey();
    int starts = 0;
    std::function<void(WalkLoaded<int>)> finish;
    // Keeps the callback instead of answering, so the load stays pending until the test calls
    // finish.
    const auto start = [&](std::function<void(WalkLoaded<int>)> done) {
        ++starts;
        finish = std::move(done);
    };
    std::vector<WalkLoaded<int>> got;
    const auto collect = [&](const WalkLoaded<int>& result) { got.push_back(result); };

    SharedLoad<int>::request(key, start, nullptr, collect);
    SharedLoad<int>::request(key, start, nullptr, collect);
    EXPECT_EQ(starts, 1);
    // A text is the failure side of the variant; both waiting callers get it.
    finish(std::string("Nie udało się wczytać obrazu x.png"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::get<std::string>(got[1]), "Nie udało się wczytać obrazu x.png");

    // The failure was dropped: the next caller starts the load again.
    SharedLoad<int>::request(key, start, nullptr, collect);
    EXPECT_EQ(starts, 2);
    finish(std::make_shared<const int>(7));
    ASSERT_EQ(got.size(), 3u);
    const auto kept = std::get<std::shared_ptr<const int>>(got[2]);
    EXPECT_EQ(*kept, 7);

    // Finished: answered at once, nothing started.
    SharedLoad<int>::request(key, start, nullptr, collect);
    EXPECT_EQ(starts, 2);
    ASSERT_EQ(got.size(), 4u);
    // The same object as before, not a second 7.
    EXPECT_EQ(std::get<std::shared_ptr<const int>>(got[3]), kept);
}

TEST(SharedLoad, SkipsCallersThatHaveGone) {
    const std::string key = freshKey();
    std::function<void(WalkLoaded<int>)> finish;
    int answered = 0;
    auto gone = std::make_unique<QObject>();
    QObject staying;
    // The two callers add 1 and 10, so the total of 10 shows that the remaining caller alone was
    // answered, and once.
    SharedLoad<int>::request(key, [&](auto done) { finish = std::move(done); }, gone.get(), [&](const auto&) { ++answered; });
    SharedLoad<int>::request(key, [&](auto) { FAIL() << "started twice"; }, &staying, [&](const auto&) { answered += 10; });
    gone.reset();
    finish(std::make_shared<const int>(1));
    EXPECT_EQ(answered, 10);
}

}  // namespace
}  // namespace tarvona
