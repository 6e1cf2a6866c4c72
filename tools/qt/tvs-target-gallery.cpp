// tvs-target-gallery: every target kind at its natural box on one sheet.
//
//   tvs-target-gallery [--dpr R] OUT.png
//
// Draws the target views as the projection stage shows them: the paper kinds on
// their stands, steel, cover, pictures, the walking boar, the user's picture
// (without a path and with an unreadable file), the three moving objects with
// hits, a few hit marks and distance badges. --dpr R (0.5 to 4, default 1) draws
// the sheet as a screen of that device-pixel ratio shows it: R times as many
// pixels each way. Writes a PNG and exits 0; a missing or bad argument exits 2, a
// file that cannot be written exits 1. The sheet shows the
// faces in their own colours; a strip below shows a few of them as the projection
// shows them with the colour filter on at its usual strength.
//
// The tool works in a temporary HOME, so that switching the colour filter never
// touches the user's calibration profile.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/calibration/camera_calibration.h"
#include "app/stage/core/gong_definition.h"
#include "app/stage/core/moving_object_definition.h"
#include "app/stage/core/target_kind.h"
#include "app/stage/core/target_type_definition.h"
#include "app/training/active_target.h"
#include "app/training/distance_badge.h"
#include "app/training/hit_marker.h"
#include "app/training/moving_object.h"

namespace {

using namespace tarvona;

constexpr int sheetWidth = 2140;
constexpr double gap = 70;
constexpr double captionHeight = 30;
constexpr double markerDiameter = 18;

// The sheet: a dark projection wall with a caption under every target.
class Sheet : public QWidget {
public:
    struct Caption {
        QRectF box;
        QString text;
    };
    std::vector<Caption> captions;
    std::vector<QRectF> photoZones;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient wall(0, 0, 0, height());
        wall.setColorAt(0, QColor(0x1B, 0x22, 0x26));
        wall.setColorAt(1, QColor(0x0A, 0x0E, 0x11));
        painter.fillRect(rect(), wall);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen dashed(QColor(0x6C, 0x76, 0x7A), 1.5, Qt::DashLine);
        painter.setPen(dashed);
        for (const QRectF& zone : photoZones) painter.drawRect(zone);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(15);
        painter.setFont(font);
        painter.setPen(QColor(0xA8, 0x9F, 0x92));
        for (const Caption& caption : captions) {
            painter.drawText(QRectF(caption.box.left() - 40, caption.box.top(), caption.box.width() + 80, captionHeight),
                             Qt::AlignHCenter | Qt::AlignTop, caption.text);
        }
    }
};

// Lays out one row of targets from the left, boxes bottom-aligned on a ground line.
class Row {
public:
    Row(Sheet& sheet, double top, double boxHeight, double below)
        : _sheet(sheet), _ground(top + boxHeight), _below(below) {}

    QRectF add(QSizeF natural, const QString& caption) {
        const QRectF box(_x, _ground - natural.height(), natural.width(), natural.height());
        _sheet.captions.push_back({QRectF(box.left(), _ground + _below, box.width(), captionHeight), caption});
        _x += natural.width() + gap;
        return box;
    }
    ActiveTarget* target(TargetKind kind, bool mounted = false, double gongInches = 8,
                         std::optional<std::string> image = std::nullopt, QString caption = {}) {
        TargetTypeDefinition definition;
        definition.kind = kind;
        definition.imageSource = std::move(image);
        GongDefinition gong;
        gong.inches = gongInches;
        auto* view = new ActiveTarget(mounted, definition, gong, &_sheet);
        const QSizeF natural = view->naturalSize().isEmpty() ? QSizeF(170, 250) : view->naturalSize();
        const QRectF box = add(natural, caption.isEmpty() ? QString::fromUtf8(targetKindName(kind)) : caption);
        view->placeBox(box);
        if (kind == TargetKind::photoZone) _sheet.photoZones.push_back(box);
        _boxes.push_back(box);
        return view;
    }
    void badge(const QString& text) {
        const QRectF& box = _boxes.back();
        auto* badge = new DistanceBadge(text, &_sheet);
        badge->move(int(box.center().x() - 54), int(_ground + _below + captionHeight));
    }
    // Bullet holes at points 0..1 of the last target's box.
    void holes(std::initializer_list<QPointF> points) {
        const QRectF& box = _boxes.back();
        for (const QPointF& p : points) {
            auto* marker = new HitMarker(markerDiameter, &_sheet);
            const QPointF centre(box.left() + p.x() * box.width(), box.top() + p.y() * box.height());
            marker->placeBox(QRectF(centre - QPointF(markerDiameter / 2, markerDiameter / 2),
                                    QSizeF(markerDiameter, markerDiameter)));
        }
    }
private:
    Sheet& _sheet;
    double _x = gap;
    double _ground;
    double _below;
    std::vector<QRectF> _boxes;
};

