/*
 * Exercises three JSON-backed stores against real files: timer settings, target zoom scales and
 * projection geometry. Tests that touch the disk mostly take a path from freshFile, lay down a
 * sound, damaged or absent file, run a load or save, and then check both the reported result and
 * what is left in the folder. The first two stores answer through callbacks, which await turns
 * into plain values by pumping events, while the geometry store answers directly. The stores treat
 * damage differently: timer settings and geometry move the bad entry aside before writing, whereas
 * the zoom store refuses to write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/training/core/projection_geometry_settings.h"
#include "app/training/target_zoom.h"
#include "app/training/timer_settings.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {
namespace fs = std::filesystem;

// Wipes the test's folder but does not create it again, so the returned path has no parent yet and
// whoever writes first must make it. Calls with the same name share one folder: "target_zoom.json"
// gives stores-target_zoom.json/target_zoom.json under the working directory.
std::string freshFile(const std::string& name) {
    const fs::path folder = fs::current_path() / ("stores-" + name);
    fs::remove_all(folder);
    return (folder / name).string();
}

void writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // store reads it.
    std::ofstream(path) << text;
}

// Result stands first because it cannot be deduced from the arguments and callers must name it;
// Call is deduced from the lambda.
template <typename Result, typename Call>
Result await(Call call) {
    // An empty optional means "not answered yet", so an answer that reports failure still ends the
    // wait.
    std::optional<Result> result;
    call([&](Result r) { result = std::move(r); });
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return result.has_value(); }));
    return std::move(*result);
}

TEST(TimerSettingsStore, LocalPathAndRoundTrip) {
    auto store = TimerSettingsStore::local();
    EXPECT_EQ(store->file(), std::string(getenv("HOME")) + "/Documents/TarvonaSystem/training_timer_settings.json");
    fs::remove(store->file());  // saved by an earlier repetition
    // A missing file is not a fault: the load succeeds and yields the default settings.
    auto missing = await<TimerSettingsStore::LoadResult>([&](auto done) { store->load(done); });
    ASSERT_TRUE(missing.settings);
    EXPECT_EQ(*missing.settings, TrainingTimerSettings{});

    // These values differ from the defaults (frequency 3000, overlay HUD, no scene rounds), so
    // getting them back proves they went through the file.
    const auto changed = TrainingTimerSettings{}.copyWith({.frequency = 2500.0, .hud = TrainingHudLayout::hidden})
                             .withSceneRounds("steel_arena_sessions", 4);
    ASSERT_TRUE(await<WriteOutcome>([&](auto done) { store->save(changed, done); }));
    auto again = await<TimerSettingsStore::LoadResult>([&](auto done) { store->load(done); });
    EXPECT_EQ(again.settings, changed);
    // Nothing may be left under the temporary name once the save has reported success.
    EXPECT_FALSE(fs::exists(store->file() + ".tmp"));
}

// Lays down a damaged settings file: a folder where the file should be, a text
// that is not JSON, bad UTF-8, a value that is not an object, or a wrong type.
void layDamaged(const std::string& path, const std::string& damage) {
    fs::create_directories(fs::path(path).parent_path());
    if (damage == "folder") {
        fs::create_directories(path);
        return;
    }
    // Opening in binary keeps the bytes exactly as given. It also creates the file, so a word that
    // matches none of the branches below leaves an empty one.
    std::ofstream out(path, std::ios::binary);
    if (damage == "notJson") out << "{\"volume\": ";
    // C3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and cannot continue it.
    if (damage == "badUtf8") out << "{\"voice\": \"\xC3\x28\"}";
    if (damage == "notObject") out << "[1, 2]";
    if (damage == "wrongType") out << R"({"volume": "loud"})";
}

// Counts the neighbours whose names begin with the file's own name plus ".unreadable-". Searching
// with rfind from position 0 can match at the start of the name and nowhere else, so the file
// itself is not counted. The parent folder must exist, or directory_iterator throws.
int keptAside(const std::string& file) {
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
        aside += entry.path().filename().string().rfind(fs::path(file).filename().string() + ".unreadable-", 0) == 0;
    }
    return aside;
}

const std::vector<std::string> damages = {"folder", "notJson", "badUtf8", "notObject", "wrongType"};

TEST(TimerSettingsStore, ADamagedFileFailsTheLoadAndIsKeptAsideBeforeTheNextSave) {
    for (const std::string& damage : damages) {
        SCOPED_TRACE(damage);
        const std::string file = freshFile("training_timer_settings.json");
        layDamaged(file, damage);
        TimerSettingsStore store(file);
        // A damaged file gives no settings and an error text, rather than quietly falling back to
        // defaults as a missing file does.
        auto loaded = await<TimerSettingsStore::LoadResult>([&](auto done) { store.load(done); });
        EXPECT_FALSE(loaded.settings);
        EXPECT_FALSE(loaded.error.empty());
        ASSERT_TRUE(await<WriteOutcome>([&](auto done) { store.save(TrainingTimerSettings{}, done); }));
        // One entry moved aside and a regular file in its place. In the "folder" case this shows
        // that the folder itself was renamed and did not block the write.
        EXPECT_EQ(keptAside(file), 1);
        EXPECT_TRUE(fs::is_regular_file(file));
    }
}

TEST(TargetZoomStore, LoadNormalisesAndSkips) {
    const std::string file = freshFile("target_zoom.json");
    TargetZoomStore store(file);
    // A missing file loads as success with no scales, and a key without a scale reads as 1.0.
    ASSERT_TRUE(await<WriteOutcome>([&](auto done) { store.load(done); }));
    EXPECT_EQ(store.value("anything"), 1.0);
    writeText(file, R"({"a": 3, "b": 0.1, "c": "big", "d": 1})");
    ASSERT_TRUE(await<WriteOutcome>([&](auto done) { store.load(done); }));
    // Scales are held to 0.5 to 1.5, so 3 becomes 1.5 and 0.1 becomes 0.5.
    EXPECT_EQ(store.value("a"), 1.5);
    EXPECT_EQ(store.value("b"), 0.5);
    EXPECT_EQ(store.value("c"), 1.0);
    EXPECT_EQ(store.value("d"), 1.0);
    // The count tells that "c" was dropped: its value would read 1.0 whether it was skipped or
    // stored as 1.0.
    EXPECT_EQ(store.scales().size(), 3u);
}

TEST(TargetZoomStore, SaveNormalisesAndKeepsOtherStoresKeys) {
    const std::string file = freshFile("target_zoom.json");
    TargetZoomStore first(file), second(file);
    // Two overlapping saves from different stores on one file: neither key is lost.
    std::optional<WriteOutcome> a, b;
    // NaN cannot be clamped into a range, so it is saved as 1.0, while 2.0 below is cut to 1.5.
    first.save("steel_arena_sessions", std::nan(""), [&](WriteOutcome o) { a = o; });
    second.save("fbi_2019_sessions", 2.0, [&](WriteOutcome o) { b = o; });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return a && b; }));
    EXPECT_TRUE(*a && *b);
    // A third store that has saved nothing must take both values from the file, not from the
    // memory of the two writers.
    TargetZoomStore reader(file);
    ASSERT_TRUE(await<WriteOutcome>([&](auto done) { reader.load(done); }));
    EXPECT_EQ(reader.value("steel_arena_sessions"), 1.0);
    EXPECT_EQ(reader.value("fbi_2019_sessions"), 1.5);
    // Two keys prove that the NaN save was written as a real 1.0; a missing key would read the
    // same through value().
    EXPECT_EQ(reader.scales().size(), 2u);
    EXPECT_EQ(first.value("steel_arena_sessions"), 1.0);
}

TEST(TargetZoomStore, MalformedFileFailsLoadAndSaveAndStaysUnchanged) {
    const std::string file = freshFile("target_zoom.json");
    writeText(file, "not json");
    TargetZoomStore store(file);
    EXPECT_FALSE(await<WriteOutcome>([&](auto done) { store.load(done); }));
    // The save fails too, since writing one key means keeping the others and those cannot be read.
    EXPECT_FALSE(await<WriteOutcome>([&](auto done) { store.save("k", 1.2, done); }));
    EXPECT_EQ(readWholeFile(file), "not json");
    // The refused 1.2 must not stay in memory either, so the key still reads as the default.
    EXPECT_EQ(store.value("k"), 1.0);
}

// "wrongType" is left out because this store skips a single bad value instead of failing the load.
TEST(TargetZoomStore, NoDamagedFileIsEverReplaced) {
    for (const std::string damage : {"folder", "badUtf8", "notObject"}) {
        SCOPED_TRACE(damage);
        const std::string file = freshFile("target_zoom.json");
        layDamaged(file, damage);
        TargetZoomStore store(file);
        EXPECT_FALSE(await<WriteOutcome>([&](auto done) { store.load(done); }));
        EXPECT_FALSE(await<WriteOutcome>([&](auto done) { store.save("k", 1.2, done); }));
        EXPECT_EQ(keptAside(file), 0);
        // What lies at the path keeps its kind: a folder stays a folder and is not swapped for a
        // file.
        EXPECT_EQ(fs::is_directory(file), damage == "folder");
    }
}

TEST(TargetZoomStore, ForTimerLiesBesideTheTimerSettings) {
    TimerSettingsStore timer("/x/Documents/TarvonaSystem/training_timer_settings.json");
    // The file name is replaced and the folder kept. Just the paths are compared, so nothing needs
    // to exist there.
    EXPECT_EQ(TargetZoomStore::forTimer(timer)->file(), "/x/Documents/TarvonaSystem/target_zoom.json");
}

TEST(ProjectionGeometryStore, OutOfRangeFallsBackWithoutClampingAndFaultsGiveDefaults) {
    const std::string file = freshFile("projection_geometry.json");
    ProjectionGeometryStore store(file);
    struct Case {
        const char* text;
        double diagonal, distance;
    };
    // The two fields are judged separately, with defaults 100 and 5. A diagonal of 30 gives 100
    // and not the nearest limit, while the distance 7 beside it is kept. Text that is not a JSON
    // object gives both defaults.
    const std::vector<Case> cases = {
        {R"({"screenDiagonalInches": 30, "shooterDistanceMeters": 7})", 100, 7},
        {R"({"screenDiagonalInches": "big", "shooterDistanceMeters": 7})", 100, 5},
        {"[1, 2]", 100, 5},
        {"garbage", 100, 5},
        {R"({"screenDiagonalInches": 120.5, "shooterDistanceMeters": 30})", 120.5, 5},
    };
    for (const auto& c : cases) {
        writeText(file, c.text);
        const auto s = store.loadSync();
        EXPECT_EQ(s.screenDiagonalInches, c.diagonal) << c.text;
        EXPECT_EQ(s.shooterDistanceMeters, c.distance) << c.text;
    }
    ASSERT_TRUE(store.saveSync({150, 12}));
    // The exact text pins the key order and that whole numbers are written as reals, 150 as 150.0.
    EXPECT_EQ(readWholeFile(file), R"({"version":1,"screenDiagonalInches":150.0,"shooterDistanceMeters":12.0})");
    EXPECT_EQ(store.loadSync(), (ProjectionGeometrySettings{150, 12}));
}

TEST(ProjectionGeometryStore, ADamagedFileIsKeptAsideBeforeItIsReplaced) {
    for (const std::string& damage : damages) {
        SCOPED_TRACE(damage);
        const std::string file = freshFile("projection_geometry.json");
        // The shared "wrongType" text names a key of the timer settings, so this store needs its
        // own. The empty file laid here is overwritten by the next line.
        layDamaged(file, damage == "wrongType" ? "" : damage);
        if (damage == "wrongType") writeText(file, R"({"screenDiagonalInches": "big"})");
        ProjectionGeometryStore store(file);
        EXPECT_EQ(store.loadSync(), ProjectionGeometrySettings{});
        ASSERT_TRUE(store.saveSync({150, 12}));
        EXPECT_EQ(keptAside(file), 1);
        EXPECT_EQ(store.loadSync(), (ProjectionGeometrySettings{150, 12}));
        // A sound file is replaced as it is.
        ASSERT_TRUE(store.saveSync({120, 10}));
        // Still one: the second save met a readable file and set nothing aside.
        EXPECT_EQ(keptAside(file), 1);
    }
}

}  // namespace
}  // namespace tarvona
