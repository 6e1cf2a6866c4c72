#pragma once

#include <string_view>

namespace tarvona {

// Thread safe: writes one line to the program's log (standard error).
void logLine(std::string_view line);

}  // namespace tarvona
