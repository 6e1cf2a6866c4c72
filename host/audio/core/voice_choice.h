#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona::host {

// The identifier of a speech voice: "<language-region> <name>" in lower case
// (folded by engine/core/letter_case.h), e.g. "pl-pl polish" or "en-us english
// (america)". A language without a region takes its own code as region ("pl"
// gives "pl-pl").
std::string speechVoiceIdentifier(std::string_view language, std::string_view name);

// The voice for a lower-cased profile (folded as above): none when it contains
// "system" (keep the current voice). The profile speaks English when it contains
// "-en", Polish otherwise, and only voices of that language are searched (all
// voices when none is installed). The candidate list is the male one when the
// profile contains "męsk", "mesk" or "male" (not as part of "female"), else the
// English one for English, else the default one. The first voice whose folded
// identifier contains a candidate wins, candidates in list order, then voices in
// the given order; else the first voice searched; none when there are no voices.
std::optional<std::size_t> chooseSpeechVoice(std::string_view loweredProfile,
                                             const std::vector<std::string>& voiceIdentifiers);

}  // namespace tarvona::host
