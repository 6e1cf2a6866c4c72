#pragma once

#include <QMainWindow>
#include <memory>

#include "engine/engine_handle.h"

namespace tarvona::host {

class AudioOutput;
class CameraBridge;
class CommandAudioBridge;
class StartupAudioBridge;
class TimerAudioBridge;
struct CameraBridgeOptions;

// The one window of the program. Its content is the application's root widget;
// it owns the host's bridges for the life of the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Starts in this order: installs the application's root (keeping the window's
    // frame), creates the camera bridge, then the timer, command and intro sound
    // bridges, registers the camera preview, and on a later turn of the main
    // thread brings the window to the front in full screen unless it already is.
    // Tests pass a recording sound output and fake cameras; the program passes
    // nothing and gets PulseAudio and the machine's cameras.
    MainWindow(ApplicationEntry entry, AudioOutput* soundOutput = nullptr, CameraBridgeOptions* cameraOptions = nullptr,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    bool hasApplicationRoot() const { return _applicationRoot != nullptr; }
    CameraBridge* cameraBridge() const { return _cameraBridge.get(); }

Q_SIGNALS:
    // The start-up's full-screen step has run (it does nothing when the window
    // was already full screen).
    void presented();

private:
    void presentFullScreen();

    QWidget* _applicationRoot = nullptr;
    std::unique_ptr<CameraBridge> _cameraBridge;
    std::unique_ptr<TimerAudioBridge> _timerAudioBridge;
    std::unique_ptr<CommandAudioBridge> _commandAudioBridge;
    std::unique_ptr<StartupAudioBridge> _startupAudioBridge;
};

}  // namespace tarvona::host
