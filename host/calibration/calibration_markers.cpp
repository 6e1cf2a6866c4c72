/*
 * Builds the PNG images of a board's QR markers and wraps them as a channel reply. The response
 * function checks the arguments, the list builder makes one payload per index, and each payload is
 * encoded by libqrencode and saved through QImage into memory.
 */
#include "host/calibration/calibration_markers.h"

#include <qrencode.h>

#include <QBuffer>
#include <QImage>
#include <memory>

#include "host/calibration/core/marker_payload.h"
#include "host/call_arguments.h"

namespace tarvona::host {

namespace {

constexpr int minimumVersion = 2;  // version 1 reads poorly under keystone
constexpr int maximumMarkers = 16;

}  // namespace

std::optional<std::vector<std::uint8_t>> makeMarkerPng(std::string_view payload) {
    // The deleter frees the code on every return path. The version is a minimum: libqrencode picks
    // a larger one when the payload does not fit.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(payload.size()), reinterpret_cast<const unsigned char*>(payload.data()),
                          minimumVersion, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code || code->width <= 0) return std::nullopt;

    const int size = code->width;
    QImage image(size, size, QImage::Format_Grayscale8);
    for (int y = 0; y < size; ++y) {
        // Rows are fetched one by one because QImage pads them to four bytes: a 25-module row
        // takes 28 bytes in the image but 25 in code->data.
        uchar* row = image.scanLine(y);
        for (int x = 0; x < size; ++x) {
            // Bit 0 of each module byte tells a dark module.
            row[x] = (code->data[y * size + x] & 1) ? 0 : 255;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::vector<std::vector<std::uint8_t>> makeCalibrationMarkers(std::string_view tag, int count) {
    std::vector<std::vector<std::uint8_t>> markers;
    for (int i = 0; i < count; ++i) {
        auto png = makeMarkerPng(markerPayload(tag, i));
        // Stopping instead of skipping keeps list position i equal to marker index i.
        if (!png) break;
        markers.push_back(std::move(*png));
    }
    return markers;
}

MethodResponse calibrationMarkersResponse(const ChannelValue& arguments) {
    const CallArguments read(arguments);
    const std::string* tag = read.text("tag");
    const auto number = read.integer("count");
    if (!tag || !number || *number < 1 || *number > maximumMarkers) {
        return MethodError{"argument", "Nieprawidłowa plansza", {}};
    }
    ChannelValue::List images;
    for (auto& png : makeCalibrationMarkers(*tag, static_cast<int>(*number))) {
        images.emplace_back(std::move(png));
    }
    return ChannelValue(std::move(images));
}

}  // namespace tarvona::host
