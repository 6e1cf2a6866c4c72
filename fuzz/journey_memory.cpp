// The journey memory file through one reservation: a file that is a JSON object
// gives a variant 0..2 and is rewritten holding it; any other file fails the
// reservation and stays exactly as it was.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/journeys/core/journey_memory_file.h"
#include "engine/core/json.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_files.h"

using namespace tarvona;

namespace {

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzzing::fuzzHome() / "journey_event_memory.json";
    const std::string text(fuzzing::asText(data, size));
    fuzzing::placeFile(file, text);
    const JourneyReservation reservation = reserveOpeningVariant(file, JourneyKind::night, [](int choices) { return choices - 1; });
    if (!reservation.variant) {
        if (contents(file) != text) std::abort();
        return 0;
    }
    if (*reservation.variant < 0 || *reservation.variant > 2) std::abort();
    const Json written = Json::parse(contents(file));
    if (!written.is_object() || written.value("night", -1) != *reservation.variant) std::abort();
    return 0;
}
