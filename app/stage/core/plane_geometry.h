#pragma once

namespace tarvona {

// A point of a plane, x to the right and y down.
struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
};

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle by its four sides; stored as [left, top, right, bottom].
struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // All four edges belong to the rectangle.
    bool containsClosed(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    // The left and top edges belong to the rectangle, the right and bottom edges
    // to its neighbours: rectangles that tile a plane share no point.
    bool containsHalfOpen(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tarvona
