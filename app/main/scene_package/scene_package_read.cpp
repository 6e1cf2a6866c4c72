/*
 * Reads a package file into JSON and confirms that this application can handle it. The bytes pass
 * through a size limit, unpacking, a UTF-8 check and the JSON parser, and then the format name,
 * format version and minimum application version are compared. The contents of the scene are not
 * examined here. Failures leave readNow as ScenePackageFormatError.
 */
#include <QByteArrayView>
#include <array>
#include <charconv>
#include <exception>

#include "app/main/scene_package/scene_package_bytes.h"
#include "app/main/scene_package/scene_package_codec.h"
#include "app/main/scene_package/scene_package_json.h"
#include "app/main/scene_package/scene_package_messages.h"
#include "app/stage/core/json_numbers.h"

namespace tarvona {

namespace {

using Version = std::array<std::int64_t, 3>;

// Three integers joined by dots, each within 64 bits.
Version parsedVersion(const std::string& text) {
    Version version{};
    std::size_t start = 0;
    for (std::size_t part = 0; part < version.size(); ++part) {
        const std::size_t dot = part + 1 < version.size() ? text.find('.', start) : text.size();
        if (dot == std::string::npos) ScenePackageCodec::_invalid();
        const char* first = text.data() + start;
        const char* last = text.data() + dot;
        // std::from_chars accepts a leading minus but no plus, so the plus is stepped over first.
        if (first != last && *first == '+') ++first;
        const auto [end, error] = std::from_chars(first, last, version[part]);
        // Refuses an empty part, a number beyond 64 bits and characters left after the number.
        if (first == last || error != std::errc() || end != last) ScenePackageCodec::_invalid();
        start = dot + 1;
    }
    return version;
}

void checkMinimumVersion(const Json& value) {
    const std::string text = ScenePackageCodec::_text(value, 30);
    const Version required = parsedVersion(text);
    const Version own = parsedVersion(ScenePackageCodec::appVersion);
    // Arrays compare part by part as numbers, so 1.10.0 counts as newer than 1.9.5. Equal versions
    // pass.
    if (required > own) ScenePackageCodec::_invalid("Ta scena wymaga wersji " + text + " lub nowszej.");
}

Json readPackage(const std::filesystem::path& file) {
    using namespace scene_package_messages;
    const auto packed = scene_package::readFileAtMost(file, ScenePackageCodec::maximumPackageBytes);
    if (packed.status == scene_package::BoundedFile::Status::tooLarge) ScenePackageCodec::_invalid(fileOver64Mb);
    if (packed.status == scene_package::BoundedFile::Status::missing) ScenePackageCodec::_invalid(cannotOpen);

    const std::string text = scene_package::gunzipped(packed.bytes, ScenePackageCodec::maximumJsonBytes);
    // Checked before parsing, so badly encoded text gets its own message.
    if (!QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8()) {
        ScenePackageCodec::_invalid(notUtf8);
    }
    auto parsed = parseJson(text, ScenePackageCodec::maximumJsonDepth);
    if (!parsed) ScenePackageCodec::_invalid(notJson);
    const Json& package = ScenePackageCodec::_map(*parsed);

    const Json& format = scene_package::memberOf(package, "format");
    if (!format.is_string() || format.get_ref<const std::string&>() != ScenePackageCodec::formatName) {
        ScenePackageCodec::_invalid(notAScenePackage);
    }
    const auto formatVersion = jsonFiniteNumber(scene_package::memberOf(package, "formatVersion"));
    // A missing or non-numeric version equals neither number and is refused too.
    if (formatVersion != 1.0 && formatVersion != 2.0) ScenePackageCodec::_invalid(newerFormat);
    checkMinimumVersion(scene_package::memberOf(package, "minimumAppVersion"));
    // *parsed is no plain local name, so without the move the whole tree would be copied. The
    // references into it are not used after this.
    return std::move(*parsed);
}

}  // namespace

Json ScenePackageCodec::readNow(const std::filesystem::path& file) {
    try {
        return readPackage(file);
    } catch (const ScenePackageFormatError&) {
        // Passed on unchanged, which keeps the precise message; the handler below puts the general
        // one in place of other errors.
        throw;
    } catch (const std::exception&) {
        _invalid(scene_package_messages::cannotOpen);
    }
}

}  // namespace tarvona
