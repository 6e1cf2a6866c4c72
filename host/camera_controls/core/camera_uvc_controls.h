#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "host/camera_controls/core/camera_control_device.h"

namespace tarvona::host {

// The Polish statuses of "tarvona_system/camera_controls".
namespace camera_controls_status {
inline constexpr const char* chooseCamera = "Wybierz kamerę.";
inline constexpr const char* notRunning = "Wybrana kamera nie jest uruchomiona.";
inline constexpr const char* notUsb = "Ta kamera nie udostępnia regulacji obrazu przez USB.";
inline constexpr const char* calibrationPending = "Poczekaj na zakończenie kalibracji.";
inline constexpr const char* badRequest = "Nieprawidłowe ustawienie kamery.";
inline constexpr const char* badValue = "Nieprawidłowa wartość ustawienia kamery.";
inline constexpr const char* unavailable = "To ustawienie jest niedostępne lub sterowane automatycznie.";
inline constexpr const char* rejected = "Kamera odrzuciła zmianę ustawienia.";
inline constexpr const char* noControls = "Kamera nie udostępnia regulacji obrazu przez USB.";
// Why the camera's controls could not be opened.
inline constexpr const char* noUsbControls = "Ta kamera nie udostępnia regulacji USB.";
inline constexpr const char* disconnected = "Kamera USB została odłączona.";
inline constexpr const char* notPermitted = "System nie udostępnił sterowania USB tej kamery.";
inline constexpr const char* busy = "Sterowanie kamery jest zajęte lub niedostępne. Zamknij jej inne panele ustawień.";
}  // namespace camera_controls_status

// Reads and sets the picture controls of a USB camera. Each call opens the
// camera's controls once through the opener, works synchronously on the calling
// thread and closes them again when it returns. Only USB identifiers are
// opened: "0x" and the hexadecimal digits of location << 32 | vendor << 16 |
// product, none of the three 0.
class CameraUVCControls {
public:
    using Opener = std::function<OpenedControlDevice()>;

    // {"ok": true, "deviceId", "backend": "uvc", "controls", "status"}; when the
    // controls cannot be opened {"ok": false, "deviceId", "controls": [], "status"}.
    static Json snapshotForDeviceId(const std::string& deviceId, const Opener& open);
    // Writes one control after checking the value against what the camera
    // reports; a new snapshot on success, else {"ok": false, "status"}.
    static Json setControl(const std::string& deviceId, std::string_view controlId, double value, const Opener& open);
};

}  // namespace tarvona::host
