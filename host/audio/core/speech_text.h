#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvona::host {

// The longest text one speech says, in characters (Unicode code points): about
// half a minute at the rate of "speakCommand", far beyond any range command.
// Speech is synthesised whole before it plays, so a longer text would hold the
// speech queue and its memory for minutes.
constexpr std::size_t speechTextLimit = 500;

// The UTF-8 text as it is spoken: unchanged up to speechTextLimit characters;
// a longer one is cut at the last white space within the limit (the word that
// crosses it and everything after are not spoken), or right at the limit when
// the first speechTextLimit characters hold no white space. Never cuts inside a
// character.
std::string boundedSpeechText(std::string_view text);

}  // namespace tarvona::host
