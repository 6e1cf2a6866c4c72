// tvs-backgrounds: the stage backgrounds or the scene pictures on one sheet.
//
//   tvs-backgrounds OUT.png
//   tvs-backgrounds --scenes OUT.png
//   tvs-backgrounds --sheets OUT.png
//
// Draws the thirteen built-in backgrounds through the view the stages use, each
// 480 × 270 with its name and source below it, and one tile of a background whose
// file is missing. With --scenes it draws the pictures of the scenario scenes
// instead, each fitted into its tile with its path below it, cut-outs over a
// checkerboard; a panorama takes a row of its own across the sheet with the
// three 16:9 windows that its scene shows outlined. With --sheets it draws every
// walk sheet of the assets as its 16 frames, each placed by its registration in
// a layout box over a checkerboard with the feet line and the body axis, and
// under each sheet its name and whether it keeps the strict walk-sheet rule.
// Writes a PNG and exits 0; a missing or bad argument exits 2, a
// file that cannot be written or a picture that cannot be read exits 1.
// Works offscreen in a temporary HOME.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/challenges/challenge_painter.h"
#include "app/stage/core/stage_background.h"
#include "app/main/stage_background_image.h"
#include "app/training/target_picture.h"
#include "app/walk_sprites/core/walk_sheet_assets.h"
#include "app/walk_sprites/walk_loading.h"

namespace {

using namespace tarvona;

constexpr int tileWidth = 480;
constexpr int tileHeight = 270;
constexpr int captionHeight = 48;
constexpr int gap = 24;
constexpr int columns = 4;

// The sheet: a dark wall with two caption lines under every tile.
class Sheet : public QWidget {
public:
    struct Caption {
        QRect box;
        QString name;
        QString source;
    };
    std::vector<Caption> captions;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x12, 0x17, 0x1A));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(17);
        font.setBold(true);
        for (const Caption& caption : captions) {
            painter.setFont(font);
            painter.setPen(QColor(0xE4, 0xDE, 0xD2));
            painter.drawText(caption.box.adjusted(0, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption.name);
            QFont small = font;
            small.setBold(false);
            small.setPixelSize(14);
            painter.setFont(small);
            painter.setPen(QColor(0x9C, 0x96, 0x8A));
            painter.drawText(caption.box.adjusted(0, 26, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption.source);
        }
    }
};

QRect tileAt(int index) {
    const int x = gap + (index % columns) * (tileWidth + gap);
    const int y = gap + (index / columns) * (tileHeight + captionHeight + gap);
    return {x, y, tileWidth, tileHeight};
}

QSize sheetSize(int tiles) {
    const int rows = (tiles + columns - 1) / columns;
    return {gap + columns * (tileWidth + gap), gap + rows * (tileHeight + captionHeight + gap)};
}

void addTile(Sheet& sheet, int index, const StageBackground& background) {
    const QRect tile = tileAt(index);
    auto* view = new StageBackgroundImage(background, &sheet);
    view->setGeometry(tile);
    sheet.captions.push_back({QRect(tile.left(), tile.bottom() + 1, tileWidth, captionHeight),
                              QString::fromStdString(background.name), QString::fromStdString(background.source)});
}

