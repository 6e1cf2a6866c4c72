/*
 * Turns the home's lists into the stage file's text and back, and does the same for the favourite
 * marks. Writing leaves out asset records, so reading first rebuilds each full list: built-in or
 * asset entries, then the stored ones that are still usable. Each stored stage is then parsed, has
 * its indexes moved to the rebuilt lists and is checked against them, in that order, and the
 * survivors are merged behind the built-in stages. The three record format errors end here as the
 * damaged flag instead of reaching the caller.
 */
#include "app/stage/core/stage_file.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "app/stage/core/built_in_stages.h"
#include "app/stage/core/stage_json.h"
#include "app/stage/core/stage_record_type_error.h"
#include "app/stage/core/custom_target_format_error.h"
#include "app/stage/core/scene_target_motion.h"
#include "engine/core/letter_case.h"
#include "engine/core/text_units.h"

namespace tarvona {

namespace {

// Asset records are skipped because decodeStageFile puts its own asset entries in front of the
// stored list; writing them here would list them twice after a reading.
template <typename Record>
Json userEntries(std::span<const Record> records) {
    Json list = Json::array();
    for (const Record& record : records) {
        if (!record.isAsset) list.push_back(record.toJson());
    }
    return list;
}

// The usable records of one of the file's user lists, and for each member of the
// list its place among them (none when it was dropped).
template <typename Record>
struct UsableMembers {
    std::vector<Record> kept;
    std::vector<std::optional<std::int64_t>> placeOfMember;
};

// An absent or null key gives two empty lists, and with an empty placeOfMember IndexRemap leaves
// the stored indexes alone. Any other value that is not a list throws.
template <typename Record>
UsableMembers<Record> readUsableMembers(const Json& object, const char* key) {
    UsableMembers<Record> members;
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return members;
    if (!found->is_array()) throw StageRecordTypeError(key);
    for (const Json& member : *found) {
        std::optional<std::int64_t> place;
        if (member.is_object()) {
            Record record = Record::fromJson(member);
            if (record.isUsable()) {
                // Taken before the push, so the size is the index the record is about to get.
                place = std::int64_t(members.kept.size());
                members.kept.push_back(std::move(record));
            }
        }
        // Runs for each member, also one that is not an object or not usable, so positions here
        // match those in the file's list. For members A, B, C with B unusable the entries are 0,
        // none, 1.
        members.placeOfMember.push_back(place);
    }
    return members;
}

// Moves a stored index of a list of built-in entries followed by the user's to
// the same entry's place in the list read back. Without stored members the
// index stays as it is.
struct IndexRemap {
    std::int64_t builtInCount = 0;
    std::vector<std::optional<std::int64_t>> placeOfMember;
    std::int64_t droppedIndex = 0;  // where an index of a dropped member goes

    // With 5 built-in entries and places 0, none, 1: stored 7 gives 5 + 1 = 6, stored 6 gives
    // droppedIndex, and stored 4 or 8 comes back unchanged.
    std::int64_t operator()(std::int64_t stored) const {
        if (stored < builtInCount || stored - builtInCount >= std::int64_t(placeOfMember.size())) return stored;
        const auto place = placeOfMember[std::size_t(stored - builtInCount)];
        return place ? builtInCount + *place : droppedIndex;
    }
};

// To be run once on a freshly read stage: a second pass would take the moved indexes for stored
// ones and move them again.
void remapIndexes(StageConfiguration& stage, const IndexRemap& backgrounds, const IndexRemap& targetTypes) {
    stage.backgroundIndex = backgrounds(stage.backgroundIndex);
    stage.targetTypeIndex = targetTypes(stage.targetTypeIndex);
    for (StageTargetInstance& target : stage.targets) target.targetTypeIndex = targetTypes(target.targetTypeIndex);
}

bool isMarked(const std::set<std::string>* reviewMarks, std::string_view stageName) {
    return reviewMarks && reviewMarks->contains(favoriteKey(stageName));
}

// The built-in stages, then each stored stage whose name is new (letter case
// aside); a stored copy of a stage already there only sets that stage's mark.
std::vector<StageConfiguration> mergedWithBuiltIns(std::vector<StageConfiguration> stored,
                                                   const std::set<std::string>* reviewMarks) {
    // merged and foldedNames grow in step: entry i of foldedNames is the folded name of merged[i].
    // The search below relies on this when it uses a position in one as an index into the other.
    std::vector<StageConfiguration> merged = builtInStages();
    std::vector<std::string> foldedNames;
    for (StageConfiguration& stage : merged) {
        stage.favorite = isMarked(reviewMarks, stage.name);
        foldedNames.push_back(foldedText(stage.name));
    }
    for (StageConfiguration& stage : stored) {
        // Compared in upper case, so "Natura" is skipped as well.
        if (upperCaseText(stage.name) == "NATURA") continue;
        const bool favorite = isMarked(reviewMarks, stage.name);
        std::string folded = foldedText(stage.name);
        const auto same = std::find(foldedNames.begin(), foldedNames.end(), folded);
        if (same != foldedNames.end()) {
            // The mark is looked up under the stored copy's own spelling and replaces the earlier
            // one even when it is false. Among several copies of one name the last decides.
            merged[std::size_t(same - foldedNames.begin())].favorite = favorite;
            continue;
        }
        stage.favorite = favorite;
        merged.push_back(std::move(stage));
        foldedNames.push_back(std::move(folded));
    }
    return merged;
}

}  // namespace

// Stage indexes are written unchanged, so the lists they refer to must hold their asset entries
// first and the user's after them; in any other order the indexes would point at different entries
// once read back.
std::string encodeStageFile(std::span<const StageBackground> backgrounds,
                            std::span<const TargetTypeDefinition> targetTypes,
                            std::span<const StageConfiguration> stages) {
    Json file = Json::object();
    file["version"] = 2;
    file["backgrounds"] = userEntries(backgrounds);
    file["targets"] = userEntries(targetTypes);
    Json storedStages = Json::array();
    for (const StageConfiguration& stage : stages) storedStages.push_back(stage.toJson());
    file["stages"] = std::move(storedStages);
    return prettyJson(file);
}

std::string favoriteKey(std::string_view stageName) { return "saved:" + std::string(stageName); }

std::optional<std::set<std::string>> decodeReviewMarks(std::string_view text) {
    const auto parsed = parseJson(text);
    if (!parsed || !parsed->is_array()) return std::nullopt;
    std::set<std::string> marks;
    for (const Json& member : *parsed) {
        if (member.is_string()) marks.insert(member.get<std::string>());
    }
    return marks;
}

std::string encodeReviewMarks(const std::set<std::string>& reviewMarks) {
    std::vector<std::string> sorted(reviewMarks.begin(), reviewMarks.end());
    // The set is ordered by bytes, which differs from UTF-16 order beyond U+FFFF: U+1F600 comes
    // after U+FF5E in UTF-8, but before it in UTF-16, where it begins with the unit D83D.
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) { return utf16Less(a, b); });
    return compactJson(Json(sorted));
}

