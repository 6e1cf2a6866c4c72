/*
 * Checks a parsed package against the catalogue of this installation and builds the records to
 * install, without writing files. PackageCheck::run goes through the package in a fixed order:
 * pictures and recordings are decoded first, because the background, the target types and the
 * targets refer to them by index or name. Positions and names used in the package are then
 * replaced by catalogue indexes and file names, and the finished scene becomes a
 * StageConfiguration. The first broken rule throws, so a partly filled result never reaches the
 * caller.
 */
#include "app/main/scene_package/scene_package_validation.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "app/stage/core/stage_record_type_error.h"
#include "app/main/scene_package/scene_package_bytes.h"
#include "app/main/scene_package/scene_package_json.h"
#include "app/main/scene_package/scene_package_messages.h"
#include "app/stage/core/custom_target_format_error.h"
#include "app/stage/core/json_numbers.h"
#include "app/stage/core/scene_target_motion.h"
#include "engine/core/text_units.h"

namespace tarvona::scene_package {

namespace {

namespace messages = scene_package_messages;
using Codec = ScenePackageCodec;

// Enough for a separate picture for the background and for each of the 100 target types.
constexpr std::size_t maximumImages = 101;
constexpr std::size_t maximumTargetTypes = 100;
constexpr std::size_t maximumTargets = 100;
constexpr std::size_t maximumRecordings = 20;
// This limit and the next count base64 characters and are tested before decoding, so an overlong
// text is never decoded. The decoded bytes have limits of their own.
constexpr std::size_t maximumImageText = 27'962'034;
constexpr std::size_t maximumRecordingText = 2'796'210;

// Both ends belong to the range: an x of 0 or 1 is accepted.
struct Range {
    const char* key;
    double min;
    double max;
};

// Scene numbers that must always be present.
constexpr std::array<Range, 7> sceneNumbers{{{"parTimeSeconds", 0, 86400},
                                             {"targetScale", 0.01, 20},
                                             {"shotLimit", 0, 200},
                                             {"hitMarkerDiameter", 18, 80},
                                             {"motionDelaySeconds", 0, 10},
                                             {"motionRepeatCount", 1, 20},
                                             {"repeatBreakSeconds", 0, 30}}};
constexpr std::array<Range, 6> targetNumbers{{{"x", 0, 1},
                                              {"y", 0, 1},
                                              {"widthScale", 0.01, 20},
                                              {"heightScale", 0.01, 20},
                                              {"appearAtSeconds", 0, 86400},
                                              {"exposureSeconds", 0, 86400}}};

constexpr std::array<std::string_view, 3> engines{"builder", "parking", "vehicleEscape"};
constexpr std::array<std::string_view, 4> reactionModes{"standard", "hideOnHit", "sequence", "stopOnNoShoot"};
constexpr std::array<std::string_view, 4> missReactions{"none", "penalty", "escape", "endOnMiss"};

template <std::size_t N>
bool isOneOf(const Json& value, const std::array<std::string_view, N>& accepted) {
    // An absent value arrives as null and so matches none of the names; a setting that may be left
    // out has to be tested for null by the caller.
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    for (std::string_view name : accepted) {
        if (text == name) return true;
    }
    return false;
}

// An absent list arrives as null and is refused like an empty one.
const Json& listOf(const Json& value, std::size_t maximum) {
    if (!value.is_array() || value.empty() || value.size() > maximum) Codec::_invalid();
    return value;
}

// Optional text of at most maxLength UTF-16 units: absent, null or such a text.
bool isOptionalText(const Json& object, const char* key, std::size_t maxLength) {
    const Json& value = memberOf(object, key);
    return value.is_null() || (value.is_string() && utf16Length(value.get_ref<const std::string&>()) <= maxLength);
}

// Carries one check from start to end. It keeps references to the package and the catalogue, so
// both must outlive it, and run moves the result out, so an instance serves for one run.
class PackageCheck {
public:
    PackageCheck(const Json& package, const ScenePackageCatalog& catalog) : _package(package), _catalog(catalog) {}

