#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/stage/core/session_record.h"
#include "engine/core/json.h"

namespace tarvona {

// A shooter whose name goes into every session record. An immutable value.
struct ShooterProfile {
    std::string id;
    std::string name = "Strzelec";
    std::string club;
    std::optional<RecordTime> createdAt;

    // "default", "Strzelec", no club, created 9 July 2026 00:00 local time.
    static ShooterProfile defaultProfile();

    // A profile is usable only with an id.
    bool isUsable() const { return !id.empty(); }

    // Keys in the stored order.
    Json toJson() const;
    // Lenient: texts trimmed, an unreadable "createdAt" gives none. Throws
    // StageRecordTypeError for a value of the wrong type.
    static ShooterProfile fromJson(const Json& object);

    friend bool operator==(const ShooterProfile&, const ShooterProfile&) = default;
};

// The usable profiles of a JSON array, in order; elements that are not objects
// are skipped. Throws StageRecordTypeError.
std::vector<ShooterProfile> usableProfilesOf(const Json& array);

// The profiles file: an array of profile objects, two-space indentation.
std::string encodeShooterProfiles(const std::vector<ShooterProfile>& profiles);
// The usable profiles of a stored profiles file, or nothing when the text is not
// a JSON array or a profile holds a value of the wrong type.
std::optional<std::vector<ShooterProfile>> decodeShooterProfiles(std::string_view text);

}  // namespace tarvona
