/*
 * Reads and writes whole files and reports file errors as values that carry a reason. An atomic
 * write goes through StagedWrite: stage writes and syncs a temporary file beside the target, and
 * commit renames it over the target. Bounded reads check the file both before and after opening
 * it. UnreadableFileKeeper works on its own, so a store has to call it before the write that would
 * replace a noted file.
 */
#include "engine/core/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace tarvona {
namespace fs = std::filesystem;

std::optional<std::string> readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

namespace {

// What a path that is not a regular file names, for the reason of a refusal.
std::string notRegularReason(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a regular file";
    if (S_ISFIFO(mode)) return "a pipe (FIFO), not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
    return "not a regular file";
}

// Checks what stat found: a regular file of at most maxBytes.
BoundedFileRead::Failure checkedStat(const struct stat& info, std::uintmax_t maxBytes, std::string& reason) {
    using Failure = BoundedFileRead::Failure;
    if (!S_ISREG(info.st_mode)) {
        reason = notRegularReason(info.st_mode);
        return Failure::notRegularFile;
    }
    // A size equal to maxBytes is accepted.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        reason = "larger than " + std::to_string(maxBytes) + " bytes";
        return Failure::tooLarge;
    }
    return Failure::none;
}

BoundedFileRead failedRead(BoundedFileRead::Failure failure, std::string reason) {
    BoundedFileRead read;
    read.failure = failure;
    read.reason = std::move(reason);
    return read;
}

}  // namespace

BoundedFileRead readRegularFile(const fs::path& path, std::uintmax_t maxBytes) {
    using Failure = BoundedFileRead::Failure;
    std::string reason;
    // Nothing that is not a regular file is ever opened: opening a device can act on it.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Saved first, because the lstat below may overwrite errno.
        const int error = errno;
        // A link to nothing is there, but cannot be read.
        const bool missing = error == ENOENT && ::lstat(path.c_str(), &info) != 0;
        return failedRead(missing ? Failure::missing : Failure::unreadable, std::strerror(error));
    }
    if (const Failure failure = checkedStat(info, maxBytes, reason); failure != Failure::none) {
        return failedRead(failure, reason);
    }
    // Opened without waiting: a pipe put here since the check does not block.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failedRead(Failure::unreadable, std::strerror(errno));
    // Closes the descriptor on every return below, failed or not.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &info) != 0) return failedRead(Failure::unreadable, std::strerror(errno));
    if (const Failure failure = checkedStat(info, maxBytes, reason); failure != Failure::none) {
        return failedRead(failure, reason);
    }
    BoundedFileRead read;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any data came; nothing is lost by reading again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failedRead(Failure::unreadable, std::strerror(errno));
        if (n == 0) break;
        read.bytes.append(buffer, static_cast<std::size_t>(n));
        // Checked after each chunk, so a growing file is refused once bytes exceeds the limit by
        // at most one buffer.
        if (read.bytes.size() > maxBytes) {
            return failedRead(Failure::tooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
    return read;
}

namespace {

WriteOutcome failure(const std::string& what) { return {false, what}; }

WriteOutcome createParent(const fs::path& path) {
    std::error_code ec;
    const fs::path parent = path.parent_path();
    // A bare file name has an empty parent and needs no folder. Folders that already exist are not
    // an error.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) return failure(ec.message());
    return {true, {}};
}

// Writes and syncs one file; removes it on failure.
WriteOutcome writeAndSync(const fs::path& path, std::string_view contents, bool removeOnFailure) {
    // O_TRUNC empties an existing file at once: a leftover temporary file is simply reused, but an
    // in-place write that fails midway leaves the target incomplete.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure(std::strerror(errno));
    const char* data = contents.data();
    std::size_t left = contents.size();
    std::string error;
    while (left > 0) {
        // write may take fewer bytes than offered: if it takes 4 of 10, data moves on by 4 and the
        // next turn offers the other 6.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Synced before any rename, or a power loss could leave the new name on contents that never
    // reached the disk.
    if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
    // Closes even after an earlier error, but the first error stays the reported one.
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    if (!error.empty()) {
        if (removeOnFailure) ::unlink(path.c_str());
        return failure(error);
    }
    return {true, {}};
}

// Syncs the folder that holds path, so that a rename into it outlasts a power loss:
// a kill or power loss at any moment leaves the old file or the new one, whole.
void syncFolderOf(const fs::path& path) {
    const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so a folder that cannot be opened does not
    // make the write fail.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

WriteOutcome renameOver(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        // Taken before remove reuses ec and overwrites the reason.
        const std::string reason = ec.message();
        fs::remove(from, ec);
        return failure(reason);
    }
    syncFolderOf(to);
    return {true, {}};
}

// Appends to the full path instead of replacing the extension: a/b.json with ".tmp" gives
// a/b.json.tmp. The temporary file thus lies in the target's folder, as rename cannot cross file
// systems.
fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

}  // namespace

WriteOutcome writeFileAtomically(const fs::path& path, std::string_view contents, std::string_view temporarySuffix) {
    std::string error;
    auto staged = StagedWrite::stage(path, contents, temporarySuffix, &error);
    if (!staged) return failure(error);
    return staged->commit();
}

// At 1.5 seconds after the epoch this gives ".1500000.tmp". Two calls within the same microsecond
// get the same suffix.
std::string microsecondTemporarySuffix() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return "." + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) + ".tmp";
}

