/*
 * Lets tests use the settings stores as if they were synchronous, and gives them plain helpers for
 * looking at the files. The load and save wrappers start the operation, then pump events until its
 * callback has filled a local result.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/training/game_settings_store.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {

// Waits for a store's load; the result.
template <typename Settings>
SettingsLoad<Settings> loadNow(GameSettingsStore<Settings>& store) {
    std::optional<SettingsLoad<Settings>> result;
    store.load([&](SettingsLoad<Settings> loaded) { result = std::move(loaded); });
    EXPECT_TRUE(pumpEventsUntil([&] { return result.has_value(); }));
    // If the wait runs out, the caller still gets a failed result beside the reported test
    // failure.
    return result ? *result : SettingsLoad<Settings>::failed("no answer");
}

// Waits for a store's save; the outcome.
template <typename Settings>
WriteOutcome saveNow(GameSettingsStore<Settings>& store, const Settings& settings) {
    std::optional<WriteOutcome> result;
    store.save(settings, [&](WriteOutcome outcome) { result = outcome; });
    EXPECT_TRUE(pumpEventsUntil([&] { return result.has_value(); }));
    return result ? *result : WriteOutcome::failed("no answer");
}

// Reads in binary so the bytes compare exactly; a file that cannot be opened gives an empty
// string.
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text can be read back right
    // after.
    std::ofstream(path, std::ios::binary) << text;
}

// The names of the files in folder, sorted.
inline std::vector<std::string> fileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tarvona::testing
