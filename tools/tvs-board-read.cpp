// tvs-board-read --image FILE --tag TAG --count N
//
// Feeds one camera picture to the calibration-board reader as a steady stream
// of frames at 30 per second, the way the host's detector queue sees a camera
// that looks at a board, and prints the reply the application would get, as
// JSON. Exit status 0 when the board was read, 1 when the reply says "ok"
// false, 2 on bad usage or an unreadable picture.

#include <QImage>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/json.h"
#include "engine/json_channel_value.h"
#include "tools/board_read/picture_board_read.h"

namespace {

using namespace tarvona;
using namespace tarvona::host;

int usage() {
    std::fprintf(stderr, "usage: tvs-board-read --image FILE --tag TAG --count N\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string image, tag;
    std::optional<long> count;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--image")) {
            image = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--tag")) {
            tag = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--count")) {
            char* end = nullptr;
            count = std::strtol(argv[i + 1], &end, 10);
            if (*end != '\0') return usage();
        } else {
            return usage();
        }
    }
    if (argc % 2 == 0 || image.empty() || !count) return usage();

    QImage picture(QString::fromStdString(image));
    if (picture.isNull()) {
        std::fprintf(stderr, "tvs-board-read: cannot read the picture %s\n", image.c_str());
        return 2;
    }
    picture = picture.convertToFormat(QImage::Format_RGB32);
    const BgraFrame frame{picture.constBits(), static_cast<std::size_t>(picture.sizeInBytes()), picture.width(),
                         picture.height(), static_cast<int>(picture.bytesPerLine())};

    const ChannelValue reply = readBoardInPicture(
        frame, ChannelValue::map({{"tag", tag}, {"count", static_cast<std::int64_t>(*count)}}));
    std::printf("%s\n", prettyJson(channelValueToJson(reply)).c_str());
    const ChannelValue* ok = reply.find("ok");
    return ok && ok->asBool() == true ? 0 : 1;
}
