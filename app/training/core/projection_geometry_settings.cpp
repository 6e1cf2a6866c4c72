#include "app/training/core/projection_geometry_settings.h"

#include <cmath>
#include <stdexcept>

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

ProjectionGeometrySettings ProjectionGeometryStore::loadSync() const {
    const auto text = readWholeFile(_file);
    if (!text) return {};
    const auto json = parseJson(*text);
    if (!json || !json->is_object()) return {};
    try {
        return ProjectionGeometrySettings::fromJson(*json);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

WriteOutcome ProjectionGeometryStore::saveSync(const ProjectionGeometrySettings& settings) const {
    return writeFileAtomically(_file, compactJson(settings.toJson()));
}

}  // namespace tarvona
