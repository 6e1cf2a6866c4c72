#include "app/scene/scene_history_scan.h"

#include <QPointer>
#include <algorithm>
#include <string>
#include <system_error>
#include <unordered_map>

#include "app/scene/arena_history.h"
#include "engine/file_tasks.h"

namespace fs = std::filesystem;

namespace tarvona {

namespace {

constexpr std::string_view historyFolderSuffix = "_sessions";

// The history folders among root's direct entries, in name order.
struct FolderListing {
    std::vector<fs::path> folders;
    bool broken = false;
    static FolderListing failed(const std::string&) { return {.broken = true}; }
};

FolderListing listHistoryFolders(const fs::path& root) {
    FolderListing listing;
    std::error_code error;
    const bool exists = fs::exists(root, error);
    if (error) return FolderListing::failed(error.message());
    if (!exists) return listing;
    fs::directory_iterator entry(root, error);
    if (error) return FolderListing::failed(error.message());
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code statusError;
        // The entry itself: a link to a folder is a link, and is skipped.
        const fs::file_status status = entry->symlink_status(statusError);
        if (statusError || !fs::is_directory(status)) continue;
        if (entry->path().filename().string().ends_with(historyFolderSuffix)) listing.folders.push_back(entry->path());
    }
    // What was listed before a failure is still read.
    if (error) listing.broken = true;
    std::sort(listing.folders.begin(), listing.folders.end());
    return listing;
}

// The scan on the main thread, one folder at a time.
struct FolderReading {
    QPointer<QObject> context;
    std::vector<fs::path> folders;
    std::size_t next = 0;
    SceneHistoryScan result;
    std::unordered_map<std::string, std::size_t> positions;  // key → index into result.sessions
    std::function<void(SceneHistoryScan)> done;

    void put(const std::string& key, std::shared_ptr<const ArenaSession> session) {
        if (const auto found = positions.find(key); found != positions.end()) {
            result.sessions[found->second] = std::move(session);
            return;
        }
        positions.emplace(key, result.sessions.size());
        result.sessions.push_back(std::move(session));
    }
};

void readNextFolder(const std::shared_ptr<FolderReading>& reading) {
    if (!reading->context) return;
    if (reading->next == reading->folders.size()) {
        reading->done(std::move(reading->result));
        return;
    }
    const fs::path folder = reading->folders[reading->next++];
    // Its queued read keeps the history alive until the read has finished.
    const auto history = std::make_shared<ArenaHistory>(folder);
    ArenaHistory* read = history.get();
    read->load([reading, read, folder] {
        read->dispose();
        // A read that failed as a whole leaves the history with an error and unloaded.
        if (read->error()) ++reading->result.unreadable;
        reading->result.unreadable += read->unreadableCount();
        for (const ArenaHistory::SessionPointer& session : read->sessions()) {
            reading->put(folder.string() + ":" + session->id(), session);
        }
        readNextFolder(reading);
    });
}

}  // namespace

void scanSceneHistories(QObject* context, fs::path root, std::function<void(SceneHistoryScan)> done) {
    auto reading = std::make_shared<FolderReading>();
    reading->context = context;
    reading->done = std::move(done);
    runFileTask<FolderListing>(
        context, [root = std::move(root)] { return listHistoryFolders(root); },
        [reading](FolderListing listing) {
            reading->folders = std::move(listing.folders);
            reading->result.broken = listing.broken;
            readNextFolder(reading);
        });
}

}  // namespace tarvona
