/*
 * Writes a shot to JSON and reads it back, with each key's type check left to the arena_json
 * readers, which are handed the key's name along with the value.
 */
#include "app/scene/core/arena_shot.h"

#include "app/scene/core/arena_json_values.h"
#include "app/scene/core/arena_record_error.h"

namespace tarvona {

Json ArenaShot::toJson() const {
    Json json = Json::object();
    if (noShoot) json["noShoot"] = true;
    if (reactionTime) json["reactionTime"] = *reactionTime;
    if (points) json["points"] = *points;
    if (x) json["x"] = *x;
    if (y) json["y"] = *y;
    json["number"] = number;
    json["time"] = time;
    // Both branches are spelled as Json because a conditional needs one common type; a missing
    // split is stored as null, not left out.
    json["split"] = split ? Json(*split) : Json(nullptr);
    json["target"] = target ? Json(*target) : Json(nullptr);
    json["source"] = source;
    return json;
}

ArenaShot ArenaShot::fromJson(const Json& object) {
    using namespace arena_json;
    if (!object.is_object()) throw ArenaRecordTypeError("shots");
    ArenaShot shot;
    if (const Json* value = present(object, "noShoot")) shot.noShoot = flag(*value, "noShoot");
    shot.reactionTime = real(object, "reactionTime");
    if (const Json* value = present(object, "points")) shot.points = truncated(*value, "points");
    shot.x = real(object, "x");
    shot.y = real(object, "y");
    shot.number = integer(required(object, "number"), "number");
    // Qualified because the member called number hides the helper of that name inside the struct,
    // even with the using directive above.
    shot.time = arena_json::number(required(object, "time"), "time");
    shot.split = real(object, "split");
    if (const Json* value = present(object, "target")) shot.target = integer(*value, "target");
    shot.source = text(required(object, "source"), "source");
    return shot;
}

}  // namespace tarvona
