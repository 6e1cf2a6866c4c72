#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvona {

// Whole-file read; nothing when the file is missing or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// A regular file read without ever blocking on a pipe or a device: the path is
// checked to name a regular file of at most maxBytes before anything opens it;
// then it is opened without waiting, the open descriptor is checked again, and
// only then is it read (a file that grows meanwhile still counts as too large).
// A path swapped between the checks cannot slip past the second one.
struct BoundedFileRead {
    enum class Failure { none, missing, unreadable, notRegularFile, tooLarge };
    Failure failure = Failure::none;
    std::string bytes;
    std::string reason;  // why, when it failed: the system's word or what the path names
};
BoundedFileRead readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

struct WriteOutcome {
    bool ok = false;
    std::string error;  // the system's description when !ok
    explicit operator bool() const { return ok; }
    static WriteOutcome failed(std::string error) { return {false, std::move(error)}; }
};

// Creates the folder, writes contents to path + temporarySuffix (".tmp",
// ".brightness.tmp", "." + microseconds + ".tmp", …), flushes and syncs it, then
// renames it over path. On failure the temporary file is deleted and the target
// is left as it was.
WriteOutcome writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                                 std::string_view temporarySuffix = ".tmp");

// The suffix "." + microseconds since the epoch + ".tmp".
std::string microsecondTemporarySuffix();

// The two-step form: write and sync the temporary file now, rename later (after
// the caller has checked that its write is still the newest). Destroying a staged
// write that was not committed deletes the temporary file.
class StagedWrite {
public:
    static std::optional<StagedWrite> stage(const std::filesystem::path& path, std::string_view contents,
                                            std::string_view temporarySuffix, std::string* error = nullptr);
    StagedWrite(StagedWrite&& other) noexcept;
    StagedWrite& operator=(StagedWrite&&) = delete;
    ~StagedWrite();

    WriteOutcome commit();
    void discard();

private:
    StagedWrite(std::filesystem::path target, std::filesystem::path temporary);
    std::filesystem::path _target;
    std::filesystem::path _temporary;
    bool _pending = true;
};

// Creates the folder and writes contents straight to path (for files written in place).
WriteOutcome writeFileInPlace(const std::filesystem::path& path, std::string_view contents);

// A store's guard for a file that it found present but unreadable or malformed:
// before the next write replaces it, the old file is kept aside as
// path + ".unreadable-" + time stamp, and one line goes to the log.
class UnreadableFileKeeper {
public:
    // Call when a load found the file present but unreadable or malformed; why
    // goes into the log line that tells the file was kept aside.
    void noteUnreadable(const std::filesystem::path& path, std::string why);
    // Call before every write to the file; moves a noted file aside once. False when
    // the noted file could not be moved: the caller must not write over it then.
    bool keepAsideBeforeWrite();
    bool hasNoted() const { return _noted.has_value(); }

private:
    std::optional<std::filesystem::path> _noted;
    std::string _why;
};

}  // namespace tarvona
