#include "host/audio/core/voice_choice.h"

#include <array>

namespace tarvona::host {

namespace {

using Candidates = std::array<std::string_view, 7>;

constexpr Candidates englishVoices{"samantha", "kathy", "allison", "ava", "en-us", "en-gb", "english"};
constexpr Candidates maleVoices{"daniel", "fred", "grandpa", "ralph", "reed", "eddy", "male"};
constexpr Candidates defaultVoices{"zosia", "ewa", "samantha", "kathy", "female", "pl-pl", "polish"};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

const Candidates& candidatesFor(std::string_view profile) {
    if (contains(profile, "-en")) return englishVoices;
    if (contains(profile, "męsk") || contains(profile, "mesk") || contains(profile, "male")) return maleVoices;
    return defaultVoices;
}

}  // namespace

std::string speechVoiceIdentifier(std::string_view language, std::string_view name) {
    std::string tag(language);
    if (!contains(tag, "-")) tag += "-" + std::string(language);
    return lowered(tag + " " + std::string(name));
}

std::optional<std::size_t> chooseSpeechVoice(std::string_view loweredProfile,
                                             const std::vector<std::string>& voiceIdentifiers) {
    if (contains(loweredProfile, "system")) return std::nullopt;
    for (std::string_view candidate : candidatesFor(loweredProfile)) {
        for (std::size_t i = 0; i < voiceIdentifiers.size(); ++i) {
            if (contains(lowered(voiceIdentifiers[i]), candidate)) return i;
        }
    }
    if (voiceIdentifiers.empty()) return std::nullopt;
    return 0;
}

}  // namespace tarvona::host
