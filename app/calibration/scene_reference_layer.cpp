/*
 * A repeating timer drives capture(), which renders the source widget into a reduced RGBA buffer
 * and hands that buffer to the guard. Switching capture on or off, a failed render and the layer's
 * destruction each empty the guard, so pictures from before such a break are not kept beside later
 * ones.
 */
#include "app/calibration/scene_reference_layer.h"

#include <QImage>
#include <QPainter>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "app/calibration/core/scene_light_guard.h"
#include "engine/qt_scheduler.h"

namespace tarvona {

SceneReferenceLayer::SceneReferenceLayer(QWidget* source, SceneLightGuard& guard, Scheduler& scheduler,
                                         QWidget* parent)
    : QWidget(parent), _source(source), _guard(guard), _scheduler(scheduler),
      _recordShortcut(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), this)) {
    setObjectName("SceneReferenceLayer");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Key repeats press it again; the recording itself ignores presses while it runs.
    _recordShortcut->setContext(Qt::ApplicationShortcut);
    _recordShortcut->setAutoRepeat(true);
    connect(_recordShortcut, &QShortcut::activated, this, [this] {
        if (_onRecordDiagnostics) _onRecordDiagnostics();
    });
    _timer = _scheduler.periodic(interval, [this] { capture(); });
}

SceneReferenceLayer::SceneReferenceLayer(QWidget* source, QWidget* parent)
    : SceneReferenceLayer(source, SceneLightGuard::instance(), QtScheduler::mainThread(), parent) {}

SceneReferenceLayer::~SceneReferenceLayer() {
    // The timer's callback holds this, so it is cancelled before the layer goes away.
    _scheduler.cancel(_timer);
    _guard.clear();
}

void SceneReferenceLayer::setCaptureEnabled(bool enabled) {
    // An unchanged value must return early: clearing here on every call would throw away pictures
    // gathered under the same state.
    if (enabled == _captureEnabled) return;
    _captureEnabled = enabled;
    _guard.clear();
}

void SceneReferenceLayer::setOnRecordDiagnostics(std::function<void()> onRecordDiagnostics) {
    _onRecordDiagnostics = std::move(onRecordDiagnostics);
}

void SceneReferenceLayer::capture() {
    // A skipped tick leaves the guard's pictures in place. The size test also keeps render() from
    // dividing by zero.
    if (!_captureEnabled || !isVisible() || !_source || _source->width() <= 0 || _source->height() <= 0) return;
    // The time is read before rendering, so the picture carries the moment its capture began, not
    // when it was finished.
    const std::int64_t startedMs = _guard.now();
    auto picture = render(*_source);
    if (!picture) return _guard.clear();
    _guard.add(std::move(picture->pixels), picture->width, picture->height, startedMs);
}

std::optional<SceneReferenceLayer::Picture> SceneReferenceLayer::render(QWidget& source) {
    const QSize logical = source.size();
    // A 1920 x 1080 source gives 512 / 1920 = 0.2667 and a 512 x 288 picture. For 2000 x 1 the
    // height 0.256 rounds to 0 and is raised to 1.
    const double ratio = double(longerSide) / std::max(logical.width(), logical.height());
    Picture picture;
    picture.width = std::max(1, int(std::lround(logical.width() * ratio)));
    picture.height = std::max(1, int(std::lround(logical.height() * ratio)));
    try {
        // The image paints straight into the buffer the guard keeps, so nothing is copied.
        picture.pixels = std::make_shared<std::vector<std::uint8_t>>(std::size_t(picture.width) * picture.height * 4);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    // The image borrows the vector's memory and does not own it, so the buffer must outlive it.
    // The row length is given as width * 4 to match the packed buffer.
    QImage image(picture.pixels->data(), picture.width, picture.height, picture.width * 4,
                 QImage::Format_RGBA8888_Premultiplied);
    // Starting from opaque black, ordinary blending keeps alpha at 255, where premultiplied and
    // plain colour values are equal.
    image.fill(Qt::black);
    QPainter painter(&image);
    if (!painter.isActive()) return std::nullopt;
    painter.scale(ratio, ratio);
    source.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    return picture;
}

}  // namespace tarvona
