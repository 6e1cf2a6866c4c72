#pragma once

class QWidget;

namespace tarvona {

class BinaryMessenger;
class PlatformViewRegistry;

// What the host hands to the application library at start-up.
struct EngineHandle {
    BinaryMessenger* messenger = nullptr;
    PlatformViewRegistry* views = nullptr;
};

// The exported entry of the application library: returns the root widget.
using ApplicationEntry = QWidget* (*)(const EngineHandle* engine);
inline constexpr const char* applicationEntrySymbol = "tarvona_application_root";

}  // namespace tarvona
