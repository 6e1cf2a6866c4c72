/*
 * Keeps a scene's sessions in memory by id and mirrors them to JSON files. File work runs in tasks
 * that get copies and hand back a result struct; the follow-up functions then change the maps and
 * flags, notify listeners and run the callers' callbacks. Concurrent loads share one read, while
 * writes go through a chain in which a step starts once the one before has reported that it
 * finished. A saved session enters both the full map and the pending map, and leaves the latter
 * when a pass has written that very object.
 */
#include "app/scene/arena_history.h"

#include <algorithm>
#include <system_error>

#include "app/scene/core/arena_record_error.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "engine/core/storage_paths.h"
#include "engine/core/store_file.h"
#include "engine/file_tasks.h"
#include "engine/main_thread.h"

namespace fs = std::filesystem;

namespace tarvona {

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool holdsDemonstrationShot(const ArenaSession& session) {
    return std::any_of(session.shots().begin(), session.shots().end(),
                       [](const ArenaShot& shot) { return shot.source == "demo"; });
}

// One session file, or nothing when it cannot be read, decoded or validated.
std::optional<ArenaSession> readSessionFile(const fs::path& path) {
    // A file over the limit is counted as unreadable unread.
    const StoreFileRead file = readStoreFile(path, StoreFileKind::sceneSession);
    if (!file.read()) return std::nullopt;
    const std::optional<Json> json = parseJson(file.bytes);
    if (!json || !json->is_object()) return std::nullopt;
    try {
        return ArenaSession::fromJson(*json);
    } catch (const ArenaRecordError&) {
        return std::nullopt;
    }
}

}  // namespace

// A folder that cannot be listed voids the whole read, while a single bad file merely adds to
// unreadable.
struct ArenaHistory::ReadResult {
    bool folderFailed = false;
    std::vector<ArenaSession> sessions;
    int unreadable = 0;
    static ReadResult failed(const std::string&) { return unlisted(); }
    static ReadResult unlisted() {
        ReadResult result;
        result.folderFailed = true;
        return result;
    }
};

struct ArenaHistory::WriteResult {
    std::size_t written = 0;  // sessions written, from the first taken
    bool stopped = false;     // a file-system operation failed
    static WriteResult failed(const std::string&) { return {.stopped = true}; }
};

// SessionMap ------------------------------------------------------------------

const ArenaHistory::SessionPointer* ArenaHistory::SessionMap::find(const std::string& id) const {
    // The pointer handed out leads into _entries, so it holds only until a new id is put or an
    // entry erased.
    const auto found = _positions.find(id);
    return found == _positions.end() ? nullptr : &_entries[found->second].second;
}

void ArenaHistory::SessionMap::put(const std::string& id, SessionPointer session) {
    if (const auto found = _positions.find(id); found != _positions.end()) {
        _entries[found->second].second = std::move(session);
        return;
    }
    _positions.emplace(id, _entries.size());
    _entries.emplace_back(id, std::move(session));
}

void ArenaHistory::SessionMap::erase(const std::string& id) {
    const auto found = _positions.find(id);
    if (found == _positions.end()) return;
    const std::size_t position = found->second;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
    _positions.erase(found);
    // Closing the gap moves later entries down by one: with A, B and C at 0, 1 and 2, erasing B
    // leaves C at 1, and its stored index must follow.
    for (auto& [key, index] : _positions) {
        if (index > position) --index;
    }
}

// ArenaHistory ----------------------------------------------------------------

ArenaHistory::ArenaHistory(fs::path directory) : _directory(std::move(directory)) {}

ArenaHistory::~ArenaHistory() = default;

fs::path ArenaHistory::localDirectory(const std::string& storageKey) {
    return fs::path(storage_paths::documentsFolder() + "/" + storageKey);
}

std::shared_ptr<ArenaHistory> ArenaHistory::local(const std::string& storageKey) {
    return std::make_shared<ArenaHistory>(localDirectory(storageKey));
}

// Gives null, where shared_from_this would throw, when no shared pointer owns the history.
std::shared_ptr<ArenaHistory> ArenaHistory::keepAlive() { return weak_from_this().lock(); }

void ArenaHistory::notify() {
    if (!_disposed) Q_EMIT changed();
}

void ArenaHistory::dispose() { _disposed = true; }

std::vector<ArenaHistory::SessionPointer> ArenaHistory::sessions() const {
    std::vector<SessionPointer> list;
    list.reserve(_byId.size());
    for (const auto& entry : _byId.entries()) list.push_back(entry.second);
    std::stable_sort(list.begin(), list.end(),
                     [](const SessionPointer& a, const SessionPointer& b) { return a->startedAt() > b->startedAt(); });
    return list;
}

// Reading ---------------------------------------------------------------------

void ArenaHistory::load(Done done) {
    // A running read takes the caller onto its waiting list, a finished one answers through
    // postToMainThread, and with no operation a new read starts.
    if (_loadOperation) {
        if (!done) return;
        if (!_loadOperation->finished) {
            _loadOperation->waiting.push_back(std::move(done));
        } else {
            postToMainThread([keep = keepAlive(), done = std::move(done)] { done(); });
        }
        return;
    }
    _loadOperation = std::make_shared<LoadOperation>();
    if (done) _loadOperation->waiting.push_back(std::move(done));
    runFileTask<ReadResult>(
        this,
        [directory = _directory]() -> ReadResult {
            std::error_code ec;
            const bool exists = fs::exists(directory, ec);
            if (ec) return ReadResult::unlisted();
            ReadResult result;
            // A folder that does not exist yet counts as a successful, empty read.
            if (!exists) return result;
            fs::directory_iterator it(directory, ec);
            if (ec) return ReadResult::unlisted();
            // A failed increment sets ec and makes the iterator equal to end, so the loop stops
            // and the check after it discards the partial list.
            for (; it != fs::directory_iterator(); it.increment(ec)) {
                const fs::path path = it->path();
                std::error_code typeError;
                if (it->is_directory(typeError) || !endsWith(path.filename().string(), ".json")) continue;
                if (std::optional<ArenaSession> session = readSessionFile(path)) {
                    result.sessions.push_back(std::move(*session));
                } else {
                    ++result.unreadable;
                }
            }
            if (ec) return ReadResult::unlisted();
            return result;
        },
        [this, keep = keepAlive()](ReadResult result) { finishRead(std::move(result)); });
}

