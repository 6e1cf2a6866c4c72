#pragma once

#include <stdexcept>
#include <string>

namespace tarvona {

// A calibration step that failed with one of its fixed Polish messages; the
// engine shows what() unchanged as its status text.
class CalibrationFormatError : public std::runtime_error {
public:
    explicit CalibrationFormatError(const std::string& message) : std::runtime_error(message) {}
};

// A stored value of the wrong type or a missing key: a failed read, not a format
// error, so callers word it themselves.
class CalibrationTypeError : public std::runtime_error {
public:
    explicit CalibrationTypeError(const std::string& description) : std::runtime_error(description) {}
};

}  // namespace tarvona
