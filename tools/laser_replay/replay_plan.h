#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/detection/core/native_screen_mapping.h"
#include "host/detection/core/recorded_detector.h"

namespace tarvona {

// One frame file of a recorded-frames folder and the time it was taken.
struct ReplayFrame {
    int number = 0;  // from the file name: 0001.png is frame 1
    std::filesystem::path file;
    double seconds = 0;
};

enum class ReplayFrameFormat { png, rawBgra };

// What a folder of recorded frames gives to replay, in order.
struct ReplayPlan {
    std::vector<ReplayFrame> frames;
    std::optional<NativeScreenMapping> mapping;  // from the recording, when it holds one
    std::string mappingProblem;                  // why the recording's mapping could not be used
    std::optional<RecordedDetector> detector;    // from the recording's manifest
};

// Why there is no plan.
struct ReplayProblem {
    std::string message;
    bool badRecording = false;  // the recording is damaged, not the call
};

// PNG frames "%04d.png" of a diagnostics recording: with its "manifest.json",
// the frames it lists at their "seconds", without those the live analysis
// refused ("analysisQueueBusy"), and the mapping and detector of its
// "stationContext". Without a manifest, or for raw BGRA frames "%04d.bgra",
// every such file in number order at number / fps seconds. Nothing, with the
// reason in `problem`, when the folder cannot be read or holds no frames, or
// (a bad recording) when the manifest is not JSON, lists no frames or holds a
// context of another version or with a field missing or of the wrong type.
std::optional<ReplayPlan> planReplay(const std::filesystem::path& folder, ReplayFrameFormat format, double fps,
                                     ReplayProblem& problem);

// The mapping of a JSON object {"h": [9 numbers], "radial": number, "aspect": number}.
std::optional<NativeScreenMapping> mappingFromJson(const std::string& text, std::string& error);

}  // namespace tarvona
