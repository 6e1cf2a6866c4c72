#pragma once

#include <optional>

#include "engine/core/json.h"

namespace tarvona::arena_json {

// Reading rules shared by the stored scene shots and sessions. An absent key and
// a null value are alike; a value of another type throws ArenaRecordTypeError
// naming the key.

// The value of a key, nullptr when it is absent or null.
const Json* present(const Json& object, const char* key);
// The value of a key that must be there.
const Json& required(const Json& object, const char* key);
// Any JSON number as a real.
double number(const Json& value, const char* key);
// Any JSON number as a real; none when absent.
std::optional<double> real(const Json& object, const char* key);
// A JSON integer (3, not 3.0) that fits an int.
int integer(const Json& value, const char* key);
// Any JSON number cut toward zero; one that is not finite or does not fit an int throws.
int truncated(const Json& value, const char* key);
// true or false.
bool flag(const Json& value, const char* key);
// Text.
const std::string& text(const Json& value, const char* key);

}  // namespace tarvona::arena_json
