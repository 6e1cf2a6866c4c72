/*
 * Reads one file and sorts the outcome into the four states of JsonFileRead, telling the keeper,
 * when there is one, about a damaged file.
 */
#include "engine/core/json_file.h"

#include "engine/core/file_store.h"
#include "engine/core/store_file.h"

namespace tarvona {

namespace {

// Borrows failed() for the error text, then replaces the state it set.
JsonFileRead found(JsonFileState state, std::string error) {
    JsonFileRead read = JsonFileRead::failed(std::move(error));
    read.state = state;
    return read;
}

}  // namespace

JsonFileRead readJsonObjectFile(const std::filesystem::path& path, UnreadableFileKeeper* keeper, StoreFileKind kind) {
    const StoreFileRead file = readStoreFile(path, kind);
    // A missing file is no error: the caller gets the default empty object, and the keeper hears
    // nothing.
    if (!file.present()) return {};
    JsonFileRead read;
    if (!file.read()) {
        read = found(JsonFileState::unreadable, path.string() + " cannot be read: " + file.reason);
    } else if (auto json = parseJson(file.bytes); !json) {
        read = found(JsonFileState::malformed, path.string() + " is not valid JSON");
    } else if (!json->is_object()) {
        read = found(JsonFileState::malformed, path.string() + " is not a JSON object");
        // Separates well-formed JSON such as [1, 2] from text that does not parse; both are
        // malformed.
        read.validJson = true;
    } else {
        read.state = JsonFileState::object;
        read.object = std::move(*json);
    }
    if (keeper && read.damaged()) keeper->noteUnreadable(path, read.error);
    return read;
}

}  // namespace tarvona
