#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace tarvona::host {

// Where the mixed sound goes: PulseAudio in the program, a recording sink in tests.
// The sink pulls interleaved stereo float frames at outputSampleRate.
class AudioSink {
public:
    // Called on the sink's own thread: fills frames stereo frames.
    using Render = std::function<void(float* samples, std::size_t frames)>;
    // Called on the sink's own thread, once, when a running output breaks.
    using Broken = std::function<void(const std::string& reason)>;

    virtual ~AudioSink() = default;

    // Main thread. Opens the output and starts pulling through render; true when
    // it runs. False with reason filled when there is no output; nothing is kept
    // open then, and a later call tries again.
    virtual bool open(Render render, Broken broken, std::string& reason) = 0;
    // Main thread. Stops pulling; after it returns, render is not called again.
    virtual void close() = 0;
};

}  // namespace tarvona::host
