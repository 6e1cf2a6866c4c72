#include "app/scene/scene_layers.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarvona {

namespace {

enum class FaceFit { none, kept, fresh };

// Device pixels painted beyond a stale part of the targets' picture.
constexpr int clipEdgeRoom = 8;

// Makes face a transparent picture of the widget's size at the painter's device
// scale (at least the widget's pixel ratio) unless it already is one. Gives
// none for a widget without area, fresh when the picture was made anew.
FaceFit fitFace(QImage& face, const QWidget& widget, const QPainter& painter) {
    const double ratio = std::max(deviceScaleOf(painter), widget.devicePixelRatioF());
    const QSize device(int(std::ceil(widget.width() * ratio)), int(std::ceil(widget.height() * ratio)));
    if (device.isEmpty()) return FaceFit::none;
    if (face.size() == device && face.devicePixelRatio() == ratio) return FaceFit::kept;
    face = QImage(device, QImage::Format_ARGB32_Premultiplied);
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    return FaceFit::fresh;
}

// Each pass of the painter costs about as much as painting this many device
// pixels: apart parts are painted in passes of their own until joining two
// of them paints fewer extra pixels than that.
constexpr std::int64_t pixelsOfAPass = 40000;

std::int64_t areaOf(const QRect& rect) { return std::int64_t(rect.width()) * rect.height(); }

// The rectangles to paint the region in, each holding whole rectangles of it.
std::vector<QRect> paintingGroups(const QRegion& region) {
    std::vector<QRect> groups(region.begin(), region.end());
    for (bool joined = true; joined && groups.size() > 1;) {
        joined = false;
        for (std::size_t i = 0; i < groups.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < groups.size() && !joined; ++j) {
                const QRect both = groups[i] | groups[j];
                if (areaOf(both) - areaOf(groups[i]) - areaOf(groups[j]) >= pixelsOfAPass) continue;
                groups[i] = both;
                groups.erase(groups.begin() + std::ptrdiff_t(j));
                joined = true;
            }
        }
    }
    return groups;
}

}  // namespace

SceneBackdropLayer::SceneBackdropLayer(ScenePaint paint, QColor ground, QWidget* parent)
    : QWidget(parent), _paint(std::move(paint)), _ground(ground) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SceneBackdropLayer::setFaceFilter(std::shared_ptr<ProjectionFaceFilter> filter) {
    _filter = std::move(filter);
    update();
}

bool SceneBackdropLayer::event(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        _face = QImage();
        update();
    }
    return QWidget::event(event);
}

void SceneBackdropLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const FaceFit fit = fitFace(_face, *this, painter);
    if (fit == FaceFit::none) return;
    if (fit == FaceFit::fresh) {
        if (_paint) {
            QPainter face(&_face);
            _paint(face, QSizeF(size()));
        }
        ++_facePaints;
    }
    drawDevicePicture(painter, shown(_filter ? _filter->filtered(_face) : _face));
}

const QImage& SceneBackdropLayer::shown(const QImage& seen) {
    if (seen.cacheKey() == _shownFrom && _shown.size() == seen.size() &&
        _shown.devicePixelRatio() == seen.devicePixelRatio()) {
        return _shown;
    }
    // Composed at device pixels, one picture pixel on one pixel of the composition.
    QImage picture = seen;
    picture.setDevicePixelRatio(1);
    _shown = QImage(seen.size(), QImage::Format_RGB32);
    _shown.fill(_ground);
    {
        QPainter composition(&_shown);
        composition.drawImage(QPoint(0, 0), picture);
    }
    _shown.setDevicePixelRatio(seen.devicePixelRatio());
    _shownFrom = seen.cacheKey();
    return _shown;
}

SceneTargetsLayer::SceneTargetsLayer(SceneTargetsPaint paint, std::function<void(QPointF)> press, QWidget* parent)
    : QWidget(parent), _paint(std::move(paint)), _press(std::move(press)) {}

void SceneTargetsLayer::setPaint(SceneTargetsPaint paint) {
    _paint = std::move(paint);
    repaintAll();
}

void SceneTargetsLayer::setFaceFilter(std::shared_ptr<ProjectionFaceFilter> filter) {
    _filter = std::move(filter);
    _filterAll = true;
    update();
}

void SceneTargetsLayer::repaintAll() {
    _allStale = true;
    update();
}

void SceneTargetsLayer::showChanges() {
    collectChanges();
    if (_allStale) {
        update();
    } else if (!_stale.isEmpty()) {
        update(_stale);
    }
}

void SceneTargetsLayer::collectChanges() {
    if (!_paint.areas) {
        _allStale = true;
        return;
    }
    std::vector<ScenePaintedArea> now = _paint.areas(QSizeF(size()));
    if (!_allStale) {
        // An area found unchanged among the new ones shows the same as before.
        std::vector<bool> unchanged(now.size(), false);
        for (const ScenePaintedArea& before : _areas) {
            std::size_t match = 0;
            while (match < now.size() && (unchanged[match] || !(now[match] == before))) ++match;
            if (match < now.size()) {
                unchanged[match] = true;
            } else {
                _stale += before.rect.toAlignedRect();
            }
        }
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (!unchanged[i]) _stale += now[i].rect.toAlignedRect();
        }
    }
    _areas = std::move(now);
}

QRegion SceneTargetsLayer::repaintFace(double ratio) {
    QRegion device;
    if (_allStale) {
        device = QRegion(_face.rect());
    } else {
        for (const QRect& part : _stale) {
            device += QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio)
                          .toAlignedRect() &
                      _face.rect();
        }
    }
    _stale = QRegion();
    _allStale = false;
    if (device.isEmpty()) return device;
    // The painter draws what lies around each group of stale parts into a
    // picture of its own, without a clip and a few pixels beyond it (a clip or
    // the picture's edge changes the antialiasing of shapes they cut), and only
    // the stale parts are copied into the kept picture.
    for (const QRect& group : paintingGroups(device)) {
        const QRect around = group.adjusted(-clipEdgeRoom, -clipEdgeRoom, clipEdgeRoom, clipEdgeRoom);
        QImage fresh(around.size(), QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::transparent);
        {
            QPainter painter(&fresh);
            painter.translate(-around.topLeft());
            painter.scale(ratio, ratio);
            if (_paint.paint) _paint.paint(painter, QSizeF(size()));
        }
        for (const QRect& part : device & group) {
            for (int row = part.top(); row <= part.bottom(); ++row) {
                std::memcpy(_face.scanLine(row) + std::size_t(part.left()) * 4,
                            fresh.constScanLine(row - around.top()) + std::size_t(part.left() - around.left()) * 4,
                            std::size_t(part.width()) * 4);
            }
        }
    }
    for (const QRect& part : device) _repaintedPixels += std::uint64_t(part.width()) * std::uint64_t(part.height());
    return device;
}

void SceneTargetsLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const FaceFit fit = fitFace(_face, *this, painter);
    if (fit == FaceFit::none) return;
    if (fit == FaceFit::fresh) _allStale = true;
    collectChanges();
    const QRegion changed = repaintFace(_face.devicePixelRatio());
    if (!_filter) {
        drawDevicePicture(painter, _face);
        return;
    }
    drawDevicePicture(painter, _filter->filteredChanges(_face, _filterAll ? QRegion(_face.rect()) : changed));
    _filterAll = false;
}

void SceneTargetsLayer::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && _press) _press(event->position());
}

}  // namespace tarvona
