/*
 * Checks which folder each path rule picks from HOME, USERPROFILE and the current directory. Each
 * case sets both variables through Environment, asks the four functions and compares plain
 * strings; the expected folders need not exist.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "engine/core/storage_paths.h"

namespace tarvona {
namespace {

// Sets HOME and USERPROFILE for one case and puts the test's values back after.
class Environment {
public:
    // The old values are read in the initialisers, before the body overwrites them, so the
    // destructor can put them back.
    Environment(std::optional<std::string> home, std::optional<std::string> profile)
        : _home(read("HOME")), _profile(read("USERPROFILE")) {
        put("HOME", home);
        put("USERPROFILE", profile);
    }
    ~Environment() {
        put("HOME", _home);
        put("USERPROFILE", _profile);
    }

private:
    static std::optional<std::string> read(const char* name) {
        const char* v = getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void put(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    std::optional<std::string> _home, _profile;
};

TEST(StoragePaths, EachRuleOnSetUnsetAndEmptyVariables) {
    using storage_paths::currentDirectory;
    const std::string cwd = currentDirectory();
    const std::nullopt_t unset = std::nullopt;
    struct Case {
        std::optional<std::string> home, profile;
        std::string hidden, laser, documents, root;
    };
    // Empty is not the same as unset. An unset HOME lets USERPROFILE step in, except for the
    // hidden folder, which goes straight to the current directory. An empty HOME still counts as
    // set, so "/p" is ignored: the documents path becomes "/Documents/TarvonaSystem", while the
    // laser folder and the root use the current directory.
    const std::vector<Case> cases = {
        {"/h", "/p", "/h/.tarvona_system/f", "/h/.tarvona_system/f", "/h/Documents/TarvonaSystem",
         "/h/Documents/TarvonaSystem"},
        {unset, "/p", cwd + "/.tarvona_system/f", "/p/.tarvona_system/f", "/p/Documents/TarvonaSystem",
         "/p/Documents/TarvonaSystem"},
        {"", "/p", "/.tarvona_system/f", cwd + "/.tarvona_system/f", "/Documents/TarvonaSystem", cwd},
        {unset, "", cwd + "/.tarvona_system/f", cwd + "/.tarvona_system/f", "/Documents/TarvonaSystem", cwd},
        {unset, unset, cwd + "/.tarvona_system/f", cwd + "/.tarvona_system/f", cwd + "/Documents/TarvonaSystem",
         cwd},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case starts from the test's own variables.
        Environment env(c.home, c.profile);
        const std::string label = "HOME=" + c.home.value_or("<unset>") + " USERPROFILE=" + c.profile.value_or("<unset>");
        EXPECT_EQ(storage_paths::hiddenFolderFile("f"), c.hidden) << label;
        EXPECT_EQ(storage_paths::laserFolderFile("f"), c.laser) << label;
        EXPECT_EQ(storage_paths::documentsFolder(), c.documents) << label;
        EXPECT_EQ(storage_paths::storageRoot(), c.root) << label;
    }
}

}  // namespace
}  // namespace tarvona
