/*
 * Exercises NativeCommandAudio against a fake host channel, a hand-driven clock and clips written
 * to a temporary folder. A play loads its clip through the file queue, sends the bytes, volume and
 * run number to the host as "play", and reports through a completion: no value for success or an
 * overtaken play, a message for a failure. Players draw their run numbers from one rising
 * sequence, which is how an outdated play is told from the current one. Tests gather the result in
 * an Outcome and pump events until it has completed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/l10n/app_language.h"
#include "app/training/native_command_audio.h"
#include "engine/core/scheduler.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::FakeHost;
using testing::FileQueueGate;
using testing::pumpEventsUntil;
using Failure = std::optional<std::string>;

// A play's outcome once it has completed.
struct Outcome {
    // Kept apart from failure, because an empty failure means success: without this flag a play
    // still pending would look like one that succeeded.
    bool completed = false;
    Failure failure;
    // The lambda keeps this Outcome's address, so the object must stay in place until the play has
    // completed; assigning a fresh value to it leaves the callback valid.
    NativeCommandAudio::Completion callback() {
        return [this](Failure f) {
            completed = true;
            failure = std::move(f);
        };
    }
};

class CommandAudioTest : public ::testing::Test {
protected:
    FakeHost host{NativeCommandAudio::channelName};
    // Time moves only when a test advances it, so the eight-second limit cannot run out while
    // events are being pumped.
    ManualScheduler scheduler;
    QTemporaryDir folder;

    // A recording of size bytes.
    std::filesystem::path recording(std::uintmax_t size, const char* name = "clip.mp3") {
        const std::filesystem::path path = folder.filePath(name).toStdString();
        std::ofstream(path, std::ios::binary) << std::string(size, '\x5a');
        return path;
    }
    // The host's one player: the newest "play" wins and every older one answers false.
    void answerAsTheHostsOnePlayer() {
        // Holding the plays lets a second one arrive before the first is answered. With runs 7 and
        // 8 held, the newest call is 8, so releasing them answers false to 7 and true to 8.
        host.setTiming("play", FakeHost::Timing::held);
        host.answer("play", [this](const MethodCall& call) {
            const auto newest = host.callsOf("play").back().arguments.find("run")->asInt();
            return MethodResponse{ChannelValue(call.arguments.find("run")->asInt() == newest)};
        });
    }
    void completeAll(const std::vector<Outcome*>& outcomes) {
        // ASSERT leaves this helper, not the test that called it: if the plays do not complete,
        // the failure is recorded and the test goes on to its own checks.
        ASSERT_TRUE(pumpEventsUntil([&] {
            for (Outcome* o : outcomes) {
                if (!o->completed) return false;
            }
            return true;
        }));
    }
};

TEST_F(CommandAudioTest, EveryPlayerPlayAndCancelTakesTheNextRun) {
    NativeCommandAudio first(scheduler);
    NativeCommandAudio second(scheduler);
    EXPECT_GT(second.currentRun(), first.currentRun());
    // If the first player was built with run 4, the second has 5; the cancel below moves the first
    // to 6, past the other player's run, and sends the host run 4.
    const auto before = second.currentRun();
    first.cancel();
    EXPECT_GT(first.currentRun(), before);
    ASSERT_TRUE(pumpEventsUntil([&] { return host.callsOf("cancel").size() == 1; }));
    // A cancel carries the run it ends, the player's construction run here.
    EXPECT_EQ(host.callsOf("cancel")[0].arguments, ChannelValue::map({{"run", before - 1}}));
}

TEST_F(CommandAudioTest, TheSecondPlayerStopsTheFirstWhichFailsUnlessItMovedOn) {
    answerAsTheHostsOnePlayer();
    for (const bool firstMovesOn : {false, true}) {
        NativeCommandAudio first(scheduler);
        NativeCommandAudio second(scheduler);
        Outcome a, b;
        first.playFile(recording(100), 0.8, a.callback());
        ASSERT_TRUE(pumpEventsUntil([&] { return host.held("play") == 1; }));
        second.playFile(recording(100), 0.8, b.callback());
        ASSERT_TRUE(pumpEventsUntil([&] { return host.held("play") == 2; }));
        // The host answers false to the first play either way, but once that player has moved on
        // the answer belongs to an old run and is no failure.
        if (firstMovesOn) first.cancel();
        host.release("play");
        completeAll({&a, &b});
        EXPECT_EQ(b.failure, std::nullopt);
        EXPECT_EQ(a.failure, firstMovesOn ? Failure() : Failure("Komenda nie została odtworzona")) << firstMovesOn;
    }
}

TEST_F(CommandAudioTest, ACancelBeforeTheClipHasLoadedSendsNoPlayAndCancelsThatRun) {
    // Whether the clip would have loaded or not, the overtaken play completes without a failure.
    for (const bool clipExists : {true, false}) {
        NativeCommandAudio player(scheduler);
        Outcome outcome;
        const std::size_t cancels = host.callsOf("cancel").size();
        {
            // While the gate is shut the clip cannot load, which fixes the order: play, cancel,
            // then load.
            FileQueueGate gate;
            player.playFile(clipExists ? recording(100) : std::filesystem::path(folder.filePath("none.mp3").toStdString()), 0.8,
                            outcome.callback());
            // Read before the cancel, which gives the player a new run; the host must be told the
            // one that ended.
            const auto playRun = player.currentRun();
            player.cancel();
            gate.release();
            completeAll({&outcome});
            ASSERT_EQ(host.callsOf("cancel").size(), cancels + 1);
            EXPECT_EQ(host.callsOf("cancel").back().arguments, ChannelValue::map({{"run", playRun}}));
        }
        EXPECT_EQ(outcome.failure, std::nullopt) << clipExists;
    }
    EXPECT_TRUE(host.callsOf("play").empty());
}

TEST_F(CommandAudioTest, TheClipFollowsTheLanguage) {
    EXPECT_EQ(NativeCommandAudio::commandAsset("red", "pl"), "assets/audio/commands/red-dorvi.mp3");
    EXPECT_EQ(NativeCommandAudio::commandAsset("red", "en"), "assets/audio/commands/red-en.wav");
    for (const char* language : {"pl", "en"}) {
        AppLanguage::choose(language);
        NativeCommandAudio player(scheduler);
        Outcome outcome;
        player.play("no-such-command", 0.8, outcome.callback());
        completeAll({&outcome});
        // The clip is looked for under its language's name; a missing one sends nothing.
        ASSERT_TRUE(outcome.failure.has_value());
        EXPECT_NE(outcome.failure->find(NativeCommandAudio::commandAsset("no-such-command", language)),
                  std::string::npos)
            << *outcome.failure;
    }
    AppLanguage::choose("pl");
    // Lets queued file work finish first, so that a play sent from it would be on record before
    // the check.
    testing::waitForFileQueue();
    EXPECT_TRUE(host.callsOf("play").empty());
}

TEST_F(CommandAudioTest, ACommandNameThatLeavesTheCommandsFolderIsRefused) {
    // A stage file names the command; the name must not reach other files of the installation.
    for (const char* command : {"../../images/ipsc-bg", "..", "", "a/b", "a\\b"}) {
        NativeCommandAudio player(scheduler);
        Outcome outcome;
        player.play(command, 0.8, outcome.callback());
        completeAll({&outcome});
        EXPECT_TRUE(outcome.failure.has_value()) << command;
    }
    EXPECT_TRUE(host.callsOf("play").empty());
}

TEST_F(CommandAudioTest, TheHostsAnswerDecides) {
    // One host answer and whether it must count as a failure. Only the boolean true is a success:
    // null, the text "true", an error and a missing handler all fail.
    struct Case {
        MethodResponse answer;
        bool fails;
    };
    for (const Case& c : {Case{ChannelValue(true), false}, Case{ChannelValue(false), true}, Case{ChannelValue(), true},
                          Case{ChannelValue("true"), true}, Case{MethodError{"decode", "bad clip", {}}, true},
                          Case{NotImplemented{}, true}}) {
        host.answer("play", c.answer);
        NativeCommandAudio player(scheduler);
        Outcome outcome;
        player.playFile(recording(10), 0.5, outcome.callback());
        completeAll({&outcome});
        EXPECT_EQ(outcome.failure.has_value(), c.fails);
    }
    const MethodCall sent = host.callsOf("play").back();
    EXPECT_EQ(sent.arguments.find("volume")->asNumber(), 0.5);
    EXPECT_EQ(sent.arguments.find("data")->asBytes()->size(), 10u);
}

TEST_F(CommandAudioTest, NoAnswerWithinEightSecondsFailsAndALateAnswerIsIgnored) {
    host.setTiming("play", FakeHost::Timing::held);
    host.answer("play", ChannelValue(true));
    NativeCommandAudio player(scheduler);
    Outcome outcome;
    player.playFile(recording(10), 0.8, outcome.callback());
    ASSERT_TRUE(pumpEventsUntil([&] { return host.held("play") == 1; }));
    // No scheduler time passes while the clip loads, so the limit falls at 8000 ms whether it is
    // counted from playFile or from the send. One millisecond short, the play must still be
    // pending.
    scheduler.advance(std::chrono::milliseconds(7999));
    EXPECT_FALSE(outcome.completed);
    scheduler.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(outcome.completed);
    ASSERT_TRUE(outcome.failure.has_value());
    // Cleared so that a second completion, brought on by the late answer, would show up as
    // completed again.
    outcome = {};
    host.release("play");
    testing::drainEvents();
    EXPECT_FALSE(outcome.completed);
}

TEST_F(CommandAudioTest, ARecordingOverTwoMegabytesIsRefusedBeforeAnythingIsSent) {
    host.answer("play", ChannelValue(true));
    NativeCommandAudio player(scheduler);
    Outcome tooLarge, largest;
    // One byte over 2 * 1024 * 1024 = 2,097,152, the largest size accepted; the same player then
    // plays a clip of exactly that size.
    player.playFile(recording(2'097'153, "large.mp3"), 0.8, tooLarge.callback());
    completeAll({&tooLarge});
    EXPECT_EQ(tooLarge.failure, Failure("Nagranie sceny przekracza 2 MB"));
    EXPECT_TRUE(host.callsOf("play").empty());

    player.playFile(recording(2'097'152, "largest.mp3"), 0.8, largest.callback());
    completeAll({&largest});
    EXPECT_EQ(largest.failure, std::nullopt);
    ASSERT_EQ(host.callsOf("play").size(), 1u);
    EXPECT_EQ(host.callsOf("play")[0].arguments.find("data")->asBytes()->size(), 2'097'152u);

    Outcome missing;
    player.playFile(folder.filePath("none.mp3").toStdString(), 0.8, missing.callback());
    completeAll({&missing});
    EXPECT_TRUE(missing.failure.has_value());
}

// A stage file may name a pipe or a device: the player refuses it at once,
// without waiting for a writer that never comes.
TEST_F(CommandAudioTest, APipeOrADeviceIsRefusedWithoutBlocking) {
    host.answer("play", ChannelValue(true));
    const std::filesystem::path pipe = folder.filePath("pipe.mp3").toStdString();
    // Opening a pipe for reading normally blocks until a writer opens it, and none does here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    NativeCommandAudio player(scheduler);
    // /dev/zero has no end to read to, and the folder is not a regular file.
    for (const std::filesystem::path& path : {pipe, std::filesystem::path("/dev/zero"), std::filesystem::path(folder.path().toStdString())}) {
        Outcome outcome;
        player.playFile(path, 0.8, outcome.callback());
        completeAll({&outcome});
        EXPECT_TRUE(outcome.failure.has_value()) << path;
    }
    EXPECT_TRUE(host.callsOf("play").empty());
}

}  // namespace
}  // namespace tarvona
