/*
 * Reads, writes and checks background pictures; fallback texts come from the member defaults of a
 * fresh object.
 */
#include "app/stage/core/stage_background.h"

#include <filesystem>
#include <system_error>

#include "app/stage/core/stage_json.h"
#include "engine/core/text_units.h"

namespace tarvona {

StageBackground StageBackground::fromJson(const Json& object) {
    StageBackground background;
    background.name = readStageText(object, "name", background.name);
    background.description = readStageText(object, "description", background.description);
    background.source = readStageText(object, "source", background.source);
    background.isAsset = readStageFlag(object, "isAsset", false);
    return background;
}

Json StageBackground::toJson() const {
    Json json = Json::object();
    json["name"] = name;
    json["description"] = description;
    json["source"] = source;
    json["isAsset"] = isAsset;
    return json;
}

bool StageBackground::isUsable() const {
    if (trimmedText(name).empty() || trimmedText(source).empty()) return false;
    std::error_code error;
    // An asset is accepted without looking at the disk. For a file, the error_code overload makes
    // a failed lookup count as unusable instead of throwing, and a directory is refused too.
    return isAsset || std::filesystem::is_regular_file(source, error);
}

}  // namespace tarvona