// On failure no staged write exists and error, if given, holds the reason. Folders created on the
// way stay.
std::optional<StagedWrite> StagedWrite::stage(const fs::path& path, std::string_view contents,
                                              std::string_view temporarySuffix, std::string* error) {
    if (auto made = createParent(path); !made) {
        if (error) *error = made.error;
        return std::nullopt;
    }
    const fs::path temporary = withSuffix(path, temporarySuffix);
    if (auto written = writeAndSync(temporary, contents, true); !written) {
        if (error) *error = written.error;
        return std::nullopt;
    }
    return StagedWrite(path, temporary);
}

StagedWrite::StagedWrite(fs::path target, fs::path temporary)
    : _target(std::move(target)), _temporary(std::move(temporary)) {}

StagedWrite::StagedWrite(StagedWrite&& other) noexcept
    : _target(std::move(other._target)), _temporary(std::move(other._temporary)), _pending(other._pending) {
    // Ownership of the temporary file has moved; otherwise the destructor of other would delete it
    // before the commit.
    other._pending = false;
}

StagedWrite::~StagedWrite() { discard(); }

WriteOutcome StagedWrite::commit() {
    if (!_pending) return failure("nothing staged");
    // Cleared before the rename, whatever its result: renameOver removes the temporary file itself
    // on failure, so the destructor has nothing left to do and a second commit is refused.
    _pending = false;
    return renameOver(_temporary, _target);
}

void StagedWrite::discard() {
    // Makes discard harmless after a commit, a move or an earlier discard, which lets the
    // destructor call it unconditionally.
    if (!_pending) return;
    _pending = false;
    std::error_code ec;
    fs::remove(_temporary, ec);
}

// Writes into the existing file, so its permissions and hard links stay, but a reader can see it
// half written.
WriteOutcome writeFileInPlace(const fs::path& path, std::string_view contents) {
    if (auto made = createParent(path); !made) return made;
    return writeAndSync(path, contents, false);
}

// Only remembers the path; the file is not touched until keepAsideBeforeWrite. A later note
// replaces an earlier one.
void UnreadableFileKeeper::noteUnreadable(const fs::path& path, std::string why) {
    _noted = path;
    _why = std::move(why);
}

bool UnreadableFileKeeper::keepAsideBeforeWrite() {
    if (!_noted) return true;
    // A copy, because the log line at the end still needs the path after _noted is reset.
    const fs::path path = *_noted;
    std::error_code ec;
    // A link to nothing is there too, and goes aside like any other.
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) {
        // The file has gone since it was noted, so the write would replace nothing.
        _noted.reset();
        return true;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path aside = withSuffix(path, std::string(".unreadable-") + stamp);
    // rename would silently replace an existing file, so taken names are skipped: a second file
    // kept in the same second gets "-2" after the stamp. symlink_status makes a dangling link
    // count as taken too.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = withSuffix(path, std::string(".unreadable-") + stamp + "-" + std::to_string(n));
    }
    fs::rename(path, aside, ec);
    if (ec) {
        logLine("could not keep the unreadable file " + path.string() + " aside (" + _why + "): " + ec.message());
        // _noted stays set, so the next call tries the move again.
        return false;
    }
    _noted.reset();
    logLine("kept the unreadable file " + path.string() + " aside as " + aside.string() + " (" + _why + ")");
    return true;
}

}  // namespace tarvona