// The pictures of the scenario scenes, in the order of the sheet.
const char* const scenePictures[] = {
    "assets/images/indoor-training-bay-v1.png",
    "assets/images/fbi-qualification-range-v1.png",
    "assets/images/rotor-outdoor-range-v1.png",
    "assets/images/clay-range-meadow-v1.png",
    "assets/images/clay-launcher-v2.png",
    "assets/images/sport-texas-v1.png",
    "assets/images/sport-pendulum-v1.png",
    "assets/images/sport-sporting-v1.png",
    "assets/images/sport-mechanical-v1.png",
    "assets/images/sport-duel-v1.png",
    "assets/images/drill-biathlon-v1.png",
    "assets/images/drill-tunnel-v1.png",
    "assets/images/drill-command-v1.png",
    "assets/images/city-promenade-v1.png",
    "assets/images/parking-office-v2.png",
    "assets/images/parking-escape-v2.png",
    "assets/images/challenge-field-v1.png",
    "assets/images/challenge-cascade-v1.png",
    "assets/images/challenge-memory-v1.png",
    "assets/images/patrol-forest-v1.png",
    "assets/images/patrol-floor-v2.png",
    "assets/images/patrol-soil-v1.png",
    "assets/images/patrol-pine-v1.png",
    "assets/images/patrol-birch-v1.png",
    "assets/images/patrol-shrub-v1.png",
    "assets/images/journey-factory-backdrop-v1.png",
    "assets/images/journey-port-backdrop-v1.png",
    "assets/images/journey-garage-backdrop-v1.png",
    "assets/images/journey-night-backdrop-v1.png",
    "assets/images/journey-range-backdrop-v1.png",
    "assets/images/journey-storm-backdrop-v1.png",
    "assets/images/journey-concrete-floor-v1.png",
    "assets/images/journey-paving-floor-v1.png",
    "assets/images/journey-factory-cover-v1.png",
    "assets/images/journey-port-cover-v1.png",
    "assets/images/journey-garage-cover-v1.png",
    "assets/images/journey-night-cover-v1.png",
    "assets/images/journey-range-cover-v1.png",
    "assets/images/prop-gate-v1.png",
    "assets/images/prop-machine-v1.png",
    "assets/images/prop-car-door-v1.png",
    "assets/images/prop-car-hatch-v1.png",
    "assets/images/prop-log-v1.png",
    "assets/images/journey-port-forklift-v1.png",
    "assets/images/journey-storm-cabin-v1.png",
    "assets/images/event-cafe-group-v1.png",
    "assets/images/parking-opponent-v1.png",
};

// A checkerboard, so that the transparent parts of a cut-out show.
void paintCheckerboard(QPainter& painter, const QRect& area) {
    constexpr int square = 15;
    painter.save();
    painter.setClipRect(area);
    for (int y = area.top(); y <= area.bottom(); y += square) {
        for (int x = area.left(); x <= area.right(); x += square) {
            const bool light = ((x - area.left()) / square + (y - area.top()) / square) % 2 == 0;
            painter.fillRect(QRect(x, y, square, square), light ? QColor(0x9A, 0x9A, 0x9A) : QColor(0x6A, 0x6A, 0x6A));
        }
    }
    painter.restore();
}

// A picture at least this many times as wide as tall is a panorama.
constexpr double panoramaAspect = 3.0;

// The places of the scene pictures on their sheet, in order: tiles of the grid,
// a panorama across a row of its own.
std::vector<QRect> sceneTiles(const std::vector<QImage>& pictures) {
    const int rowWidth = columns * (tileWidth + gap) - gap;
    std::vector<QRect> tiles;
    int column = 0, top = gap;
    const auto nextRow = [&](int height) {
        column = 0;
        top += height + captionHeight + gap;
    };
    for (const QImage& picture : pictures) {
        if (picture.width() < panoramaAspect * picture.height()) {
            tiles.push_back(QRect(gap + column * (tileWidth + gap), top, tileWidth, tileHeight));
            if (++column == columns) nextRow(tileHeight);
            continue;
        }
        if (column > 0) nextRow(tileHeight);
        const int height = int(std::ceil(rowWidth * double(picture.height()) / picture.width()));
        tiles.push_back(QRect(gap, top, rowWidth, height));
        nextRow(height);
    }
    return tiles;
}

