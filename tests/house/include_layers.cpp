/*
 * Finds includes that break the layering by reading the source text, without a compiler.
 * upwardIncludes walks the three top folders, turns each file and its quoted includes into folders
 * with layerFolder, and compares their places in the list from appLayers. Only the written paths
 * are compared, so an included file need not exist.
 */
#include "tests/house/include_layers.h"

#include <fstream>
#include <map>
#include <optional>
#include <regex>

namespace tarvona::house {

const std::vector<Layer>& appLayers() {
    // The position in this list is the layer's rank, so a new folder goes after the folders it
    // includes and before those that include it.
    static const std::vector<Layer> layers{
        {{"engine"}},
        {{"app/l10n"}},
        {{"app/ui"}},
        {{"app/app_version"}},
        {{"app/stage"}},
        {{"app/calibration"}},
        {{"app/training"}},
        {{"app/scene"}},
        {{"app/clay_range"}},
        {{"app/sport_scenes"}},
        {{"app/walk_sprites"}},
        {{"app/city_walk"}},
        {{"app/walk_route"}},
        {{"app/steel_arena", "app/animated_drills", "app/challenges", "app/dynamic_sport", "app/precision_lab",
          "app/qualification", "app/rotor_challenge", "app/journeys",
          "app/parking"}},
        {{"app/startup"}},
        {{"app/main"}},
    };
    return layers;
}

std::string layerFolder(const std::string& path) {
    if (path.rfind("engine/", 0) == 0) return "engine";
    if (path.rfind("host/", 0) == 0) return "host";
    if (path.rfind("app/", 0) != 0) return {};
    // The search starts behind "app/": app/ui/a.h gives app/ui, while a file directly in app/ has
    // no second slash and gives an empty name.
    const auto slash = path.find('/', 4);
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

namespace {

std::optional<std::size_t> layerOf(const std::string& folder) {
    const auto& layers = appLayers();
    for (std::size_t index = 0; index < layers.size(); ++index) {
        for (const auto& name : layers[index].folders)
            if (name == folder) return index;
    }
    return std::nullopt;
}

bool isSource(const std::filesystem::path& path) {
    const auto extension = path.extension();
    return extension == ".h" || extension == ".cpp";
}

// host/ stands beside the application on engine/: it includes only itself and engine/.
bool hostIncludes(const std::string& to) { return to == "host" || to == "engine"; }

}  // namespace

std::vector<std::string> upwardIncludes(const std::filesystem::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    std::vector<std::string> found;
    for (const char* top : {"engine", "host", "app"}) {
        if (!std::filesystem::is_directory(root / top)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
            const std::string from = layerFolder(file);
            // host has no rank in the list; the 0 only keeps it from being reported as a folder
            // without a layer, and is not compared below.
            const auto fromLayer = from == "host" ? std::optional<std::size_t>(0) : layerOf(from);
            if (!fromLayer) {
                found.push_back(file + " -> (folder " + from + " has no layer)");
                continue;
            }
            std::ifstream stream(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(stream, line)) {
                if (!std::regex_search(line, match, include)) continue;
                const std::string included = match[1];
                const std::string to = layerFolder(included);
                if (to.empty() || to == from) continue;
                const auto toLayer = layerOf(to);
                // An equal rank is wrong too, which catches siblings: app/ui (2) to app/l10n (1)
                // passes, app/ui to app/main (15) fails, and app/steel_arena to app/challenges
                // fails as 13 to 13. An application file that includes host/ fails because host
                // has no rank.
                const bool wrong = from == "host" ? !hostIncludes(to) : !toLayer || *toLayer >= *fromLayer;
                if (wrong)
                    found.push_back(file + " -> " + included);
            }
        }
    }
    return found;
}

}  // namespace tarvona::house
