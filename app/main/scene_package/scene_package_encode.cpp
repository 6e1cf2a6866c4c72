/*
 * Turns a stage into the bytes of a package file. encodeNow lets a PackageWriter build one JSON
 * object, limits its size, runs the installer's checks on it and packs the text with gzip. The
 * writer replaces indexes into the local catalogue by metres, names and positions in the package's
 * own tables. It gathers pictures, target types and recordings in members while it walks the
 * stage, and build moves them out at the end, so a writer serves one build.
 */
#include <map>
#include <stdexcept>

#include "app/stage/core/stage_configuration.h"
#include "app/main/scene_package/scene_package_bytes.h"
#include "app/main/scene_package/scene_package_codec.h"
#include "app/main/scene_package/scene_package_messages.h"
#include "app/main/scene_package/scene_package_validation.h"
#include "engine/asset_path.h"

namespace tarvona {

namespace {

namespace messages = scene_package_messages;
using Codec = ScenePackageCodec;

// Counts distinct names, since several targets may share one recording.
constexpr std::size_t maximumRecordings = 20;

// The oldest program version that installs a package using these features.
std::string minimumAppVersion(const StageConfiguration& stage, bool carriesRecordings) {
    const auto anyTarget = [&](auto test) {
        return std::any_of(stage.targets.begin(), stage.targets.end(), test);
    };
    // The tests run from the newest version down and the first match wins, so a stage with several
    // features gets the highest version it needs. One with a carried recording and a written
    // instruction gets 1.0.12, with the instruction alone 1.0.8. Keep this order when adding a
    // feature.
    if (carriesRecordings) return "1.0.12";
    if (stage.backgroundDimOpacity != 0.6 || !stage.targetBoardVisible) return "1.0.11";
    if (stage.physicalTargetSheet || anyTarget([](const auto& t) { return !t.instructionAudio.empty(); })) {
        return "1.0.9";
    }
    if (stage.speakTargetInstructions || stage.showInactiveTargets || stage.advanceOnMiss || stage.maxErrors >= 0) {
        return "1.0.8";
    }
    if (anyTarget([](const auto& t) { return t.physicalDiameterMeters || !t.instruction.empty(); })) return "1.0.8";
    return "1.0.3";
}

// Gathers what a package carries: each picture once (the background first), the
// target types in order of first use and the recordings by name.
class PackageWriter {
public:
    explicit PackageWriter(const ScenePackageCatalog& catalog) : _catalog(catalog) {}

    Json build(const StageConfiguration& stage, const std::optional<SceneVisualSettings>& visualSettings) {
        // _index refuses a value outside the list, so a stale index ends in a format error instead
        // of a read past the end.
        const StageBackground& source =
            _catalog.backgrounds[Codec::_index(Json(stage.backgroundIndex), _catalog.backgrounds.size())];
        Json background = source.toJson();
        background.erase("source");
        background.erase("isAsset");
        // The first picture added, so the background is image 0.
        background["image"] = addPicture(source.source, source.isAsset);

        Json scene = portable(stage.toJson());
        scene.erase("backgroundIndex");
        scene["targetTypeIndex"] = packageType(stage.targetTypeIndex);
        Json targets = Json::array();
        for (const StageTargetInstance& target : stage.targets) {
            Json portableTarget = portable(target.toJson());
            portableTarget.erase("instructionAudioFile");
            // The local path is dropped from the target, but its instructionAudio name stays and
            // leads to the entry in "audio".
            if (!target.instructionAudioFile.empty()) addRecording(target);
            portableTarget["targetTypeIndex"] = packageType(target.targetTypeIndex);
            targets.push_back(std::move(portableTarget));
        }
        scene["targets"] = std::move(targets);

        // By now the targets have been walked, so _audio is complete; the minimum version must be
        // worked out before _audio is moved out below.
        Json package = Json::object();
        package["format"] = Codec::formatName;
        package["formatVersion"] = Codec::formatVersion;
        package["minimumAppVersion"] = minimumAppVersion(stage, !_audio.empty());
        package["createdWith"] = Codec::appVersion;
        package["scene"] = std::move(scene);
        if (visualSettings) package["visualSettings"] = visualSettings->toJson();
        package["background"] = std::move(background);
        package["targetTypes"] = std::move(_types);
        package["images"] = std::move(_images);
        if (!_audio.empty()) package["audio"] = std::move(_audio);
        return package;
    }

private:
    std::size_t addPicture(const std::string& source, bool isAsset) {
        // The prefix keeps an asset and a file with the same path apart.
        const std::string key = (isAsset ? "asset:" : "file:") + source;
        if (const auto found = _imageIndexes.find(key); found != _imageIndexes.end()) return found->second;
        const auto file =
            scene_package::readFileAtMost(isAsset ? assetPath(source) : std::filesystem::path(source), Codec::maximumImageBytes);
        if (file.status == scene_package::BoundedFile::Status::missing) {
            if (isAsset) throw std::runtime_error("the asset " + source + " is missing");
            Codec::_invalid(messages::imageMissing);
        }
        if (file.status == scene_package::BoundedFile::Status::tooLarge) {
            Codec::_invalid(isAsset ? messages::imageEmptyOrOver20Mb : messages::imageOver20Mb);
        }
        Codec::_validateImage(file.bytes);
        _imageBytes += file.bytes.size();
        // The sum counts raw bytes, before base64. Three pictures of the full 20,971,520 bytes
        // make exactly 62,914,560 and pass; one byte more is refused.
        if (_imageBytes > Codec::maximumImagesBytes) Codec::_invalid(messages::imagesOver60Mb);
        _images.push_back(scene_package::encodedBase64(file.bytes));
        return _imageIndexes[key] = _images.size() - 1;
    }

