/*
 * Picks the opening variant of a journey's next visit and stores it before the caller learns it.
 * The stored JSON value is reduced to a residue mod 3, a drawn step moves it on, and the result
 * replaces the old value in the file. Randomness enters only through the draw function, so a fixed
 * draw gives a fixed variant.
 */
#include "app/journeys/core/journey_memory_file.h"

#include <cstdint>

#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "engine/core/json_file.h"
#include "engine/core/seeded_random.h"

namespace tarvona {
namespace {

// The stored value as v mod 3 (in 0..2) when it is a JSON integer of any size.
std::optional<long long> storedResidue(const Json& value) {
    // Tested before the signed case because is_number_integer() also holds for unsigned values,
    // and one beyond the signed range would be misread there.
    if (value.is_number_unsigned()) return static_cast<long long>(value.get<std::uint64_t>() % 3);
    if (value.is_number_integer()) {
        const long long r = value.get<std::int64_t>() % 3;
        // The remainder keeps the dividend's sign: −4 % 3 is −1, which becomes 2.
        return r < 0 ? r + 3 : r;
    }
    return std::nullopt;
}

}  // namespace

int unseededDraw(int choices) {
    SeededRandom random(SeededRandom::entropySeed());
    return static_cast<int>(random.nextBelow(static_cast<std::uint64_t>(choices)));
}

int nextOpeningVariant(const std::optional<long long>& stored, const VariantDraw& draw) {
    if (!stored) return draw(3);
    const long long v = *stored % 3;
    // With v = 2 the draw gives (2 + 1 + 0) % 3 = 0 or (2 + 1 + 1) % 3 = 1, never 2 again.
    return static_cast<int>(((v < 0 ? v + 3 : v) + 1 + draw(2)) % 3);
}

JourneyReservation reserveOpeningVariant(const std::filesystem::path& file, JourneyKind kind, const VariantDraw& draw) {
    const JsonFileRead read = readJsonObjectFile(file);
    if (read.damaged()) return JourneyReservation::failed(read.error);
    Json memory = read.present() ? read.object : Json::object();
    const std::string name(journeyKindName(kind));
    const auto found = memory.find(name);
    const int variant = nextOpeningVariant(found != memory.end() ? storedResidue(*found) : std::nullopt, draw);
    memory[name] = variant;
    const WriteOutcome written = writeFileAtomically(file, compactJson(memory));
    // A variant that could not be stored is not handed out either.
    if (!written) return JourneyReservation::failed(written.error);
    return {variant, {}};
}

}  // namespace tarvona
