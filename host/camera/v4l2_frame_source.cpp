/*
 * Streams frames from one V4L2 descriptor through driver buffers mapped into memory. The expected
 * order is configure, start, then stop, and start may follow stop again. Between start and stop a
 * capture thread drains the driver, copies the newest frame into a pooled buffer and calls the
 * callbacks. The callbacks and the buffer list are written before that thread starts and cleared
 * after it is joined, so only the stop flag is atomic. Callbacks run on the capture thread and
 * must not call stop, which would make the thread join itself.
 */
#include "host/camera/v4l2_frame_source.h"

#include <linux/videodev2.h>
#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "host/camera/core/camera_error_text.h"

namespace tarvona::host {
namespace {

// A request only: the driver may grant another number, and start works with the number granted.
constexpr std::uint32_t bufferCount = 4;

// On Linux steady_clock reads the monotonic clock, the same one that drivers use for monotonic
// buffer stamps, so both kinds of time can be compared.
double monotonicNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Uses the driver's stamp only if it is on the monotonic clock; otherwise the time of this call
// stands in. 12 s and 500000 µs give 12.5.
double timestampSeconds(const v4l2_buffer& buffer) {
    if ((buffer.flags & V4L2_BUF_FLAG_TIMESTAMP_MASK) != V4L2_BUF_FLAG_TIMESTAMP_MONOTONIC) return monotonicNow();
    return static_cast<double>(buffer.timestamp.tv_sec) + static_cast<double>(buffer.timestamp.tv_usec) * 1e-6;
}

// ENOTTY means that the driver has no such call.
bool ignorableIntervalError(int error) { return error == -ENOTTY || error == -EINVAL; }

}  // namespace

// Fails only when the format cannot be read. Without a readable interval the size is still
// returned and the durations keep their defaults.
std::optional<ActiveTiming> readActiveTiming(V4l2Io& io, int fd) {
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (io.ioctl(fd, VIDIOC_G_FMT, &format) != 0) return std::nullopt;
    ActiveTiming timing;
    timing.width = static_cast<int>(format.fmt.pix.width);
    timing.height = static_cast<int>(format.fmt.pix.height);
    v4l2_streamparm parameters{};
    parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (io.ioctl(fd, VIDIOC_G_PARM, &parameters) == 0) {
        const v4l2_fract& period = parameters.parm.capture.timeperframe;
        timing.minDuration = timing.maxDuration = FrameDuration{period.numerator, period.denominator};
    }
    return timing;
}

V4l2FrameSource::V4l2FrameSource(std::shared_ptr<V4l2Io> io, int fd) : _io(std::move(io)), _fd(fd) {}

// The thread and the mappings still use the descriptor, so they must end before it is closed.
V4l2FrameSource::~V4l2FrameSource() {
    stop();
    _io->close(_fd);
}

// Must come before start, because drivers refuse a new format while buffers are allocated. S_FMT
// may adjust the request in place, so size and stride are taken from the answer rather than from
// the format asked for.
std::optional<std::string> V4l2FrameSource::configure(const CaptureFormat& format, FrameDuration duration) {
    v4l2_format request{};
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.fmt.pix.width = static_cast<__u32>(format.width);
    request.fmt.pix.height = static_cast<__u32>(format.height);
    request.fmt.pix.pixelformat = format.code;
    request.fmt.pix.field = V4L2_FIELD_ANY;
    if (const int error = _io->ioctl(_fd, VIDIOC_S_FMT, &request)) return cameraErrorText(-error);
    // A driver may substitute another pixel format and still report success; its frames would be
    // read with the wrong layout.
    if (request.fmt.pix.pixelformat != format.code) return cameraErrorText(EINVAL);
    _layout = format.pixelFormat;
    _width = static_cast<int>(request.fmt.pix.width);
    _height = static_cast<int>(request.fmt.pix.height);
    _stride = static_cast<int>(request.fmt.pix.bytesperline);
    // YUYV takes two bytes per pixel, so a 640-pixel row needs at least 1280 even if the driver
    // reports 0.
    if (_layout == PixelFormat::yuyv) _stride = std::max(_stride, _width * 2);
    // Wait for a few frame periods before looking at the stop flag again.
    const double period = duration.seconds();
    // Three periods in milliseconds, held between 50 and 500: 1/30 s gives about 100, 1/100 s is
    // raised to 50, 1/2 s is cut to 500. This limits how long stop waits for an idle thread.
    _waitMs = period > 0 && period < 1 ? std::clamp(static_cast<int>(period * 3000), 50, 500) : 500;
    return setInterval(duration);
}

std::optional<std::string> V4l2FrameSource::setInterval(FrameDuration duration) {
    v4l2_streamparm parameters{};
    parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    parameters.parm.capture.timeperframe.numerator = static_cast<__u32>(duration.numerator);
    parameters.parm.capture.timeperframe.denominator = static_cast<__u32>(duration.denominator);
    const int error = _io->ioctl(_fd, VIDIOC_S_PARM, &parameters);
    // Drivers without a settable interval run at their own rate.
    if (error && !ignorableIntervalError(error)) return cameraErrorText(-error);
    return std::nullopt;
}

// Requests buffers, then maps and queues each one, and only then turns the stream on, so the
// driver has somewhere to write from the first frame. Any earlier stream is stopped first.
bool V4l2FrameSource::start(FrameSourceCallbacks callbacks) {
    stop();
    v4l2_requestbuffers request{};
    request.count = bufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (_io->ioctl(_fd, VIDIOC_REQBUFS, &request) != 0 || request.count == 0) return false;
    for (std::uint32_t i = 0; i < request.count; ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        void* address = nullptr;
        if (_io->ioctl(_fd, VIDIOC_QUERYBUF, &buffer) == 0) {
            address = _io->map(_fd, buffer.length, buffer.m.offset);
        }
        if (!address) {
            releaseBuffers();
            return false;
        }
        // Recorded before queueing, so that releaseBuffers also unmaps this one if queueing fails.
        // The position in the list equals the driver's index, which deliver relies on.
        _buffers.push_back({address, buffer.length});
        if (_io->ioctl(_fd, VIDIOC_QBUF, &buffer) != 0) {
            releaseBuffers();
            return false;
        }
    }
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (_io->ioctl(_fd, VIDIOC_STREAMON, &type) != 0) {
        releaseBuffers();
        return false;
    }
    _streaming = true;
    _callbacks = std::move(callbacks);
    // Numbering may begin anew with each stream; an old number would show up as a false gap.
    _lastSequence.reset();
    // stop leaves the flag set, so it has to be cleared before the thread first reads it.
    _stopping = false;
    _thread = std::thread([this] { captureLoop(); });
    return true;
}

// Only a vanished device is reported as an error. A driver that cannot tell its interval or
// refuses a new one keeps running as it is.
std::optional<std::string> V4l2FrameSource::reapply(const CaptureFormat&, FrameDuration duration) {
    // The format cannot change while streaming; the interval is set again when
    // it drifted and the driver lets it.
    v4l2_streamparm parameters{};
    parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    const int error = _io->ioctl(_fd, VIDIOC_G_PARM, &parameters);
    if (error == -ENODEV) return cameraErrorText(ENODEV);
    if (error) return std::nullopt;
    const v4l2_fract& period = parameters.parm.capture.timeperframe;
    if (FrameDuration{period.numerator, period.denominator} == duration) return std::nullopt;
    v4l2_streamparm wanted{};
    wanted.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    wanted.parm.capture.timeperframe.numerator = static_cast<__u32>(duration.numerator);
    wanted.parm.capture.timeperframe.denominator = static_cast<__u32>(duration.denominator);
    if (_io->ioctl(_fd, VIDIOC_S_PARM, &wanted) == -ENODEV) return cameraErrorText(ENODEV);
    return std::nullopt;
}

ActiveTiming V4l2FrameSource::active() const {
    return readActiveTiming(*_io, _fd).value_or(ActiveTiming{});
}

// Joining comes first because the thread uses both the callbacks and the mapped memory. A repeated
// call finds nothing left to do.
void V4l2FrameSource::stop() {
    _stopping = true;
    if (_thread.joinable()) _thread.join();
    _callbacks = {};
    releaseBuffers();
}

// Streaming ends before the memory is unmapped, and a request for zero buffers comes last, since a
// driver may refuse to free buffers that are streaming or mapped.
void V4l2FrameSource::releaseBuffers() {
    if (_streaming) {
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        _io->ioctl(_fd, VIDIOC_STREAMOFF, &type);
        _streaming = false;
    }
    for (const MappedBuffer& buffer : _buffers) _io->unmap(buffer.address, buffer.length);
    const bool hadBuffers = !_buffers.empty();
    _buffers.clear();
    if (hadBuffers) {
        v4l2_requestbuffers none{};
        none.count = 0;
        none.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        none.memory = V4L2_MEMORY_MMAP;
        _io->ioctl(_fd, VIDIOC_REQBUFS, &none);
    }
}

void V4l2FrameSource::captureLoop() {
    // Linux allows 15 characters for a thread name; a longer one is refused.
    pthread_setname_np(pthread_self(), "camera.capture");
    while (!_stopping) {
        const int ready = _io->waitForFrame(_fd, _waitMs);
        if (ready == 0) continue;
        bool failed = ready < 0;
        std::optional<v4l2_buffer> newest;
        std::int64_t dropped = 0;
        // Empties the driver's queue until it answers EAGAIN, which needs a descriptor opened as
        // non-blocking. With frames 7, 8 and 9 ready, 8 replaces 7 and 9 replaces 8: two count as
        // dropped and 9 is delivered.
        while (!failed) {
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            const int error = _io->ioctl(_fd, VIDIOC_DQBUF, &buffer);
            if (error == -EAGAIN) break;
            if (error) {
                failed = true;
                break;
            }
            // A jump from 10 to 13 means that two frames never arrived: 13 - 10 - 1.
            if (_lastSequence && buffer.sequence > *_lastSequence + 1) {
                dropped += buffer.sequence - *_lastSequence - 1;
            }
            // Updated for damaged buffers too, so that they are not counted again as a gap.
            _lastSequence = buffer.sequence;
            const bool usable = !(buffer.flags & V4L2_BUF_FLAG_ERROR) && buffer.index < _buffers.size();
            if (!usable || newest) {
                // A damaged buffer, or an older one than this: back to the driver.
                v4l2_buffer older = usable ? *newest : buffer;
                if (usable) newest = buffer;
                ++dropped;
                _io->ioctl(_fd, VIDIOC_QBUF, &older);
                continue;
            }
            newest = buffer;
        }
        // A good frame taken before the failure is still delivered, ahead of the report that the
        // capture ended.
        if (newest) deliver(*newest);
        if (dropped > 0 && _callbacks.dropped) _callbacks.dropped(dropped);
        if (failed) {
            // The device is gone: stop here; the owner releases the rest.
            if (_callbacks.ended) _callbacks.ended();
            return;
        }
    }
}

void V4l2FrameSource::deliver(const v4l2_buffer& buffer) {
    const MappedBuffer& mapped = _buffers[buffer.index];
    // The used size comes from the driver; capping it keeps the copy inside the mapping.
    const std::size_t used = std::min<std::size_t>(buffer.bytesused, mapped.length);
    auto bytes = _pool.acquire(used);
    if (bytes) std::memcpy(bytes->data(), mapped.address, used);
    // The driver may write to the structure it is given, so a copy is queued and the original
    // keeps the time and sequence read below. Queueing before the callback keeps a slow receiver
    // from holding up a driver buffer.
    v4l2_buffer requeue = buffer;
    _io->ioctl(_fd, VIDIOC_QBUF, &requeue);
    if (!bytes) {
        // Every copy is still held downstream: the frame is lost.
        if (_callbacks.dropped) _callbacks.dropped(1);
        return;
    }
    CapturedFrame frame;
    frame.bytes = std::move(bytes);
    frame.format = _layout;
    frame.width = _width;
    frame.height = _height;
    // Compressed data has no rows, hence no stride.
    frame.stride = _layout == PixelFormat::mjpeg ? 0 : _stride;
    frame.presentationSeconds = timestampSeconds(buffer);
    frame.sequence = buffer.sequence;
    if (_callbacks.frame) _callbacks.frame(std::move(frame));
}

}  // namespace tarvona::host
