#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "app/stage/core/plane_geometry.h"

class QPainter;

namespace tarvona {

// The real-size "DOT TORTURE" sheet: a portrait A4 sheet with its title, ten
// numbered 26 mm dots, a ring around the dot under the active target and the
// distance in the footer. The view is the sheet; its picture is kept until the
// size, the distance, the focus or the language changes. Lets every mouse event through.
// Main thread only.
class DotTortureSheetPainter : public QWidget {
    Q_OBJECT
public:
    explicit DotTortureSheetPainter(QWidget* parent = nullptr);

    // The distance in whole metres and the focus in sheet coordinates (0..1), if any.
    void setSheet(int distanceMeters, std::optional<Point> focus);
    int distanceMeters() const { return _distanceMeters; }
    const std::optional<Point>& focus() const { return _focus; }
    // The dot ringed for the focus (0 to 9), if any.
    std::optional<int> ringedDot() const;

    // The footer's Polish text: the distance and the sheet's 50 shots.
    static QString footer(int distanceMeters);
    // Draws the sheet with the footer as given into a w × h area at the origin.
    static void paintSheet(QPainter& canvas, double w, double h, const QString& footerText,
                           std::optional<Point> focus);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int _distanceMeters = 0;
    std::optional<Point> _focus;
    QImage _picture;
    bool _pictureStale = true;
};

}  // namespace tarvona
