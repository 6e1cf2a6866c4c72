/*
 * Paints the newest captured picture, which a timer polls for. Each tick compares the newest
 * picture's number with the one painted last and asks for a repaint when they differ; the paint
 * fetches the picture again and records its number. The shared frames count this view as a viewer
 * for as long as it lives.
 */
#include "host/shell/camera_preview_view.h"

#include <QPainter>

#include "engine/platform_view_registry.h"

namespace tarvona::host {

CameraPreviewView::CameraPreviewView(std::shared_ptr<PreviewFrames> frames, std::function<void()> connectionsChanged,
                                     QWidget* parent)
    : QWidget(parent), _frames(std::move(frames)), _connectionsChanged(std::move(connectionsChanged)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    _frames->addViewer();
    connect(&_refresh, &QTimer::timeout, this, &CameraPreviewView::refresh);
    _refresh.start(refreshInterval_ms);
    if (_connectionsChanged) _connectionsChanged();
}

CameraPreviewView::~CameraPreviewView() {
    // The count drops before the callback runs, so whatever it calls already finds this viewer
    // gone.
    _frames->removeViewer();
    if (_connectionsChanged) _connectionsChanged();
}

void CameraPreviewView::refresh() {
    if (_frames->newest().second != _shown) update();
}

void CameraPreviewView::paintEvent(QPaintEvent*) {
    auto [picture, number] = _frames->newest();
    _shown = number;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (picture.isNull()) return;
    const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
    // A 1280 × 720 picture in an 800 × 800 view is fitted to 800 × 450 and starts at y = (800 -
    // 450) / 2 = 175.
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

void registerCameraPreview(PlatformViewRegistry& registry, std::shared_ptr<PreviewFrames> frames,
                           std::function<void()> connectionsChanged) {
    registry.registerViewFactory("tarvona_system/camera_preview",
                                 [frames = std::move(frames), connectionsChanged = std::move(connectionsChanged)](
                                     std::int64_t, const ChannelValue&) -> QWidget* {
                                     return new CameraPreviewView(frames, connectionsChanged);
                                 });
}

}  // namespace tarvona::host
