/*
 * Answers one pending snapshot request with a PNG of the next frame served. request starts the
 * detector if needed and schedules a time-out; serve or cancel then takes the reply out of
 * _pending before answering, so it is called once. An empty value stands for every outcome without
 * a picture.
 */
#include "host/calibration/camera_snapshot.h"

#include <QBuffer>
#include <QImage>
#include <optional>
#include <vector>

namespace tarvona::host {

namespace {

// A PNG file of the whole frame (its colour, without alpha); nothing when the
// frame is not whole or encoding fails.
std::optional<std::vector<std::uint8_t>> encodeFramePng(const BgraFrame& frame) {
    // QImage wraps the frame's memory below without copying it, so the buffer must be checked
    // first.
    if (!frame.isReadable()) return std::nullopt;
    // Little-endian 0xffRRGGBB words are the bytes B, G, R, (A ignored).
    const QImage image(frame.pixels, frame.width, frame.height, frame.stride, QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

CameraSnapshot::CameraSnapshot(CalibrationHost& host) : _host(host) {}

void CameraSnapshot::answer(Reply reply, ChannelValue value) {
    _host.postToMain([reply = std::move(reply), value = std::move(value)] { reply(value); });
}

void CameraSnapshot::request(Reply reply) {
    // The older request is answered before its reply is overwritten.
    if (_pending) answer(std::move(_pending), {});
    _pending = std::move(reply);
    const std::uint64_t token = ++_token;
    if (!_host.detectorRunning()) _host.startDetector();
    _host.runLater(std::chrono::duration_cast<std::chrono::milliseconds>(timeout),
                   [this, alive = std::weak_ptr<bool>(_alive), token] {
                       // The token stops an older request's timer from ending a newer one.
                       if (alive.lock() && token == _token && _pending) cancel();
                   });
}

void CameraSnapshot::serve(const BgraFrame& frame) {
    if (!_pending) return;
    Reply reply = std::move(_pending);
    _pending = nullptr;
    auto png = encodeFramePng(frame);
    // A frame that cannot be encoded still ends the request, with the camera locks left untouched.
    if (!png) {
        answer(std::move(reply), {});
        return;
    }
    _host.setCameraLocks(true);
    answer(std::move(reply), ChannelValue::map({{"image", std::move(*png)}, {"meta", _host.cameraMetadata(frame)}}));
}

void CameraSnapshot::cancel() {
    if (!_pending) return;
    Reply reply = std::move(_pending);
    _pending = nullptr;
    answer(std::move(reply), {});
}

}  // namespace tarvona::host
