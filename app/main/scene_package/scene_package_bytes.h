#pragma once

#include <QByteArray>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The byte-level pieces of scene packages: gzip, strict base64, bounded file
// reads and the MP3 test. Thread safe.
namespace tarvona::scene_package {

// The gzip stream of data: deflate at level 6, a 15-bit window, memory level 8,
// the default strategy.
QByteArray gzipped(std::string_view data);

// The content of a gzip stream, unpacked chunk by chunk: once more than
// maximumBytes come out the stream is abandoned and ScenePackageFormatError
// reports the unpacked scene as too large; a broken, cut or trailed stream is a
// ScenePackageFormatError too.
std::string gunzipped(const QByteArray& packed, std::int64_t maximumBytes);

// The bytes of standard base64 text (closing "=" signs included); any other text
// is a ScenePackageFormatError.
QByteArray decodedBase64(std::string_view text);
std::string encodedBase64(const QByteArray& bytes);

struct BoundedFile {
    enum class Status { read, missing, tooLarge };
    Status status = Status::missing;
    QByteArray bytes;
};
// The bytes of a regular file of at most maximumBytes. A larger file is refused
// by its size before it is opened, and bytes are counted while reading, so a
// file that grows meanwhile is refused too. Anything but a regular file counts
// as missing. Throws std::runtime_error when the file exists but cannot be read.
BoundedFile readFileAtMost(const std::filesystem::path& path, std::int64_t maximumBytes);

// Begins with "ID3", or with 0xFF and a byte whose three highest bits are set.
bool looksLikeMp3(const QByteArray& bytes);

}  // namespace tarvona::scene_package
