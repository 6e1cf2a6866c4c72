#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/scene/core/arena_session.h"

namespace tarvona {

// What a scan of the scene history folders found.
struct SceneHistoryScan {
    // Every session read, folder by folder in name order, each folder's newest first.
    std::vector<std::shared_ptr<const ArenaSession>> sessions;
    // Session files that could not be read, plus one for each folder that could not be listed.
    int unreadable = 0;
    // The listing of root broke off: sessions holds what was read before.
    bool broken = false;
};

// Reads every scene history below root: its direct entries that are folders
// (links are never followed) whose names end in "_sessions", letter case
// included. The listing is one file task with context as its context; then,
// one folder after another on the main thread, an ArenaHistory reads the folder
// and is disposed of. Sessions are keyed by the folder's path, ":" and the
// session's id, so one id in two folders gives two sessions. Nothing is
// written and unreadable files stay where they are. done runs once on the main
// thread with the result, unless context is gone first: then the scan stops at
// the folder in hand. A root that does not exist gives an empty result. Main
// thread only.
void scanSceneHistories(QObject* context, std::filesystem::path root, std::function<void(SceneHistoryScan)> done);

}  // namespace tarvona
