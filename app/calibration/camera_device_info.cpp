/*
 * Turns the host's loosely typed channel maps into camera, format and display records, and clamps
 * a selected index to a list. Each fromPlatformMap reads most keys through integerOr and textOr,
 * which fall back when a value is absent or null and throw through refuse when it is of the wrong
 * kind. platformRecords calls the record's fromPlatformMap for the map entries of a list, and a
 * camera uses it again for its own formats. An exception passes straight through these levels, so
 * one bad number in one format costs the whole camera list, not just that format.
 */
#include "app/calibration/camera_device_info.h"

#include <algorithm>
#include <cmath>

#include "app/calibration/channel_text.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

[[noreturn]] void refuse(const char* key) {
    throw PlatformRecordError(std::string("nieprawidłowa wartość „") + key + "”");
}

// Absent and null both count as absent.
const ChannelValue* present(const ChannelValue& map, const char* key) {
    const ChannelValue* value = map.find(key);
    return value && !value->isNull() ? value : nullptr;
}

int integerOr(const ChannelValue& map, const char* key, int fallback) {
    const ChannelValue* value = present(map, key);
    if (!value) return fallback;
    const auto number = value->asNumber();
    if (!number) refuse(key);
    const auto truncated = checkedTruncate<int>(*number);
    if (!truncated) refuse(key);
    return *truncated;
}

std::string textOr(const ChannelValue& map, const char* key, const std::string& fallback) {
    const ChannelValue* value = present(map, key);
    if (!value) return fallback;
    const std::string* text = value->asText();
    // Only absence takes the fallback: an empty text is a valid value and is returned as it is.
    if (!text) refuse(key);
    return *text;
}

}  // namespace

template <typename Record>
std::vector<Record> platformRecords(const ChannelValue* list, const char* key) {
    std::vector<Record> records;
    if (!list || list->isNull()) return records;
    const ChannelValue::List* entries = list->asList();
    if (!entries) refuse(key);
    for (const ChannelValue& entry : *entries) {
        if (entry.isMap()) records.push_back(Record::fromPlatformMap(entry));
    }
    return records;
}

// The template's body is in this source file, so other sources can link only against the types
// instantiated here; a new record type needs its own line.
template std::vector<CameraFormatInfo> platformRecords<CameraFormatInfo>(const ChannelValue*, const char*);
template std::vector<CameraDeviceInfo> platformRecords<CameraDeviceInfo>(const ChannelValue*, const char*);
template std::vector<DisplayDeviceInfo> platformRecords<DisplayDeviceInfo>(const ChannelValue*, const char*);

CameraFormatInfo CameraFormatInfo::fromPlatformMap(const ChannelValue& map) {
    CameraFormatInfo format;
    format.width = integerOr(map, "width", 0);
    format.height = integerOr(map, "height", 0);
    format.maxFps = integerOr(map, "maxFps", 0);
    // The fallback is built from the three numbers just read, so they must be set first; with all
    // of them absent it reads "0x0 @ 0 fps".
    format.label = textOr(map, "label",
                          std::to_string(format.width) + "x" + std::to_string(format.height) + " @ " +
                              std::to_string(format.maxFps) + " fps");
    return format;
}

CameraDeviceInfo CameraDeviceInfo::fromPlatformMap(const ChannelValue& map) {
    CameraDeviceInfo camera;
    camera.id = textOr(map, "id", "");
    // The index serves only the fallback name and is not stored in the record.
    const ChannelValue* index = present(map, "index");
    camera.name = textOr(map, "name", "Kamera " + (index ? channelText(index).toStdString() : std::string()));
    camera.deviceType = textOr(map, "deviceType", "nieznany typ");
    camera.position = textOr(map, "position", "unknown");
    camera.modelId = textOr(map, "modelId", "unknown");
    camera.formats = platformRecords<CameraFormatInfo>(map.find("formats"), "formats");
    return camera;
}

DisplayDeviceInfo DisplayDeviceInfo::fromPlatformMap(const ChannelValue& map) {
    DisplayDeviceInfo display;
    display.index = integerOr(map, "index", 0);
    display.width = integerOr(map, "width", 0);
    display.height = integerOr(map, "height", 0);
    if (const ChannelValue* scale = present(map, "scale")) {
        const auto number = scale->asNumber();
        // An absent scale keeps the record's default of 1.0, but infinity or NaN is refused like a
        // wrong kind.
        if (!number || !std::isfinite(*number)) refuse("scale");
        display.scale = *number;
    }
    const ChannelValue* primary = map.find("primary");
    // Unlike the other keys, a value of the wrong kind does not throw here; it just reads as
    // false.
    display.primary = primary && primary->asBool() == true;
    return display;
}

std::size_t clampedSelection(std::int64_t index, std::size_t count) {
    // The sign is tested before the cast, since -1 as std::size_t would be huge and pick the last
    // entry. With a count of 3, index 5 gives 2 and -1 gives 0. An empty list also gives 0, so
    // callers must check for emptiness before indexing.
    if (index <= 0 || count == 0) return 0;
    return std::min(static_cast<std::size_t>(index), count - 1);
}

}  // namespace tarvona
