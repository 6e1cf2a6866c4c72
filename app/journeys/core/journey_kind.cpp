/*
 * Turns a journey kind or an encounter action into its fixed texts, colour and asset paths. The
 * texts come from tables indexed by the enum's value. JourneyDescription::of builds the key and
 * two picture paths from the value name, so changing a name changes those as well. The returned
 * views point at string literals and stay valid for the whole run.
 */
#include "app/journeys/core/journey_kind.h"

#include <cstddef>

namespace tarvona {
namespace {

struct KindTexts {
    std::string_view name;
    std::string_view displayName;
    std::string_view subtitle;
    std::uint32_t atmosphere;
};

// Rows must keep the order of JourneyKind, as textsOf indexes by the enum's value without a bounds
// check.
constexpr std::array<KindTexts, 6> kindTexts{{
    {"factory", "Opuszczona fabryka", "Maszyny, filary i unosząca się para", 0xFF34454A},
    {"port", "Port kontenerowy", "Kontenery, mewy i pracownicy portu", 0xFF8DABB6},
    {"garage", "Parking podziemny", "Samochody, słupy i przechodnie", 0xFF424B4C},
    {"night", "Miasteczko po zmroku", "Neony, bramy i spacerowicze", 0xFF172337},
    {"range", "Tor terenowy — spacer", "Trzy zadania / przesłony / punktowane tarcze", 0xFF9BADA0},
    {"storm", "Las po burzy", "Deszcz, mgła i leśna chata", 0xFF536B68},
}};

const KindTexts& textsOf(JourneyKind kind) { return kindTexts[static_cast<std::size_t>(kind)]; }

std::string floorOf(JourneyKind kind) {
    switch (kind) {
    case JourneyKind::storm:
        return "assets/images/patrol-floor-v2.png";
    case JourneyKind::range:
        return "assets/images/patrol-soil-v1.png";
    case JourneyKind::night:
        return "assets/images/journey-paving-floor-v1.png";
    case JourneyKind::factory:
    case JourneyKind::port:
    case JourneyKind::garage:
        break;
    }
    return "assets/images/journey-concrete-floor-v1.png";
}

}  // namespace

std::string_view journeyKindName(JourneyKind kind) { return textsOf(kind).name; }
std::string_view journeyDisplayName(JourneyKind kind) { return textsOf(kind).displayName; }
std::string_view journeySubtitle(JourneyKind kind) { return textsOf(kind).subtitle; }

JourneyDescription JourneyDescription::of(JourneyKind kind) {
    const std::string name(journeyKindName(kind));
    // The fields are filled by position, so this order must match the struct's. For port the
    // result has the key journey_port, the concrete floor and civilians set to true.
    return {"journey_" + name,
            "assets/images/journey-" + name + "-backdrop-v1.png",
            "assets/images/journey-" + name + "-cover-v1.png",
            floorOf(kind),
            kind == JourneyKind::port || kind == JourneyKind::garage || kind == JourneyKind::night,
            textsOf(kind).atmosphere};
}

std::string_view encounterActionLabel(EncounterAction action) {
    // In the order of EncounterAction: cross has the value 1 and so reads "Przebiegnięcie".
    static constexpr std::array<std::string_view, 8> labels{
        "Podejście", "Przebiegnięcie", "Krótkie pojawienie", "Wyjście zza drzwi",
        "Wycofanie", "Popper",         "Obrotnica",          "Ruchoma tarcza"};
    return labels[static_cast<std::size_t>(action)];
}

}  // namespace tarvona
