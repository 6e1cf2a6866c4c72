/*
 * Finds the first difference by narrowing down: a row that differs is split into the stretches
 * between its left-out parts, and each stretch is searched from the left. A row that differs only
 * inside left-out parts counts as equal, and the search moves on to the next one.
 */
#include "tests/support/image_difference.h"

#include <cstring>

namespace tarvona::testing {
namespace {

// The first column in [from, to) where the two rows' pixels differ, or to.
int firstDifferingColumn(const uchar* rowA, const uchar* rowB, int bytesPerPixel, int from, int to) {
    const std::size_t span = std::size_t(to - from) * bytesPerPixel;
    // An empty span, as when a left-out part starts at column 0, returns to, which the caller
    // reads as no difference.
    if (span == 0 || std::memcmp(rowA + from * bytesPerPixel, rowB + from * bytesPerPixel, span) == 0) return to;
    for (int x = from; x < to; ++x) {
        if (std::memcmp(rowA + x * bytesPerPixel, rowB + x * bytesPerPixel, bytesPerPixel) != 0) return x;
    }
    return to;
}

}  // namespace

std::string firstDifferingPixel(const QImage& a, const QImage& b, const QRegion& leftOut) {
    if (a.size() != b.size()) return "sizes differ";
    if (a.format() != b.format() || a.depth() % 8 != 0) return "formats differ";
    const int bytesPerPixel = a.depth() / 8;
    // Counts pixel bytes only, as the padding at a row's end may differ between equal pictures.
    const std::size_t rowBytes = std::size_t(a.width()) * bytesPerPixel;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* rowA = a.constScanLine(y);
        const uchar* rowB = b.constScanLine(y);
        if (std::memcmp(rowA, rowB, rowBytes) == 0) continue;
        // The row differs: look between the left-out parts of it, left to right.
        int from = 0;
        for (const QRect& part : leftOut & QRect(0, y, a.width(), 1)) {
            const int x = firstDifferingColumn(rowA, rowB, bytesPerPixel, from, part.left());
            if (x < part.left()) return std::to_string(x) + "," + std::to_string(y);
            // QRect's right() is the last column inside. In a row 10 wide with columns 3 to 5 left
            // out, [0, 3) and then [6, 10) are searched.
            from = part.right() + 1;
        }
        const int x = firstDifferingColumn(rowA, rowB, bytesPerPixel, from, a.width());
        if (x < a.width()) return std::to_string(x) + "," + std::to_string(y);
    }
    return {};
}

}  // namespace tarvona::testing
