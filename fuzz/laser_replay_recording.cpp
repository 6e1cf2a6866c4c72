// A recorded-frames folder as the laser replay reads it. The input is the
// recording's "manifest.json" followed by one frame file, which starts at the
// first PNG signature; the frame is stored as "0001.png". Every frame the plan
// lists is decoded.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/file_store.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_files.h"
#include "tools/laser_replay/png_frame.h"
#include "tools/laser_replay/replay_plan.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzing::asText(data, size);
    const std::size_t frameStart = std::min(input.find("\x89PNG"), input.size());
    const std::string_view manifest = input.substr(0, frameStart);
    const std::string_view frame = input.substr(frameStart);

    const std::filesystem::path folder = fuzzing::fuzzHome() / "recording";
    fuzzing::placeFile(folder / "manifest.json", manifest);
    fuzzing::placeFile(folder / "0001.png", frame);
    if (manifest.empty()) std::filesystem::remove(folder / "manifest.json");

    std::string error;
    ReplayProblem problem;
    for (const ReplayFrameFormat format : {ReplayFrameFormat::png, ReplayFrameFormat::rawBgra}) {
        const auto plan = planReplay(folder, format, 30, problem);
        if (!plan || format != ReplayFrameFormat::png) continue;
        for (const ReplayFrame& planned : plan->frames) {
            const auto bytes = readWholeFile(planned.file);
            if (!bytes) continue;
            std::vector<std::uint8_t> bgra;
            int width = 0;
            int height = 0;
            if (decodePngToBgra(*bytes, bgra, width, height, error) &&
                bgra.size() != static_cast<std::size_t>(width) * height * 4) {
                std::abort();
            }
        }
    }
    mappingFromJson(std::string(manifest), error);
    return 0;
}
