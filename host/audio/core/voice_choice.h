#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona::host {

// The identifier of a speech voice: "<language-region> <name>" in lower case,
// e.g. "pl-pl polish" or "en-us english (america)". A language without a
// region takes its own code as region ("pl" gives "pl-pl"). Only ASCII letters
// are lowered; voice names and language codes are ASCII.
std::string speechVoiceIdentifier(std::string_view language, std::string_view name);

// The voice for a lower-cased profile: none when it contains "system" (keep the
// current voice); else the first voice whose identifier contains a candidate of
// the profile's list, candidates in list order, then voices in the given order;
// else the first voice; none when there are no voices. The list is English for
// "-en", male for "męsk", "mesk" or "male", otherwise the default (Polish) list.
std::optional<std::size_t> chooseSpeechVoice(std::string_view loweredProfile,
                                             const std::vector<std::string>& voiceIdentifiers);

}  // namespace tarvona::host
