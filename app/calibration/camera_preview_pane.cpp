/*
 * Shows either a placeholder or a native camera view for the current selection, and can show the
 * same selection enlarged in a dialog. The constructor and setSelection() store the selection and
 * call showSelection(), which reduces it to a key and rebuilds the content only when that key
 * differs from the one on show. _content() is the single factory for both sizes: the pane calls it
 * for its own child, and LargeCameraPreview calls it for a second, separate widget. Both carry a
 * button over the picture, which has to be raised and placed again as the content or the size
 * changes.
 */
#include "app/calibration/camera_preview_pane.h"

#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QVBoxLayout>

#include "app/calibration/camera_card_parts.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_overlay.h"
#include "engine/platform_view_registry.h"

namespace tarvona {

namespace {

constexpr QRgb ground = 0xFF030506;
constexpr double cornerRadius = 10;
constexpr int buttonMargin = 8;
constexpr int largestPreviewWidth = 1400;
constexpr int largestPreviewHeight = 850;
constexpr int largePreviewInset = 24;
// Neither placeholder key can equal a view key, because a view key contains "@" and these do not.
const QString noPermissionKey = QStringLiteral("placeholder:permission");
const QString noCameraKey = QStringLiteral("placeholder:camera");

// A small button that reads over a live picture.
SmallConfigButton* overPictureButton(const QString& polishLabel, PaintedIcon icon, std::function<void()> onPressed,
                                     QWidget* parent) {
    auto* button = new SmallConfigButton(polishLabel, icon, std::move(onPressed), parent);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgba(7, 11, 13, 190); color: #ECE4D8; border: 1px solid rgba(236, 228, 216, 70);"
        " border-radius: 14px; padding: 4px 12px; }"
        "QPushButton:hover { background: rgba(40, 32, 14, 220); }"));
    button->setFixedHeight(30);
    return button;
}

// Sizes the button to its content first, because its width decides the position: a button 100 wide
// over a widget 400 wide goes to x = 400 - 100 - 8 = 292, y = 8. Raising it keeps it above the
// picture, which is its sibling.
void placeTopRight(QWidget* button, const QWidget* over) {
    button->adjustSize();
    button->move(over->width() - button->width() - buttonMargin, buttonMargin);
    button->raise();
}

// Rounds the corners of a native view, which paints its whole rectangle.
void roundCorners(QWidget* content) {
    QPainterPath outline;
    outline.addRoundedRect(QRectF(content->rect()), cornerRadius, cornerRadius);
    // A mask is a region of whole pixels, hence the conversion to an integer polygon. It is fixed
    // to the size the widget has now, so callers must repeat this after each change of geometry.
    content->setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

// The large preview: the pane's content over the whole dialog with a close
// button over its top right corner.
class LargeCameraPreview : public QWidget {
public:
    // The pane is used only during construction. The content is a widget of its own, built from
    // the selection at that moment and owned by this preview.
    explicit LargeCameraPreview(const CameraPreviewPane& pane) : _content(pane._content(this)) {
        auto* fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(_content);
        _close = overPictureButton(QStringLiteral("ZAMKNIJ PODGLĄD"), PaintedIcon::close, [this] {
            // The overlay is looked up at the click and not earlier, because the preview is
            // created without a parent and joins the overlay only when it is opened.
            if (DialogOverlay* dialogs = dialogOverlayOf(this)) dialogs->close(this);
        }, this);
    }

    QSize sizeHint() const override { return {largestPreviewWidth, largestPreviewHeight}; }

protected:
    void paintEvent(QPaintEvent*) override { app_theme::paintCard(this, QColor::fromRgba(ground), cornerRadius); }
    void resizeEvent(QResizeEvent*) override {
        roundCorners(_content);
        placeTopRight(_close, this);
    }

private:
    QWidget* _content;
    QPushButton* _close;
};

}  // namespace

// Camera "cam1" at 1280 x 720 and 30 fps gives "cam1-1280x720@30", and without a format
// "cam1-0x0@0". A change in any of these parts therefore makes showSelection() replace the native
// view, while a changed camera name alone does not.
QString cameraPreviewViewKey(const CameraDeviceInfo& camera, const std::optional<CameraFormatInfo>& format) {
    return QStringLiteral("%1-%2x%3@%4")
        .arg(QString::fromStdString(camera.id))
        .arg(format ? format->width : 0)
        .arg(format ? format->height : 0)
        .arg(format ? format->maxFps : 0);
}

