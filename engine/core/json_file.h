#pragma once

#include <filesystem>
#include <string>

#include "engine/core/json.h"
#include "engine/core/store_file.h"

namespace tarvona {

class UnreadableFileKeeper;

// What a store found at its JSON file.
enum class JsonFileState {
    missing,     // nothing at the path
    unreadable,  // something there that is refused (store_file.h) or cannot be read
    malformed,   // read, but not a JSON object (not JSON, bad UTF-8, too deep, another value)
    object,      // a JSON object
};

struct JsonFileRead {
    JsonFileState state = JsonFileState::missing;
    Json object = Json::object();  // the file's object when state is object
    std::string error;             // why, when present but not an object
    bool validJson = false;        // malformed only as a value that is not an object

    bool present() const { return state != JsonFileState::missing; }
    bool isObject() const { return state == JsonFileState::object; }
    // Unreadable or malformed: a file the store must not destroy.
    bool damaged() const { return present() && !isObject(); }
    // What a read that could not run at all reports.
    static JsonFileRead failed(std::string error) {
        JsonFileRead read;
        read.state = JsonFileState::unreadable;
        read.error = std::move(error);
        return read;
    }
};

// The one reader of the stores' JSON files, through readStoreFile with the
// kind's size limit. When keeper is given, a damaged file is noted there, so that
// it is kept aside before the next write.
JsonFileRead readJsonObjectFile(const std::filesystem::path& path, UnreadableFileKeeper* keeper = nullptr,
                                StoreFileKind kind = StoreFileKind::settings);

}  // namespace tarvona
