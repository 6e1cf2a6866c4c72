// tvs-backgrounds: the stage backgrounds or the scene pictures on one sheet.
//
//   tvs-backgrounds OUT.png
//   tvs-backgrounds --scenes OUT.png
//
// Draws the thirteen built-in backgrounds through the view the stages use, each
// 480 × 270 with its name and source below it, and one tile of a background whose
// file is missing. With --scenes it draws the pictures of the scenario scenes
// instead, each fitted into its tile with its path below it, cut-outs over a
// checkerboard. Writes a PNG and exits 0; a missing or bad argument exits 2, a
// file that cannot be written or a scene picture that cannot be read exits 1.
// Works offscreen in a temporary HOME.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <iterator>
#include <vector>

#include "app/main/core/stage_background.h"
#include "app/main/stage_background_image.h"
#include "app/training/target_picture.h"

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

// The scene pictures' sheet; false, having said why, when a picture cannot be read.
bool paintSceneSheet(QImage& image) {
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.fillRect(image.rect(), QColor(0x12, 0x17, 0x1A));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    painter.setFont(font);
    int index = 0;
    for (const char* source : scenePictures) {
        const QRect tile = tileAt(index++);
        const QImage picture = readTargetPicture(source);
        if (picture.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", source);
            return false;
        }
        if (picture.hasAlphaChannel()) paintCheckerboard(painter, tile);
        drawPictureSmooth(painter, picture, fittedPictureRect(QSizeF(picture.size()), QRectF(tile)));
        painter.setPen(QColor(0xE4, 0xDE, 0xD2));
        painter.drawText(QRect(tile.left(), tile.bottom() + 5, tileWidth, captionHeight - 5), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("%1  (%2 × %3)").arg(QString::fromLatin1(source)).arg(picture.width()).arg(picture.height()));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool scenes = arguments.size() == 3 && arguments[1] == QStringLiteral("--scenes");
    const QString out = arguments.last();
    if ((arguments.size() != 2 && !scenes) || out.startsWith(QStringLiteral("--"))) {
        std::fprintf(stderr, "usage: tvs-backgrounds [--scenes] OUT.png\n");
        return 2;
    }
    if (scenes) {
        QImage image(sheetSize(int(std::size(scenePictures))), QImage::Format_RGB32);
        if (!paintSceneSheet(image)) return 1;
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
