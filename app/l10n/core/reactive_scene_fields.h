#pragma once

#include <string>

namespace tarvona::l10n {

// What the hint and guide translators read of a scene definition
// (ReactiveSceneDefinition). Texts are UTF-8.
class ReactiveSceneFields {
public:
    virtual ~ReactiveSceneFields() = default;
    // The scene's history key, a word ending in "_sessions".
    virtual std::string storageKey() const = 0;
    // The scene's Polish help text.
    virtual std::string help() const = 0;
};

}  // namespace tarvona::l10n
