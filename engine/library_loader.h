#pragma once

#include <string>

#include "engine/engine_handle.h"

namespace tarvona {

struct LoadedApplication {
    ApplicationEntry entry = nullptr;
    std::string error;  // one plain line when entry is null
};

// Loads the application library at path and finds its entry. The library stays
// loaded for the life of the process.
LoadedApplication loadApplicationLibrary(const std::string& path);

}  // namespace tarvona
