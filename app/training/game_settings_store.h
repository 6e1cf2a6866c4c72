#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/training/core/settings_reader.h"
#include "engine/core/file_store.h"
#include "engine/core/json_file.h"
#include "engine/core/storage_paths.h"
#include "engine/file_tasks.h"

namespace tarvona {

// What a game settings store's load gives: the settings, or the reason they could
// not be read (the reader's Polish format error, or a read or JSON error).
template <typename Settings>
struct SettingsLoad {
    std::optional<Settings> settings;
    std::string error;

    static SettingsLoad failed(std::string error) { return {std::nullopt, std::move(error)}; }
};

// What a store gives when its file does not exist.
enum class MissingFileGives {
    lastSaved,  // the settings this store saved last (the defaults until then)
    defaults,   // always the game's constant defaults
};

// The path of a game settings file: the documents folder (HOME, else USERPROFILE,
// else the current directory) + "/Documents/TarvonaSystem/" + fileName.
std::string gameSettingsFile(const std::string& fileName);

// Keeps one game's settings record in one JSON file. Settings is a record with
// defaults as its default value, toJson() and a static fromJson() that throws
// GameSettingsFormatError. Reads and writes run on the file queue; completions run
// on the main thread and are dropped once the store is gone. A file found present
// but unreadable, malformed or refused by the reader is never changed by load and
// is kept aside (name + ".unreadable-" + time stamp) before a save replaces it.
// Main thread only.
template <typename Settings>
class GameSettingsStore : public QObject {
public:
    using Loaded = std::function<void(SettingsLoad<Settings>)>;
    using Saved = std::function<void(WriteOutcome)>;

    GameSettingsStore(std::string file, MissingFileGives missing, QObject* parent = nullptr)
        : QObject(parent), _file(std::move(file)), _missing(missing) {}

    const std::string& file() const { return _file; }
    // The settings saved last through this store; the defaults before.
    const Settings& current() const { return _current; }

    void load(Loaded done) {
        const Settings fallback = _missing == MissingFileGives::lastSaved ? _current : Settings{};
        runFileTask<SettingsLoad<Settings>>(
            this,
            [file = _file, fallback]() -> SettingsLoad<Settings> {
                const JsonFileRead read = readJsonObjectFile(file);
                if (!read.present()) return {fallback, {}};
                if (!read.isObject()) return SettingsLoad<Settings>::failed(read.error);
                try {
                    return {Settings::fromJson(read.object), {}};
                } catch (const GameSettingsFormatError& e) {
                    return SettingsLoad<Settings>::failed(e.what());
                }
            },
            std::move(done));
    }

    // Checks settings with the reader first: invalid settings fail with the
    // reader's message and nothing is written. Then writes the compact JSON to
    // file + ".tmp", synced, and renames it over the file.
    void save(const Settings& settings, Saved done = {}) {
        runFileTask<WriteOutcome>(
            this,
            [file = _file, json = settings.toJson()]() -> WriteOutcome {
                try {
                    Settings::fromJson(json);
                } catch (const GameSettingsFormatError& e) {
                    return WriteOutcome::failed(e.what());
                }
                UnreadableFileKeeper keeper;
                if (stored(file, keeper) == Found::unusable && !keeper.keepAsideBeforeWrite()) {
                    return WriteOutcome::failed("the unreadable settings file could not be kept aside");
                }
                return writeFileAtomically(file, compactJson(json));
            },
            [this, settings, done = std::move(done)](WriteOutcome outcome) {
                if (outcome) _current = settings;
                if (done) done(outcome);
            });
    }

private:
    enum class Found { nothing, usable, unusable };

    // Whether the file holds settings the reader takes; an unusable file is noted in keeper.
    static Found stored(const std::string& file, UnreadableFileKeeper& keeper) {
        const JsonFileRead read = readJsonObjectFile(file, &keeper);
        if (!read.present()) return Found::nothing;
        if (!read.isObject()) return Found::unusable;
        try {
            Settings::fromJson(read.object);
            return Found::usable;
        } catch (const GameSettingsFormatError& e) {
            keeper.noteUnreadable(file, e.what());
            return Found::unusable;
        }
    }

    std::string _file;
    MissingFileGives _missing;
    Settings _current{};
};

}  // namespace tarvona