    CheckedScenePackage run(const std::string& stageName) {
        checkVisualSettings();
        Json scene = checkedScene(stageName);
        checkRecordings();
        const Json& images = listOf(memberOf(_package, "images"), maximumImages);
        const Json& types = listOf(memberOf(_package, "targetTypes"), maximumTargetTypes);
        // Must come before the background and the target types, whose image indexes are checked
        // against the number of pictures decoded here.
        checkImages(images);
        _result.package.background = checkedBackground();
        // Fills _resolvedTypes, through which restoreSettings translates the type index of the
        // scene and of its targets.
        for (const Json& type : types) resolveTargetType(type);
        restoreSettings(scene);
        checkTargets(scene);
        checkSceneNumbers(scene);
        checkSceneModes(scene);
        // The new background's index once it is appended to the catalogue: with 12 backgrounds,
        // numbered 0 to 11, it is 12.
        scene["backgroundIndex"] = _catalog.backgrounds.size();
        // Comes last, because the scene must already hold this installation's indexes and file
        // names.
        _result.package.configuration = StageConfiguration::fromJson(scene);
        return std::move(_result);
    }

private:
    void checkVisualSettings() {
        const Json& settings = memberOf(_package, "visualSettings");
        // The settings are optional, but when given they must be readable.
        if (settings.is_null()) return;
        _result.package.visualSettings = SceneVisualSettings::fromJson(settings);
        if (!_result.package.visualSettings) Codec::_invalid(messages::badVisualSettings);
    }

    Json checkedScene(const std::string& stageName) {
        // A copy, since the later steps rewrite the scene while the package itself stays
        // unchanged.
        Json scene = Codec::_map(memberOf(_package, "scene"));
        Codec::_text(memberOf(scene, "name"), 160);
        if (!isOptionalText(scene, "instructions", 4000)) Codec::_invalid();
        // The package's own name had to be valid, yet the name given by the caller takes its
        // place.
        scene["name"] = stageName;
        scene["favorite"] = false;
        return scene;
    }

    void checkRecordings() {
        const Json& audio = memberOf(_package, "audio");
        if (audio.is_null()) return;
        if (!audio.is_object() || audio.size() > maximumRecordings) Codec::_invalid(messages::badRecordings);
        std::int64_t total = 0;
        // The key is wrapped in a Json value so that it meets the same name rule as a target's
        // "instructionAudio".
        for (const auto& [name, text] : audio.items()) {
            if (!matchesAudioNamePattern(Json(name)) || !text.is_string() ||
                text.get_ref<const std::string&>().size() > maximumRecordingText) {
                Codec::_invalid(messages::badRecording);
            }
            QByteArray bytes = decodedBase64(text.get_ref<const std::string&>());
            if (bytes.size() < 4 || bytes.size() > Codec::maximumRecordingBytes || !looksLikeMp3(bytes)) {
                Codec::_invalid(messages::recordingNotMp3);
            }
            // Adds up decoded sizes, not text lengths, and stops at the first recording that
            // passes the total.
            total += bytes.size();
            if (total > Codec::maximumRecordingsBytes) Codec::_invalid(messages::recordingsOver8Mb);
            // Both lists grow together, so a name's position in one is the position of its bytes
            // in the other. checkTargets builds file names from that position.
            _recordingNames.push_back(name);
            _result.recordings.push_back(std::move(bytes));
        }
    }

    void checkImages(const Json& images) {
        std::int64_t total = 0;
        for (const Json& text : images) {
            if (!text.is_string() || text.get_ref<const std::string&>().size() > maximumImageText) Codec::_invalid();
            QByteArray bytes = decodedBase64(text.get_ref<const std::string&>());
            // Tests size, format and pixel count of the single picture before it counts towards
            // the total.
            Codec::_validateImage(bytes);
            total += bytes.size();
            if (total > Codec::maximumImagesBytes) Codec::_invalid(messages::imagesOver60Mb);
            _result.images.push_back(std::move(bytes));
        }
    }

