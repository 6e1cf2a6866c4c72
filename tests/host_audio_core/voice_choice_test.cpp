#include <gtest/gtest.h>

#include "host/audio/core/voice_choice.h"

namespace tarvona::host {
namespace {

TEST(SpeechVoiceIdentifier, LanguageWithRegionAndNameInLowerCase) {
    EXPECT_EQ(speechVoiceIdentifier("pl", "Polish"), "pl-pl polish");
    EXPECT_EQ(speechVoiceIdentifier("en-us", "English (America)"), "en-us english (america)");
    EXPECT_EQ(speechVoiceIdentifier("en-GB-scotland", "English (Scotland)"), "en-gb-scotland english (scotland)");
}

// The installed voices as espeak-ng lists them, in its order.
const std::vector<std::string> voices{
    "af-af afrikaans", "en-029 english (caribbean)", "en-gb english (great britain)", "en-us english (america)",
    "haw-haw hawaiian", "pl-pl polish", "vi-vn-x-central vietnamese (central)",
};

TEST(ChooseSpeechVoice, EachProfilePicksFromItsListInCandidateOrder) {
    struct Case {
        const char* profile;
        std::optional<std::size_t> voice;
    };
    const Case cases[] = {
        {"żeńsk", 5},              // default list: "pl-pl" before "polish", before any English voice
        {"", 5},
        {"głos-en", 3},            // English list: "en-us" comes before "en-gb"
        {"męski-en", 3},           // "-en" wins over "męsk"
        {"male", 0},               // no male voice matches: the first voice
        {"męski", 0},
        {"mesk", 0},
        {"system", std::nullopt},  // keep the current voice
        {"głos systemowy", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseSpeechVoice(c.profile, voices), c.voice) << c.profile;
}

TEST(ChooseSpeechVoice, CandidatesMatchAnyPartOfTheIdentifierInAnyCase) {
    const std::vector<std::string> named{"en-us Samantha", "pl-pl zosia (premium)"};
    EXPECT_EQ(chooseSpeechVoice("żeńsk", named), 1u);   // "zosia" is the first candidate
    EXPECT_EQ(chooseSpeechVoice("a-en", named), 0u);
    const std::vector<std::string> female{"xx-yy female voice", "pl-pl polish"};
    EXPECT_EQ(chooseSpeechVoice("żeńsk", female), 0u);  // "female" comes before "pl-pl"
}

TEST(ChooseSpeechVoice, NoVoicesGiveNone) {
    EXPECT_EQ(chooseSpeechVoice("żeńsk", {}), std::nullopt);
    EXPECT_EQ(chooseSpeechVoice("male", {}), std::nullopt);
}

}  // namespace
}  // namespace tarvona::host
