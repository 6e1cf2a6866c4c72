#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/camera/core/camera_backend.h"
#include "host/camera/core/detector_configuration.h"

namespace tarvona::host {

// What "cameraCaptureState" reports of the capture, apart from fixed values.
struct CaptureStateReport {
    std::string requested;  // "1280x720@30"
    std::string active;     // "1280x720", "0x0" without a camera
    std::optional<double> minFrameDuration;  // seconds; none without a camera
    std::optional<double> maxFrameDuration;
    bool formatLocked = false;
};

// The one detector capture: chooses, opens, configures, starts and stops the
// camera the request names, and keeps the Polish status of the last start.
// Detector queue only (not thread safe).
class CaptureSession {
public:
    static constexpr const char* notStartedStatus = "Kamera nieuruchomiona";

    explicit CaptureSession(std::shared_ptr<CameraBackend> backend);
    ~CaptureSession();

    // Steps of a start that belong to the caller.
    struct StartSteps {
        std::function<void()> afterTeardown;     // the previous capture is down
        std::function<void()> beforeStreaming;   // configured, about to stream
        // The source's callbacks for the capture of a generation.
        std::function<FrameSourceCallbacks(std::uint64_t generation)> callbacks;
    };
    // Tears down any running capture and starts the requested one; the outcome
    // is in running() and status().
    void start(const CaptureRequest& request, const StartSteps& steps);
    // Stops streaming and releases the camera; the status stays.
    void stop();
    // The source of generation ended by itself: release it, unless a start or
    // stop has happened since. Returns whether it acted.
    bool sourceEnded(std::uint64_t generation);
    // Applies the chosen format and duration again when a camera is held.
    void applySelectedCaptureTiming();

    bool running() const { return _running; }
    const std::string& status() const { return _status; }
    // Generation of the capture that start() last made; frames carry it.
    std::uint64_t generation() const { return _generation; }
    // The held camera's identifier, while one is held.
    std::optional<std::string> heldCameraId() const;
    // The held camera, while one is held.
    const std::optional<CameraInfo>& heldCamera() const { return _heldCamera; }

    // The camera a request names: by identifier when one is given (the name is
    // then not tried), else the first camera of that name, else the first camera.
    std::optional<CameraInfo> selectedDevice(const CaptureRequest& request);
    CaptureStateReport captureState(const CaptureRequest& request);

private:
    void release();

    std::shared_ptr<CameraBackend> _backend;
    std::unique_ptr<FrameSource> _source;  // the camera held for configuration
    std::optional<CameraInfo> _heldCamera;
    std::optional<CaptureFormat> _selectedFormat;
    FrameDuration _selectedDuration;
    bool _running = false;
    std::string _status = notStartedStatus;
    std::uint64_t _generation = 0;
};

// Polish texts of a start, shared with the tests.
namespace capture_status {
inline constexpr const char* cannotOpen = "Nie można otworzyć wybranej kamery. Sprawdź połączenie USB i inne aplikacje.";
inline constexpr const char* cannotReceive = "Nie można uruchomić odbioru obrazu kamery.";
inline constexpr const char* noPicture = "Kamera nie dostarcza obrazu. Sprawdź połączenie.";
inline constexpr const char* cannotSetFormat = "Nie można ustawić formatu kamery: ";
inline constexpr const char* cannotSetFormatAfterStart = "Nie można ustawić formatu po uruchomieniu kamery: ";
std::string unavailableFormat(std::int64_t width, std::int64_t height, std::int64_t fps);
std::string started(std::int64_t width, std::int64_t height, std::int64_t fps, const CaptureRequest& request);
}  // namespace capture_status

}  // namespace tarvona::host
