/*
 * Collects one recording in memory and on disk through a serial writer queue. Calls from outside
 * take a number or a copy of their data and queue a task; the tasks write the files and extend the
 * JSON lists, which therefore need no lock. Two encoding slots bound how many frames wait for the
 * writer, and frames beyond that are counted as dropped. finish queues the last step, which
 * gathers the lists into the manifest, so it must come after the records that the manifest should
 * hold.
 */
#include "host/diagnostics/camera_diagnostic_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/diagnostics/bgra_png.h"

namespace tarvona::host {
namespace {

double wallClockSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Non-finite seconds are written as the integer -1, so the manifest always encodes.
nlohmann::json secondsValue(double seconds) {
    return std::isfinite(seconds) ? nlohmann::json(seconds) : nlohmann::json(-1);
}

// The pattern must hold exactly one %lld conversion, matching the cast below. With "%04lld.png", 7
// gives "0007.png".
std::string numbered(const char* pattern, std::int64_t n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, static_cast<long long>(n));
    return name;
}

}  // namespace

std::shared_ptr<CameraDiagnosticRecorder> CameraDiagnosticRecorder::create(const std::filesystem::path& root,
                                                                           bool includeFrames, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    const std::filesystem::path directory =
        root / ("tarvona-camera-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    // The recording shows the user's room: only the user may read it.
    if (ec || ::mkdir(directory.c_str(), 0700) != 0) {
        // When ec is set, mkdir was never tried and errno says nothing about the failure, so ec is
        // asked first. An already existing folder also counts as a failure, because mkdir refuses
        // it.
        if (error) *error = ec ? ec.message() : std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_shared. Handing out only shared
    // pointers is what lets the other methods call shared_from_this.
    return std::shared_ptr<CameraDiagnosticRecorder>(new CameraDiagnosticRecorder(directory, includeFrames));
}

CameraDiagnosticRecorder::CameraDiagnosticRecorder(std::filesystem::path directory, bool includeFrames)
    : _directory(std::move(directory)), _includeFrames(includeFrames), _startedAt(wallClockSeconds()) {}

CameraDiagnosticRecorder::~CameraDiagnosticRecorder() = default;

// Replaces the file's content. The error string must exist and be empty on entry, since it doubles
// as the success flag for the callers and for the check after close.
void CameraDiagnosticRecorder::writeFile(const std::filesystem::path& path, const std::string& bytes,
                                         std::string* error) const {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = std::strerror(errno);
        return;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than offered, so the loop goes on from the first unwritten
        // byte.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // A signal interrupted the call before anything was written; the same bytes are
            // offered again.
            if (errno == EINTR) continue;
            *error = std::strerror(errno);
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close. An earlier error is kept, as it names
    // the first cause.
    if (::close(fd) != 0 && error->empty()) *error = std::strerror(errno);
}

std::int64_t CameraDiagnosticRecorder::append(const CapturedFrame& frame, double time) {
    // Dropped frames use up a number too, so the saved file names can have gaps: if frame 3 is
    // dropped, 0002.png is followed by 0004.png.
    const std::int64_t n = ++_received;
    // The first frame sets time zero even if it is then dropped. With a first time of 10.0, a
    // frame at 12.5 gets 2.5 seconds.
    if (!_firstTime) _firstTime = time;
    const double seconds = time - *_firstTime;
    // The task's own reference keeps the recorder alive until the task has run, even if the caller
    // lets go of it.
    auto self = shared_from_this();
    // Timing records are small, so this mode uses neither the slots nor the frame limit.
    if (!_includeFrames) {
        _writer.async([self, n, seconds] {
            self->_timings.push_back({{"frame", n}, {"seconds", secondsValue(seconds)}});
        });
        return n;
    }
    // The limit is tested first, so a frame past it never takes a slot that no task would give
    // back. try_acquire returns at once, which keeps the frame queue from waiting.
    if (n <= maximumFrames && _slots.try_acquire()) {
        _writer.async([self, n, seconds, frame] { self->saveFrame(n, frame, seconds); });
        return n;
    }
    ++_dropped;
    return n;
}

// Runs on the writer queue with a slot already taken by append. A failure is noted in the error
// list and the recording goes on.
void CameraDiagnosticRecorder::saveFrame(std::int64_t number, const CapturedFrame& frame, double seconds) {
    const std::string name = numbered("%04lld.png", number);
    const auto bgra = _converter.view(frame);
    const std::string png = bgra ? encodeBgraPng(*bgra) : std::string();
    // A failed conversion and a failed encoding both arrive here as an empty string.
    if (png.empty()) {
        _errors.push_back("Nie można zakodować klatki");
    } else {
        std::string error;
        writeFile(_directory / name, png, &error);
        if (error.empty()) {
            _frames.push_back({{"file", name}, {"seconds", secondsValue(seconds)}});
        } else {
            _errors.push_back(error);
        }
    }
    // Both outcomes reach this line; a return before it would lose the slot, and after two such
    // losses every later frame would be dropped.
    _slots.release();
}

// The queue is serial, so this empty task gets its turn only after the tasks queued before it.
void CameraDiagnosticRecorder::waitUntilWritten() { _writer.sync([] {}); }

void CameraDiagnosticRecorder::recordCameraDrop(std::int64_t count) {
    if (count <= 0) return;
    auto self = shared_from_this();
    _writer.async([self, count] { self->_cameraDropped += count; });
}

void CameraDiagnosticRecorder::recordAnalysisDrop(std::optional<std::int64_t> frameNumber) {
    auto self = shared_from_this();
    _writer.async([self, frameNumber] {
        self->_analysisDropped++;
        // A drop without a frame number still raises the count but leaves no analysis record.
        if (frameNumber) self->_analysis.push_back({{"frame", *frameNumber}, {"reason", "analysisQueueBusy"}});
    });
}

void CameraDiagnosticRecorder::recordDecision(SortedJson decision) {
    auto self = shared_from_this();
    _writer.async([self, decision = std::move(decision)] { self->_decisions.push_back(decision); });
}

void CameraDiagnosticRecorder::recordReference(SortedJson arguments, std::vector<std::uint8_t> bytes) {
    auto self = shared_from_this();
    _writer.async([self, arguments = std::move(arguments), bytes = std::move(bytes)] {
        // The number comes from the references stored so far, so a failed write does not use it
        // up: with two stored, the next file is scene-0003.rgba, and after a failure the following
        // reference writes that name again.
        const std::string name = numbered("scene-%04lld.rgba", static_cast<std::int64_t>(self->_references.size()) + 1);
        std::string error;
        self->writeFile(self->_directory / name, std::string(bytes.begin(), bytes.end()), &error);
        if (!error.empty()) {
            self->_errors.push_back(error);
            return;
        }
        // A missing key becomes 0, so each entry has the same fields.
        auto copied = [&](const char* key) {
            return arguments.is_object() && arguments.contains(key) ? arguments[key] : SortedJson(0);
        };
        self->_references.push_back(
            {{"file", name}, {"width", copied("width")}, {"height", copied("height")}, {"timestamp", copied("timestamp")}});
    });
}

void CameraDiagnosticRecorder::recordContext(SortedJson context) {
    auto self = shared_from_this();
    _writer.async([self, context = std::move(context)] { self->_stationContext = context; });
}

void CameraDiagnosticRecorder::recordAnalysis(SortedJson record) {
    if (!record.is_object() || !record.contains("frame")) return;
    auto self = shared_from_this();
    _writer.async([self, record = std::move(record)] { self->_analysis.push_back(record); });
}

void CameraDiagnosticRecorder::finish(std::function<void(SortedJson summary)> done) {
    // The counters are read at the time of the call, whereas the lists are read when the task
    // runs, after the writes queued earlier.
    const std::int64_t received = _received.load();
    const std::int64_t dropped = _dropped.load();
    auto self = shared_from_this();
    _writer.async([self, received, dropped, done = std::move(done)] {
        // "saved" counts PNG files, so it stays 0 in a timing-only recording.
        SortedJson summary = {
            {"path", self->_directory.string()},
            {"received", received},
            {"saved", self->_frames.size()},
            {"dropped", dropped},
            {"errors", self->_errors},
            {"analysisDropped", self->_analysisDropped},
            {"cameraDropped", self->_cameraDropped},
        };
        // recordAnalysis checks only that "frame" is present, so a value that is not an integer is
        // possible; it counts as 0 here and sorts ahead of the numbered frames.
        auto frameOf = [](const SortedJson& record) -> std::int64_t {
            const auto found = record.find("frame");
            return found != record.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
        };
        SortedJson analysis = self->_analysis;
        // Drop and analysis records come from different queues and can arrive out of frame order.
        // The stable sort keeps records of the same frame in order of arrival.
        std::stable_sort(analysis.begin(), analysis.end(),
                         [&](const SortedJson& a, const SortedJson& b) { return frameOf(a) < frameOf(b); });
        // Copied before "ok" is set, so the manifest does not carry that key; only the summary
        // passed to done does.
        SortedJson manifest = summary;
        manifest["frames"] = self->_frames;
        manifest["includeFrames"] = self->_includeFrames;
        manifest["frameTimings"] = self->_timings;
        manifest["stationContext"] = self->_stationContext;
        manifest["sceneReferences"] = self->_references;
        manifest["decisions"] = self->_decisions;
        manifest["analysis"] = std::move(analysis);
        manifest["startedAt"] = self->_startedAt;
        std::string error;
        // The replace handler substitutes invalid UTF-8, where the default handler would throw and
        // leave no manifest.
        self->writeFile(self->_directory / "manifest.json", manifest.dump(2, ' ', false, SortedJson::error_handler_t::replace), &error);
        if (error.empty()) {
            // Dropped frames alone do not spoil a recording: 240 received, 200 saved and 40
            // dropped is still ok if the error list is empty.
            summary["ok"] = received >= 1 && (!self->_includeFrames || !self->_frames.empty()) && self->_errors.empty();
        } else {
            summary["ok"] = false;
            summary["error"] = error;
        }
        done(summary);
    });
}

}  // namespace tarvona::host
