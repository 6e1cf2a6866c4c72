#pragma once

#include "engine/core/json.h"

namespace tarvona::scene_package {

// The value under key of a JSON object; null when the key is absent or the
// value is no object. Never copies.
inline const Json& memberOf(const Json& object, const char* key) {
    static const Json absent;
    if (!object.is_object()) return absent;
    const auto found = object.find(key);
    return found == object.end() ? absent : *found;
}

inline bool isPresent(const Json& object, const char* key) { return !memberOf(object, key).is_null(); }

}  // namespace tarvona::scene_package
