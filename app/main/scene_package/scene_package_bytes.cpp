/*
 * Packs and unpacks gzip through zlib, converts base64 and reads files up to a byte limit. Small
 * holders end the zlib stream or close the descriptor on return and on a throw alike. Damaged gzip
 * or base64, and gzip that unpacks too far, end in ScenePackageFormatError, while readFileAtMost
 * reports a missing or oversized file in its status. The functions share no state.
 */
#include "app/main/scene_package/scene_package_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "app/main/scene_package/scene_package_codec.h"
#include "app/main/scene_package/scene_package_messages.h"

namespace tarvona::scene_package {

namespace {

// 15 is zlib's largest window; adding 16 selects the gzip wrapper in place of zlib's own.
constexpr int gzipWindowBits = 15 + 16;
// Unpacking grows its output by what it holds already, by at least this
constexpr std::size_t firstChunkBytes = 1 << 16;
// and by at most this, so that it stops within a megabyte of its limit.
constexpr std::size_t lastChunkBytes = 1 << 20;

// A throwing constructor leaves no object, so deflateEnd runs just for a stream that was started.
// Do not copy a holder: both copies would end the same zlib state.
struct Deflater {
    z_stream stream{};
    Deflater() {
        if (deflateInit2(&stream, 6, Z_DEFLATED, gzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::runtime_error("zlib could not start compressing");
        }
    }
    ~Deflater() { deflateEnd(&stream); }
};

struct Inflater {
    z_stream stream{};
    Inflater() {
        if (inflateInit2(&stream, gzipWindowBits) != Z_OK) throw std::runtime_error("zlib could not start unpacking");
    }
    ~Inflater() { inflateEnd(&stream); }
};

struct FileHandle {
    int descriptor;
    ~FileHandle() { ::close(descriptor); }
};

std::runtime_error systemError(const std::string& what) { return std::runtime_error(what + ": " + std::strerror(errno)); }

}  // namespace

QByteArray gzipped(std::string_view data) {
    Deflater deflater;
    z_stream& stream = deflater.stream;
    QByteArray packed;
    packed.resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    // deflateBound gave room for the worst case, so one call with Z_FINISH must reach the end. The
    // 32-bit counters hold because encodeNow limits the text first.
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("zlib could not compress the package");
    packed.resize(static_cast<qsizetype>(stream.total_out));
    return packed;
}

std::string gunzipped(const QByteArray& packed, std::int64_t maximumBytes) {
    Inflater inflater;
    z_stream& stream = inflater.stream;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string text;
    // The stream's last four bytes give its unpacked size (modulo 2^32): room for
    // it is reserved once, within the limit, so that the text is not copied as it grows.
    if (packed.size() >= 4) {
        // Unsigned bytes keep values from 0x80 up from being sign-extended. The order is
        // little-endian: 00 00 01 00 announces 1 << 16 = 65536 bytes.
        const auto* end = reinterpret_cast<const unsigned char*>(packed.constData() + packed.size());
        const std::uint32_t announced = std::uint32_t(end[-4]) | std::uint32_t(end[-3]) << 8 |
                                        std::uint32_t(end[-2]) << 16 | std::uint32_t(end[-1]) << 24;
        // The announced size comes from the input and decides nothing but this reservation; the
        // loop below enforces the limit on the bytes that really come out.
        text.reserve(std::min<std::size_t>(announced, static_cast<std::size_t>(maximumBytes) + lastChunkBytes));
    }
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const std::size_t before = text.size();
        // While each chunk is filled, they run 64 KiB, 64 KiB, 128 KiB, 256 KiB and so on up to 1
        // MiB.
        const std::size_t chunk = std::clamp(before, firstChunkBytes, lastChunkBytes);
        text.resize(before + chunk);
        // Set anew in each round because resize may have moved the buffer; the input position
        // carries on in stream.
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + before);
        stream.avail_out = static_cast<uInt>(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        text.resize(before + (chunk - stream.avail_out));
        if (static_cast<std::int64_t>(text.size()) > maximumBytes) {
            throw ScenePackageFormatError(scene_package_messages::unpackedTooLarge);
        }
        // Z_BUF_ERROR with output room left means the input ended early.
        if (status != Z_OK && status != Z_STREAM_END) throw ScenePackageFormatError(scene_package_messages::notGzip);
    }
    // Bytes after the end of the gzip stream are refused, even if they form a second gzip stream.
    if (stream.avail_in != 0) throw ScenePackageFormatError(scene_package_messages::notGzip);
    return text;
}

QByteArray decodedBase64(std::string_view text) {
    // Qt also takes text whose closing "=" signs are missing.
    if (text.size() % 4 != 0) throw ScenePackageFormatError(scene_package_messages::notBase64);
    // fromRawData copies nothing, which is enough as text outlives the call. Without the abort
    // option Qt would skip illegal characters. "QQ==" gives the one byte "A", while "QQ" was
    // refused above for its length.
    auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw ScenePackageFormatError(scene_package_messages::notBase64);
    return std::move(*decoded);
}

std::string encodedBase64(const QByteArray& bytes) { return bytes.toBase64().toStdString(); }

BoundedFile readFileAtMost(const std::filesystem::path& path, std::int64_t maximumBytes) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    if (status.st_size > maximumBytes) return {BoundedFile::Status::tooLarge, {}};

    // O_NONBLOCK keeps open from waiting for a writer if the name now belongs to a FIFO; the fstat
    // below then turns it away.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) throw systemError("cannot open " + path.string());
    const FileHandle file{descriptor};
    struct stat opened {};
    // The name may have been replaced since the check above.
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) return {};

    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(opened.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw systemError("cannot read " + path.string());
        }
        if (count == 0) break;
        // Counted before appending, so bytes never outgrows the limit; exactly maximumBytes still
        // passes.
        if (bytes.size() + count > maximumBytes) return {BoundedFile::Status::tooLarge, {}};
        bytes.append(chunk, count);
    }
    return {BoundedFile::Status::read, std::move(bytes)};
}

bool looksLikeMp3(const QByteArray& bytes) {
    if (bytes.startsWith("ID3")) return true;
    // The casts matter where char is signed. 0xFF 0xFB passes, since 0xFB & 0xE0 is 0xE0; 0xFF
    // 0x1B fails, since that gives 0.
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

}  // namespace tarvona::scene_package