    StageBackground checkedBackground() {
        Json background = Codec::_map(memberOf(_package, "background"));
        Codec::_text(memberOf(background, "name"), 160);
        const std::size_t image = Codec::_index(memberOf(background, "image"), _result.images.size());
        // The index has meaning only inside the package; the record gets a file name instead, such
        // as "image-0.img" for index 0.
        background.erase("image");
        background["source"] = imageFileName(image);
        background["isAsset"] = false;
        return StageBackground::fromJson(background);
    }

    // The index the package's type will have in the catalogue: a built-in type
    // by kind and name, or a new picture type appended after the catalogue's.
    void resolveTargetType(const Json& packaged) {
        Json type = Codec::_map(packaged);
        const std::string kind = Codec::_text(memberOf(type, "kind"), 500);
        const std::string name = Codec::_text(memberOf(type, "name"), 160);
        // Only the JSON value true counts; an absent member or the text "true" leads on to the
        // picture type.
        if (memberOf(type, "builtin") == true) {
            _resolvedTypes.push_back(builtInType(kind, name));
            return;
        }
        // Other kinds can come only from the catalogue, so a package cannot bring a new type of
        // such a kind.
        if (kind != targetKindName(TargetKind::customImage)) Codec::_invalid();
        // Parsed just for its errors: broken rules throw here, before the type is built.
        if (isPresent(type, "customRules")) CustomTargetRules::fromJson(type["customRules"]);
        const std::size_t image = Codec::_index(memberOf(type, "image"), _result.images.size());
        type.erase("image");
        type["imageSource"] = imageFileName(image);
        type["isAsset"] = false;
        _result.package.targetTypes.push_back(TargetTypeDefinition::fromJson(type));
        // The type was added just above, hence the - 1: with 10 types in the catalogue, the first
        // new one gets 10 + 1 - 1 = 10 and the second 11.
        _resolvedTypes.push_back(_catalog.targetTypes.size() + _result.package.targetTypes.size() - 1);
    }

    std::size_t builtInType(const std::string& kind, const std::string& name) const {
        for (std::size_t i = 0; i < _catalog.targetTypes.size(); ++i) {
            const TargetTypeDefinition& type = _catalog.targetTypes[i];
            // isAsset is required, so a type without that mark does not stand in for a built-in
            // one, even with the same kind and name.
            if (type.isAsset && targetKindName(type.kind) == kind && type.name == name) return i;
        }
        Codec::_invalid("Brak obsługi celu „" + name + "”. Zaktualizuj aplikację.");
    }

    // Metres and names back into this installation's indexes.
    void restoreSettings(Json& object) const {
        const auto meters = jsonFiniteNumber(memberOf(object, "distanceMeters"));
        object.erase("distanceMeters");
        const auto& distances = _catalog.distances;
        // The distance must match exactly; nothing is rounded to the nearest one. A missing number
        // takes the same path as an unknown distance.
        const auto distance = meters ? std::find(distances.begin(), distances.end(), *meters) : distances.end();
        if (distance == distances.end()) Codec::_invalid(messages::distanceUnsupported);
        // With distances 5, 7 and 10, a distance of 7 becomes index 1.
        object["distanceIndex"] = distance - distances.begin();

        // The package's index points into its own "targetTypes". If entry 0 there was resolved to
        // catalogue index 10, a 0 here becomes 10.
        object["targetTypeIndex"] =
            _resolvedTypes[Codec::_index(memberOf(object, "targetTypeIndex"), _resolvedTypes.size())];

        // A setting the object leaves out is skipped. One that is present must be a name from the
        // catalogue and is replaced by that name's position.
        for (const auto& [key, names] : _catalog.settingNames) {
            if (!object.contains(key)) continue;
            const std::string name = Codec::_text(object[key], 500);
            const auto found = std::find(names.begin(), names.end(), name);
            if (found == names.end()) Codec::_invalid(messages::settingUnsupported);
            object[key] = found - names.begin();
        }
    }

