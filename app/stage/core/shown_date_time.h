#pragma once

#include <string>

#include "engine/core/local_date_time.h"

namespace tarvona {

// The one form in which the screens show a moment, in both languages:
// "DD.MM.YYYY  HH:MM:SS" (two spaces between date and time). Stored texts keep
// their own form (localDateTimeText).
std::string shownDateTime(const LocalDateTime& at);

}  // namespace tarvona