void markFavorites(std::vector<StageConfiguration>& stages, const std::set<std::string>& reviewMarks) {
    for (StageConfiguration& stage : stages) stage.favorite = isMarked(&reviewMarks, stage.name);
}

StoredStageLists decodeStageFile(std::string_view text, const StageFileBasis& basis) {
    StoredStageLists lists;
    const auto parsed = parseJson(text);
    if (!parsed || !(parsed->is_array() || parsed->is_object())) {
        lists.damaged = true;
        return lists;
    }
    try {
        std::vector<StageBackground> backgrounds(builtInBackgrounds().begin(), builtInBackgrounds().end());
        IndexRemap backgroundPlaces;
        IndexRemap targetTypePlaces;
        // A bare list keeps this pointer and both remaps empty, so its indexes pass through
        // unchanged.
        const Json* storedStages = &*parsed;
        if (parsed->is_object()) {
            auto storedBackgrounds = readUsableMembers<StageBackground>(*parsed, "backgrounds");
            auto storedTypes = readUsableMembers<TargetTypeDefinition>(*parsed, "targets");

            // Counted before the user's backgrounds are appended, while droppedIndex is taken
            // after. With 3 built-in and 2 kept backgrounds these are 3 and 5, and no background
            // has index 5.
            backgroundPlaces.builtInCount = std::int64_t(backgrounds.size());
            backgroundPlaces.placeOfMember = std::move(storedBackgrounds.placeOfMember);
            backgrounds.insert(backgrounds.end(), storedBackgrounds.kept.begin(), storedBackgrounds.kept.end());
            backgroundPlaces.droppedIndex = std::int64_t(backgrounds.size());

            std::vector<TargetTypeDefinition> assetTypes;
            std::copy_if(basis.targetTypes.begin(), basis.targetTypes.end(), std::back_inserter(assetTypes),
                         [](const TargetTypeDefinition& type) { return type.isAsset; });
            targetTypePlaces.builtInCount = std::int64_t(assetTypes.size());
            targetTypePlaces.placeOfMember = std::move(storedTypes.placeOfMember);
            // Holds while no stored type is kept: targetTypes then stays unset, so "past the end"
            // is measured on the basis list. Otherwise the end of the new list replaces it below.
            targetTypePlaces.droppedIndex = std::int64_t(basis.targetTypes.size());
            if (!storedTypes.kept.empty()) {
                assetTypes.insert(assetTypes.end(), storedTypes.kept.begin(), storedTypes.kept.end());
                targetTypePlaces.droppedIndex = std::int64_t(assetTypes.size());
                lists.targetTypes = std::move(assetTypes);
            }

            const auto found = parsed->find("stages");
            storedStages = found == parsed->end() ? nullptr : &*found;
        }
        if (!storedStages || !storedStages->is_array()) {
            lists.damaged = true;
            return lists;
        }

        std::vector<StageConfiguration> kept;
        for (const Json& member : *storedStages) {
            // A member that is not an object is passed over without damage, unlike an object whose
            // fromJson throws, which ends the whole reading.
            if (!member.is_object()) continue;
            StageConfiguration stage = StageConfiguration::fromJson(member);
            // Comes before the check, because isValidFor is given the rebuilt backgrounds and the
            // index must already refer to them.
            remapIndexes(stage, backgroundPlaces, targetTypePlaces);
            if (stage.isValidFor(backgrounds, basis.distances)) kept.push_back(std::move(stage));
        }
        // Both results are set only after the last stage has been read, so a record that throws
        // leaves both unset.
        lists.stages = mergedWithBuiltIns(std::move(kept), basis.reviewMarks);
        lists.backgrounds = std::move(backgrounds);
    } catch (const StageRecordTypeError&) {
        lists.damaged = true;
    } catch (const SceneTargetMotionFormatError&) {
        lists.damaged = true;
    } catch (const CustomTargetFormatError&) {
        lists.damaged = true;
    }
    return lists;
}

}  // namespace tarvona
