// Date-time texts of stored records: the strict reader never crashes, and a
// zone-free text it accepts is written and read back to the same value.
#include <cstdint>
#include <string_view>

#include "engine/core/local_date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvona;
    const auto read = readDateTimeText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    for (const auto fraction : {DateTimeFraction::milliseconds, DateTimeFraction::microseconds}) {
        const auto again = readDateTimeText(localDateTimeText(read->dateTime, fraction));
        if (!again || again->dateTime != read->dateTime || again->zoneOffsetMinutes) __builtin_trap();
    }
    (void)instantOf(*read);
    return 0;
}
