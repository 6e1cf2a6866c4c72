/*
 * Keeps a map from type name to factory for the whole process and builds a widget by finding the
 * factory, decoding the parameters and calling it with the next id.
 */
#include "engine/platform_view_registry.h"

#include "engine/core/log.h"

namespace tarvona {

PlatformViewRegistry& PlatformViewRegistry::instance() {
    static PlatformViewRegistry registry;
    return registry;
}

void PlatformViewRegistry::registerViewFactory(const std::string& viewType, Factory factory) {
    // Registering the same type again replaces its factory.
    _factories[viewType] = std::move(factory);
}

bool PlatformViewRegistry::hasViewType(const std::string& viewType) const {
    return _factories.count(viewType) != 0;
}

QWidget* PlatformViewRegistry::createView(const std::string& viewType, const ByteBuffer& encodedParams) {
    auto found = _factories.find(viewType);
    if (found == _factories.end()) return nullptr;
    ChannelValue params;
    if (!encodedParams.empty()) {
        auto decoded = message_codec::decode(encodedParams);
        if (!decoded.value) {
            logLine("view " + viewType + ": malformed creation parameters: " + decoded.error);
            return nullptr;
        }
        params = std::move(*decoded.value);
    }
    // Ids start at 1 and are spent only here, so an unknown type or malformed parameters use none.
    return found->second(_nextViewId++, params);
}

}  // namespace tarvona
