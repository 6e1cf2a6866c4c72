#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <semaphore>
#include <string>
#include <vector>

#include "engine/serial_queue.h"
#include "host/camera/core/captured_frame.h"
#include "host/camera/frame_converter.h"

namespace tarvona::host {

// One eight-second diagnostics recording: PNG frames (or their timing only),
// analysis and drop records, the application's hit decisions, scene references
// and the detection context, described at the end by "manifest.json".
//
// Threads: append, recordCameraDrop, recordAnalysisDrop, recordDecision and
// recordReference are called on the frame queue; recordContext, recordAnalysis and
// finish on the detector queue. Every list change and file write runs on the
// recorder's own writer queue; no call waits.
class CameraDiagnosticRecorder : public std::enable_shared_from_this<CameraDiagnosticRecorder> {
public:
    using SortedJson = nlohmann::json;  // the manifest's objects have sorted keys

    static constexpr int maximumFrames = 500;

    // Creates the private folder root/"tarvona-camera-<uuid>". Nothing and the
    // system's description in error when the folder cannot be created.
    static std::shared_ptr<CameraDiagnosticRecorder> create(const std::filesystem::path& root, bool includeFrames,
                                                            std::string* error);
    ~CameraDiagnosticRecorder();

    const std::filesystem::path& directory() const { return _directory; }

    // Frame queue. Counts the frame and queues its PNG (or timing record); returns
    // its number from 1. Dropped when both encoding slots are busy or past frame 500.
    // The frame's bytes are shared, not copied; they are converted to BGRA on the writer.
    std::int64_t append(const CapturedFrame& frame, double time);
    // Counts `count` frames that the camera dropped (one sequence jump may be many).
    void recordCameraDrop(std::int64_t count);
    void recordAnalysisDrop(std::optional<std::int64_t> frameNumber);
    void recordDecision(SortedJson decision);
    void recordReference(SortedJson arguments, std::vector<std::uint8_t> bytes);

    // Detector queue.
    void recordContext(SortedJson context);
    void recordAnalysis(SortedJson record);
    // Writes the manifest on the writer queue and then calls done there with the summary.
    void finish(std::function<void(SortedJson summary)> done);

    // Blocks until every write queued so far has run (for paced tools and tests);
    // never from the frame queue, which must not wait.
    void waitUntilWritten();

private:
    CameraDiagnosticRecorder(std::filesystem::path directory, bool includeFrames);
    void saveFrame(std::int64_t number, const CapturedFrame& frame, double seconds);
    void writeFile(const std::filesystem::path& path, const std::string& bytes, std::string* error) const;

    const std::filesystem::path _directory;
    const bool _includeFrames;
    const double _startedAt;
    std::counting_semaphore<2> _slots{2};

    // Frame queue (read by finish after the frame queue has let go of the recorder).
    std::atomic<std::int64_t> _received{0};
    std::atomic<std::int64_t> _dropped{0};
    std::optional<double> _firstTime;

    // Writer queue only.
    SortedJson _timings = SortedJson::array();
    SortedJson _frames = SortedJson::array();
    SortedJson _errors = SortedJson::array();
    SortedJson _decisions = SortedJson::array();
    SortedJson _analysis = SortedJson::array();
    SortedJson _references = SortedJson::array();
    SortedJson _stationContext = SortedJson::object();
    std::int64_t _analysisDropped = 0;
    std::int64_t _cameraDropped = 0;
    FrameConverter _converter;

    // Last member: destroyed first, so queued writes finish before the fields go.
    SerialQueue _writer{"tarvona.camera.diagnostic-writer"};
};

}  // namespace tarvona::host
