/*
 * Builds comparable voice identifiers and picks one of them for a speech profile. The choice first
 * narrows the voices by language, then goes through a ranked list of name parts, and falls back to
 * the first voice searched.
 */
#include "host/audio/core/voice_choice.h"

#include <array>

#include "engine/core/letter_case.h"

namespace tarvona::host {

namespace {

using Candidates = std::array<std::string_view, 7>;

constexpr Candidates englishVoices{"samantha", "kathy", "allison", "ava", "en-us", "en-gb", "english"};
constexpr Candidates maleVoices{"daniel", "fred", "grandpa", "ralph", "reed", "eddy", "male"};
constexpr Candidates defaultVoices{"zosia", "ewa", "samantha", "kathy", "female", "pl-pl", "polish"};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool asksForMale(std::string_view profile) {
    if (contains(profile, "męsk") || contains(profile, "mesk")) return true;
    // Looks at each "male" in turn: in "female male" the one at 2 follows "fe" and is skipped, the
    // one at 9 decides.
    for (std::size_t at = profile.find("male"); at != std::string_view::npos; at = profile.find("male", at + 1)) {
        if (at < 2 || profile.substr(at - 2, 2) != "fe") return true;
    }
    return false;
}

}  // namespace

std::string speechVoiceIdentifier(std::string_view language, std::string_view name) {
    std::string tag(language);
    // The added region gives a bare "en" the hyphen that the "en-" prefix test in
    // chooseSpeechVoice needs.
    if (!contains(tag, "-")) tag += "-" + std::string(language);
    return foldedText(tag + " " + std::string(name));
}

std::optional<std::size_t> chooseSpeechVoice(std::string_view loweredProfile,
                                             const std::vector<std::string>& voiceIdentifiers) {
    if (contains(loweredProfile, "system")) return std::nullopt;
    const bool english = contains(loweredProfile, "-en");
    const std::string_view language = english ? "en-" : "pl-";
    std::vector<std::size_t> searched;
    for (std::size_t i = 0; i < voiceIdentifiers.size(); ++i) {
        if (foldedText(voiceIdentifiers[i]).starts_with(language)) searched.push_back(i);
    }
    if (searched.empty()) {
        for (std::size_t i = 0; i < voiceIdentifiers.size(); ++i) searched.push_back(i);
    }
    // Male wins over English here, yet the voices searched stay those of the language chosen
    // above.
    const Candidates& candidates = asksForMale(loweredProfile) ? maleVoices : english ? englishVoices : defaultVoices;
    // List rank goes before voice order: for "pl-pl ewa", "pl-pl zosia" and the default list,
    // index 1 is returned because "zosia" is tried first.
    for (std::string_view candidate : candidates) {
        for (std::size_t i : searched) {
            if (contains(foldedText(voiceIdentifiers[i]), candidate)) return i;
        }
    }
    if (searched.empty()) return std::nullopt;
    return searched.front();
}

}  // namespace tarvona::host
