#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/calibration/camera_device_info.h"

class QPushButton;

namespace tarvona {

// The host's live picture of the selected camera in the camera card, 155 px
// high across the card, on a near-black ground with rounded corners. Without
// camera access, or without a camera, it shows a placeholder; otherwise the
// host's native preview view, created with the camera and its format and
// replaced only when the view key (camera id, "-", WxH "@" fps) changes. A null
// view (a host that offers no preview) leaves the ground empty. "POWIĘKSZ"
// over the top right corner opens the same content in a large in-window
// preview. The pane carries the key its card gives it. Main thread only.
class CameraPreviewPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int height_px = 155;
    static constexpr const char* viewType = "tarvona_system/camera_preview";

    CameraPreviewPane(QString key, std::optional<CameraDeviceInfo> camera, std::optional<CameraFormatInfo> format,
                      QString permission, QWidget* parent = nullptr);

    const QString& key() const { return _key; }
    // Shows another selection; the native view is created again only when its key changes.
    void setSelection(std::optional<CameraDeviceInfo> camera, std::optional<CameraFormatInfo> format,
                      QString permission);

    // The native view's key for the selection, empty while a placeholder shows.
    QString viewKey() const;
    // What the pane shows now: a placeholder, the native view, or an empty ground.
    QWidget* shownContent() const { return _shown; }
    QPushButton* enlargeButton() const { return _enlarge; }
    // The large preview while it is open.
    QWidget* largePreview() const { return _large; }

    // A new widget showing the selection: the placeholder or a native view.
    QWidget* _content(QWidget* parent) const;
    // Opens the large preview over the window.
    void _showLargePreview();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showSelection();
    bool showsPicture() const;

    QString _key;
    std::optional<CameraDeviceInfo> _camera;
    std::optional<CameraFormatInfo> _format;
    QString _permission;
    QString _shownKey;  // the key of what _shown shows
    QWidget* _shown = nullptr;
    QPushButton* _enlarge;
    QPointer<QWidget> _large;
};

// The native view key of a camera and format: id-WxH@fps (0 for each number without a format).
QString cameraPreviewViewKey(const CameraDeviceInfo& camera, const std::optional<CameraFormatInfo>& format);

}  // namespace tarvona
