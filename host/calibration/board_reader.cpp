/*
 * Finds the QR markers of a board in a camera frame and returns the centre of each in normalised
 * coordinates. read() looks first where markers were last seen and then in overlapping tiles of
 * the frame, going through the ways of reading until every marker is found. readRegion() does one
 * such read and puts its results, as corners in frame pixels, into the shared map found. The
 * corners are kept in _lastSeen for the next frame, so a reader should be given the frames of one
 * camera in order.
 */
#include "host/calibration/board_reader.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "host/calibration/core/marker_payload.h"

namespace tarvona::host {

// One way of reading a region: the picture it is read from and the reader's
// binarizer.
struct BoardReader::Way {
    bool sharpened = false;  // false: the frame as the camera gave it
    double scale = 1;        // enlargement of the sharpened region
    ZXing::Binarizer binarizer = ZXing::Binarizer::LocalAverage;
};

namespace {

// From the cheapest to the costliest. Tiles, which cover the whole frame, are
// read only the first tileWays ways, so that a frame without a board costs a
// few whole-frame reads; boxes around known markers are read every way.
constexpr std::size_t tileWays = 3;
// Tiles are read as they are, sharpened, and sharpened at 1.5 times the size, which is at most 27
// reads for 9 tiles. Double size and the global histogram are left to the boxes.
constexpr std::array<BoardReader::Way, 7> ways{{
    {false, 1.0, ZXing::Binarizer::LocalAverage},
    {true, 1.0, ZXing::Binarizer::LocalAverage},
    {true, 1.5, ZXing::Binarizer::LocalAverage},
    {true, 2.0, ZXing::Binarizer::LocalAverage},
    {true, 1.0, ZXing::Binarizer::GlobalHistogram},
    {true, 1.5, ZXing::Binarizer::GlobalHistogram},
    {true, 2.0, ZXing::Binarizer::GlobalHistogram},
}};

ZXing::DecodeHints qrHints(ZXing::Binarizer binarizer) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryRotate(false);
    // readRegion() chooses the scale itself, so the library's own attempts at smaller sizes would
    // only cost time.
    hints.setTryDownscale(false);
    hints.setBinarizer(binarizer);
    return hints;
}

const ZXing::DecodeHints& hintsFor(ZXing::Binarizer binarizer) {
    // Built once and reused, since a single frame can need dozens of reads.
    static const ZXing::DecodeHints localAverage = qrHints(ZXing::Binarizer::LocalAverage);
    static const ZXing::DecodeHints globalHistogram = qrHints(ZXing::Binarizer::GlobalHistogram);
    return binarizer == ZXing::Binarizer::GlobalHistogram ? globalHistogram : localAverage;
}

bool complete(const std::map<int, MarkerCorners>& found, int count) { return static_cast<int>(found.size()) >= count; }

// 3 x 3 tiles of half the frame's size, each overlapping its neighbours by half.
std::vector<PixelRegion> tiles(const BgraFrame& frame) {
    std::vector<PixelRegion> regions;
    const int tileWidth = frame.width / 2;
    const int tileHeight = frame.height / 2;
    if (tileWidth <= 0 || tileHeight <= 0) return regions;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The last column is aligned to the right edge so that rounding loses no pixels. A
            // width of 1921 gives tiles 960 wide at 0, 480 and 961; a plain 2 * 1921 / 4 would be
            // 960 and miss the last pixel column. Rows work the same way.
            const int left = column == 2 ? frame.width - tileWidth : column * frame.width / 4;
            const int top = row == 2 ? frame.height - tileHeight : row * frame.height / 4;
            regions.push_back({left, top, tileWidth, tileHeight});
        }
    }
    return regions;
}

}  // namespace

