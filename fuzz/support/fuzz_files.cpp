/*
 * Gives fuzz targets a throwaway HOME, puts input bytes into files there and picks object keys out
 * of input text.
 */
#include "fuzz/support/fuzz_files.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/json.h"

namespace tarvona::fuzzing {
namespace fs = std::filesystem;

namespace {

struct Home {
    fs::path path;
    Home() {
        std::string pattern = (fs::temp_directory_path() / "tarvona-fuzz-XXXXXX").string();
        // mkdtemp writes the real name over the XXXXXX in pattern. Aborting on failure keeps a run
        // from going on with the user's own HOME.
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
        ::setenv("HOME", pattern.c_str(), 1);
    }
    ~Home() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

const fs::path& fuzzHome() {
    static const Home home;
    return home.path;
}

void placeFile(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // Matches by prefix: placing "a.json" also removes "a.json.bak", and would remove any
        // other neighbour whose name starts with "a.json".
        if (name.starts_with(path.filename().string())) fs::remove_all(entry.path(), ec);
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> objectKeys(std::string_view text, const std::string& fallback, std::size_t limit) {
    std::vector<std::string> keys;
    if (const auto json = parseJson(text); json && json->is_object()) {
        for (const auto& [key, value] : json->items()) {
            if (keys.size() == limit) break;
            keys.push_back(key);
        }
    }
    // Also reached with a limit of 0, so the result is never empty.
    if (keys.empty()) keys.push_back(fallback);
    return keys;
}

}  // namespace tarvona::fuzzing
