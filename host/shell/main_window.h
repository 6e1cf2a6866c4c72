#pragma once

#include <QMainWindow>

#include "engine/engine_handle.h"

namespace tarvona::host {

// The one window of the program. Its content is the application's root widget.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ApplicationEntry entry, QWidget* parent = nullptr);

    bool hasApplicationRoot() const { return _applicationRoot != nullptr; }

Q_SIGNALS:
    // The window was brought to the front and switched to full screen.
    void presented();

private:
    void presentFullScreen();

    QWidget* _applicationRoot = nullptr;
};

}  // namespace tarvona::host
