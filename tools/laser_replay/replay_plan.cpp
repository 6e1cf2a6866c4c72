#include "tools/laser_replay/replay_plan.h"

#include <algorithm>
#include <regex>
#include <set>
#include <system_error>

#include "engine/core/file_store.h"
#include "engine/core/json.h"

namespace tarvona {

namespace {

// The frame number of a name "%04d" + extension, or nothing.
std::optional<int> frameNumber(const std::string& name, const std::string& extension) {
    static const std::regex digits("^([0-9]{4,9})$");
    if (name.size() <= extension.size() || !name.ends_with(extension)) return std::nullopt;
    const std::string stem = name.substr(0, name.size() - extension.size());
    if (!std::regex_match(stem, digits)) return std::nullopt;
    return std::stoi(stem);
}

std::optional<NativeScreenMapping> mappingFromObject(const Json& object, std::string& error) {
    const auto number = [&object](const char* key) -> std::optional<double> {
        if (!object.contains(key) || !object[key].is_number()) return std::nullopt;
        return object[key].get<double>();
    };
    std::vector<double> h;
    bool numbers = object.contains("h") && object["h"].is_array();
    if (numbers) {
        for (const Json& value : object["h"]) {
            numbers = numbers && value.is_number();
            if (numbers) h.push_back(value.get<double>());
        }
    }
    const auto radial = number("radial");
    const auto aspect = number("aspect");
    std::optional<NativeScreenMapping> mapping;
    if (numbers && radial && aspect) mapping = NativeScreenMapping::make(h, *radial, *aspect);
    if (!mapping) error = "odwzorowanie wymaga \"h\" (9 liczb), \"radial\" (|radial| <= 0,3) i \"aspect\" (> 0)";
    return mapping;
}

std::optional<ReplayPlan> planFromManifest(const std::filesystem::path& folder, const std::string& text,
                                           std::string& error) {
    const auto manifest = parseJson(text);
    if (!manifest || !manifest->is_object()) {
        error = "manifest.json nie jest poprawnym JSON";
        return std::nullopt;
    }
    std::set<long long> refused;
    if (manifest->contains("analysis") && (*manifest)["analysis"].is_array()) {
        for (const Json& record : (*manifest)["analysis"]) {
            if (record.is_object() && record.value("reason", Json()) == "analysisQueueBusy" &&
                record.contains("frame") && record["frame"].is_number_integer()) {
                refused.insert(record["frame"].get<long long>());
            }
        }
    }
    ReplayPlan plan;
    if (manifest->contains("frames") && (*manifest)["frames"].is_array()) {
        for (const Json& record : (*manifest)["frames"]) {
            if (!record.is_object() || !record.contains("file") || !record["file"].is_string()) continue;
            const std::string name = record["file"].get<std::string>();
            const auto number = frameNumber(name, ".png");
            if (!number || refused.contains(*number)) continue;
            const double seconds = record.contains("seconds") && record["seconds"].is_number()
                                       ? record["seconds"].get<double>()
                                       : -1;
            plan.frames.push_back({*number, folder / name, seconds});
        }
    }
    if (plan.frames.empty()) {
        error = "nagranie nie zawiera klatek do analizy";
        return std::nullopt;
    }
    const Json* context = manifest->contains("stationContext") ? &(*manifest)["stationContext"] : nullptr;
    if (context && context->is_object() && context->contains("mapping") && (*context)["mapping"].is_object() &&
        !(*context)["mapping"].empty()) {
        std::string ignored;
        plan.mapping = mappingFromObject((*context)["mapping"], ignored);
    }
    return plan;
}

}  // namespace

std::optional<NativeScreenMapping> mappingFromJson(const std::string& text, std::string& error) {
    const auto json = parseJson(text);
    if (!json || !json->is_object()) {
        error = "plik odwzorowania nie jest obiektem JSON";
        return std::nullopt;
    }
    return mappingFromObject(*json, error);
}

std::optional<ReplayPlan> planReplay(const std::filesystem::path& folder, ReplayFrameFormat format, double fps,
                                     std::string& error) {
    if (format == ReplayFrameFormat::png) {
        if (const auto manifest = readWholeFile(folder / "manifest.json")) return planFromManifest(folder, *manifest, error);
    }
    const std::string extension = format == ReplayFrameFormat::png ? ".png" : ".bgra";
    std::error_code failure;
    std::filesystem::directory_iterator entries(folder, failure);
    if (failure) {
        error = "nie można odczytać folderu " + folder.string() + ": " + failure.message();
        return std::nullopt;
    }
    ReplayPlan plan;
    for (const auto& entry : entries) {
        const auto number = frameNumber(entry.path().filename().string(), extension);
        if (number) plan.frames.push_back({*number, entry.path(), *number / fps});
    }
    std::sort(plan.frames.begin(), plan.frames.end(),
              [](const ReplayFrame& a, const ReplayFrame& b) { return a.number < b.number; });
    if (plan.frames.empty()) {
        error = "w folderze nie ma klatek \"%04d" + extension + "\"";
        return std::nullopt;
    }
    return plan;
}

}  // namespace tarvona
