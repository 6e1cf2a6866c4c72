/*
 * Exercises a settings store whose writes and loads finish later, through callbacks delivered
 * while the test pumps events. Requests run in the order they were made, so a load needs no wait
 * for earlier writes, and a failed write is reported to its own caller without stopping the queue.
 */
#include "app/calibration/scene_visual_settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/file_store.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

TEST(SceneVisualSettingsStore, LivesInTheHiddenFolderUnderHome) {
    SceneVisualSettingsStore store;
    EXPECT_EQ(store.file(), std::filesystem::path(std::getenv("HOME")) / ".tarvona_system/scene_visual_settings.json");
}

TEST(SceneVisualSettingsStore, WritesRunInOrderAndALoadSeesEveryEarlierWrite) {
    SceneVisualSettingsStore store;
    std::vector<std::string> order;
    store.update("legacy:A", SceneVisualSettings{0.1, 0.3, true}, [&](WriteOutcome w) {
        EXPECT_TRUE(w);
        order.push_back("A");
    });
    store.update("legacy:B", SceneVisualSettings{0.2, 0.4, false}, [&](WriteOutcome) { order.push_back("B"); });
    // Replaces the first entry for A. The callback is optional, here and for the removal.
    store.update("legacy:A", SceneVisualSettings{0.9, 0.9, true});
    store.remove("legacy:B");
    // The outer optional tells whether the load has answered, the inner one whether the key has an
    // entry. B must answer with no entry.
    std::optional<std::optional<SceneVisualSettings>> a, b;
    store.load("legacy:A", [&](auto settings) { a = settings; });
    store.load("legacy:B", [&](auto settings) { b = settings; });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return a && b; }));
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(*a, (SceneVisualSettings{0.9, 0.9, true}));
    EXPECT_EQ(*b, std::nullopt);
}

TEST(SceneVisualSettingsStore, AFailedWriteReachesItsCallerAndDoesNotBlockLaterWrites) {
    const auto folder = std::filesystem::path(std::getenv("HOME")) / "blocked";
    std::filesystem::remove_all(folder);
    // The temporary stream closes at the end of the statement, leaving a plain file that keeps the
    // folder from being created.
    std::ofstream(folder) << "a file where the folder should be";
    SceneVisualSettingsStore store(folder / "scene_visual_settings.json");
    std::optional<WriteOutcome> first, second;
    store.update("legacy:A", SceneVisualSettings{}, [&](WriteOutcome w) { first = w; });
    // The failure has to arrive before the blocking file is removed, or the first write might
    // succeed.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return first.has_value(); }));
    EXPECT_FALSE(first->ok);
    std::filesystem::remove(folder);
    store.update("legacy:A", SceneVisualSettings{}, [&](WriteOutcome w) { second = w; });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return second.has_value(); }));
    // Success also shows that the store creates the missing folder itself.
    EXPECT_TRUE(second->ok);
}

}  // namespace
}  // namespace tarvona
