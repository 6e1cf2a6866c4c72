/*
 * Decides which frame files to replay, in what order and at what times. A PNG folder with a
 * readable manifest follows the manifest, which also supplies the detector and perhaps the screen
 * mapping; any other folder is listed and timed from its frame numbers. Both ways share one file
 * name rule. A mapping can also be read from a separate JSON text, through the same checks as a
 * recorded one.
 */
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
    // At most nine digits, so the largest number, 999999999, fits an int and stoi cannot overflow.
    // "0012" gives 12, while "012" is refused.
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
            // Stays false from the first element that is not a number, so the rest are not
            // converted and no mapping is made.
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
                                           ReplayProblem& problem) {
    // Set ahead of the checks so that every early return below reports a bad recording; success
    // clears it at the end.
    problem.badRecording = true;
    const auto manifest = parseJson(text);
    if (!manifest || !manifest->is_object()) {
        problem.message = "manifest.json jest uszkodzony: to nie jest obiekt JSON (nagranie niepełne?)";
        return std::nullopt;
    }
    if (!manifest->contains("frames") || !(*manifest)["frames"].is_array()) {
        problem.message = "manifest.json nie ma listy klatek \"frames\"";
        return std::nullopt;
    }
    std::set<long long> refused;
    if (manifest->contains("analysis") && (*manifest)["analysis"].is_array()) {
        for (const Json& record : (*manifest)["analysis"]) {
            // A record without a reason yields a null value here, which does not equal the text,
            // so the record is passed over.
            if (record.is_object() && record.value("reason", Json()) == "analysisQueueBusy" &&
                record.contains("frame") && record["frame"].is_number_integer()) {
                refused.insert(record["frame"].get<long long>());
            }
        }
    }
    ReplayPlan plan;
    for (const Json& record : (*manifest)["frames"]) {
        // Unusable entries are skipped rather than failing the plan. The frames kept stay in the
        // manifest's order and are not sorted.
        if (!record.is_object() || !record.contains("file") || !record["file"].is_string()) continue;
        const std::string name = record["file"].get<std::string>();
        // The name must be digits and the extension alone, so it cannot carry a path out of the
        // folder.
        const auto number = frameNumber(name, ".png");
        if (!number || refused.contains(*number)) continue;
        // A time of -1 marks a frame for which the manifest gives no number of seconds.
        const double seconds =
            record.contains("seconds") && record["seconds"].is_number() ? record["seconds"].get<double>() : -1;
        plan.frames.push_back({*number, folder / name, seconds});
    }
    if (plan.frames.empty()) {
        problem.message = "nagranie nie zawiera klatek do analizy";
        return std::nullopt;
    }

    Json context = Json::object();
    if (manifest->contains("stationContext")) context = (*manifest)["stationContext"];
    if (!context.is_object()) {
        problem.message = "\"stationContext\" w manifest.json nie jest obiektem";
        return std::nullopt;
    }
    // Needed for a plan: without a detector the recording is refused, with the reason written
    // straight into the message. A recording that has no context hands over an empty object.
    plan.detector = recordedDetector(context, problem.message);
    if (!plan.detector) return std::nullopt;
    // Unlike the detector, a faulty mapping does not stop the plan; it leaves a reason in
    // mappingProblem. An absent or empty mapping, or one that is not an object, leaves no reason
    // at all.
    if (context.contains("mapping") && context["mapping"].is_object() && !context["mapping"].empty()) {
        plan.mapping = mappingFromObject(context["mapping"], plan.mappingProblem);
        if (!plan.mapping) plan.mappingProblem = "odwzorowanie w nagraniu jest błędne: " + plan.mappingProblem;
    }
    problem = {};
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
                                     ReplayProblem& problem) {
    if (format == ReplayFrameFormat::png) {
        // Once the manifest has been read, its failure is final; only a manifest that cannot be
        // read leads on to the folder listing.
        if (const auto manifest = readWholeFile(folder / "manifest.json")) {
            return planFromManifest(folder, *manifest, problem);
        }
    }
    const std::string extension = format == ReplayFrameFormat::png ? ".png" : ".bgra";
    std::error_code failure;
    // With the error code, a folder that cannot be opened gives a message instead of an exception.
    std::filesystem::directory_iterator entries(folder, failure);
    if (failure) {
        problem.message = "nie można odczytać folderu " + folder.string() + ": " + failure.message();
        return std::nullopt;
    }
    ReplayPlan plan;
    for (const auto& entry : entries) {
        const auto number = frameNumber(entry.path().filename().string(), extension);
        // Time counts from number 0, so at 30 frames per second frame 1 falls at about 0.033 s and
        // frame 30 at 1 s.
        if (number) plan.frames.push_back({*number, entry.path(), *number / fps});
    }
    // A directory is listed in no set order, so the frames are put in number order here.
    std::sort(plan.frames.begin(), plan.frames.end(),
              [](const ReplayFrame& a, const ReplayFrame& b) { return a.number < b.number; });
    if (plan.frames.empty()) {
        problem.message = "w folderze nie ma klatek \"%04d" + extension + "\"";
        return std::nullopt;
    }
    return plan;
}

}  // namespace tarvona
