/*
 * Builds a table of store writers, each with the path of its file, a way to open the store's
 * objects and save a numbered generation, and a check on a text read back from that file. A
 * generation goes through the store's own save code into the file, and wholeSave reads it back, or
 * gives 0 where the content only shows that the save is whole. The writer program opens a saver
 * before it forks; the forked child then saves in a chain, starting each further save from the
 * saved callback, so a saver that never called it would stop after one save.
 */
#include "tests/engine_file_survival/store_writers.h"

#include <QString>

#include "app/calibration/camera_hardware_settings_store.h"
#include "app/calibration/laser_tuning_store.h"
#include "app/calibration/scene_visual_settings_store.h"
#include "app/clay_range/clay_settings_store.h"
#include "app/l10n/app_language.h"
#include "app/main/trainer_home.h"
#include "app/scene/arena_history.h"
#include "app/training/core/projection_geometry_settings.h"
#include "app/training/target_zoom.h"
#include "app/training/timer_settings.h"
#include "engine/core/json.h"
#include "engine/core/storage_paths.h"
#include "engine/main_thread.h"
#include "engine/qt_scheduler.h"

namespace tarvona::testing {

namespace {

namespace fs = std::filesystem;

// The home, whose history, profiles and stage file are written by its own code.
struct Home {
    // Declared before home because home is constructed with it: members are built in this order
    // and destroyed in reverse, so the scheduler outlives the home that uses it.
    QtScheduler scheduler;
    TrainerHome home{scheduler};
};

// The root is asked for on each call, not once when the table is built.
fs::path inStorageRoot(const std::string& name) { return fs::path(storage_paths::storageRoot()) / name; }

// The number after prefix at the start of text, or nothing.
std::optional<std::int64_t> numberAfter(const std::string& text, const std::string& prefix) {
    // "Strzelec 42" with the prefix "Strzelec " gives 42. A name such as "Strzelec klubu 7" passes
    // the prefix test, but std::stoll then throws on "klubu 7"; that and a number too large for it
    // both end as nothing.
    if (!text.starts_with(prefix)) return std::nullopt;
    try {
        return std::stoll(text.substr(prefix.size()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Two hundred shooters, the first named after the generation: a file of some 30 kB.
std::vector<ShooterProfile> profilesOf(std::int64_t generation) {
    std::vector<ShooterProfile> profiles;
    for (int i = 0; i < 200; ++i) {
        ShooterProfile profile;
        profile.id = "profile-" + std::to_string(i);
        // Only profile 0 carries the generation, and wholeSave looks for it at the front of the
        // decoded list, so that profile must stay first. The others are the same in every
        // generation.
        profile.name = i == 0 ? "Strzelec " + std::to_string(generation) : "Strzelec klubu " + std::to_string(i);
        profile.club = "Klub strzelecki";
        profiles.push_back(std::move(profile));
    }
    return profiles;
}

// Thirty runs of ten shots, the first scoring the generation.
std::vector<SessionRecord> sessionsOf(std::int64_t generation) {
    std::vector<SessionRecord> sessions;
    for (int i = 0; i < 30; ++i) {
        SessionRecord record;
        // The index is padded to two digits to serve as the minute: run 7 gets
        // "2026-05-01T10:07:00.000". Thirty runs stay within minutes 00 to 29, so the ids are
        // distinct and well formed.
        record.id = "2026-05-01T10:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00.000";
        // The score is an int, so a generation comes back unchanged only while it fits in one.
        record.score = i == 0 ? static_cast<int>(generation) : i;
        // Ten shots 1.25 s apart: the last one falls at 1.25 * 10 = 12.5, which is this total.
        record.totalTime = 12.5;
        for (int shot = 1; shot <= 10; ++shot) {
            record.shots.push_back(ShotRow{.number = shot, .time = 1.25 * shot, .split = 1.25, .points = 10,
                                           .zone = "X", .isHit = true, .x = 0.5, .y = 0.5});
        }
        sessions.push_back(std::move(record));
    }
    return sessions;
}

// A settings store's file: whole when it is a JSON object.
std::optional<std::int64_t> jsonObjectSave(const std::string& text) {
    // A JSON object cut off before its closing brace does not parse, so a partly written file
    // gives nothing. The result for a whole one is 0 because the stores checked this way write
    // values that repeat, from which the generation cannot be told.
    const auto json = parseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    return 0;
}

// Runs saved on the next turn of the event loop, after a save that completes at once.
void savedLater(std::function<void()> saved) { postToMainThread(std::move(saved)); }

// Building the table opens no store and touches no file: that work sits in the lambdas and happens
// when a caller runs them. An opened saver owns what it needs through shared pointers, or reaches
// the store through static calls and then has null objects.
std::vector<StoreWriter> makeStoreWriters() {
    std::vector<StoreWriter> writers;
    writers.push_back(StoreWriter{
        .name = "shooter_profiles",
        .file = [] { return inStorageRoot("shooter_profiles.json"); },
        .open =
            [] {
                // Held both by the saver's objects and by the save lambda, so the home stays alive
                // for as long as either is kept, also while a save is still under way.
                auto home = std::make_shared<Home>();
                return StoreSaver{home, [home](std::int64_t generation, std::function<void()> saved) {
                                      // The whole list is replaced before it is persisted, so a
                                      // save holds the 200 profiles of one generation and nothing
                                      // left from the one before.
                                      home->home._shooterProfiles = profilesOf(generation);
                                      // The bool is dropped: saved means that the save is over,
                                      // not that it succeeded, and the chain of saves goes on
                                      // either way.
                                      home->home._persistShooterProfiles([saved](bool) { saved(); });
                                  }};
            },
        .wholeSave = [](const std::string& text) -> std::optional<std::int64_t> {
            const auto profiles = decodeShooterProfiles(text);
            // A text that decodes to another number of profiles is not one whole save of
            // profilesOf. The test also guards front() below against an empty list.
            if (!profiles || profiles->size() != 200) return std::nullopt;
            return numberAfter(profiles->front().name, "Strzelec ");
        }});
    writers.push_back(StoreWriter{
        .name = "session_history",
        .file = [] { return inStorageRoot("session_history.json"); },
        .open =
            [] {
                auto home = std::make_shared<Home>();
                // The writes wait for the start-up load, which has nothing to give here.
                home->home._historyLoaded->complete();
                return StoreSaver{home, [home](std::int64_t generation, std::function<void()> saved) {
                                      home->home._sessions = sessionsOf(generation);
                                      // saved hangs on the completion of what the persist call
                                      // returns, since the return of the call itself does not mark
                                      // the end of the save.
                                      home->home._persistSessionHistory()->whenCompleted(&home->home, saved);
                                  }};
            },
        .wholeSave = [](const std::string& text) -> std::optional<std::int64_t> {
            const auto sessions = decodeSessionHistory(text);
            // Thirty is the number that sessionsOf makes; change both together, or whole saves
            // will be taken for broken ones. As with the profiles, it also keeps front() off an
            // empty list.
            if (!sessions || sessions->size() != 30) return std::nullopt;
            // sessionsOf stores the generation as the score of the first run, so the order of the
            // runs must survive encoding and decoding.
            return sessions->front().score;
        }});
    writers.push_back(StoreWriter{
        .name = "stage_configurations",
        .file = [] { return inStorageRoot("stage_configurations.json"); },
        .open =
            [] {
                auto home = std::make_shared<Home>();
                return StoreSaver{home, [home](std::int64_t generation, std::function<void()> saved) {
                                      TrainerHome& h = home->home;
                                      // A copy, so that the stage added below does not stay in
                                      // h._stages and pile up from save to save: with three stages
                                      // in the home, the list handed over has four each time.
                                      std::vector<StageConfiguration> stages = h._stages;
                                      // Copying an existing stage gives the new one a full set of
                                      // fields, with only the name changed. It needs a home that
                                      // has at least one stage, since front() on an empty vector
                                      // is undefined.
                                      StageConfiguration own = stages.front();
                                      own.name = "Własny " + std::to_string(generation);
                                      stages.insert(stages.begin(), own);
                                      // The backgrounds and target types are passed on as the home
                                      // has them; only the stage list differs between generations.
                                      h._writeStageConfigurations(h._backgrounds, h._targetTypes, stages,
                                                                  [saved](WriteOutcome) { saved(); });
                                  }};
            },
        .wholeSave = [](const std::string& text) -> std::optional<std::int64_t> {
            const auto json = parseJson(text);
            if (!json || !json->is_object() || !json->contains("stages")) return std::nullopt;
            const Json& stages = (*json)["stages"];
            // Tested from left to right, so index 0 is looked up only in an array that has an
            // element, and the name only in an object.
            if (!stages.is_array() || stages.empty() || !stages[0].is_object()) return std::nullopt;
            const Json& name = stages[0]["name"];
            // The first stage must be the one that the save put in front. A file that parses but
            // starts with a stage of another name gives nothing, because numberAfter finds no
            // prefix.
            return name.is_string() ? numberAfter(name.get<std::string>(), "Własny ") : std::nullopt;
        }});
    writers.push_back(StoreWriter{
        .name = "timer_settings",
        .file = [] { return fs::path(TimerSettingsStore::local()->file()); },
        .open =
            [] {
                std::shared_ptr<TimerSettingsStore> store = TimerSettingsStore::local();
                return StoreSaver{store, [store](std::int64_t generation, std::function<void()> saved) {
                                      TrainingTimerSettings settings;
                                      // Runs through 3 to 7 metres, so neighbouring generations
                                      // write different content: 12 gives 3 + 2 = 5. The value
                                      // repeats every five generations, which is why the check
                                      // cannot name the generation.
                                      settings.shooterDistanceMeters = 3 + double(generation % 5);
                                      store->save(settings, [saved](WriteOutcome) { saved(); });
                                  }};
            },
        .wholeSave = jsonObjectSave});
    writers.push_back(StoreWriter{
        .name = "game_settings",
        .file = [] { return fs::path(ClaySettingsStore::local()->file()); },
        .open =
            [] {
                std::shared_ptr<ClaySettingsStore> store = ClaySettingsStore::local();
                return StoreSaver{store, [store](std::int64_t generation, std::function<void()> saved) {
                                      ClaySettings settings;
                                      // Stays within 10 to 29: generation 47 gives 10 + 7 = 17.
                                      settings.count = 10 + int(generation % 20);
                                      store->save(settings, [saved](WriteOutcome) { saved(); });
                                  }};
            },
        .wholeSave = jsonObjectSave});
    writers.push_back(StoreWriter{
        .name = "projection_geometry",
        .file = [] { return inStorageRoot("projection_geometry.json"); },
        .open =
            [] {
                // There are no objects to keep: the lambda captures nothing and asks for the local
                // store at each save.
                return StoreSaver{nullptr, [](std::int64_t generation, std::function<void()> saved) {
                                      ProjectionGeometrySettings settings;
                                      settings.shooterDistanceMeters = 3 + double(generation % 5);
                                      ProjectionGeometryStore::local().saveSync(settings);
                                      // saveSync takes no callback, so saved is posted here. It
                                      // then runs from the event loop after this lambda has
                                      // returned, not nested inside the save.
                                      savedLater(std::move(saved));
                                  }};
            },
        .wholeSave = jsonObjectSave});
    writers.push_back(StoreWriter{
        .name = "target_zoom",
        .file = [] { return inStorageRoot("target_zoom.json"); },
        .open =
            [] {
                // The same path as in .file above. The two must stay equal, or the check would
                // read a file that the store does not write.
                auto store = std::make_shared<TargetZoomStore>(inStorageRoot("target_zoom.json").string());
                return StoreSaver{store, [store](std::int64_t generation, std::function<void()> saved) {
                                      // The key stays fixed and only the factor moves, from 1.00
                                      // to 1.09: generation 13 gives 1.03.
                                      store->save("legacy:Stage", 1.0 + 0.01 * double(generation % 10),
                                                  [saved](WriteOutcome) { saved(); });
                                  }};
            },
        .wholeSave = jsonObjectSave});
    writers.push_back(StoreWriter{
        .name = "laser_tuning",
        .file = [] { return fs::path(LaserTuningStore::file()); },
        .open =
            [] {
                return StoreSaver{nullptr, [](std::int64_t generation, std::function<void()> saved) {
                                      // Here the key varies and the settings do not: three scene
                                      // names take turns, so generation 7 updates "scene-1" with
                                      // the defaults.
                                      LaserTuningStore::_update(
                                          QStringLiteral("scene-") + QString::number(generation % 3),
                                          LaserDetectionSettings::defaultsForScene(std::nullopt),
                                          [saved](WriteOutcome) { saved(); });
                                  }};
            },
        .wholeSave = jsonObjectSave});
    writers.push_back(StoreWriter{
        .name = "scene_visual_settings",
        .file = [] { return SceneVisualSettingsStore().file(); },
        .open =
            [] {
                auto store = std::make_shared<SceneVisualSettingsStore>();
                return StoreSaver{store, [store](std::int64_t generation, std::function<void()> saved) {
                                      SceneVisualSettings settings;
                                      // Ten steps from 0 to 0.9, always for the same scene:
                                      // generation 13 gives about 0.3.
                                      settings.filterStrength = 0.1 * double(generation % 10);
                                      store->update(QStringLiteral("scene"), settings, [saved](WriteOutcome) { saved(); });
                                  }};
            },
        .wholeSave = jsonObjectSave});
    writers.push_back(StoreWriter{
        .name = "camera_hardware_settings",
        .file = [] { return fs::path(CameraHardwareSettingsStore::localFile()); },
        .open =
            [] {
                auto store = std::make_shared<CameraHardwareSettingsStore>(CameraHardwareSettingsStore::localFile());
                return StoreSaver{store, [store](std::int64_t generation, std::function<void()> saved) {
                                      // Brightness runs from 0 to 99 under one fixed pair of
                                      // names, so generation 250 writes 50.
                                      store->save("camera", "scene", {{"brightness", generation % 100}},
                                                  [saved](CameraHardwareSettingsStore::Result) { saved(); });
                                  }};
            },
        .wholeSave = jsonObjectSave});
    writers.push_back(StoreWriter{
        .name = "language",
        .file = [] { return fs::path(AppLanguage::file()); },
        .open =
            [] {
                return StoreSaver{nullptr, [](std::int64_t generation, std::function<void()> saved) {
                                      // Odd generations choose "en" and even ones "pl", so each
                                      // save in a chain changes the language chosen by the one
                                      // before.
                                      AppLanguage::choose(generation % 2 ? QStringLiteral("en") : QStringLiteral("pl"),
                                                          [saved](bool) { saved(); });
                                  }};
            },
        .wholeSave = [](const std::string& text) -> std::optional<std::int64_t> {
            // This file is bare text and not JSON, so the whole text must equal one of the two
            // codes: a lone "p" or a code followed by a newline gives nothing.
            if (text != "pl" && text != "en") return std::nullopt;
            return 0;
        }});
    writers.push_back(StoreWriter{
        .name = "scene_history",
        .file = [] { return ArenaHistory::localDirectory("kill_test") / "1_1.json"; },
        .open =
            [] {
                std::shared_ptr<ArenaHistory> history = ArenaHistory::local("kill_test");
                return StoreSaver{history, [history](std::int64_t generation, std::function<void()> saved) {
                                      std::vector<ArenaShot> shots;
                                      for (int i = 1; i <= 20; ++i) {
                                          // Shots come every 0.5 s, so each split but the first,
                                          // which has no earlier shot, agrees with the times.
                                          // Targets cycle through 0 to 5 to match the goalCount of
                                          // 6: shot 7 is on target 0 again.
                                          shots.push_back(ArenaShot{
                                              .number = i,
                                              .time = 0.5 * i,
                                              .split = i == 1 ? std::nullopt : std::optional<double>(0.5),
                                              .target = (i - 1) % 6,
                                              .source = "laser"});
                                      }
                                      // The id stays "1_1" in every generation, the same stem as
                                      // the file named above. Only the duration changes, from 10
                                      // to 14, and so is never less than the time of the last
                                      // shot, 0.5 * 20 = 10.
                                      history->save(ArenaSession({.id = "1_1",
                                                                  .sceneName = "Steel Arena",
                                                                  .scoringMode = "hit",
                                                                  .goalCount = 6,
                                                                  .startedAt = LocalDateTime{.year = 2026, .month = 5,
                                                                                             .day = 1, .hour = 10},
                                                                  .status = "active",
                                                                  .duration = double(10 + generation % 5),
                                                                  .shots = shots}),
                                                    saved);
                                  }};
            },
        .wholeSave = [](const std::string& text) -> std::optional<std::int64_t> {
            const auto json = parseJson(text);
            if (!json || !json->is_object()) return std::nullopt;
            try {
                // The session itself is thrown away; what counts is whether fromJson throws. An
                // object that parses but that fromJson rejects is thus not taken for a whole save.
                ArenaSession::fromJson(*json);
                return 0;
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }});
    return writers;
}

}  // namespace

const std::vector<StoreWriter>& storeWriters() {
    // Built on the first call and never changed afterwards, so references and pointers into it
    // stay valid until the program exits.
    static const std::vector<StoreWriter> writers = makeStoreWriters();
    return writers;
}

// The match is exact and case-sensitive. The pointer belongs to the static table and must not be
// deleted; null means that no writer has this name, which the writer program answers with its
// usage line and exit code 2.
const StoreWriter* findStoreWriter(const std::string& name) {
    for (const StoreWriter& writer : storeWriters()) {
        if (writer.name == name) return &writer;
    }
    return nullptr;
}

}  // namespace tarvona::testing
