#pragma once

#include <cstdint>
#include <optional>

#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// What a shot landed on: the stage or one of its targets, or the moving object.
enum class ShotAttachment { screen, movingObject };

// The stored name of an attachment: "screen" or "movingObject".
constexpr const char* shotAttachmentName(ShotAttachment attachment) {
    return attachment == ShotAttachment::movingObject ? "movingObject" : "screen";
}

// One shot handed to scoring. An immutable value.
struct ShotInput {
    Point position;  // on the stage, 0..1 of its width and height
    ShotAttachment attachment = ShotAttachment::screen;
    Point local;  // 0..1 inside the box of the hit target or moving object; position when nothing was hit
    std::optional<std::int64_t> stageTargetIndex;  // the hit stage target, none when none was hit
};

}  // namespace tarvona
