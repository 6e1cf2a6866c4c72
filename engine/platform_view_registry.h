#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/message_codec.h"

class QWidget;

namespace tarvona {

// Native views that the host offers to the application by type name.
class PlatformViewRegistry {
public:
    // Creates the view for one embedding; creationParams are the decoded parameters (null when none).
    using Factory = std::function<QWidget*(std::int64_t viewId, const ChannelValue& creationParams)>;

    static PlatformViewRegistry& instance();

    // Main thread only.
    void registerViewFactory(const std::string& viewType, Factory factory);
    bool hasViewType(const std::string& viewType) const;

    // Main thread only. Creates a view of the registered type from parameters encoded with
    // the standard message codec (empty bytes: no parameters). Gives nullptr when the type
    // is unknown or the parameters are malformed; the caller owns the widget.
    QWidget* createView(const std::string& viewType, const ByteBuffer& encodedParams = {});

private:
    std::map<std::string, Factory> _factories;
    std::int64_t _nextViewId = 1;
};

}  // namespace tarvona
