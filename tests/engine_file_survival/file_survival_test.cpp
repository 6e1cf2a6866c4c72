// Files that survive a kill: a writer process saving through the write helper, or
// through a store's own code, is killed at random moments, and the file it leaves
// is always one whole save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "app/training/timer_settings.h"
#include "engine/asset_path.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "engine/core/seeded_random.h"
#include "tests/engine_file_survival/store_writers.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

namespace fs = std::filesystem;

// A shot history of about 35 kB whose every line depends on its generation.
std::string historyText(std::int64_t generation) {
    std::string text = "{\n  \"generation\": " + std::to_string(generation) + ",\n  \"shots\": [\n";
    for (std::int64_t i = 0; i < 400; ++i) {
        if (i > 0) text += ",\n";
        text += "    {\"shot\": " + std::to_string(i) + ", \"x\": " + std::to_string((generation * 7919 + i * 104729) % 100000) +
                ", \"y\": " + std::to_string((generation * 15485863 + i * 32452843) % 100000) +
                ", \"points\": " + std::to_string((generation + i) % 11) + ", \"scene\": \"Tarcza sportowa\"}";
    }
    return text + "\n  ]\n}\n";
}

// The generation a file holds, after checking that the file is exactly that
// generation's whole text; -1 when it is torn or not a history.
std::int64_t wholeGeneration(const fs::path& file) {
    const auto text = readWholeFile(file);
    if (!text) return -1;
    const auto json = parseJson(*text);
    if (!json || !json->is_object() || !(*json)["generation"].is_number_integer()) return -1;
    const auto generation = (*json)["generation"].get<std::int64_t>();
    return *text == historyText(generation) ? generation : -1;
}

// Forks a writer that tells the parent it has started, then saves generation
// first, first + 1, ... through the write helper until it is killed.
pid_t startWriter(const fs::path& file, std::int64_t first) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        const char started = 1;
        if (::write(ready[1], &started, 1) != 1) ::_exit(2);
        for (std::int64_t generation = first;; ++generation) {
            if (!writeFileAtomically(file, historyText(generation))) ::_exit(3);
        }
    }
    ::close(ready[1]);
    char started = 0;
    if (child < 0 || ::read(ready[0], &started, 1) != 1) {
        ::close(ready[0]);
        return -1;
    }
    ::close(ready[0]);
    return child;
}

// The store writer program for one store: it forks a writer for each generation
// asked, which saves from it on until killed.
class StoreWriterProgram {
public:
    explicit StoreWriterProgram(const std::string& writer) {
        int toProgram[2];
        int fromProgram[2];
        if (::pipe(toProgram) != 0) return;
        if (::pipe(fromProgram) != 0) return;
        const std::string program = (binaryFolder() / "store_writer").string();
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(toProgram[0], STDIN_FILENO);
            ::dup2(fromProgram[1], STDOUT_FILENO);
            for (int fd : {toProgram[0], toProgram[1], fromProgram[0], fromProgram[1]}) ::close(fd);
            ::execl(program.c_str(), program.c_str(), writer.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toProgram[0]);
        ::close(fromProgram[1]);
        _in = ::fdopen(toProgram[1], "w");
        _out = ::fdopen(fromProgram[0], "r");
    }
    ~StoreWriterProgram() {
        if (_in) std::fclose(_in);
        if (_out) std::fclose(_out);
        if (_pid > 0) ::waitpid(_pid, nullptr, 0);
    }

    // Starts a writer saving from generation first on; its process id once its
    // saves begin, or -1.
    pid_t startWriter(std::int64_t first) {
        if (!_in || std::fprintf(_in, "%lld\n", static_cast<long long>(first)) < 0 || std::fflush(_in) != 0) return -1;
        const std::string line = readLine();
        return line.empty() || line == "ended" ? -1 : static_cast<pid_t>(std::stol(line));
    }
    // How the writer started last ended: "killed" or "ended".
    std::string writerEnd() { return readLine(); }

private:
    std::string readLine() {
        char buffer[64];
        if (!_out || !std::fgets(buffer, sizeof buffer, _out)) return {};
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }

    pid_t _pid = -1;
    std::FILE* _in = nullptr;
    std::FILE* _out = nullptr;
};

// Waits, for at most two seconds, until a save has its temporary file open.
void waitForATemporaryFile(const fs::path& temporary) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!fs::exists(temporary) && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
}

