#pragma once

#include <QObject>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/scene/core/arena_session.h"

namespace tarvona {

// The stored runs of one animated scene: one JSON file per session, named by the
// session id, in a folder of the scene's own. The folder is read once; every
// session stays in memory; new sessions and checkpoints of the running session
// are written one pass after another on the application's file queue. A failed
// write loses nothing: the session stays in memory and pending, `error` says so,
// and `retry` writes it later.
//
// Hold it in a shared pointer: passes already queued keep it alive until they
// have run, also after `dispose` and after the owner has let it go.
// Main thread only; `changed()` follows every kept save, write pass and read.
class ArenaHistory : public QObject, public std::enable_shared_from_this<ArenaHistory> {
    Q_OBJECT
public:
    using SessionPointer = std::shared_ptr<const ArenaSession>;
    // Runs when the operation it was handed to has finished, whatever its outcome.
    using Done = std::function<void()>;

    static constexpr const char* defaultStorageKey = "steel_arena_sessions";
    static constexpr const char* readFailureText = "Nie udało się odczytać historii.";
    static constexpr const char* writeFailureText = "Zapis nie powiódł się. Wyniki są w pamięci — ponów zapis.";

    explicit ArenaHistory(std::filesystem::path directory);
    ~ArenaHistory() override;

    // The history of a scene in the standard folder: Documents/TarvonaSystem/<storageKey>
    // under HOME, else USERPROFILE, else the working directory.
    static std::shared_ptr<ArenaHistory> local(const std::string& storageKey = defaultStorageKey);
    static std::filesystem::path localDirectory(const std::string& storageKey = defaultStorageKey);

    const std::filesystem::path& directory() const { return _directory; }

    // Reads the folder once; every caller shares that read. A failed read is
    // forgotten, so that the next call reads again.
    void load(Done done = {});
    // Keeps a session that has results and no demonstration shot and queues its
    // write; any other session changes nothing and done runs at once.
    void save(const ArenaSession& session, Done done = {});
    // Reads the folder when no read has succeeded, then writes what is pending.
    void retry(Done done = {});
    // Every session known, newest start first; a new list on every call.
    std::vector<SessionPointer> sessions() const;

    bool loaded() const { return _loaded; }
    bool saving() const { return _saving; }
    const std::optional<std::string>& error() const { return _error; }
    int unreadableCount() const { return _unreadableCount; }
    // Sessions kept in memory and not yet written, in the order they were saved.
    std::size_t pendingCount() const { return _pending.size(); }

    // No more notifications; passes already queued still run.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    // Sessions by id in the order they first arrived; a later record of an id
    // replaces the earlier one in place.
    class SessionMap {
    public:
        const SessionPointer* find(const std::string& id) const;
        void put(const std::string& id, SessionPointer session);
        void erase(const std::string& id);
        const std::vector<std::pair<std::string, SessionPointer>>& entries() const { return _entries; }
        bool empty() const { return _entries.empty(); }
        std::size_t size() const { return _entries.size(); }

    private:
        std::vector<std::pair<std::string, SessionPointer>> _entries;
        std::unordered_map<std::string, std::size_t> _positions;  // id → index into _entries
    };

    struct ReadResult;
    struct WriteResult;
    // One step of the write chain; it calls its argument once it has finished.
    using ChainStep = std::function<void(Done finished)>;

    void appendToWriteChain(ChainStep step);
    void runNextChainStep();
    void writePass(Done done);
    void finishWritePass(const std::vector<std::pair<std::string, SessionPointer>>& taken, const WriteResult& result);
    void finishRead(ReadResult result);
    void notify();
    // A handle that keeps the history alive while a pass or read waits for the file queue.
    std::shared_ptr<ArenaHistory> keepAlive();

    std::filesystem::path _directory;
    SessionMap _byId;
    SessionMap _pending;
    std::deque<ChainStep> _writeChain;
    bool _writeChainRunning = false;
    // The running or finished read, with the callers waiting for it.
    struct LoadOperation {
        bool finished = false;
        std::vector<Done> waiting;
    };
    std::shared_ptr<LoadOperation> _loadOperation;
    bool _disposed = false;
    bool _loaded = false;
    bool _saving = false;
    std::optional<std::string> _error;
    int _unreadableCount = 0;
};

}  // namespace tarvona