void buildSheet(Sheet& sheet, const std::string& brokenPicture) {
    double top = gap;
    {
        // Paper on stands: the legs reach 28 % of the box's height below it.
        Row row(sheet, top, 300, 0.28 * 300 + 16);
        row.target(TargetKind::ipsc, true);
        row.holes({{0.56, 0.3}, {0.46, 0.5}, {0.3, 0.62}});
        row.badge(QStringLiteral("7 m"));
        row.target(TargetKind::idpa, true);
        row.holes({{0.5, 0.42}, {0.62, 0.7}});
        row.badge(QStringLiteral("10 m"));
        row.target(TargetKind::precisionRings, true);
        row.holes({{0.5, 0.52}, {0.58, 0.44}, {0.31, 0.6}});
        row.badge(QStringLiteral("10 m"));
        row.target(TargetKind::ts2, true);
        row.holes({{0.47, 0.49}});
        row.badge(QStringLiteral("25 m"));
        row.target(TargetKind::ts9Francuz, true);
        row.holes({{0.5, 0.5}, {0.43, 0.27}});
        row.badge(QStringLiteral("25 m"));
        top += 300 + 0.28 * 300 + 16 + captionHeight + 32 + gap;
    }
    {
        Row row(sheet, top, 290, 10);
        row.target(TargetKind::steel, false, 8, std::nullopt, QStringLiteral("steel 8\""));
        row.holes({{0.5, 0.5}});
        row.target(TargetKind::steel, false, 10, std::nullopt, QStringLiteral("steel 10\""));
        row.target(TargetKind::steel, false, 12, std::nullopt, QStringLiteral("steel 12\""));
        row.target(TargetKind::steelPlate);
        row.holes({{0.45, 0.3}});
        row.target(TargetKind::obstacle);
        row.target(TargetKind::photoZone, false, 8, std::nullopt, QStringLiteral("photoZone (0 \u00d7 0)"));
        row.target(TargetKind::customImage, false, 8, std::nullopt, QStringLiteral("customImage, no path"));
        top += 290 + 10 + captionHeight + gap;
    }
    {
        Row row(sheet, top, 376, 10);
        row.target(TargetKind::noShoot);
        row.target(TargetKind::silhouette);
        row.holes({{0.5, 0.48}, {0.52, 0.14}});
        row.target(TargetKind::humanKnifeKneeling);
        row.target(TargetKind::noShootSenior);
        row.target(TargetKind::customImage, false, 8, brokenPicture, QStringLiteral("customImage, unreadable"));
        top += 376 + 10 + captionHeight + gap;
    }
    {
        Row row(sheet, top, 285, 10);
        row.target(TargetKind::vehicleSide);
        row.holes({{0.3, 0.5}});
        row.target(TargetKind::vehicleFront);
        row.target(TargetKind::boarCutout);
        row.holes({{0.4, 0.45}});
        top += 285 + 10 + captionHeight + gap;
    }
    {
        Row row(sheet, top, 238, 10);
        row.target(TargetKind::boarPseudo3d);
        row.target(TargetKind::boarWalkSprite);
        top += 238 + 10 + captionHeight + gap;
    }
    {
        Row row(sheet, top, 300, 10);
        const std::vector<std::vector<QPointF>> hits = {{{0.5, 0.5}, {0.45, 0.16}}, {{0.4, 0.5}, {0.82, 0.4}},
                                                        {{0.3, 0.5}, {0.62, 0.24}, {0.7, 0.55}}};
        for (std::size_t i = 0; i < movingObjectCatalogue().size(); ++i) {
            const MovingObjectDefinition& object = movingObjectCatalogue()[i];
            std::vector<ShotRow> shots;
            for (const QPointF& p : hits[i]) {
                ShotRow shot;
                shot.localX = p.x();
                shot.localY = p.y();
                shots.push_back(shot);
            }
            auto* view = new MovingObject(object, markerDiameter, shots, &sheet);
            view->placeBox(row.add({object.width, object.height}, QString::fromStdString(object.name)));
        }
        top += 300 + 10 + captionHeight + gap;
    }
    sheet.resize(sheetWidth, int(top));
}