    void addRecording(const StageTargetInstance& target) {
        if (!matchesAudioNamePattern(Json(target.instructionAudio))) Codec::_invalid(messages::badRecordingName);
        const auto file = scene_package::readFileAtMost(target.instructionAudioFile, Codec::maximumRecordingBytes);
        if (file.status != scene_package::BoundedFile::Status::read) {
            Codec::_invalid(messages::recordingMissingOrOver2Mb);
        }
        if (file.bytes.size() < 4 || !scene_package::looksLikeMp3(file.bytes)) {
            Codec::_invalid(messages::exportRecordingNotMp3);
        }
        std::string text = scene_package::encodedBase64(file.bytes);
        // Targets may share a name if their recordings are identical. Equal base64 texts mean
        // equal bytes, so the carried text is enough to compare; a repeat adds nothing to the
        // totals.
        if (const auto carried = _audio.find(target.instructionAudio); carried != _audio.end()) {
            if (*carried != text) Codec::_invalid(messages::recordingNameClash);
            return;
        }
        _audio[target.instructionAudio] = std::move(text);
        _audioBytes += file.bytes.size();
        // Tested after adding, so the 20th name passes and the 21st throws. Four recordings of the
        // full 2,097,152 bytes just fill the total of 8,388,608.
        if (_audio.size() > maximumRecordings || _audioBytes > Codec::maximumRecordingsBytes) {
            Codec::_invalid(messages::recordingsTooLarge);
        }
    }

    // Metres in place of the distance index (added last) and names in place of
    // the catalogue settings' indexes.
    Json portable(Json object) const {
        // Read before the key is erased. With distances of 10, 25 and 50, index 1 ends up as a
        // distanceMeters of 25.
        const std::size_t distance = Codec::_index(object["distanceIndex"], _catalog.distances.size());
        object.erase("distanceIndex");
        for (const auto& [key, names] : _catalog.settingNames) {
            // The stage and its targets both pass through here, so a setting that the object does
            // not have is skipped.
            if (object.contains(key)) object[key] = names[Codec::_index(object[key], names.size())];
        }
        object["distanceMeters"] = _catalog.distances[distance];
        return object;
    }

    // Gives the type's position in the package, adding the type on first use. A stage of type 7
    // with targets of types 2 and 7 yields 0, then 1 and 0, and two entries in _types. A picture
    // is carried just for customImage types.
    std::size_t packageType(std::int64_t localIndex) {
        const std::size_t local = Codec::_index(Json(localIndex), _catalog.targetTypes.size());
        if (const auto found = _typeIndexes.find(local); found != _typeIndexes.end()) return found->second;
        const TargetTypeDefinition& type = _catalog.targetTypes[local];
        Json packaged = type.toJson();
        packaged.erase("imageSource");
        packaged.erase("isAsset");
        packaged["builtin"] = type.kind != TargetKind::customImage;
        if (type.kind == TargetKind::customImage) packaged["image"] = addPicture(type.imageSource.value_or(""), type.isAsset);
        _types.push_back(std::move(packaged));
        return _typeIndexes[local] = _types.size() - 1;
    }

    // A reference, so the catalogue must outlive the writer.
    const ScenePackageCatalog& _catalog;
    Json _images = Json::array();
    std::map<std::string, std::size_t> _imageIndexes;  // "asset:" or "file:" + path
    std::int64_t _imageBytes = 0;
    Json _types = Json::array();
    std::map<std::size_t, std::size_t> _typeIndexes;  // catalogue index to package index
    Json _audio = Json::object();
    std::int64_t _audioBytes = 0;
};

}  // namespace

QByteArray ScenePackageCodec::encodeNow(const StageConfiguration& stage, const ScenePackageCatalog& catalog,
                                        const std::optional<SceneVisualSettings>& visualSettings) {
    const Json package = PackageWriter(catalog).build(stage, visualSettings);
    const std::string text = compactJson(package);
    // Base64 grows data by a third: pictures at their limit take about 83.9 million characters and
    // recordings 11.2 million, which leaves some 5.5 million for the rest of the JSON.
    if (static_cast<std::int64_t>(text.size()) > maximumJsonBytes) _invalid(messages::packageJsonTooLarge);
    // What no installer would take is not written: the installer's own checks,
    // without its files, give their message here.
    scene_package::checkScenePackage(package, catalog, stage.name);
    QByteArray packed = scene_package::gzipped(text);
    // A separate limit on the packed size: passing the one on the JSON text does not ensure this
    // one.
    if (packed.size() > maximumPackageBytes) _invalid(messages::packageOver64Mb);
    return packed;
}

}  // namespace tarvona
