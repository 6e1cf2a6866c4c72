#pragma once

#include <QImage>
#include <QSizeF>

class QPainter;

namespace tarvona {

// The mesh the swaying picture is drawn on: cells in rows and columns, one more
// vertex than cells each way.
inline constexpr int swayRows = 18;
inline constexpr int swayColumns = 36;

// How far vertex (row, column) of the mesh moves to the right at time e, in
// pixels of a scene of the width; (u, v) is the picture point the vertex shows,
// in fractions of the picture's width and height. Only the upper left and upper
// right of the picture sway, by at most 0.12 % of the width, and the left and
// right edges never move.
double swayOffset(int row, int column, double u, double v, double e, double width);

// The picture scaled to cover the scene (centred, cropped evenly), drawn as a
// mesh of two triangles a cell whose vertices stand at their even places moved
// by swayOffset at time e; each triangle shows its part of the picture mapped
// affinely, clamped at the picture's edges. Vertices only move sideways and
// rows showing v of 0.29 and more stay put, so the picture is scaled once per
// size and kept, and only the rows above are warped again when e changes.
// Main thread only.
void paintSwayingPicture(QPainter& canvas, const QImage& picture, QSizeF size, double e);

}  // namespace tarvona
