#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/stage_background.h"
#include "app/stage/core/stage_configuration.h"
#include "app/stage/core/target_type_definition.h"

namespace tarvona {

// The stage file keeps the user's part of the home's lists: the backgrounds and
// target types that are not assets, and every stage (the built-in ones too).
// Stored indexes count the built-in entries first and the user's after them, in
// the order of the file's own lists.

// The file's text: {"version": 2, "backgrounds", "targets", "stages"}, indented
// by two spaces.
std::string encodeStageFile(std::span<const StageBackground> backgrounds,
                            std::span<const TargetTypeDefinition> targetTypes,
                            std::span<const StageConfiguration> stages);

// The favourite mark of a stage: "saved:" + its name as written.
std::string favoriteKey(std::string_view stageName);

// The marks of the review marks file: the texts of its JSON list, other members
// skipped; nothing when the text is not a JSON list.
std::optional<std::set<std::string>> decodeReviewMarks(std::string_view text);

// The review marks file's text: the marks as one compact JSON list, sorted by
// their UTF-16 code units, characters beyond ASCII written as they are.
std::string encodeReviewMarks(const std::set<std::string>& reviewMarks);

// Sets every stage's favourite flag from the marks.
void markFavorites(std::vector<StageConfiguration>& stages, const std::set<std::string>& reviewMarks);

// What the home needs to read the file against.
struct StageFileBasis {
    std::span<const TargetTypeDefinition> targetTypes;  // the home's, whose asset entries stay first
    std::span<const double> distances;
    const std::set<std::string>* reviewMarks = nullptr;  // none: no favourites
};

// What a stage file gives the home.
struct StoredStageLists {
    // The asset types followed by the file's usable types, when it kept at least
    // one; applied even when the stages cannot be read.
    std::optional<std::vector<TargetTypeDefinition>> targetTypes;
    // The built-in backgrounds followed by the file's usable ones, and the
    // built-in stages followed by the stored stages that fit them; applied
    // together, or not at all.
    std::optional<std::vector<StageBackground>> backgrounds;
    std::optional<std::vector<StageConfiguration>> stages;
    // The file is there but cannot be read as a whole (not JSON, a value of the
    // wrong type, a bad motion or rule): the next write must keep it aside.
    bool damaged = false;
};

// Reads the file's text. A bare JSON list is the older form: stages only, over
// the built-in backgrounds. A stored background or type that is dropped (its
// picture file is gone) moves the ones after it up one place: the stored
// indexes of stages and targets that point at kept entries follow them; a stage
// whose own background was dropped is dropped; an index of a dropped type
// points past the end of the list, where the clamp at use applies. Stored
// stages named like a stage before them (letter case aside) and "NATURA" are
// left out; favourites come from the review marks.
StoredStageLists decodeStageFile(std::string_view text, const StageFileBasis& basis);

}  // namespace tarvona
