/*
 * Tests the intro's sound player against a fake host on its method channel. Calls go out
 * asynchronously, and prepare reads the sound file first, so the tests pump events until a
 * completion runs or the host has recorded enough calls. The central promise is that prepare and
 * play settle exactly once whatever happens, because the film waits for them. A second rule is
 * that a stopped player sends no further prepare or play. Time comes from a manual scheduler, so
 * reply limits pass only when a test advances it.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "app/startup/intro_audio.h"
#include "engine/asset_path.h"
#include "engine/core/file_store.h"
#include "tests/support/file_queue_hold.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using namespace std::chrono_literals;
using testing::FakeHost;
using testing::pumpEventsUntil;

// A host that answers every intro method at once with an empty reply.
struct AnsweringHost : FakeHost {
    AnsweringHost() : FakeHost(NativeIntroAudio::channelName) {
        // An empty value is a successful reply, unlike leaving a method without an answer.
        for (const char* method : {"prepare", "play", "pause", "mute", "stop"}) answer(method, MethodResponse{ChannelValue{}});
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        for (const MethodCall& call : calls()) names.push_back(call.method);
        return names;
    }
};

class IntroAudio : public ::testing::Test {
protected:
    // Runs one call with its completion and waits until it has settled.
    bool settles(const std::function<void(NativeIntroAudio::Done)>& call) {
        bool done = false;
        call([&] { done = true; });
        return pumpEventsUntil([&] { return done; });
    }
    ManualScheduler clock;
};

// Mute and pause take no completion here, so the test waits for the host to have four calls before
// looking at any. The last check fixes their order of arrival as well.
TEST_F(IntroAudio, PrepareSendsTheSoundAssetAndPlayCarriesPositionAndMute) {
    AnsweringHost host;
    NativeIntroAudio audio(clock);
    ASSERT_TRUE(settles([&](auto done) { audio.prepare(done); }));
    ASSERT_TRUE(settles([&](auto done) { audio.play(true, 3.2, done); }));
    audio.setMuted(false);
    audio.pause();
    ASSERT_TRUE(pumpEventsUntil([&] { return host.calls().size() == 4; }));

    const auto asset = readWholeFile(assetPath(NativeIntroAudio::soundAsset));
    ASSERT_TRUE(asset.has_value()) << "the film's sound asset is missing";
    const auto prepare = host.callsOf("prepare");
    ASSERT_EQ(prepare.size(), 1u);
    EXPECT_EQ(*prepare[0].arguments.find("data")->asBytes(), ChannelValue::Bytes(asset->begin(), asset->end()));
    const MethodCall play = host.callsOf("play").at(0);
    EXPECT_EQ(*play.arguments.find("seconds"), ChannelValue{3.2});
    EXPECT_EQ(*play.arguments.find("muted"), ChannelValue{true});
    EXPECT_EQ(*host.callsOf("mute").at(0).arguments.find("muted"), ChannelValue{false});
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"prepare", "play", "mute", "pause"}));
}

// Prepare and play still settle after the stop, though nothing is sent for them. Three calls at
// the host are the stop, the pause and the mute; a prepare or play that slipped through would show
// in the list.
TEST_F(IntroAudio, AStoppedPlayerNeverPreparesOrPlaysButStillPausesAndMutes) {
    AnsweringHost host;
    NativeIntroAudio audio(clock);
    audio.stop();
    EXPECT_TRUE(audio.stopped());
    ASSERT_TRUE(settles([&](auto done) { audio.prepare(done); }));
    ASSERT_TRUE(settles([&](auto done) { audio.play(false, 0, done); }));
    audio.pause();
    audio.setMuted(true);
    ASSERT_TRUE(pumpEventsUntil([&] { return host.calls().size() == 3; }));
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"stop", "pause", "mute"}));
}

TEST_F(IntroAudio, AStopWhileTheSoundIsReadKeepsTheLatePrepareFromTheHost) {
    AnsweringHost host;
    NativeIntroAudio audio(clock);
    bool prepared = false;
    {
        // Holds back the file queue, so the stop lands while the sound is still waiting to be
        // read. The read goes on when the scope ends; the player must then notice the stop, skip
        // the host and still call the completion.
        testing::FileQueueHold hold;
        audio.prepare([&] { prepared = true; });
        audio.stop();
    }
    ASSERT_TRUE(pumpEventsUntil([&] { return prepared; }));
    EXPECT_TRUE(host.callsOf("prepare").empty());
    EXPECT_EQ(host.callsOf("stop").size(), 1u);
}

TEST_F(IntroAudio, AMissingOrOversizedSoundSendsNothingAndStillSettles) {
    AnsweringHost host;
    QTemporaryDir folder;
    const std::string oversized = folder.filePath("large.wav").toStdString();
    { std::ofstream create(oversized); }
    // Sets the length to one byte over the limit without writing that much data. The stream above
    // is closed by its own scope first.
    std::filesystem::resize_file(oversized, NativeIntroAudio::largestSoundBytes + 1);
    // The third path is a folder, which exists but cannot be read as a sound.
    for (const std::string& file : {folder.filePath("missing.wav").toStdString(), oversized,
                                    folder.path().toStdString()}) {
        NativeIntroAudio audio(clock, file);
        EXPECT_TRUE(settles([&](auto done) { audio.prepare(done); })) << file;
    }
    EXPECT_TRUE(host.calls().empty());
}

// The three ways a host can fail: nobody on the channel, an error reply, and no reply at all. Each
// must end the call.
TEST_F(IntroAudio, EveryFailureOfTheHostSettlesTheCall) {
    const struct {
        const char* name;
        std::function<void(FakeHost&)> script;
        std::chrono::milliseconds advance;
    } cases[] = {
        {"no handler", [](FakeHost&) {}, 0ms},
        {"error reply", [](FakeHost& host) { host.answer("play", MethodResponse{MethodError{"introAudio", "Broken", {}}}); }, 0ms},
        {"no reply within the limit",
         [](FakeHost& host) {
             host.answer("play", MethodResponse{ChannelValue{}});
             host.setTiming("play", FakeHost::Timing::never);
         },
         NativeIntroAudio::replyLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case builds no host at all, since even an unscripted one would occupy the
        // channel.
        auto host = std::string(c.name) == "no handler" ? nullptr : std::make_unique<FakeHost>(NativeIntroAudio::channelName);
        if (host) c.script(*host);
        NativeIntroAudio audio(clock);
        // A counter instead of a flag, so that a second completion shows.
        int settled = 0;
        audio.play(false, 1.0, [&] { ++settled; });
        if (c.advance.count() > 0) {
            testing::drainEvents();
            // One millisecond before the limit the call is still open; the next millisecond
            // settles it.
            clock.advance(c.advance - 1ms);
            EXPECT_EQ(settled, 0);
            clock.advance(1ms);
        }
        ASSERT_TRUE(pumpEventsUntil([&] { return settled > 0; }));
        // A late reply after the limit settles nothing a second time.
        testing::drainEvents();
        EXPECT_EQ(settled, 1);
    }
}

}  // namespace
}  // namespace tarvona
