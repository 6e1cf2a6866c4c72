// Writes images/targets/ts9-francuz.png: the printed TS-9 sheet, a black figure
// on white paper with its scoring zones outlined and numbered, drawn from the
// same paths that score a TS-9 target.

#include <QFont>
#include <QTransform>

#include "app/stage/core/target_geometry.h"
#include "app/training/target_painter_path.h"
#include "tools/assets/picture_canvas.h"

namespace {

using namespace tarvona;

// Draws the sheet by scaling the scoring geometry, given in 0..1, up to this box: paper first,
// then the black body, the zone lines and the numbers. Each number's position is checked with
// TargetGeometry::score before it is printed, so a change to the zones that strands a label stops
// the generator. The box size is shared by the scaling and the savePicture call, which must agree.
constexpr double boxWidth = 255, boxHeight = 300;

// Where each zone's number is printed, in 0..1 of the sheet.
struct Label {
    Point at;
    // Serves both as the text to print and as the score expected at that point.
    int points;
    int pixelSize;
};
constexpr Label labels[] = {{{0.5, 0.2}, 5, 15},  {{0.5, 0.62}, 5, 15}, {{0.3, 0.86}, 4, 15},
                            {{0.68, 0.82}, 4, 15}, {{0.31, 0.42}, 4, 15}, {{0.72, 0.58}, 3, 12},
                            {{0.8, 0.47}, 2, 12},  {{0.8, 0.688}, 0, 7}};

void drawSheet(QPainter& painter) {
    // The axes scale differently: (0.5, 0.2) becomes (127.5, 60).
    const QTransform toBox = QTransform::fromScale(boxWidth, boxHeight);
    const QRectF sheet(0, 0, boxWidth, boxHeight);

    QLinearGradient paper(sheet.topLeft(), sheet.bottomRight());
    paper.setColorAt(0, QColor(0xFFFBFBF7));
    paper.setColorAt(1, QColor(0xFFEDEDE6));
    painter.fillRect(sheet, paper);
    painter.setPen(QPen(QColor(0xFFB9B9B0), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(sheet.adjusted(4, 4, -4, -4));

    const QPainterPath body = toBox.map(targetPainterPath(TargetGeometry::ts9Body()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF141414));
    painter.drawPath(body);

    // Zone lines are printed on the figure only.
    painter.save();
    // The clip cuts the zone lines at the figure's edge. The save and restore around it keep it
    // from also cutting the sheet's caption.
    painter.setClipPath(body);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xFFE9E9E2), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const TargetPath* zone : {&TargetGeometry::ts9Five(), &TargetGeometry::ts9Two(), &TargetGeometry::ts9Three(),
                                   &TargetGeometry::ts9Zero()}) {
        painter.drawPath(toBox.map(targetPainterPath(*zone)));
    }
    painter.restore();

    QFont font("Arial");
    font.setWeight(QFont::Black);
    painter.setPen(QColor(0xFFE9E9E2));
    const TargetGeometry geometry(PaperTargetStyle::ts9);
    // Testing hit as well as points matters for the 0 label, since points alone need not tell a
    // zone worth nothing from a miss.
    for (const Label& label : labels) {
        // Each number sits inside the zone that scores it.
        if (geometry.score(label.at).points != label.points || !geometry.score(label.at).hit) {
            std::fprintf(stderr, "label %d at (%g, %g) lies outside its zone\n", label.points, label.at.x, label.at.y);
            // Ends the whole process with a failure status, without returning to savePicture.
            std::exit(1);
        }
        font.setPixelSize(label.pixelSize);
        painter.setFont(font);
        // A 20-unit square around the checked point, so centred text lands on it; for (0.5, 0.2)
        // it spans 117.5 to 137.5 across and 50 to 70 down.
        const QRectF cell(label.at.x * boxWidth - 10, label.at.y * boxHeight - 10, 20, 20);
        painter.drawText(cell, Qt::AlignCenter, QString::number(label.points));
    }

    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(0xFF3A3A36));
    painter.drawText(QRectF(12, 10, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, "TS-9");
}

}  // namespace

int main(int argc, char** argv) {
    return tarvona::assets::runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        return tarvona::assets::savePicture(assets / "images/targets/ts9-francuz.png", {boxWidth, boxHeight}, 4,
                                            drawSheet);
    });
}