// The windows that the field course shows of its panorama in a 16:9 scene at
// its three stations, outlined over the panorama drawn into shown, each in its
// own colour with its number in its top corner.
void outlineStationWindows(QPainter& painter, QSizeF panorama, const QRectF& shown) {
    const QColor colours[] = {QColor(0xF4, 0xF0, 0xE4), QColor(0xF2, 0xD0, 0x4C), QColor(0x6C, 0xD8, 0xF0)};
    const double scale = shown.width() / panorama.width();
    painter.save();
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    for (int station = 0; station < 3; ++station) {
        const QRectF window = fieldPanoramaWindow(panorama, 16.0 / 9.0, station);
        const QRectF outline(shown.left() + window.left() * scale, shown.top() + window.top() * scale, window.width() * scale,
                             window.height() * scale);
        const QColor& colour = colours[station];
        const double inset = 2 + 4 * station;
        painter.setPen(QPen(colour, 3, station == 1 ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(outline.adjusted(inset, inset, -inset, -inset));
        const QRectF badge(outline.left() + inset + 6, outline.top() + inset + 6, 30, 30);
        painter.fillRect(badge, QColor(0x12, 0x17, 0x1A, 200));
        painter.setPen(colour);
        painter.drawText(badge, Qt::AlignCenter, QString::number(station + 1));
    }
    painter.restore();
}

// The scene pictures, in the order of the sheet; empty, having said which, when
// one cannot be read.
std::vector<QImage> readScenePictures() {
    std::vector<QImage> pictures;
    for (const char* source : scenePictures) {
        pictures.push_back(readTargetPicture(source));
        if (pictures.back().isNull()) {
            std::fprintf(stderr, "cannot read %s\n", source);
            return {};
        }
    }
    return pictures;
}

void paintSceneSheet(QImage& image, const std::vector<QImage>& pictures, const std::vector<QRect>& tiles) {
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.fillRect(image.rect(), QColor(0x12, 0x17, 0x1A));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    painter.setFont(font);
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const QImage& picture = pictures[index];
        const QRect& tile = tiles[index];
        const QRectF shown = fittedPictureRect(QSizeF(picture.size()), QRectF(tile));
        if (picture.hasAlphaChannel()) paintCheckerboard(painter, tile);
        drawPictureSmooth(painter, picture, shown);
        if (picture.width() >= panoramaAspect * picture.height()) outlineStationWindows(painter, QSizeF(picture.size()), shown);
        painter.setPen(QColor(0xE4, 0xDE, 0xD2));
        painter.drawText(QRect(tile.left(), int(shown.bottom()) + 5, tile.width(), captionHeight - 5), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("%1  (%2 × %3)").arg(QString::fromLatin1(scenePictures[index])).arg(picture.width()).arg(picture.height()));
    }
}


// The walk sheets' page: per sheet two rows of eight frames, then its caption.
constexpr int frameCellWidth = 150;  // for the slots of a single walker, 256 × 512
constexpr int frameCellHeight = 300;
constexpr int framesPerRow = 8;
constexpr int sheetBlockHeight = 2 * frameCellHeight + gap + captionHeight + gap;

// The width of a sheet's frame cells: wide enough that a wider slot (a pair,
// a walker with a child or a dog) shows its figure as tall as a narrow one.
int frameCellWidthOf(const CityAtlas& atlas) {
    const QSizeF slot = atlas.frameSource(0).size();
    const double inner = frameCellWidth - 36;
    return std::max(frameCellWidth, 36 + int(std::ceil(inner * 2 * slot.width() / slot.height())));
}

// One frame placed by its registration in a layout box of the slot's aspect,
// with the ground line at 0.97 and the body axis on the box's centre line.
void paintRegisteredFrame(QPainter& painter, const CityAtlas& atlas, int frame, const QRect& cell) {
    paintCheckerboard(painter, cell);
    const QSizeF slot = atlas.frameSource(frame).size();
    const QRectF layout = fittedPictureRect(slot, QRectF(cell).adjusted(18, 18, -18, -18));
    painter.save();
    painter.setClipRect(cell);
    painter.drawImage(atlas.frameRect(layout, frame), atlas.image(), atlas.frameSource(frame));
    painter.setPen(QPen(QColor(0x3C, 0xC8, 0xF0), 1.5));
    const double feet = layout.top() + 0.97 * layout.height();
    painter.drawLine(QPointF(cell.left(), feet), QPointF(cell.right() + 1, feet));
    painter.setPen(QPen(QColor(0xF2, 0xD0, 0x4C), 1.5, Qt::DashLine));
    painter.drawLine(QPointF(layout.center().x(), cell.top()), QPointF(layout.center().x(), cell.bottom() + 1));
    painter.setPen(QColor(0x12, 0x17, 0x1A));
    painter.drawText(cell.adjusted(6, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(frame));
    painter.restore();
}

// What the strict rule says of a sheet.
QString sheetCheck(const CityAtlas& atlas) {
    const WalkSheetLimits limits = strictWalkSheetLimits();
    const bool corners = walkSheetCornersClear(atlas.mask(), limits.cornerAlpha);
    const bool registered = walkSheetRegistered(atlas.registration(), limits);
    double lowTop = 1, highTop = 0, lowBottom = 1, highBottom = 0;
    for (const WalkRegistration& r : atlas.registration()) {
        lowTop = std::min(lowTop, r.top);
        highTop = std::max(highTop, r.top);
        lowBottom = std::min(lowBottom, r.bottom);
        highBottom = std::max(highBottom, r.bottom);
    }
    const QString verdict = corners && registered ? QStringLiteral("strict rule kept")
                                                  : QStringLiteral("strict rule BROKEN:%1%2")
                                                        .arg(corners ? QString() : QStringLiteral(" a frame's top-left corner is not clear"))
                                                        .arg(registered ? QString() : QStringLiteral(" a registration is out of bounds"));
    return QStringLiteral("%1 • top %2–%3, bottom %4–%5")
        .arg(verdict)
        .arg(lowTop, 0, 'f', 3)
        .arg(highTop, 0, 'f', 3)
        .arg(lowBottom, 0, 'f', 3)
        .arg(highBottom, 0, 'f', 3);
}

// Draws the sheets' page; 1 when a sheet cannot be read or the page not written.
int writeSheetPage(const QString& out) {
    std::vector<std::shared_ptr<const CityAtlas>> atlases;
    for (const std::string_view source : walkSheetAssets) {
        const QImage sheet = readTargetPicture(std::string(source));
        if (sheet.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", std::string(source).c_str());
            return 1;
        }
        atlases.push_back(walkAtlas(sheet));
    }
    int cellWidth = frameCellWidth;
    for (const auto& atlas : atlases) cellWidth = std::max(cellWidth, frameCellWidthOf(*atlas));
    QImage image(gap + framesPerRow * (cellWidth + gap), gap + int(atlases.size()) * sheetBlockHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.fillRect(image.rect(), QColor(0x12, 0x17, 0x1A));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    painter.setFont(font);
    for (std::size_t index = 0; index < atlases.size(); ++index) {
        const int top = gap + int(index) * sheetBlockHeight;
        for (int frame = 0; frame < walkFrameCount; ++frame) {
            const int width = frameCellWidthOf(*atlases[index]);
            const QRect cell(gap + (frame % framesPerRow) * (width + gap), top + (frame / framesPerRow) * (frameCellHeight + gap), width,
                             frameCellHeight);
            paintRegisteredFrame(painter, *atlases[index], frame, cell);
        }
        const QRect caption(gap, top + 2 * frameCellHeight + gap + 4, image.width() - 2 * gap, captionHeight);
        painter.setPen(QColor(0xE4, 0xDE, 0xD2));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("%1  (%2 × %3)\n%4")
                             .arg(QString::fromUtf8(walkSheetAssets[index].data(), qsizetype(walkSheetAssets[index].size())))
                             .arg(atlases[index]->image().width())
                             .arg(atlases[index]->image().height())
                             .arg(sheetCheck(*atlases[index])));
    }
    painter.end();
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool scenes = arguments.size() == 3 && arguments[1] == QStringLiteral("--scenes");
    const bool sheets = arguments.size() == 3 && arguments[1] == QStringLiteral("--sheets");
    const QString out = arguments.last();
    if ((arguments.size() != 2 && !scenes && !sheets) || out.startsWith(QStringLiteral("--"))) {
        std::fprintf(stderr, "usage: tvs-backgrounds [--scenes | --sheets] OUT.png\n");
        return 2;
    }
    if (sheets) return writeSheetPage(out);
    if (scenes) {
        const std::vector<QImage> pictures = readScenePictures();
        if (pictures.empty()) return 1;
        const std::vector<QRect> tiles = sceneTiles(pictures);
        QRect used;
        for (const QRect& tile : tiles) used |= tile;
        QImage image(used.right() + 1 + gap, used.bottom() + 1 + captionHeight + gap, QImage::Format_RGB32);
        paintSceneSheet(image, pictures, tiles);
        if (!image.save(out, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            return 1;
        }
        return 0;
    }
    Sheet sheet;
    int index = 0;
    for (const StageBackground& background : builtInBackgrounds()) addTile(sheet, index++, background);
    StageBackground missing;
    missing.source = home.filePath(QStringLiteral("removed-background.png")).toStdString();
    addTile(sheet, index++, missing);
    sheet.resize(sheetSize(index));

    // A user's file answers on a later turn of the event loop.
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    QImage image(sheet.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    sheet.render(&image);
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
