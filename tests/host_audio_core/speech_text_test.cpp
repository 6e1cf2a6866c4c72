#include <gtest/gtest.h>

#include "host/audio/core/speech_text.h"

namespace tarvona::host {
namespace {

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(BoundedSpeechText, TextsWithinTheLimitAreSpokenWhole) {
    EXPECT_EQ(boundedSpeechText(""), "");
    EXPECT_EQ(boundedSpeechText("Strzelec gotów?"), "Strzelec gotów?");
    // The limit counts characters, not bytes: 500 two-byte letters pass whole.
    const std::string polish = repeated("ż", speechTextLimit);
    EXPECT_EQ(boundedSpeechText(polish), polish);
}

TEST(BoundedSpeechText, ALongerTextEndsAtTheLastWordWithinTheLimit) {
    // "Ognia! " is 7 characters: the 71st ends with its space at character 497,
    // and the 72nd word crosses the limit of 500.
    EXPECT_EQ(boundedSpeechText(repeated("Ognia! ", 100)), repeated("Ognia! ", 70) + "Ognia!");
    // Polish letters count once each: "Żółć " is 5 characters and 9 bytes.
    EXPECT_EQ(boundedSpeechText(repeated("Żółć ", 200)), repeated("Żółć ", 99) + "Żółć");
}

TEST(BoundedSpeechText, ATextWithoutSpacesIsCutAtTheLimitBetweenCharacters) {
    const std::string spoken = boundedSpeechText(repeated("ł", 2 * speechTextLimit));
    EXPECT_EQ(spoken, repeated("ł", speechTextLimit));
}

}  // namespace
}  // namespace tarvona::host