void ArenaHistory::finishRead(ReadResult result) {
    // Held locally because the failure branch clears _loadOperation while its waiting callers are
    // still needed.
    const std::shared_ptr<LoadOperation> operation = _loadOperation;
    if (result.folderFailed) {
        _error = readFailureText;
        _loadOperation.reset();  // the next load or retry reads again
    } else {
        for (ArenaSession& session : result.sessions) {
            const std::string id = session.id();
            // A session already in memory wins over its file: it may be a checkpoint saved while
            // the folder was being read.
            if (!_byId.find(id)) _byId.put(id, std::make_shared<const ArenaSession>(std::move(session)));
        }
        _unreadableCount += result.unreadable;
        _loaded = true;
        operation->finished = true;
    }
    notify();
    // The callbacks come last, so they find the new state in place, and a load called from one of
    // them does not touch this list.
    std::vector<Done> waiting = std::move(operation->waiting);
    operation->waiting.clear();
    for (Done& done : waiting) done();
}

// Writing ---------------------------------------------------------------------

void ArenaHistory::save(const ArenaSession& session, Done done) {
    if (!session.hasResults() || holdsDemonstrationShot(session)) {
        if (done) postToMainThread([keep = keepAlive(), done = std::move(done)] { done(); });
        return;
    }
    // Both maps share one object, since finishWritePass compares pointers to tell whether the
    // pending session is still the one written.
    auto kept = std::make_shared<const ArenaSession>(session);
    _byId.put(session.id(), kept);
    _pending.put(session.id(), kept);
    _saving = true;
    notify();
    // The pass looks at _pending when its turn comes, not now: if an id is saved three times
    // during a running pass, the next pass writes the third version. The step captures a bare this
    // because the history owns the chain, and a shared pointer in it would form a cycle;
    // runNextChainStep supplies the handle.
    appendToWriteChain([this](Done finished) { writePass(std::move(finished)); });
    if (done) appendToWriteChain([done = std::move(done)](Done finished) {
        done();
        finished();
    });
}

void ArenaHistory::retry(Done done) {
    appendToWriteChain([this](Done finished) {
        if (_loaded) {
            writePass(std::move(finished));
        } else {
            // load calls back after a failed read as well, so pending sessions are written either
            // way.
            load([this, finished = std::move(finished)]() mutable { writePass(std::move(finished)); });
        }
    });
    if (done) appendToWriteChain([done = std::move(done)](Done finished) {
        done();
        finished();
    });
}

void ArenaHistory::appendToWriteChain(ChainStep step) {
    _writeChain.push_back(std::move(step));
    if (!_writeChainRunning) runNextChainStep();
}

// A step must call its argument exactly once: without the call the chain stands still, and a
// second call would start another step too early.
void ArenaHistory::runNextChainStep() {
    if (_writeChain.empty()) {
        _writeChainRunning = false;
        return;
    }
    // Set before the step runs, so that a step which appends to the chain only queues and starts
    // nothing beside itself.
    _writeChainRunning = true;
    ChainStep step = std::move(_writeChain.front());
    _writeChain.pop_front();
    step([this, keep = keepAlive()] { runNextChainStep(); });
}

void ArenaHistory::writePass(Done done) {
    // The sessions pending now; a checkpoint saved while this pass runs waits for the next.
    std::vector<std::pair<std::string, SessionPointer>> taken = _pending.entries();
    runFileTask<WriteResult>(
        this,
        [directory = _directory, taken]() -> WriteResult {
            std::error_code ec;
            fs::create_directories(directory, ec);
            if (ec) return {.stopped = true};
            WriteResult result;
            // Stops at the first failure, so written describes a prefix: if the second of three
            // sessions fails, written is 1 and the last two stay pending.
            for (const auto& [id, session] : taken) {
                // An id the reader would refuse must never become a file name.
                if (!isValidArenaSessionId(id)) return {result.written, true};
                const fs::path file = directory / (id + ".json");
                if (!writeFileAtomically(file, compactJson(session->toJson()), ".tmp")) return {result.written, true};
                ++result.written;
            }
            return result;
        },
        [this, keep = keepAlive(), taken, done = std::move(done)](WriteResult result) {
            finishWritePass(taken, result);
            done();
        });
}

void ArenaHistory::finishWritePass(const std::vector<std::pair<std::string, SessionPointer>>& taken,
                                   const WriteResult& result) {
    for (std::size_t i = 0; i < result.written && i < taken.size(); ++i) {
        const auto& [id, session] = taken[i];
        const SessionPointer* pending = _pending.find(id);
        // A newer checkpoint of the same id, put during the pass, is a different object and stays
        // pending.
        if (pending && *pending == session) _pending.erase(id);
    }
    if (result.stopped) {
        _error = writeFailureText;
    } else {
        _error.reset();
    }
    // After a stopped pass this is false although sessions remain pending; they wait for a pass
    // queued by save or retry.
    _saving = !_pending.empty() && !result.stopped;
    notify();
}

}  // namespace tarvona
