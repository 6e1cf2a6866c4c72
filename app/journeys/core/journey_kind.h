#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvona {

// The six themed journeys built on the walk route, stored and shown by value
// name, in the catalogue's order.
enum class JourneyKind { factory, port, garage, night, range, storm };
inline constexpr std::array<JourneyKind, 6> journeyKinds{JourneyKind::factory, JourneyKind::port,  JourneyKind::garage,
                                                         JourneyKind::night,   JourneyKind::range, JourneyKind::storm};

// "factory", "port" …
std::string_view journeyKindName(JourneyKind kind);
// The scene name stored in sessions: "Opuszczona fabryka" …
std::string_view journeyDisplayName(JourneyKind kind);
// The one-line description of the journey screen and the training centre.
std::string_view journeySubtitle(JourneyKind kind);

// Fixed facts of a journey kind.
struct JourneyDescription {
    std::string key;           // "journey_" + value name: settings file and history prefix
    std::string backdrop;      // "assets/images/journey-" + value name + "-backdrop-v1.png"
    std::string cover;         // "assets/images/journey-" + value name + "-cover-v1.png"
    std::string floor;         // the ground texture
    bool civilians = false;    // bystanders walk through the scene
    std::uint32_t atmosphere = 0;  // ARGB tint of the scene's environment

    static JourneyDescription of(JourneyKind kind);
};

// The motion of one journey encounter, in this order.
enum class EncounterAction { approach, cross, peek, emerge, retreat, steel, turning, moving };

// The Polish label the session details show: "Podejście" …
std::string_view encounterActionLabel(EncounterAction action);

}  // namespace tarvona
