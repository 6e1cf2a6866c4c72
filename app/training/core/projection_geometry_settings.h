#pragma once

#include <string>

#include "engine/core/file_store.h"
#include "engine/core/json.h"

namespace tarvona {

// The physical set-up of the projection: picture diagonal and shooter distance.
struct ProjectionGeometrySettings {
    double screenDiagonalInches = 100;  // valid 40..200
    double shooterDistanceMeters = 5;   // valid 1..25

    bool operator==(const ProjectionGeometrySettings&) const = default;

    Json toJson() const;
    // A value that is absent, not finite or out of range takes its default (no
    // clamping); a value of the wrong type throws std::invalid_argument.
    static ProjectionGeometrySettings fromJson(const Json& object);
};

// Reads and writes "projection_geometry.json" synchronously.
class ProjectionGeometryStore {
public:
    explicit ProjectionGeometryStore(std::string file) : _file(std::move(file)) {}
    // The home's store in the storage root.
    static ProjectionGeometryStore local();

    const std::string& file() const { return _file; }
    // Never fails: any fault gives the defaults.
    ProjectionGeometrySettings loadSync() const;
    // A file found unreadable or malformed is kept aside before it is replaced.
    WriteOutcome saveSync(const ProjectionGeometrySettings& settings) const;

private:
    std::string _file;
};

}  // namespace tarvona
