#include <gtest/gtest.h>

#include "host/audio/core/voice_choice.h"

namespace tarvona::host {
namespace {

TEST(SpeechVoiceIdentifier, LanguageWithRegionAndNameInLowerCase) {
    EXPECT_EQ(speechVoiceIdentifier("pl", "Polish"), "pl-pl polish");
    EXPECT_EQ(speechVoiceIdentifier("en-us", "English (America)"), "en-us english (america)");
    EXPECT_EQ(speechVoiceIdentifier("en-GB-scotland", "English (Scotland)"), "en-gb-scotland english (scotland)");
    // The one letter-case rule of both sides folds letters beyond ASCII as well.
    EXPECT_EQ(speechVoiceIdentifier("PL", "Żaneta ŁĄKA"), "pl-pl żaneta łąka");
}

TEST(ChooseSpeechVoice, ComparesIdentifiersWithoutCaseBeyondAscii) {
    const std::vector<std::string> named{"EN-US Samantha", "PL-PL ZOSIA", "pl-pl ŻANETA FEMALE"};
    EXPECT_EQ(chooseSpeechVoice("żeńsk", named), 1u);  // "PL-PL" is Polish and "ZOSIA" is the first candidate
    EXPECT_EQ(chooseSpeechVoice("głos-en", named), 0u);
}

// The installed voices as espeak-ng lists them, in its order, then the male
// variants that the speech layer adds.
const std::vector<std::string> voices{
    "af-af afrikaans", "en-029 english (caribbean)", "en-gb english (great britain)", "en-us english (america)",
    "haw-haw hawaiian", "pl-pl polish", "vi-vn-x-central vietnamese (central)", "pl-pl polish (male)",
    "en-us english (america, male)",
};

TEST(ChooseSpeechVoice, EachProfilePicksFromItsListInItsLanguage) {
    struct Case {
        const char* profile;
        std::optional<std::size_t> voice;
    };
    const Case cases[] = {
        {"żeńsk", 5},              // default list: "pl-pl" before "polish", before any English voice
        {"", 5},
        {"głos-en", 3},            // English list: "en-us" comes before "en-gb"
        {"męski", 7},              // male list, Polish voices only: never the first voice (Afrikaans)
        {"mesk", 7},
        {"male", 7},
        {"męski-en", 8},           // male list, English voices only
        {"male-en", 8},
        {"female", 5},             // "male" inside "female" does not ask for a male voice
        {"female-en", 3},
        {"system", std::nullopt},  // keep the current voice
        {"głos systemowy", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseSpeechVoice(c.profile, voices), c.voice) << c.profile;
}

TEST(ChooseSpeechVoice, WithoutACandidateTheFirstVoiceOfTheLanguageSpeaks) {
    const std::vector<std::string> plain{"af-af afrikaans", "en-gb english (great britain)", "pl-pl polish"};
    EXPECT_EQ(chooseSpeechVoice("męski", plain), 2u);
    EXPECT_EQ(chooseSpeechVoice("męski-en", plain), 1u);
    // No voice of the language at all: all voices are searched.
    const std::vector<std::string> foreign{"af-af afrikaans", "de-de german"};
    EXPECT_EQ(chooseSpeechVoice("męski", foreign), 0u);
}

TEST(ChooseSpeechVoice, CandidatesMatchAnyPartOfTheIdentifierInAnyCase) {
    const std::vector<std::string> named{"en-us Samantha", "pl-pl zosia (premium)"};
    EXPECT_EQ(chooseSpeechVoice("żeńsk", named), 1u);   // "zosia" is the first candidate
    EXPECT_EQ(chooseSpeechVoice("a-en", named), 0u);
    const std::vector<std::string> female{"pl-pl polish", "pl-pl female voice"};
    EXPECT_EQ(chooseSpeechVoice("żeńsk", female), 1u);  // "female" comes before "pl-pl"
}

TEST(ChooseSpeechVoice, NoVoicesGiveNone) {
    EXPECT_EQ(chooseSpeechVoice("żeńsk", {}), std::nullopt);
    EXPECT_EQ(chooseSpeechVoice("male", {}), std::nullopt);
}

}  // namespace
}  // namespace tarvona::host
