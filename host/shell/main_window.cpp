#include "host/shell/main_window.h"

#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "engine/binary_messenger.h"
#include "engine/platform_view_registry.h"
#include "host/audio/audio_output.h"
#include "host/audio/command_audio_bridge.h"
#include "host/audio/startup_audio_bridge.h"
#include "host/audio/timer_audio_bridge.h"
#include "host/camera/camera_bridge.h"
#include "host/shell/camera_preview_view.h"

namespace tarvona::host {

MainWindow::MainWindow(ApplicationEntry entry, AudioOutput* soundOutput, CameraBridgeOptions* cameraOptions,
                       QWidget* parent)
    : QMainWindow(parent) {
    setWindowTitle("TarvonaSystem");
    // No minimum size: the window goes full screen on whatever projector is there.
    BinaryMessenger& messenger = BinaryMessenger::instance();
    PlatformViewRegistry& views = PlatformViewRegistry::instance();

    // The application's root becomes the content; the window keeps its frame.
    const EngineHandle engine{&messenger, &views};
    const QRect frame = geometry();
    _applicationRoot = entry(&engine);
    if (_applicationRoot) setCentralWidget(_applicationRoot);
    setGeometry(frame);
    // Any top-level window may go full screen here, and file dialogs run in the
    // process: there is no flag to add and no plug-in to register.

    AudioOutput& sound = soundOutput ? *soundOutput : AudioOutput::shared();
    CameraBridgeOptions options = cameraOptions ? *cameraOptions : CameraBridgeOptions{};
    options.soundOutput = &sound;
    _cameraBridge = std::make_unique<CameraBridge>(this, std::move(options));
    _timerAudioBridge = std::make_unique<TimerAudioBridge>(messenger, sound);
    _commandAudioBridge = std::make_unique<CommandAudioBridge>(messenger, sound);
    _startupAudioBridge = std::make_unique<StartupAudioBridge>(messenger, sound);

    QPointer<MainWindow> window(this);
    registerCameraPreview(views, _cameraBridge->previewFrames(), [window] {
        if (window && window->_cameraBridge) window->_cameraBridge->previewConnectionsChanged();
    });

    // A later turn of the main thread; nothing happens once the window is gone.
    QTimer::singleShot(0, this, &MainWindow::presentFullScreen);
}

MainWindow::~MainWindow() {
    // The application's views go first: a camera preview among them still
    // reaches the camera bridge when it is removed.
    delete takeCentralWidget();
}

void MainWindow::presentFullScreen() {
    if (!isFullScreen()) {
        raise();
        activateWindow();
        showFullScreen();
        // Without a window manager the full-screen request alone does not resize.
        if (QScreen* current = screen(); current && geometry() != current->geometry()) setGeometry(current->geometry());
    }
    Q_EMIT presented();
}

}  // namespace tarvona::host
