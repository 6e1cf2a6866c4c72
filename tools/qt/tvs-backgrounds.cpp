// tvs-backgrounds: the stage backgrounds on one sheet.
//
//   tvs-backgrounds OUT.png
//
// Draws the thirteen built-in backgrounds through the view the stages use, each
// 480 × 270 with its name and source below it, and one tile of a background whose
// file is missing. Writes a PNG and exits 0; a missing or bad argument exits 2, a
// file that cannot be written exits 1. Works offscreen in a temporary HOME.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <vector>

#include "app/main/core/stage_background.h"
#include "app/main/stage_background_image.h"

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

void addTile(Sheet& sheet, int index, const StageBackground& background) {
    const int x = gap + (index % columns) * (tileWidth + gap);
    const int y = gap + (index / columns) * (tileHeight + captionHeight + gap);
    auto* view = new StageBackgroundImage(background, &sheet);
    view->setGeometry(x, y, tileWidth, tileHeight);
    sheet.captions.push_back({QRect(x, y + tileHeight, tileWidth, captionHeight), QString::fromStdString(background.name),
                              QString::fromStdString(background.source)});
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 || arguments[1].startsWith(QStringLiteral("--"))) {
        std::fprintf(stderr, "usage: tvs-backgrounds OUT.png\n");
        return 2;
    }
    Sheet sheet;
    int index = 0;
    for (const StageBackground& background : builtInBackgrounds()) addTile(sheet, index++, background);
    StageBackground missing;
    missing.source = home.filePath(QStringLiteral("removed-background.png")).toStdString();
    addTile(sheet, index++, missing);
    const int rows = (index + columns - 1) / columns;
    sheet.resize(gap + columns * (tileWidth + gap), gap + rows * (tileHeight + captionHeight + gap));

    // A user's file answers on a later turn of the event loop.
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    QImage image(sheet.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    sheet.render(&image);
    if (!image.save(arguments[1], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