std::vector<PixelRegion> BoardReader::boxesOfMissingMarkers(const BgraFrame& frame,
                                                            const std::map<int, MarkerCorners>& found) const {
    std::vector<PixelRegion> boxes;
    // Half the marker's size again on every side.
    for (const auto& [id, corners] : _lastSeen) {
        if (found.count(id)) continue;
        // Starts inside out, so that the corners set the bounds.
        double left = frame.width, top = frame.height, right = 0, bottom = 0;
        for (const PixelPoint& p : corners) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        // A marker from x 100 to 180 and y 200 to 270 has a margin of 40, so its box runs from x
        // 60 to 220 and y 160 to 310, cut to the frame.
        const double margin = std::max(right - left, bottom - top) / 2;
        const int x0 = std::clamp(static_cast<int>(left - margin), 0, frame.width);
        const int y0 = std::clamp(static_cast<int>(top - margin), 0, frame.height);
        const int x1 = std::clamp(static_cast<int>(std::ceil(right + margin)), 0, frame.width);
        const int y1 = std::clamp(static_cast<int>(std::ceil(bottom + margin)), 0, frame.height);
        // Drops a box that has no area left after the cut.
        if (x1 > x0 && y1 > y0) boxes.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return boxes;
}

void BoardReader::readRegion(const BgraFrame& frame, const PixelRegion& region, const Way& way, std::string_view tag,
                             int count, std::map<int, MarkerCorners>& found) {
    std::optional<ZXing::ImageView> view;
    if (!way.sharpened) {
        // Reads the frame's own pixels without a copy; the stride leads from one row of the region
        // to the next.
        view.emplace(frame.pixel(region.left, region.top), region.width, region.height, ZXing::ImageFormat::BGRX,
                     frame.stride);
    } else {
        // The view made below only points into _sharpened or _enlarged, so neither may change
        // until the read is over. Both are members, which lets their memory be reused from one
        // read to the next.
        sharpenedLuma(frame, region, _sharpened);
        const GreyPicture* picture = &_sharpened;
        if (way.scale != 1) {
            enlarged(_sharpened, way.scale, _enlarged);
            picture = &_enlarged;
        }
        if (picture->width <= 0 || picture->height <= 0) return;
        view.emplace(picture->pixels.data(), picture->width, picture->height, ZXing::ImageFormat::Lum);
    }
    for (const ZXing::Result& result : ZXing::ReadBarcodes(*view, hintsFor(way.binarizer))) {
        if (!result.isValid()) continue;
        const auto id = parseMarkerId(result.bytes().asString(), tag, count);
        // The first read of a marker wins, so one that lies in several overlapping tiles is
        // entered once.
        if (!id || found.count(*id)) continue;
        MarkerCorners corners;
        const auto& position = result.position();
        for (std::size_t i = 0; i < 4; ++i) {
            const PixelPoint corner{static_cast<double>(position[i].x), static_cast<double>(position[i].y)};
            // The reader gives positions in the picture it was handed, so they are brought back
            // through the enlargement and the region's offset to frame pixels.
            corners[i] = regionToFrame(corner, region, way.sharpened ? way.scale : 1.0);
        }
        // Falls back to the reader's own corners when they cannot be refined.
        found[*id] = refineMarkerCorners(frame, corners).value_or(corners);
    }
}

std::map<int, NormalisedPoint> BoardReader::read(const BgraFrame& frame, std::string_view tag, int count) {
    std::map<int, NormalisedPoint> detections;
    if (!frame.isReadable()) return detections;
    // Remembered corners are in pixels of the earlier frame size and would point to the wrong
    // places in a frame of another size.
    if (frame.width != _lastWidth || frame.height != _lastHeight) {
        _lastSeen.clear();
        _lastWidth = frame.width;
        _lastHeight = frame.height;
    }

    std::map<int, MarkerCorners> found;
    bool everySeen = true;
    for (int id = 0; id < count; ++id) everySeen = everySeen && _lastSeen.count(id);
    // Reads the whole frame once while some marker has never been seen at this size. When all have
    // been seen, the smaller boxes come first and may be enough.
    if (!everySeen) readRegion(frame, {0, 0, frame.width, frame.height}, ways.front(), tag, count, found);
    // The boxes first, then the tiles.
    for (const bool inTiles : {false, true}) {
        for (std::size_t w = 0; w < (inTiles ? tileWays : ways.size()) && !complete(found, count); ++w) {
            const Way& way = ways[w];
            // The boxes are worked out anew for each way, so a marker that an earlier way found no
            // longer costs a read.
            for (const PixelRegion& region : inTiles ? tiles(frame) : boxesOfMissingMarkers(frame, found)) {
                readRegion(frame, region, way, tag, count, found);
                if (complete(found, count)) break;
            }
        }
    }

    for (const auto& [id, corners] : found) {
        // Only markers found now are updated. One that was missed, perhaps because it was covered
        // for a moment, keeps its old place and gets a box there in the next frame.
        _lastSeen[id] = corners;
        // A marker whose centre cannot be worked out is left out of the answer, though its corners
        // are still remembered.
        if (const auto centre = markerCentre(corners, frame.width, frame.height)) detections[id] = *centre;
    }
    return detections;
}

}  // namespace tarvona::host
