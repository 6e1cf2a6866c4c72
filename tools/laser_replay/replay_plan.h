#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/detection/core/native_screen_mapping.h"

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
};

// PNG frames "%04d.png" of a diagnostics recording: with its "manifest.json",
// the frames it lists at their "seconds", without those the live analysis
// refused ("analysisQueueBusy"), and the mapping of its "stationContext".
// Without a manifest, or for raw BGRA frames "%04d.bgra", every such file in
// number order at number / fps seconds. Nothing, with a reason in `error`, when
// the folder or its manifest cannot be read or holds no frames.
std::optional<ReplayPlan> planReplay(const std::filesystem::path& folder, ReplayFrameFormat format, double fps,
                                     std::string& error);

// The mapping of a JSON object {"h": [9 numbers], "radial": number, "aspect": number}.
std::optional<NativeScreenMapping> mappingFromJson(const std::string& text, std::string& error);

}  // namespace tarvona