    void checkTargets(Json& scene) const {
        if (!scene.contains("targets")) Codec::_invalid();
        Json& targets = scene["targets"];
        listOf(targets, maximumTargets);
        for (Json& target : targets) {
            Codec::_map(target);
            // Targets carry their own distance and type, so both are required in each target as
            // well as in the scene.
            restoreSettings(target);
            for (const Range& range : targetNumbers) Codec::_number(memberOf(target, range.key), range.min, range.max);
            if (isPresent(target, "physicalDiameterMeters")) Codec::_number(target["physicalDiameterMeters"], 0.005, 1);
            if (!isOptionalText(target, "instruction", 240)) Codec::_invalid(messages::badTargetInstruction);
            // Held as a copy, so it stays valid while the target gains a member below.
            const Json recording = memberOf(target, "instructionAudio");
            if (!recording.is_null() && !matchesAudioNamePattern(recording)) {
                Codec::_invalid(messages::badInstructionRecording);
            }
            // Refused even when null. The member set below is therefore the only source of this
            // path.
            if (target.contains("instructionAudioFile")) Codec::_invalid(messages::localRecordingPath);
            if (recording.is_string()) {
                const auto carried = std::find(_recordingNames.begin(), _recordingNames.end(),
                                               recording.get_ref<const std::string&>());
                // A name the package brings no recording for is no error: the target keeps the
                // name and gets no file.
                if (carried != _recordingNames.end()) {
                    target["instructionAudioFile"] = audioFileName(carried - _recordingNames.begin());
                }
            }
            // The parsed motion is dropped; the call is made for the error it throws on a bad
            // motion.
            if (isPresent(target, "motion")) SceneTargetMotion::fromJson(target["motion"]);
        }
    }

    static void checkSceneNumbers(const Json& scene) {
        for (const Range& range : sceneNumbers) Codec::_number(memberOf(scene, range.key), range.min, range.max);
        if (isPresent(scene, "backgroundDimOpacity")) Codec::_number(memberOf(scene, "backgroundDimOpacity"), 0, 0.8);
        // This member and the next may be absent, but an explicit null is refused, unlike a null
        // "backgroundDimOpacity". The lower limit of -1 is a valid value.
        if (scene.contains("maxErrors")) Codec::_number(memberOf(scene, "maxErrors"), -1, 200);
        if (scene.contains("roundCount")) Codec::_number(memberOf(scene, "roundCount"), 1, 30);
    }

    static void checkSceneModes(const Json& scene) {
        const Json& engine = memberOf(scene, "engine");
        // The engine may be left out or null, while both modes must be present.
        if ((!engine.is_null() && !isOneOf(engine, engines)) || !isOneOf(memberOf(scene, "reactionMode"), reactionModes) ||
            !isOneOf(memberOf(scene, "missReaction"), missReactions)) {
            Codec::_invalid(messages::unsupportedEngine);
        }
    }

    const Json& _package;
    const ScenePackageCatalog& _catalog;
    CheckedScenePackage _result;
    std::vector<std::string> _recordingNames;  // in the order of the package's "audio"
    std::vector<std::size_t> _resolvedTypes;   // catalogue index of each package type
};

}  // namespace

std::string imageFileName(std::size_t index) { return "image-" + std::to_string(index) + ".img"; }

std::string audioFileName(std::size_t position) { return "audio-" + std::to_string(position) + ".mp3"; }

CheckedScenePackage checkScenePackage(const Json& package, const ScenePackageCatalog& catalog,
                                      const std::string& stageName) {
    try {
        return PackageCheck(package, catalog).run(stageName);
    } catch (const StageRecordTypeError&) {
        // Errors of the record readers leave as ScenePackageFormatError too, so callers have one
        // type to catch. This one loses its own text; the two below keep theirs.
        Codec::_invalid();
    } catch (const CustomTargetFormatError& e) {
        Codec::_invalid(e.what());
    } catch (const SceneTargetMotionFormatError& e) {
        Codec::_invalid(e.what());
    }
}

}  // namespace tarvona::scene_package
