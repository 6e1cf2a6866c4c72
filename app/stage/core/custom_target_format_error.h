#pragma once

#include <stdexcept>
#include <string>

namespace tarvona {

// A custom target's rules or one of its zones failed validation; what() is the
// fixed Polish message shown to the user.
class CustomTargetFormatError : public std::runtime_error {
public:
    explicit CustomTargetFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tarvona
