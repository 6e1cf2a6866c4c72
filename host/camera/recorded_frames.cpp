/*
 * Replays a folder of numbered PNG files as camera frames. open() lists the files and takes the
 * size from the first one, frame() decodes a single file on demand, and source() wraps both in a
 * replay source. Since no frame means the end to that source, a bad picture stops the replay.
 */
#include "host/camera/recorded_frames.h"

#include <QImage>
#include <QImageReader>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>

namespace tarvona::host {

std::optional<RecordedFrames> RecordedFrames::open(const std::string& folder) {
    // Keyed by number because text order would put 10000.png before 9999.png.
    std::map<long, std::string> numbered;
    std::error_code error;
    const std::regex name("^[0-9]{4,9}\\.png$");
    // With the error code, a folder that cannot be opened gives an empty range instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        // At most nine digits fit a 32-bit long, and std::stol stops at the dot. 0001.png and
        // 00001.png share a key, so the one listed later stays.
        if (entry.is_regular_file() && std::regex_match(file, name)) numbered[std::stol(file)] = entry.path().string();
    }
    if (numbered.empty()) return std::nullopt;
    RecordedFrames frames;
    for (auto& [number, path] : numbered) frames._files.push_back(std::move(path));
    const QSize size = QImageReader(QString::fromStdString(frames._files.front())).size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    frames._width = size.width();
    frames._height = size.height();
    return frames;
}

std::optional<CapturedFrame> RecordedFrames::frame(std::uint64_t index) const {
    if (index >= _files.size()) return std::nullopt;
    QImageReader reader(QString::fromStdString(_files[index]));
    if (reader.size() != QSize(_width, _height)) return std::nullopt;
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    // ARGB32 lies in memory as B, G, R, A on little-endian machines.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // A new buffer for each call, since the frame shares ownership of its bytes with whoever holds
    // it.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(_width) * _height * 4);
    for (int y = 0; y < _height; ++y) {
        std::memcpy(bytes->data() + static_cast<std::size_t>(y) * _width * 4, image.constScanLine(y),
                    static_cast<std::size_t>(_width) * 4);
    }
    CapturedFrame frame;
    frame.bytes = std::move(bytes);
    frame.format = PixelFormat::bgra;
    frame.width = _width;
    frame.height = _height;
    frame.stride = _width * 4;
    return frame;
}

// The provider captures a copy of this object, so the source may outlive it.
std::unique_ptr<ReplayFrameSource> RecordedFrames::source(std::int64_t fps, ReplayFrameSource::Pacing pacing) const {
    return std::make_unique<ReplayFrameSource>(_width, _height, fps,
                                               [frames = *this](std::uint64_t index) { return frames.frame(index); },
                                               pacing);
}

}  // namespace tarvona::host