// A few faces to be drawn through the projection colour filter.
void buildFilteredStrip(Sheet& sheet) {
    Row row(sheet, gap, 300, 10);
    row.target(TargetKind::ipsc, false, 8, std::nullopt, QStringLiteral("ipsc, colour filter 0.5"));
    row.target(TargetKind::idpa, false, 8, std::nullopt, QStringLiteral("idpa, colour filter 0.5"));
    row.target(TargetKind::precisionRings, false, 8, std::nullopt, QStringLiteral("precisionRings, colour filter 0.5"));
    row.target(TargetKind::ts9Francuz, false, 8, std::nullopt, QStringLiteral("ts9Francuz, colour filter 0.5"));
    row.target(TargetKind::steel, false, 10, std::nullopt, QStringLiteral("steel, colour filter 0.5"));
    row.target(TargetKind::silhouette, false, 8, std::nullopt, QStringLiteral("silhouette, colour filter 0.5"));
    sheet.resize(sheetWidth, int(gap + 300 + 10 + captionHeight + gap));
}

QImage rendered(Sheet& sheet, double ratio) {
    QImage image(int(std::ceil(sheet.width() * ratio)), int(std::ceil(sheet.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    sheet.render(&image);
    // The pixels alone, to be laid out pixel for pixel.
    image.setDevicePixelRatio(1);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    double ratio = 1;
    if (arguments.size() == 4 && arguments[1] == QStringLiteral("--dpr")) {
        bool number = false;
        ratio = arguments[2].toDouble(&number);
        if (!number || !(ratio >= 0.5 && ratio <= 4)) {
            std::fprintf(stderr, "tvs-target-gallery: --dpr takes a ratio from 0.5 to 4\n");
            return 2;
        }
        arguments.remove(1, 2);
    }
    if (arguments.size() != 2 || arguments[1].startsWith(QStringLiteral("--"))) {
        std::fprintf(stderr, "usage: tvs-target-gallery [--dpr R] OUT.png\n");
        return 2;
    }
    // A file that is no picture stands for a user's unreadable picture.
    QTemporaryDir folder;
    const QString brokenPicture = folder.filePath(QStringLiteral("unreadable.png"));
    if (QFile file(brokenPicture); file.open(QIODevice::WriteOnly)) file.write("not a picture");

    CameraCalibration& calibration = CameraCalibration::instance();
    Sheet sheet;
    buildSheet(sheet, brokenPicture.toStdString());
    calibration.setNeutralProjection(false);
    const QImage faces = rendered(sheet, ratio);

    Sheet strip;
    buildFilteredStrip(strip);
    calibration.setNeutralProjection(true);
    const QImage filtered = rendered(strip, ratio);

    QImage image(faces.width(), faces.height() + filtered.height(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        painter.drawImage(0, 0, faces);
        painter.drawImage(0, faces.height(), filtered);
    }
    if (!image.save(arguments[1], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
