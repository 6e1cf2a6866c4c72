// The host's readers of the sound channels' arguments: the start signal
// ("tarvona_system/timer"), the start-up film's sound track ("tarvona_system/intro")
// and the voice commands ("tarvona_system/command"). The input is a sequence of
// calls, each a byte that picks the method, a two-byte little-endian length and
// that many bytes of the message that the codec decodes into the call's
// arguments (the last call takes what is left). The sounds the calls send are
// decoded as the program decodes them; after every call the mix is pulled for
// 20 ms, as the sound device would, so that players start, seek and end.
#include <QCoreApplication>
#include <array>
#include <memory>
#include <utility>

#include "engine/main_thread.h"
#include "engine/message_codec.h"
#include "engine/method_channel.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "host/audio/audio_output.h"
#include "host/audio/command_audio_bridge.h"
#include "host/audio/startup_audio_bridge.h"
#include "host/audio/timer_audio_bridge.h"

using namespace tarvona;
using namespace tarvona::host;

namespace {

struct ChannelMethod {
    int channel;  // 0 timer, 1 intro, 2 command
    const char* method;
};

constexpr std::array<ChannelMethod, 11> methods{{{0, "prepare"},
                                                {0, "speakReady"},
                                                {0, "beep"},
                                                {0, "cancel"},
                                                {1, "prepare"},
                                                {1, "play"},
                                                {1, "pause"},
                                                {1, "mute"},
                                                {1, "stop"},
                                                {2, "play"},
                                                {2, "cancel"}}};

// A sound device that the target pulls itself, on the main thread.
class PulledSink : public AudioSink {
public:
    bool open(Render render, Broken, std::string&) override {
        _render = std::move(render);
        return true;
    }
    void close() override { _render = {}; }

    void pull(std::size_t frames) {
        _block.assign(frames * outputChannels, 0.0f);
        if (_render) _render(_block.data(), frames);
    }

private:
    Render _render;
    std::vector<float> _block;
};

struct SoundHost {
    PulledSink* sink = new PulledSink;
    AudioOutput output{std::unique_ptr<AudioSink>(sink)};
    TimerAudioBridge timer{BinaryMessenger::instance(), output};
    StartupAudioBridge intro{BinaryMessenger::instance(), output};
    CommandAudioBridge command{BinaryMessenger::instance(), output};
    std::array<MethodChannel, 3> channels{MethodChannel("tarvona_system/timer", ChannelSide::application),
                                          MethodChannel("tarvona_system/intro", ChannelSide::application),
                                          MethodChannel("tarvona_system/command", ChannelSide::application)};

    void settle() {
        for (int block = 0; block < 2; ++block) {
            sink->pull(outputSampleRate / 100);
            QCoreApplication::processEvents();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    fuzzing::FuzzBytes input(data, size);
    {
        SoundHost host;
        host.output.ensureRunning();
        while (!input.empty()) {
            const ChannelMethod& call = methods[input.byte() % methods.size()];
            const std::string_view message = input.text(input.value<std::uint16_t>());
            const auto decoded = message_codec::decode(ByteBuffer(message.begin(), message.end()));
            if (!decoded.value) continue;
            host.channels[call.channel].invokeMethod(call.method, *decoded.value, [](const MethodResponse&) {});
            host.settle();
        }
    }
    // Replies and ends that the bridges posted before they went.
    QCoreApplication::processEvents();
    return 0;
}
