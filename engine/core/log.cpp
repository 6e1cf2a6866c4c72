/*
 * Writes log lines under one shared mutex, so that lines from different threads do not mix.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace tarvona {

void logLine(std::string_view line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::string text(line);
    text.push_back('\n');
    std::fputs(text.c_str(), stderr);
}

}  // namespace tarvona
