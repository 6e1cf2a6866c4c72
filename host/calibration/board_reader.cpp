#include "host/calibration/board_reader.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>

#include "host/calibration/core/marker_payload.h"

namespace tarvona::host {

namespace {

ZXing::DecodeHints qrHints() {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryRotate(false);
    hints.setTryDownscale(false);
    return hints;
}

}  // namespace

void BoardReader::readRegion(const BgraFrame& frame, const Region& region, std::string_view tag, int count,
                             std::map<int, MarkerCorners>& found) const {
    if (region.width <= 0 || region.height <= 0) return;
    const ZXing::ImageView view(frame.pixel(region.left, region.top), region.width, region.height,
                                ZXing::ImageFormat::BGRX, frame.stride);
    static const ZXing::DecodeHints hints = qrHints();
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid()) continue;
        const auto id = parseMarkerId(result.bytes().asString(), tag, count);
        if (!id) continue;
        MarkerCorners corners;
        const auto& position = result.position();
        for (std::size_t i = 0; i < 4; ++i) {
            corners[i] = {static_cast<double>(position[i].x + region.left),
                          static_cast<double>(position[i].y + region.top)};
        }
        found[*id] = refineMarkerCorners(frame, corners).value_or(corners);
    }
}

std::map<int, NormalisedPoint> BoardReader::read(const BgraFrame& frame, std::string_view tag, int count) {
    std::map<int, NormalisedPoint> detections;
    if (!frame.isReadable()) return detections;
    if (frame.width != _lastWidth || frame.height != _lastHeight) {
        _lastSeen.clear();
        _lastWidth = frame.width;
        _lastHeight = frame.height;
    }

    std::map<int, MarkerCorners> found;
    readRegion(frame, {0, 0, frame.width, frame.height}, tag, count, found);

    if (static_cast<int>(found.size()) < count) {
        // A box around each marker seen before, half its size again on every side.
        for (const auto& [id, corners] : _lastSeen) {
            if (found.count(id)) continue;
            double left = frame.width, top = frame.height, right = 0, bottom = 0;
            for (const PixelPoint& p : corners) {
                left = std::min(left, p.x);
                top = std::min(top, p.y);
                right = std::max(right, p.x);
                bottom = std::max(bottom, p.y);
            }
            const double margin = std::max(right - left, bottom - top) / 2;
            const int x0 = std::clamp(static_cast<int>(left - margin), 0, frame.width);
            const int y0 = std::clamp(static_cast<int>(top - margin), 0, frame.height);
            const int x1 = std::clamp(static_cast<int>(std::ceil(right + margin)), 0, frame.width);
            const int y1 = std::clamp(static_cast<int>(std::ceil(bottom + margin)), 0, frame.height);
            readRegion(frame, {x0, y0, x1 - x0, y1 - y0}, tag, count, found);
        }
    }
    if (static_cast<int>(found.size()) < count) {
        // 3 x 3 tiles of half the frame's size, each overlapping its neighbours by half.
        const int tileWidth = frame.width / 2;
        const int tileHeight = frame.height / 2;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const int left = column == 2 ? frame.width - tileWidth : column * frame.width / 4;
                const int top = row == 2 ? frame.height - tileHeight : row * frame.height / 4;
                readRegion(frame, {left, top, tileWidth, tileHeight}, tag, count, found);
            }
        }
    }

    for (const auto& [id, corners] : found) {
        _lastSeen[id] = corners;
        if (const auto centre = markerCentre(corners, frame.width, frame.height)) detections[id] = *centre;
    }
    return detections;
}

}  // namespace tarvona::host
