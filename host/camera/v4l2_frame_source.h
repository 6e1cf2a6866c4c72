#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "host/camera/core/frame_buffer_pool.h"
#include "host/camera/core/frame_source.h"
#include "host/camera/v4l2_io.h"

struct v4l2_buffer;

namespace tarvona::host {

// The format and frame interval a V4L2 device is set to (G_FMT, G_PARM).
std::optional<ActiveTiming> readActiveTiming(V4l2Io& io, int fd);

// An open V4L2 capture device streaming into mmap buffers. Its capture thread
// waits for filled buffers, keeps only the newest of those ready (the others go
// straight back to the driver and count as dropped, as do gaps in the buffer
// sequence), copies it out, re-queues it and hands the copy on. An unplugged
// device ends the capture: the thread reports the end and stops.
class V4l2FrameSource : public FrameSource {
public:
    // Takes ownership of fd; it is closed on destruction.
    V4l2FrameSource(std::shared_ptr<V4l2Io> io, int fd);
    ~V4l2FrameSource() override;

    std::optional<std::string> configure(const CaptureFormat& format, FrameDuration duration) override;
    bool start(FrameSourceCallbacks callbacks) override;
    std::optional<std::string> reapply(const CaptureFormat& format, FrameDuration duration) override;
    ActiveTiming active() const override;
    void stop() override;

private:
    struct MappedBuffer {
        void* address = nullptr;
        std::size_t length = 0;
    };

    std::optional<std::string> setInterval(FrameDuration duration);
    void releaseBuffers();
    void captureLoop();
    // Copies out and hands on one dequeued buffer, then re-queues it.
    void deliver(const ::v4l2_buffer& buffer);

    std::shared_ptr<V4l2Io> _io;
    const int _fd;
    PixelFormat _layout = PixelFormat::mjpeg;
    int _width = 0;
    int _height = 0;
    int _stride = 0;
    int _waitMs = 200;
    std::vector<MappedBuffer> _buffers;
    FrameBufferPool _pool{8};
    FrameSourceCallbacks _callbacks;
    std::optional<std::uint32_t> _lastSequence;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
    bool _streaming = false;
};

}  // namespace tarvona::host
