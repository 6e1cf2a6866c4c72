/*
 * Gives the process its shared calibration engine and keeps the context that the mapping refers
 * to. cancel(), a changed viewport and a changed camera all end in invalidate(), which clears the
 * state, then signals, then tells the host. map() applies the mapping to camera points, while
 * scenePoint() carries a screen point on into a widget's area. setViewport() has to come before
 * pixels() and scenePoint() are of use, since both scale by a viewport that starts at 0 by 0.
 */
#include "app/calibration/camera_calibration.h"

#include <QMetaObject>
#include <QPointF>
#include <QWidget>

#include "engine/core/storage_paths.h"
#include "engine/qt_scheduler.h"

namespace tarvona {
namespace {

CameraCalibration* installedInstance = nullptr;

}  // namespace

CameraCalibration& CameraCalibration::instance() {
    // Tested before the static, so the process-wide engine is not built while another one is
    // installed.
    if (installedInstance) return *installedInstance;
    // Lives as long as the process.
    static CameraCalibration* engine = new CameraCalibration(platformChannel(), QtScheduler::mainThread());
    return *engine;
}

void CameraCalibration::setInstance(CameraCalibration* engine) { installedInstance = engine; }

std::string CameraCalibration::profileFile() { return storage_paths::hiddenFolderFile("calibration_v2.json"); }

CameraCalibration::CameraCalibration(PlatformCameraChannel& channel, Scheduler& scheduler, QObject* parent)
    : QObject(parent), _channel(channel), _scheduler(scheduler) {}

CameraCalibration::~CameraCalibration() {
    // Keeps instance() from handing out a destroyed engine.
    if (installedInstance == this) installedInstance = nullptr;
}

void CameraCalibration::cancel() { invalidate(QStringLiteral("Kalibracja przerwana. Poprzedni profil pozostał na dysku.")); }

void CameraCalibration::invalidate(const QString& message) {
    const bool hadReading = _lightingReading.has_value();
    _lightingReading.reset();
    ++_generation;
    _mapping.reset();
    _activeBoard.reset();
    _calibrating = false;
    _invalidated = true;
    _testMode = false;
    _lastError.reset();
    _statusText = message;
    // The fields above are all settled before the first signal, so listeners read one consistent
    // state.
    if (hadReading) Q_EMIT lightingReadingChanged();
    Q_EMIT changed();
    // Sent without waiting, in this order; failures are of no interest here.
    _channel.invokeMethod("cancelCalibration");
    _channel.invokeMethod("setScreenMapping", ChannelValue::Map{});
}

void CameraCalibration::setViewport(QSizeF size, double pixelRatio) {
    if (size == _viewport && pixelRatio == _pixelRatio) return;
    // The first real size replaces an empty viewport and must not count as a resize.
    const bool hadSize = _viewport.width() > 0 && _viewport.height() > 0;
    _viewport = size;
    _pixelRatio = pixelRatio;
    if (hadSize && (_mapping || _calibrating)) {
        // Right after the current layout, not inside it.
        QMetaObject::invokeMethod(
            this, [this] { invalidate(QStringLiteral("Rozmiar okna zmienił się. Powtórz kalibrację.")); },
            Qt::QueuedConnection);
    }
}

PixelSize CameraCalibration::pixels() const {
    return {_viewport.width() * _pixelRatio, _viewport.height() * _pixelRatio};
}

void CameraCalibration::selectDevice(const QString& id) {
    if (_deviceId == id) return;
    // Stored before invalidate(), so listeners of changed() already read the new camera.
    _deviceId = id;
    if (_mapping || _calibrating) invalidate(QStringLiteral("Zmieniono kamerę. Powtórz kalibrację."));
}

void CameraCalibration::putMappingInForce(ScreenMapping mapping) {
    _mapping = std::move(mapping);
    _invalidated = false;
    Q_EMIT changed();
}

std::optional<NormalisedPoint> CameraCalibration::map(NormalisedPoint camera) const {
    if (!_mapping) return std::nullopt;
    return _mapping->map(camera, true);
}

std::optional<NormalisedPoint> CameraCalibration::scenePoint(NormalisedPoint screen, const QWidget* sceneArea) const {
    if (!_mapping) return screen;
    if (!sceneArea || sceneArea->width() <= 0 || sceneArea->height() <= 0) return std::nullopt;
    // Example: with a 1000 x 500 viewport, (0.5, 0.5) becomes (500, 250); in a 200 x 100 area
    // placed at (400, 200) that is local (100, 50), which gives (0.5, 0.5).
    const QPointF global(screen.x * _viewport.width(), screen.y * _viewport.height());
    const QPointF local = sceneArea->mapFrom(sceneArea->window(), global);
    const double width = sceneArea->width();
    const double height = sceneArea->height();
    // The right and bottom edges count as outside, so both results stay below 1.
    if (local.x() < 0 || local.y() < 0 || local.x() >= width || local.y() >= height) return std::nullopt;
    return NormalisedPoint{local.x() / width, local.y() / height};
}

void CameraCalibration::_setStatus(const QString& text) {
    _statusText = text;
    Q_EMIT changed();
}

}  // namespace tarvona
