/*
 * Feeds rendered audio to a PulseAudio server from the library's own loop thread. Opening brings
 * up the loop, the context and then the playback stream, waiting on the loop's lock while state
 * callbacks signal progress; closing takes them down in reverse. Write requests pull frames
 * through the render callback straight into the library's buffer. The running flag separates a
 * failure while opening, returned as a reason, from a later break, reported through the broken
 * callback.
 */
#include "host/audio/pulse_audio_sink.h"

#include <pulse/pulseaudio.h>

#include "host/audio/core/audio_clip.h"

namespace tarvona::host {

namespace {

constexpr pa_sample_spec outputSpec{PA_SAMPLE_FLOAT32LE, outputSampleRate, outputChannels};
constexpr pa_usec_t targetLatency_us = 40'000;
constexpr pa_usec_t request_us = 10'000;

}  // namespace

PulseAudioSink::PulseAudioSink(std::string server) : _server(std::move(server)) {}

PulseAudioSink::~PulseAudioSink() { close(); }

bool PulseAudioSink::open(Render render, Broken broken, std::string& reason) {
    // An open sink keeps its first callbacks; the new ones are ignored until close has run.
    if (_mainloop) return true;
    _render = std::move(render);
    _broken = std::move(broken);
    _mainloop = pa_threaded_mainloop_new();
    if (!_mainloop) return failOpen("no PulseAudio main loop", reason);
    _context = pa_context_new(pa_threaded_mainloop_get_api(_mainloop), "TarvonaSystem");
    if (!_context) return failOpen("no PulseAudio context", reason);
    pa_context_set_state_callback(_context, &PulseAudioSink::onContextState, this);
    if (pa_context_connect(_context, _server.empty() ? nullptr : _server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        return failOpen(pa_strerror(pa_context_errno(_context)), reason);
    }
    // Taken before the loop starts, so its thread cannot run a state callback between a state
    // check and the wait below.
    pa_threaded_mainloop_lock(_mainloop);
    if (pa_threaded_mainloop_start(_mainloop) < 0) {
        pa_threaded_mainloop_unlock(_mainloop);
        return failOpen("the PulseAudio main loop does not start", reason);
    }
    pa_context_state_t contextState;
    // The wait releases the lock while it sleeps. The state is read again after each wake, because
    // a signal only says that something changed.
    while ((contextState = pa_context_get_state(_context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(contextState)) {
        pa_threaded_mainloop_wait(_mainloop);
    }
    if (contextState != PA_CONTEXT_READY) {
        // The text is copied while the context still exists, since failOpen closes it. The lock is
        // given up first because close stops the loop thread, which needs it to finish.
        const std::string error = pa_strerror(pa_context_errno(_context));
        pa_threaded_mainloop_unlock(_mainloop);
        return failOpen(error, reason);
    }
    _stream = pa_stream_new(_context, "TarvonaSystem", &outputSpec, nullptr);
    if (!_stream) {
        const std::string error = pa_strerror(pa_context_errno(_context));
        pa_threaded_mainloop_unlock(_mainloop);
        return failOpen(error, reason);
    }
    pa_stream_set_state_callback(_stream, &PulseAudioSink::onStreamState, this);
    pa_stream_set_write_callback(_stream, &PulseAudioSink::onWriteRequest, this);
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    // With PA_STREAM_ADJUST_LATENCY this length is the aim for the whole latency, not only for the
    // stream's own buffer. Fields set to -1 are left to the server.
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(targetLatency_us, &outputSpec));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(request_us, &outputSpec));
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE);
    // Starts as failed, so a refused connect call takes the same error path as a stream that fails
    // later.
    pa_stream_state_t streamState = PA_STREAM_FAILED;
    if (pa_stream_connect_playback(_stream, nullptr, &buffer, flags, nullptr, nullptr) == 0) {
        while ((streamState = pa_stream_get_state(_stream)) != PA_STREAM_READY && PA_STREAM_IS_GOOD(streamState)) {
            pa_threaded_mainloop_wait(_mainloop);
        }
    }
    if (streamState != PA_STREAM_READY) {
        const std::string error = pa_strerror(pa_context_errno(_context));
        pa_threaded_mainloop_unlock(_mainloop);
        return failOpen(error, reason);
    }
    // From here on a bad state counts as a break and reaches the broken callback.
    _running = true;
    pa_threaded_mainloop_unlock(_mainloop);
    return true;
}

// Also cleans up after a partial open, hence the null checks. It must not be called from the
// render or broken callback: those run on the loop thread, which stopping waits for.
void PulseAudioSink::close() {
    if (!_mainloop) return;
    pa_threaded_mainloop_lock(_mainloop);
    _running = false;
    if (_stream) {
        // Callbacks are detached first, because disconnecting changes the state and would call
        // them again.
        pa_stream_set_write_callback(_stream, nullptr, nullptr);
        pa_stream_set_state_callback(_stream, nullptr, nullptr);
        pa_stream_disconnect(_stream);
        pa_stream_unref(_stream);
        _stream = nullptr;
    }
    if (_context) {
        pa_context_set_state_callback(_context, nullptr, nullptr);
        pa_context_disconnect(_context);
        pa_context_unref(_context);
        _context = nullptr;
    }
    pa_threaded_mainloop_unlock(_mainloop);
    // Stopping joins the loop thread, so the callbacks cleared below can no longer be in use.
    pa_threaded_mainloop_stop(_mainloop);
    pa_threaded_mainloop_free(_mainloop);
    _mainloop = nullptr;
    _render = {};
    _broken = {};
}

bool PulseAudioSink::failOpen(const std::string& what, std::string& reason) {
    reason = "PulseAudio: " + what;
    close();
    return false;
}

// Runs on the loop thread with its lock held; the signal wakes the wait in open.
void PulseAudioSink::onContextState(pa_context* context, void* self) {
    auto* sink = static_cast<PulseAudioSink*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (!PA_CONTEXT_IS_GOOD(state)) sink->reportBroken(pa_strerror(pa_context_errno(context)));
    pa_threaded_mainloop_signal(sink->_mainloop, 0);
}

void PulseAudioSink::onStreamState(pa_stream* stream, void* self) {
    auto* sink = static_cast<PulseAudioSink*>(self);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) {
        sink->reportBroken(pa_strerror(pa_context_errno(pa_stream_get_context(stream))));
    }
    pa_threaded_mainloop_signal(sink->_mainloop, 0);
}

void PulseAudioSink::onWriteRequest(pa_stream* stream, std::size_t bytes, void* self) {
    auto* sink = static_cast<PulseAudioSink*>(self);
    constexpr std::size_t frameBytes = sizeof(float) * outputChannels;
    while (bytes >= frameBytes) {
        void* buffer = nullptr;
        std::size_t size = bytes;
        // size goes in as the wish and comes back as what the buffer holds, possibly less, so the
        // loop goes on until the request is filled.
        if (pa_stream_begin_write(stream, &buffer, &size) < 0 || !buffer) return;
        // Only whole frames are rendered: with 8-byte frames, 1003 bytes become 1000. A buffer too
        // small for one frame is handed back unused.
        size -= size % frameBytes;
        if (size == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        sink->_render(static_cast<float*>(buffer), size / frameBytes);
        if (pa_stream_write(stream, buffer, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
        bytes -= size;
    }
}

void PulseAudioSink::reportBroken(const std::string& reason) {
    // Only a stream that was running breaks; failures while opening are open's own.
    if (!_running) return;
    // Cleared before the call, so a context and a stream that fail together are reported once.
    _running = false;
    if (_broken) _broken("PulseAudio: " + reason);
}

}  // namespace tarvona::host
