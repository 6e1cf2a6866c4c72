// The inputs of `tvs-board-read`: a picture file, the board's tag and its marker
// count, read as the tool reads them and fed to the calibration-board reader as
// a steady 30 fps camera until the call answers. The input is the count (one
// signed byte), the tag's length (one byte), the tag and the picture's bytes.
// Pictures above 64 × 64 pixels are skipped: a board that does not read is
// scanned until the call's 15 s time-out, 125 scans, and the reader's work grows
// with the pixels (a 160 × 120 picture under the wrong tag took 12 s here). The
// seeds are BMP files, so that mutations reach the pixels and not a checksum.
// The reply is {"ok": true, "points": one per marker} or {"ok": false, "status"}.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstdlib>
#include <string>

#include "engine/channel_value.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "tools/board_read/picture_board_read.h"

using namespace tarvona;
using namespace tarvona::host;

namespace {

constexpr int maximumSide = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    fuzzing::FuzzBytes input(data, size);
    const auto count = static_cast<std::int64_t>(input.value<std::int8_t>());
    const std::string tag(input.text(input.byte()));
    const std::string_view file = input.rest();

    QByteArray bytes = QByteArray::fromRawData(file.data(), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    if (reader.size().width() > maximumSide || reader.size().height() > maximumSide) return 0;
    QImage picture = reader.read();
    if (picture.isNull() || picture.width() > maximumSide || picture.height() > maximumSide) return 0;
    picture = picture.convertToFormat(QImage::Format_RGB32);
    const BgraFrame frame{picture.constBits(), static_cast<std::size_t>(picture.sizeInBytes()), picture.width(),
                          picture.height(), static_cast<int>(picture.bytesPerLine())};

    const ChannelValue reply = readBoardInPicture(frame, ChannelValue::map({{"tag", tag}, {"count", count}}));
    const ChannelValue* ok = reply.find("ok");
    if (!ok || !ok->isBool()) std::abort();
    if (ok->asBool() == true) {
        const ChannelValue* points = reply.find("points");
        if (!points || !points->asList() || static_cast<std::int64_t>(points->asList()->size()) != count) std::abort();
    } else if (!reply.find("status")) {
        std::abort();
    }
    return 0;
}
