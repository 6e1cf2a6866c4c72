#pragma once

// Shared by the picture generators of tools/assets: each draws its pictures in
// the natural box of their target kind and saves them at a multiple of that size
// with a transparent background, since a projector shows them large.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSizeF>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace tarvona::assets {

// A small deterministic generator, so that every run draws the same picture.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : _state(seed) {}
    // The next number in [0, 1).
    double next() {
        _state = _state * 1664525u + 1013904223u;
        return (_state >> 8) / double(1 << 24);
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t _state;
};

// Writes picture as PNG and says so; false when the file cannot be written.
inline bool writePicture(const std::filesystem::path& file, const QImage& picture) {
    std::filesystem::create_directories(file.parent_path());
    const bool saved = picture.save(QString::fromStdString(file.string()), "PNG", 9);
    std::printf("%s %s (%d x %d)\n", saved ? "wrote" : "FAILED", file.c_str(), picture.width(), picture.height());
    return saved;
}

// Renders draw (in natural units) into a transparent picture scale times larger
// and saves it as PNG; false when the file cannot be written.
inline bool savePicture(const std::filesystem::path& file, QSizeF natural, double scale,
                        const std::function<void(QPainter&)>& draw) {
    QImage picture(static_cast<int>(std::lround(natural.width() * scale)),
                   static_cast<int>(std::lround(natural.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        painter.scale(picture.width() / natural.width(), picture.height() / natural.height());
        draw(painter);
    }
    return writePicture(file, picture);
}

// Renders draw (in pixels) into an opaque picture of the size, over black, and
// saves it as PNG without an alpha channel.
inline bool saveOpaquePicture(const std::filesystem::path& file, QSize size,
                              const std::function<void(QPainter&)>& draw) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        draw(painter);
    }
    return writePicture(file, picture);
}

// Runs a generator: argv[1] is the assets folder to write into.
inline int runGenerator(int argc, char** argv, const std::function<bool(const std::filesystem::path&)>& generate) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return generate(argv[1]) ? 0 : 1;
}

// A fill lit from the top left: lighter at `from`, darker at `to`.
inline QBrush shaded(const QColor& base, QPointF from, QPointF to, int light = 125, int dark = 145) {
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, base.lighter(light));
    gradient.setColorAt(0.45, base);
    gradient.setColorAt(1, base.darker(dark));
    return gradient;
}

// A tapered limb from a to b, round at both ends, shaded across its length.
inline QPainterPath limbPath(QPointF a, QPointF b, double widthA, double widthB) {
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF n = length > 0 ? QPointF(-d.y() / length, d.x() / length) : QPointF(1, 0);
    // The band winds clockwise on screen, as the painter's ellipses do, so that
    // the non-zero rule fills their overlap.
    QPointF band[4] = {a + n * (widthA / 2), b + n * (widthB / 2), b - n * (widthB / 2), a - n * (widthA / 2)};
    double turn = 0;
    for (int i = 0; i < 4; ++i) turn += band[i].x() * band[(i + 1) % 4].y() - band[(i + 1) % 4].x() * band[i].y();
    if (turn < 0) std::swap(band[1], band[3]);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(band[0]);
    for (int i = 1; i < 4; ++i) path.lineTo(band[i]);
    path.closeSubpath();
    path.addEllipse(a, widthA / 2, widthA / 2);
    path.addEllipse(b, widthB / 2, widthB / 2);
    return path;
}

// A fill for a shape lit from the upper left: across a tall shape, down a wide one.
inline QBrush litFill(const QColor& base, const QRectF& box, int light = 118, int dark = 140) {
    if (box.width() > box.height()) return shaded(base, box.topLeft(), box.bottomLeft(), light, dark);
    return shaded(base, box.topLeft(), box.topRight(), light, dark);
}

// A limb bending at its joints: tapered pieces between consecutive joints with
// one fill over all of them and a fine darker edge around their union (drawn
// as a wider underlay, so that no seam shows at the joints).
inline void drawLimb(QPainter& painter, std::initializer_list<QPointF> joints, std::initializer_list<double> widths,
                     const QColor& colour) {
    const std::vector<QPointF> p(joints);
    const std::vector<double> w(widths);
    std::vector<QPainterPath> pieces;
    QRectF box;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        pieces.push_back(limbPath(p[i], p[i + 1], w[i], w[i + 1]));
        box = box.united(pieces.back().boundingRect());
    }
    painter.setPen(QPen(colour.darker(155), 1.4));
    painter.setBrush(colour.darker(155));
    for (const QPainterPath& piece : pieces) painter.drawPath(piece);
    painter.setPen(Qt::NoPen);
    painter.setBrush(litFill(colour, box));
    for (const QPainterPath& piece : pieces) painter.drawPath(piece);
}

// A soft shadow on the ground under a figure, too faint (alpha below 128) to
// count as part of the target in its mask.
inline void drawGroundShadow(QPainter& painter, QPointF centre, double radiusX, double radiusY) {
    QRadialGradient shadow(centre, radiusX);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(centre, radiusX, radiusY);
}

// A polygon with its corners rounded by radius (less on short edges).
inline QPainterPath roundedPolygon(std::initializer_list<QPointF> corners, double radius = 4) {
    const std::vector<QPointF> p(corners);
    const std::size_t n = p.size();
    const auto towards = [&](std::size_t from, std::size_t to) {
        const QPointF d = p[to] - p[from];
        const double length = std::hypot(d.x(), d.y());
        const double r = std::min(radius, length / 2);
        return length > 0 ? p[from] + d * (r / length) : p[from];
    };
    QPainterPath path;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF before = towards(i, (i + n - 1) % n);
        const QPointF after = towards(i, (i + 1) % n);
        if (i == 0) {
            path.moveTo(before);
        } else {
            path.lineTo(before);
        }
        path.quadTo(p[i], after);
    }
    path.closeSubpath();
    return path;
}

}  // namespace tarvona::assets
