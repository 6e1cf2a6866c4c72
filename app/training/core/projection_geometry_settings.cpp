#include "app/training/core/projection_geometry_settings.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/json_file.h"
#include "engine/core/storage_paths.h"

namespace tarvona {
namespace {

double readValue(const Json& object, const char* key, double fallback, double low, double high) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return fallback;
    if (!found->is_number()) throw std::invalid_argument(std::string(key) + " is not a number");
    const double x = found->get<double>();
    return std::isfinite(x) && x >= low && x <= high ? x : fallback;
}

}  // namespace

Json ProjectionGeometrySettings::toJson() const {
    Json out = Json::object();
    out["version"] = 1;
    out["screenDiagonalInches"] = screenDiagonalInches;
    out["shooterDistanceMeters"] = shooterDistanceMeters;
    return out;
}

ProjectionGeometrySettings ProjectionGeometrySettings::fromJson(const Json& object) {
    if (!object.is_object()) throw std::invalid_argument("projection geometry is not an object");
    ProjectionGeometrySettings s;
    s.screenDiagonalInches = readValue(object, "screenDiagonalInches", 100, 40, 200);
    s.shooterDistanceMeters = readValue(object, "shooterDistanceMeters", 5, 1, 25);
    return s;
}

ProjectionGeometryStore ProjectionGeometryStore::local() {
    return ProjectionGeometryStore(storage_paths::storageRoot() + "/projection_geometry.json");
}

namespace {

// The stored settings, or nothing when the file is missing or damaged; a
// damaged file is noted in keeper when given.
std::optional<ProjectionGeometrySettings> readStored(const std::string& file, UnreadableFileKeeper* keeper) {
    const JsonFileRead read = readJsonObjectFile(file, keeper);
    if (!read.isObject()) return std::nullopt;
    try {
        return ProjectionGeometrySettings::fromJson(read.object);
    } catch (const std::invalid_argument& e) {
        if (keeper) keeper->noteUnreadable(file, e.what());
        return std::nullopt;
    }
}

}  // namespace

ProjectionGeometrySettings ProjectionGeometryStore::loadSync() const {
    return readStored(_file, nullptr).value_or(ProjectionGeometrySettings{});
}

WriteOutcome ProjectionGeometryStore::saveSync(const ProjectionGeometrySettings& settings) const {
    // The file is read again just before it is replaced, so that whatever was
    // damaged is kept aside however the store was used before.
    UnreadableFileKeeper keeper;
    readStored(_file, &keeper);
    if (!keeper.keepAsideBeforeWrite()) return WriteOutcome::failed("the unreadable file " + _file + " could not be kept aside");
    return writeFileAtomically(_file, compactJson(settings.toJson()));
}

}  // namespace tarvona
