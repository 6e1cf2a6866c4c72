#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tarvona {

// What a file that the program keeps for the user holds: each kind has its size limit.
enum class StoreFileKind {
    settings,      // a settings file of a store, the language file, the review marks
    profiles,      // the shooter profiles
    history,       // the home's session history
    stageFile,     // the user's stages, backgrounds and target types
    sceneSession,  // one session of a scene's history
};

// The largest file of a kind that is read (the table and its reasons are in
// store_file.cpp); a larger file is unreadable.
std::uintmax_t storeFileLimit(StoreFileKind kind);

struct StoreFileRead {
    enum class State {
        missing,     // nothing at the path
        unreadable,  // something there that is refused: not a regular file, too large, or failing to read
        read,        // the file's bytes
    };
    State state = State::missing;
    std::string bytes;
    std::string reason;  // why, when unreadable

    bool present() const { return state != State::missing; }
    bool read() const { return state == State::read; }
};

// The one reader of the stores' files, the history files, the stage file, the
// profiles, the marks and the language file. Only a regular file within its
// kind's limit is read, and nothing ever blocks on a pipe or a device. A refused
// file writes one line to the log, with its path and why.
StoreFileRead readStoreFile(const std::filesystem::path& path, StoreFileKind kind);

}  // namespace tarvona
