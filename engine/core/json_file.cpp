#include "engine/core/json_file.h"

#include "engine/core/file_store.h"

namespace tarvona {

namespace {

JsonFileRead found(JsonFileState state, std::string error) {
    JsonFileRead read = JsonFileRead::failed(std::move(error));
    read.state = state;
    return read;
}

}  // namespace

JsonFileRead readJsonObjectFile(const std::filesystem::path& path, UnreadableFileKeeper* keeper) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    JsonFileRead read;
    if (ec || std::filesystem::is_directory(path, ec)) {
        read = found(JsonFileState::unreadable, path.string() + " is not a readable file");
    } else if (const auto text = readWholeFile(path); !text) {
        read = found(JsonFileState::unreadable, "cannot read " + path.string());
    } else if (auto json = parseJson(*text); !json) {
        read = found(JsonFileState::malformed, path.string() + " is not valid JSON");
    } else if (!json->is_object()) {
        read = found(JsonFileState::malformed, path.string() + " is not a JSON object");
        read.validJson = true;
    } else {
        read.state = JsonFileState::object;
        read.object = std::move(*json);
    }
    if (keeper && read.damaged()) keeper->noteUnreadable(path);
    return read;
}

}  // namespace tarvona
