#pragma once

#include <string>

#include "host/audio/audio_sink.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace tarvona::host {

// Plays the mix through a PulseAudio server on one playback stream that stays
// open, writing silence between sounds, so that a sound starts within one
// request of the server (about 10 ms) and not after a stream start-up. It never
// starts a server of its own; with no server, open fails with its reason.
class PulseAudioSink : public AudioSink {
public:
    // server: a server address such as "unix:/run/user/1000/pulse/native"; empty for the usual lookup.
    explicit PulseAudioSink(std::string server = {});
    ~PulseAudioSink() override;

    bool open(Render render, Broken broken, std::string& reason) override;
    void close() override;

private:
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWriteRequest(pa_stream* stream, std::size_t bytes, void* self);
    void reportBroken(const std::string& reason);
    bool failOpen(const std::string& what, std::string& reason);

    std::string _server;
    Render _render;
    Broken _broken;
    bool _running = false;  // set under the main loop's lock
    pa_threaded_mainloop* _mainloop = nullptr;
    pa_context* _context = nullptr;
    pa_stream* _stream = nullptr;
};

}  // namespace tarvona::host
