/*
 * Shortens text for speech in one pass over its UTF-8 bytes, counting characters and remembering
 * the last white space.
 */
#include "host/audio/core/speech_text.h"

namespace tarvona::host {

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool whiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string boundedSpeechText(std::string_view text) {
    std::size_t characters = 0;
    std::size_t lastSpace = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Past this line i is at the first byte of a character, so cutting there splits none.
        if (continuationByte(text[i])) continue;
        // Reached only with a character beyond the limit; exactly 500 pass unchanged.
        if (characters == speechTextLimit) {
            return std::string(text.substr(0, lastSpace != std::string_view::npos ? lastSpace : i));
        }
        if (whiteSpace(text[i])) lastSpace = i;
        ++characters;
    }
    return std::string(text);
}

}  // namespace tarvona::host
