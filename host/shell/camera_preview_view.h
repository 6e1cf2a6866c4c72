#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "host/camera/preview_frames.h"

namespace tarvona {
class PlatformViewRegistry;
}

namespace tarvona::host {

// The native view "tarvona_system/camera_preview": the detector's running
// capture, aspect-fit on black (black while no camera runs). Its creation and
// its removal each call connectionsChanged once, so that the camera re-applies
// its capture timing. Several previews may show the same capture at once.
class CameraPreviewView : public QWidget {
public:
    static constexpr int refreshInterval_ms = 33;

    CameraPreviewView(std::shared_ptr<PreviewFrames> frames, std::function<void()> connectionsChanged,
                      QWidget* parent = nullptr);
    ~CameraPreviewView() override;

    // The number of the picture shown last (0: none yet).
    std::uint64_t shownPicture() const { return _shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    std::shared_ptr<PreviewFrames> _frames;
    std::function<void()> _connectionsChanged;
    QTimer _refresh;
    std::uint64_t _shown = 0;
};

// Registers the preview's view type; creation arguments are decoded by the
// registry and ignored.
void registerCameraPreview(PlatformViewRegistry& registry, std::shared_ptr<PreviewFrames> frames,
                           std::function<void()> connectionsChanged);

}  // namespace tarvona::host
