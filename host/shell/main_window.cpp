#include "host/shell/main_window.h"

#include <QScreen>
#include <QTimer>

#include "engine/binary_messenger.h"
#include "engine/platform_view_registry.h"
#include "host/camera/camera_bridge.h"

namespace tarvona::host {

MainWindow::MainWindow(ApplicationEntry entry, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Tarvona System");
    setMinimumSize(960, 600);
    const EngineHandle engine{&BinaryMessenger::instance(), &PlatformViewRegistry::instance()};
    _applicationRoot = entry(&engine);
    if (_applicationRoot) setCentralWidget(_applicationRoot);
    _cameraBridge = std::make_unique<CameraBridge>(this);
    // Full screen on a later turn of the main thread, once the window exists.
    QTimer::singleShot(0, this, &MainWindow::presentFullScreen);
}

MainWindow::~MainWindow() = default;

void MainWindow::presentFullScreen() {
    raise();
    activateWindow();
    if (!isFullScreen()) showFullScreen();
    // Without a window manager the full-screen request alone does not resize.
    if (QScreen* current = screen(); current && geometry() != current->geometry()) setGeometry(current->geometry());
    Q_EMIT presented();
}

}  // namespace tarvona::host
