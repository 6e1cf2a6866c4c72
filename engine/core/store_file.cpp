#include "engine/core/store_file.h"

#include "engine/core/file_store.h"
#include "engine/core/log.h"

namespace tarvona {

namespace {

constexpr std::uintmax_t kilobytes = 1024;
constexpr std::uintmax_t megabytes = 1024 * kilobytes;

}  // namespace

// The limits, each far above the largest file a club's station would make in years,
// and small enough that even a full one reads and parses in well under a second:
// - settings, 256 kB: the largest settings file, the laser tuning of every scene,
//   holds about 1 kB for each of the few hundred scene keys there are;
// - profiles, 1 MB: about 150 bytes a shooter, so several thousand shooters;
// - history, 16 MB: a shot takes about 230 bytes and a run about 200 more, so some
//   70,000 shots, a club's station used for 40 shots every day for five years;
// - stage file, 8 MB: a stage with a dozen targets takes a few kB, so over a thousand
//   of the user's own stages;
// - one scene session, 4 MB: over 10,000 shots in one session of a game.
std::uintmax_t storeFileLimit(StoreFileKind kind) {
    switch (kind) {
        case StoreFileKind::settings: return 256 * kilobytes;
        case StoreFileKind::profiles: return 1 * megabytes;
        case StoreFileKind::history: return 16 * megabytes;
        case StoreFileKind::stageFile: return 8 * megabytes;
        case StoreFileKind::sceneSession: return 4 * megabytes;
    }
    return 256 * kilobytes;
}

StoreFileRead readStoreFile(const std::filesystem::path& path, StoreFileKind kind) {
    BoundedFileRead file = readRegularFile(path, storeFileLimit(kind));
    StoreFileRead read;
    switch (file.failure) {
        case BoundedFileRead::Failure::none:
            read.state = StoreFileRead::State::read;
            read.bytes = std::move(file.bytes);
            return read;
        case BoundedFileRead::Failure::missing:
            return read;
        default:
            read.state = StoreFileRead::State::unreadable;
            read.reason = std::move(file.reason);
            logLine("refused to read " + path.string() + ": " + read.reason);
            return read;
    }
}

}  // namespace tarvona
