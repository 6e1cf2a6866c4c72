#pragma once

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace tarvona {

// How the application's sliders look: a rounded track with the chosen part in
// the accent colour, a dot per step when the steps are few, round thumbs, and a
// value bubble above a thumb while it is held. Every slider lays itself out in
// the same strip: the bubble's room at the top, the track below.
namespace slider_look {

inline constexpr int height = 44;
inline constexpr double thumbRadius = 9;
// Room at each end, so that a thumb at either end is drawn whole.
inline constexpr double sidePadding = 14;
inline constexpr double trackY = 31;

// The x of a position 0..divisions in a slider of the given width.
double thumbX(int width, int position, int divisions);
// The position 0..divisions nearest to x.
int positionAt(int width, double x, int divisions);

void paintTrack(QPainter& painter, const QWidget& slider, double activeFrom, double activeTo, int divisions);
void paintThumb(QPainter& painter, const QWidget& slider, double x, bool focused);
void paintBubble(QPainter& painter, const QWidget& slider, double x, const QString& text);

}  // namespace slider_look

}  // namespace tarvona
