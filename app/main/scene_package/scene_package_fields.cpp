
/*
 * Checks single values of a scene package and turns them into plain types: text, object, number,
 * index and picture bytes. A value that breaks its rule ends in _invalid, which throws
 * ScenePackageFormatError, so a caller that gets a result back needs no check of its own.
 * matchesAudioNamePattern differs: it answers false and leaves the choice of message to its
 * caller.
 */
#include "app/main/scene_package/scene_package_codec.h"
#include "app/main/scene_package/scene_package_messages.h"
#include "app/stage/core/json_numbers.h"
#include "engine/core/text_units.h"
#include "app/training/target_picture.h"

namespace tarvona {

namespace {

// A name may hold "_" or "-" but not begin with one: "shot-1" passes, "-shot" does not. Capital
// letters are refused.
bool isAudioNameCharacter(char c, bool first) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return !first && (c == '_' || c == '-');
}

}  // namespace

bool matchesAudioNamePattern(const Json& value) {
    if (!value.is_string()) return false;
    const auto& name = value.get_ref<const std::string&>();
    if (name.empty() || name.size() > 64) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!isAudioNameCharacter(name[i], i == 0)) return false;
    }
    return true;
}

void ScenePackageCodec::_invalid(const std::string& message) { throw ScenePackageFormatError(message); }

std::string ScenePackageCodec::_text(const Json& value, std::size_t maxLength) {
    if (!value.is_string()) _invalid();
    const auto& text = value.get_ref<const std::string&>();
    // Trimming serves the blank test alone: the length counts the outer spaces, and the text is
    // returned with them.
    if (trimmedText(text).empty() || utf16Length(text) > maxLength) _invalid();
    return text;
}

const Json& ScenePackageCodec::_map(const Json& value) {
    if (!value.is_object()) _invalid();
    return value;
}

double ScenePackageCodec::_number(const Json& value, double min, double max) {
    const auto number = jsonFiniteNumber(value);
    if (!number || *number < min || *number > max) _invalid();
    return *number;
}

std::size_t ScenePackageCodec::_index(const Json& value, std::size_t length) {
    const auto index = jsonInteger(value);
    // The last valid index is length - 1, so a length of 0 refuses every index.
    if (!index || *index < 0 || static_cast<std::uint64_t>(*index) >= length) _invalid();
    return static_cast<std::size_t>(*index);
}

void ScenePackageCodec::_validateImage(const QByteArray& bytes) {
    using namespace scene_package_messages;
    if (bytes.isEmpty() || bytes.size() > maximumImageBytes) _invalid(imageEmptyOrOver20Mb);
    switch (checkPictureBytes(bytes, {"png", "jpeg", "webp"})) {
        case PictureCheck::fits: return;
        case PictureCheck::tooManyPixels: _invalid(imageOver24Megapixels);
        case PictureCheck::unreadable: _invalid(imageUnreadable);
    }
    _invalid(imageUnreadable);
}

}  // namespace tarvona
