/*
 * Holds matchesAudioNamePattern to the answers of a regular expression built from
 * audioNamePattern, name by name, so the two cannot drift apart on these samples.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/main/scene_package/scene_package_codec.h"

namespace tarvona {
namespace {

TEST(AudioNamePattern, MatcherAgreesWithThePattern) {
    const std::regex pattern{std::string(audioNamePattern), std::regex::ECMAScript};
    const std::vector<std::string> names{"a", "0", "krok-1", "krok_2", "a-", "z9_-", std::string(64, 'a'),
                                         std::string(65, 'a'), "", "-a", "_a", "Krok", "krok 1", "krok.mp3",
                                         "ą", "a\n", "a/b", "..", "a\xC5\x82"};
    for (const std::string& name : names) {
        EXPECT_EQ(matchesAudioNamePattern(Json(name)), std::regex_match(name, pattern)) << name;
    }
    // A number and a null hold no text for the expression to judge, so refusal is stated directly.
    EXPECT_FALSE(matchesAudioNamePattern(Json(5)));
    EXPECT_FALSE(matchesAudioNamePattern(Json()));
}

}  // namespace
}  // namespace tarvona
