/*
 * Pads all fields but the year to two digits, so 9 July 2026, 8:05:03 gives "09.07.2026
 * 08:05:03".
 */
#include "app/stage/core/shown_date_time.h"

#include <cstdio>

namespace tarvona {

std::string shownDateTime(const LocalDateTime& at) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%d  %02d:%02d:%02d", at.day, at.month, at.year, at.hour, at.minute,
                  at.second);
    return text;
}

}  // namespace tarvona