CameraPreviewPane::CameraPreviewPane(QString key, std::optional<CameraDeviceInfo> camera,
                                     std::optional<CameraFormatInfo> format, QString permission, QWidget* parent)
    : QWidget(parent),
      _key(std::move(key)),
      _camera(std::move(camera)),
      _format(std::move(format)),
      _permission(std::move(permission)),
      _enlarge(overPictureButton(QStringLiteral("POWIĘKSZ"), PaintedIcon::expand, [this] { _showLargePreview(); },
                                 this)) {
    setFixedHeight(height_px);
    showSelection();
}

void CameraPreviewPane::setSelection(std::optional<CameraDeviceInfo> camera, std::optional<CameraFormatInfo> format,
                                     QString permission) {
    _camera = std::move(camera);
    _format = std::move(format);
    _permission = std::move(permission);
    showSelection();
}

// Only the exact text "authorized" counts as permission; any other text, the empty one included,
// leads to the placeholder.
bool CameraPreviewPane::showsPicture() const { return _permission == QLatin1String("authorized") && _camera; }

QString CameraPreviewPane::viewKey() const { return showsPicture() ? cameraPreviewViewKey(*_camera, _format) : QString(); }

// Tests permission before the camera, in the same order as showSelection() picks its key. The two
// must agree, or the stored key would no longer describe the widget on show.
QWidget* CameraPreviewPane::_content(QWidget* parent) const {
    if (_permission != QLatin1String("authorized")) {
        return new CameraPreviewPlaceholder(PaintedIcon::videoCameraOff, QStringLiteral("Brak zgody systemu na kamerę"),
                                            parent);
    }
    if (!_camera) {
        return new CameraPreviewPlaceholder(PaintedIcon::videoCamera, QStringLiteral("Brak kamery do podglądu"),
                                            parent);
    }
    ChannelValue parameters = ChannelValue::map(
        {{"deviceId", ChannelValue(_camera->id)}, {"deviceName", ChannelValue(_camera->name)}});
    // Without a format the three numbers are left out of the parameters, not sent as the zeros
    // that the view key uses.
    if (_format) {
        parameters.set("width", ChannelValue(std::int64_t{_format->width}));
        parameters.set("height", ChannelValue(std::int64_t{_format->height}));
        parameters.set("fps", ChannelValue(std::int64_t{_format->maxFps}));
    }
    QWidget* view = PlatformViewRegistry::instance().createView(viewType, message_codec::encode(parameters));
    // A host without the preview leaves the dark ground empty.
    if (!view) view = new QWidget();
    // Gives the view its owner. Changing a widget's parent hides it, so showSelection() has to
    // show it afterwards.
    view->setParent(parent);
    return view;
}

void CameraPreviewPane::showSelection() {
    const QString shownKey =
        _permission != QLatin1String("authorized") ? noPermissionKey : (_camera ? viewKey() : noCameraKey);
    _enlarge->setVisible(showsPicture());
    // The first call finds no content and always builds it. Later calls with an equal key keep the
    // running native view, so setting the same selection again does not restart it.
    if (_shown && shownKey == _shownKey) return;
    // Deleted directly, not through deleteLater(), so that the old view is gone before _content()
    // creates the next one.
    delete _shown;
    _shownKey = shownKey;
    _shown = _content(this);
    _shown->setGeometry(rect());
    roundCorners(_shown);
    _shown->show();
    // A newly created child lies on top of its siblings and would cover the button.
    _enlarge->raise();
}

void CameraPreviewPane::_showLargePreview() {
    DialogOverlay* dialogs = dialogOverlayOf(this);
    // _large is a QPointer and becomes null when the preview is destroyed, so a second click does
    // nothing while one exists and works again afterwards.
    if (!dialogs || _large) return;
    auto* large = new LargeCameraPreview(*this);
    _large = large;
    DialogOptions options;
    options.inset_px = largePreviewInset;
    dialogs->open(large, {}, options);
}

void CameraPreviewPane::paintEvent(QPaintEvent*) { app_theme::paintCard(this, QColor::fromRgba(ground), cornerRadius); }

void CameraPreviewPane::resizeEvent(QResizeEvent*) {
    if (_shown) {
        // The pane has no layout, so the content must be given its new size by hand, and before
        // its mask is computed from that size.
        _shown->setGeometry(rect());
        roundCorners(_shown);
    }
    placeTopRight(_enlarge, this);
}

}  // namespace tarvona
