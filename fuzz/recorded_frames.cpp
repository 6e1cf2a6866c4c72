// A folder of recorded camera frames replayed as the host's recorded-frames
// source does. The input is cut before every PNG signature; the pieces are the
// frames "0001.png", "0002.png", … (at most eight). Every frame the replay
// delivers has the recording's size and exactly its BGRA bytes, and the replay
// ends by itself.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "fuzz/support/fuzz_files.h"
#include "host/camera/recorded_frames.h"

using namespace tarvona;
using namespace tarvona::host;

namespace {

// Cuts the input into pieces, writes them as numbered files into a fresh folder and opens that
// folder as a recording. A recording that opens is replayed by hand, one delivery at a time, while
// the callbacks check each frame and note the end. The counters and the recording are shared with
// those callbacks by reference, so they have to outlive the replay.
constexpr std::size_t maximumFrames = 8;

std::vector<std::string_view> framePieces(std::string_view input) {
    std::vector<std::string_view> pieces;
    while (!input.empty() && pieces.size() < maximumFrames) {
        // The search starts at 1 so that a signature at the front of the rest opens this piece
        // instead of cutting an empty one. With two bytes before the first signature, the first
        // piece is those two bytes. The eighth piece takes everything left, further signatures
        // included.
        const std::size_t next = pieces.size() + 1 == maximumFrames ? std::string_view::npos : input.find("\x89PNG", 1);
        pieces.push_back(input.substr(0, next));
        input = next == std::string_view::npos ? std::string_view() : input.substr(next);
    }
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    const std::filesystem::path folder = fuzzing::fuzzHome() / "recording";
    std::error_code ignored;
    // Frames of a longer earlier input would otherwise stay behind and make the count differ from
    // the number of pieces.
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    const std::vector<std::string_view> pieces = framePieces(fuzzing::asText(data, size));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%04zu.png", i + 1);
        fuzzing::placeFile(folder / name, pieces[i]);
    }

    const std::optional<RecordedFrames> frames = RecordedFrames::open(folder.string());
    if (!frames) return 0;
    if (frames->width() < 1 || frames->height() < 1 || frames->count() != pieces.size()) std::abort();
    // The cast comes first so that the product is computed in size_t rather than int.
    const std::size_t frameBytes = static_cast<std::size_t>(frames->width()) * frames->height() * 4;
    std::size_t delivered = 0;
    bool ended = false;
    const auto source = frames->source(30, ReplayFrameSource::Pacing::manual);
    source->start({.frame =
                       [&](const CapturedFrame& frame) {
                           ++delivered;
                           if (frame.format != PixelFormat::bgra || frame.width != frames->width() ||
                               frame.height != frames->height() || frame.stride != frame.width * 4 ||
                               !frame.bytes || frame.bytes->size() != frameBytes) {
                               std::abort();
                           }
                       },
                   .dropped = {},
                   .ended = [&] { ended = true; }});
    while (source->deliverNext()) {
    }
    // Fewer deliveries than frames are allowed, more are not.
    if (!ended || delivered > frames->count()) std::abort();
    return 0;
}