// A private folder for the killed writer, in memory when the machine has a memory
// file system: a kill acts the same on any file system, and a disk's syncs would
// make the few hundred rounds slow.
class KilledWriterFolder {
public:
    KilledWriterFolder() {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::path(std::getenv("HOME"));
        std::string pattern = (base / "tarvona-kill-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~KilledWriterFolder() {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

TEST(FileSurvival, AWriterKilledAtAnyMomentLeavesTheOldOrANewWholeFile) {
    const KilledWriterFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path file = folder.path() / "Documents" / "historia.json";
    const fs::path temporary = file.string() + ".tmp";
    ASSERT_TRUE(writeFileAtomically(file, historyText(0)));

    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(writeFileAtomically(file, historyText(0)));
    // Kills land from before the first write to a few saves into the run.
    const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    SeededRandom random(0x5eed0f11e5ULL);
    std::int64_t last = 0;
    int interruptedWrites = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const pid_t writer = startWriter(file, last + 1);
        ASSERT_GT(writer, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random.nextBelow(3 * oneSave.count() + 1)));
        // On a loaded machine a sleep alone may always land before the writer got
        // going, so every fourth kill waits until a save is under way.
        if (round % 4 == 3) waitForATemporaryFile(temporary);
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

        const std::int64_t found = wholeGeneration(file);
        ASSERT_GE(found, last) << "the file is torn or went back to an older save";
        last = found;
        if (fs::exists(temporary)) ++interruptedWrites;

        // The next save replaces whatever temporary file the killed writer left.
        ++last;
        const std::string next = historyText(last);
        ASSERT_TRUE(writeFileAtomically(file, next));
        ASSERT_EQ(readWholeFile(file), next);
        ASSERT_FALSE(fs::exists(temporary));
    }
    // The seed puts kills inside writes, not only between them.
    EXPECT_GT(interruptedWrites, 0);
}

// HOME set to a folder while it lives, for this process and the writers it starts.
class HomeFor {
public:
    explicit HomeFor(const fs::path& folder) : _before(std::getenv("HOME")) { ::setenv("HOME", folder.c_str(), 1); }
    ~HomeFor() { ::setenv("HOME", _before.c_str(), 1); }

private:
    std::string _before;
};

// Saves generation through writer's store in this process and waits until it is over.
void saveHere(const testing::StoreSaver& saver, std::int64_t generation) {
    bool saved = false;
    saver.save(generation, [&] { saved = true; });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return saved; }));
}

class StoreWriterKilled : public ::testing::TestWithParam<std::string> {};

// Every store writer of the program, killed at random moments while it saves,
// leaves its file as one whole save, never older than the last one found.
TEST_P(StoreWriterKilled, LeavesTheOldOrANewWholeFile) {
    const testing::StoreWriter& writer = *testing::findStoreWriter(GetParam());
    const fs::path folder = fs::path(std::getenv("HOME")) / "killed-store-writers";
    const HomeFor home(folder);
    const fs::path file = writer.file();
    fs::remove_all(file.parent_path());
    std::chrono::microseconds oneSave{};
    {
        const testing::StoreSaver saver = writer.open();
        saveHere(saver, 0);
        const auto started = std::chrono::steady_clock::now();
        saveHere(saver, 0);
        // Kills land from before the first save to a few saves into the run.
        oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    }
    ASSERT_EQ(writer.wholeSave(readWholeFile(file).value_or("")), 0);

    SeededRandom random(0x5eed0f11e5ULL);
    StoreWriterProgram program(writer.name);
    std::int64_t last = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = program.startWriter(last + 1);
        ASSERT_GT(child, 0) << "the store writer did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(random.nextBelow(3 * oneSave.count() + 1)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        ASSERT_EQ(program.writerEnd(), "killed") << "the writer stopped by itself";

        const std::optional<std::int64_t> found = writer.wholeSave(readWholeFile(file).value_or(""));
        ASSERT_TRUE(found) << "the file is missing, empty or torn";
        ASSERT_GE(*found, last) << "the file went back to an older save";
        last = *found;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreWriterKilled, ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             for (const testing::StoreWriter& writer : testing::storeWriters()) {
                                 names.push_back(writer.name);
                             }
                             return names;
                         }()),
                         [](const auto& info) { return info.param; });

TEST(FileSurvival, AnUnreadableSettingsFileIsKeptAsideByTheNextSave) {
    const fs::path folder = fs::path(std::getenv("HOME")) / "unreadable-settings";
    const fs::path file = folder / "training_timer_settings.json";
    const std::string broken = "{\"shooterDistanceMeters\": 7, \"voice\": tr";
    fs::remove_all(folder);
    ASSERT_TRUE(writeFileAtomically(file, broken));

    TimerSettingsStore store(file.string());
    bool loaded = false;
    store.load([&](const TimerSettingsStore::LoadResult& result) {
        EXPECT_FALSE(result.settings);
        loaded = true;
    });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return loaded; }));

    TrainingTimerSettings settings;
    settings.shooterDistanceMeters = 9;
    bool saved = false;
    store.save(settings, [&](const WriteOutcome& outcome) {
        EXPECT_TRUE(outcome.ok) << outcome.error;
        saved = true;
    });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return saved; }));

    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("training_timer_settings.json.unreadable-")) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readWholeFile(kept.front()), broken);
    const auto json = parseJson(readWholeFile(file).value_or(""));
    ASSERT_TRUE(json);
    EXPECT_EQ(TrainingTimerSettings::fromJson(*json), settings);
}

}  // namespace
}  // namespace tarvona
