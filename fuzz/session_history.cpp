// The session history file, the shooter profiles file and the profiles-and-history
// exchange file: each is refused as a whole or decodes to records whose written
// form decodes to the same records.
#include <cstdlib>

#include "app/stage/core/profiles_exchange.h"
#include "app/stage/core/session_record.h"
#include "app/stage/core/shooter_profile.h"
#include "fuzz/support/fuzz_bytes.h"

using namespace tarvona;

namespace {

template <typename List, typename Decode, typename Encode>
void checkRoundTrip(std::string_view text, Decode decode, Encode encode) {
    const std::optional<List> records = decode(text);
    if (!records) return;
    const std::string written = encode(*records);
    const std::optional<List> reread = decode(written);
    if (!reread || encode(*reread) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::asText(data, size);
    checkRoundTrip<std::vector<SessionRecord>>(text, decodeSessionHistory, encodeSessionHistory);
    checkRoundTrip<std::vector<ShooterProfile>>(text, decodeShooterProfiles, encodeShooterProfiles);
    if (const auto exchange = decodeProfilesExchange(text)) {
        const std::string written = encodeProfilesExchange(exchange->profiles, exchange->sessions);
        const auto reread = decodeProfilesExchange(written);
        if (!reread || encodeProfilesExchange(reread->profiles, reread->sessions) != written) std::abort();
    }
    return 0;
}
