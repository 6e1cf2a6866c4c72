#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

#include "app/scene/core/arena_shot.h"

class QPainter;

namespace tarvona {

// The QIT-99 board with its printing and the shot holes: on a stand in the live
// course, as a small board of its own in the course report. Shots are placed by
// their board fractions (x over the width, y over the height from the top-left
// corner); shots without a position leave no hole.
class QualificationTargetPainter {
public:
    // board: the board's rectangle on the canvas; none centres a board 0.52 of
    // the canvas height tall at (0.5, 0.45) of the canvas.
    QualificationTargetPainter(std::optional<QRectF> board, std::vector<ArenaShot> shots, bool showStand)
        : _board(board), _shots(std::move(shots)), _showStand(showStand) {}

    void paint(QPainter& canvas, QSizeF size) const;

    // The rectangle the board is drawn in on a canvas of the size.
    QRectF boardRect(QSizeF size) const;

private:
    void paintStand(QPainter& canvas, const QRectF& board) const;
    void paintSheet(QPainter& canvas, const QRectF& board) const;
    static void paintPrinting(QPainter& canvas, const QRectF& board);
    void paintHoles(QPainter& canvas, const QRectF& board) const;

    std::optional<QRectF> _board;
    std::vector<ArenaShot> _shots;
    bool _showStand;
};

}  // namespace tarvona
