#pragma once

#include <QMainWindow>
#include <memory>

#include "engine/engine_handle.h"

namespace tarvona::host {

class CameraBridge;

// The one window of the program. Its content is the application's root widget.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ApplicationEntry entry, QWidget* parent = nullptr);
    ~MainWindow() override;

    bool hasApplicationRoot() const { return _applicationRoot != nullptr; }

Q_SIGNALS:
    // The window was brought to the front and switched to full screen.
    void presented();

private:
    void presentFullScreen();

    QWidget* _applicationRoot = nullptr;
    // The window owns the bridges for the life of the program.
    std::unique_ptr<CameraBridge> _cameraBridge;
};

}  // namespace tarvona::host
