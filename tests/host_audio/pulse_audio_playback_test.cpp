/*
 * Plays the timer's buzzer through a real PulseAudio server and looks for it in a recording of
 * what the server's null sink received. The server runs as a child process with its socket in a
 * temporary folder; the output connects to that socket, the timer bridge is driven over its method
 * channel, and a recorder child writes the sink's monitor to a file in the same folder. The
 * recorder has to deliver data before the beep is sent. Without a server the playback test is
 * skipped, and without a recorder it only checks that the output keeps running.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/audio/pulse_audio_sink.h"
#include "host/audio/timer_audio_bridge.h"
#include "tests/support/test_support.h"

extern char** environ;

namespace tarvona::host {
namespace {

// Gives a full path because posix_spawn does not search PATH. An empty string means that no folder
// holds an executable of this name.
std::string findProgram(const std::string& name) {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const auto path = std::filesystem::path(folder) / name;
        if (access(path.c_str(), X_OK) == 0) return path.string();
    }
    return {};
}

// Starts a program with extra environment entries and standard output to a
// file (or nowhere); gives its process id, or 0.
pid_t spawnProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   const std::string& output = "/dev/null") {
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The extra entries go in front of the inherited ones: where HOME appears twice, a lookup that
    // scans from the start finds the test's value.
    std::vector<std::string> envStrings(environment);
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    std::vector<char*> envp;
    // Pointers are taken only once envStrings is complete, since growing the vector moves its
    // strings and would leave earlier pointers dangling.
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number itself rather than -1, so 0 is the one success value.
    const int status = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return status == 0 ? pid : 0;
}

// Waits until the child has exited, which also reaps it. The guard matters because kill with 0
// signals the test's own process group and with -1 every process it may signal.
void stopProgram(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// A PulseAudio server with one null sink, in a runtime folder of its own,
// stopped by its process id.
class PrivateSoundServer {
public:
    // An early return leaves _address empty, which is how a test learns that there is no server.
    PrivateSoundServer() {
        const std::string program = findProgram("pulseaudio");
        if (program.empty()) return;
        // mkdtemp writes the final name over the X characters in place, so the string has to be
        // mutable.
        std::string folder = (std::filesystem::temp_directory_path() / "tarvona-pulse-XXXXXX").string();
        if (!mkdtemp(folder.data())) return;
        _folder = folder;
        const std::string socket = _folder + "/native";
        // -n skips the default startup script, so only the two modules named here are loaded.
        // Staying in the foreground makes _pid the server itself, and the idle time of -1 keeps it
        // alive before a client connects.
        _pid = spawnProgram({program, "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                             "--disable-shm=yes", "--log-target=stderr", "-L", "module-null-sink sink_name=tarvona_test",
                             "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket},
                            {"XDG_RUNTIME_DIR=" + _folder, "HOME=" + _folder});
        QElapsedTimer waited;
        waited.start();
        while (_pid > 0 && !std::filesystem::exists(socket) && waited.elapsed() < 10000) QThread::msleep(20);
        if (std::filesystem::exists(socket)) _address = "unix:" + socket;
    }
    // The server goes first, as it may still use files in the folder. The error_code overload
    // keeps a failed removal from throwing out of the destructor.
    ~PrivateSoundServer() {
        stopProgram(_pid);
        std::error_code ignored;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
    }

    // Empty when pulseaudio is missing or did not start.
    const std::string& address() const { return _address; }
    const std::string& folder() const { return _folder; }

private:
    pid_t _pid = 0;
    std::string _folder;
    std::string _address;
};

// Checks the failure twice: directly on the sink, where close must also be callable after a failed
// open, and through AudioOutput, which has to keep the reason.
TEST(PulseAudioSink, WithoutAServerOpenFailsWithItsReason) {
    PulseAudioSink sink("unix:/nonexistent/tarvona/native");
    std::string reason;
    EXPECT_FALSE(sink.open([](float*, std::size_t) {}, [](const std::string&) {}, reason));
    EXPECT_NE(reason.find("PulseAudio"), std::string::npos) << reason;
    sink.close();
    AudioOutput output(std::make_unique<PulseAudioSink>("unix:/nonexistent/tarvona/native"));
    EXPECT_FALSE(output.ensureRunning());
    EXPECT_FALSE(output.unavailableReason().empty());
}

TEST(PulseAudioSink, TheTimerChannelPlaysTheBuzzerIntoANullSink) {
    PrivateSoundServer server;
    if (server.address().empty()) {
        GTEST_SKIP() << "pulseaudio is not installed or did not start (scripts/setup installs it): "
                        "no sound server to play into";
    }
    // The declaration order is also the lifetime order: the bridge refers to the output, and the
    // output talks to the server, so they are destroyed in reverse.
    AudioOutput output(std::make_unique<PulseAudioSink>(server.address()));
    TimerAudioBridge bridge(BinaryMessenger::instance(), output);
    MethodChannel app("tarvona_system/timer", ChannelSide::application);

    ASSERT_EQ(testing::invokeAndWait(app, "prepare", ChannelValue::map({{"run", 1}, {"volume", 1.0}})),
              MethodResponse{ChannelValue(true)}) << output.unavailableReason();
    ASSERT_TRUE(output.running());

    // Record what the null sink plays, when the recorder is there.
    const std::string recorder = findProgram("parec");
    const std::string recording = server.folder() + "/heard.raw";
    pid_t recording_pid = 0;
    if (!recorder.empty()) {
        // A null sink's monitor source carries what is played into it. Mono 16-bit samples at
        // 44100 Hz make half a second equal 22050 samples.
        recording_pid = spawnProgram({recorder, "--server=" + server.address(), "--device=tarvona_test.monitor", "--raw",
                                      "--format=s16le", "--rate=44100", "--channels=1", "--latency-msec=20"},
                                     {}, recording);
        // The recorder writes once its stream runs.
        testing::pumpEventsUntil(
            [&] {
                // On failure file_size returns the largest possible value, so the error has to be
                // checked before the size.
                std::error_code missing;
                const auto size = std::filesystem::file_size(recording, missing);
                return !missing && size > 0;
            },
            std::chrono::seconds(10));
    }
    EXPECT_EQ(testing::invokeAndWait(app, "beep", ChannelValue::map({{"run", 1}})), MethodResponse{ChannelValue(true)});
    if (recording_pid == 0) {
        // The buzzer lasts half a second; the stream plays on silently afterwards.
        testing::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(1500));
        EXPECT_TRUE(output.running()) << output.unavailableReason();
        std::cout << "parec is missing: the playback ran, what it played was not recorded\n";
        return;
    }
    // What the recorder has written so far: the loudest sample and the count of loud ones.
    int loudest = 0;
    std::size_t loudSamples = 0;
    std::size_t recorded = 0;
    // Reads the whole file again on each call and resets the results, so repeated calls do not
    // count a sample twice.
    const auto listen = [&] {
        std::ifstream in(recording, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        recorded = bytes.size();
        loudest = 0;
        loudSamples = 0;
        // The bound leaves out an odd last byte, which can occur while the recorder is still
        // writing.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // Little-endian: bytes 0x10 0x27 give 0x2710, which is 10000. The low byte is made
            // unsigned first, or a value such as 0xF0 would sign-extend and overwrite the high
            // byte.
            const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | bytes[i + 1] << 8);
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
            loudSamples += std::abs(static_cast<int>(sample)) > 3000;
        }
    };
    // On a loaded machine the sound server and the recorder may lag: wait for most of the
    // half-second buzzer to arrive rather than for a fixed time.
    testing::pumpEventsUntil(
        [&] {
            listen();
            return loudSamples > 44100u / 4;
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(output.running()) << output.unavailableReason();
    // Once the recorder has exited the file no longer grows, so the last listen sees the final
    // recording.
    stopProgram(recording_pid);
    listen();
    EXPECT_GT(loudest, 10000) << recorded << " bytes recorded";
    // Most of the half-second buzzer was heard.
    EXPECT_GT(loudSamples, 44100u / 4);
}

}  // namespace
}  // namespace tarvona::host
