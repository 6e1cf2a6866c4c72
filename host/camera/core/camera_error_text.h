#pragma once

#include <string>

namespace tarvona::host {

// A short Polish description of a system error number from a camera call.
std::string cameraErrorText(int errorNumber);

}  // namespace tarvona::host
