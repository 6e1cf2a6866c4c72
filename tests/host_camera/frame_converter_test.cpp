/*
 * Checks how a FrameConverter turns raw camera bytes into a readable picture and which frames it
 * refuses. One helper wraps bytes with a format, size and stride; another compresses a small grey
 * JPEG and rewrites the size in its header, so that compressed input can contradict the camera's
 * or its own data. The tests pass these frames to view(), whose result is empty for a refused
 * frame, and reuse one converter for several formats in a row.
 */
#include <gtest/gtest.h>

#include <turbojpeg.h>

#include <memory>
#include <vector>

#include "host/camera/frame_converter.h"

namespace tarvona::host {
namespace {

CapturedFrame frameOf(PixelFormat format, int width, int height, int stride, std::vector<std::uint8_t> bytes) {
    CapturedFrame frame;
    // The frame takes shared ownership of the moved bytes, so it stays readable after the caller's
    // vector is gone.
    frame.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    frame.format = format;
    frame.width = width;
    frame.height = height;
    frame.stride = stride;
    return frame;
}

// A 16 × 8 grey JPEG of that chroma subsampling whose frame header then declares the given size.
std::vector<std::uint8_t> jpegDeclaring(int width, int height, int subsampling = TJSAMP_422) {
    std::vector<std::uint8_t> pixels(16 * 8 * 4, 128);
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, pixels.data(), 16, 16 * 4, 8, TJPF_BGRA, &jpeg, &size, subsampling, 85, 0);
    // TurboJPEG allocates the output itself because it is given a null pointer, so the bytes are
    // copied out before tjFree releases them.
    std::vector<std::uint8_t> bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(encoder);
    // Looks for the baseline frame header, marker FF C0. Two length bytes and one precision byte
    // follow it, so the height sits at offsets 5 and 6 and the width at 7 and 8, high byte first:
    // 60000 is written as EA 60. The compressed data stays that of a 16 × 8 picture.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = std::uint8_t(height >> 8);
            bytes[i + 6] = std::uint8_t(height);
            bytes[i + 7] = std::uint8_t(width >> 8);
            bytes[i + 8] = std::uint8_t(width);
            break;
        }
    }
    return bytes;
}

TEST(FrameConverter, ReadsEachFormatAtItsDeclaredSize) {
    FrameConverter converter;
    // The stride is the row length in bytes: 16 pixels × 4 for BGRA, × 2 for YUYV, and 0 for a
    // JPEG, which has no fixed rows.
    const auto bgra = converter.view(frameOf(PixelFormat::bgra, 16, 8, 64, std::vector<std::uint8_t>(16 * 8 * 4, 7)));
    ASSERT_TRUE(bgra);
    EXPECT_TRUE(bgra->isReadable());
    const auto yuyv = converter.view(frameOf(PixelFormat::yuyv, 16, 8, 32, std::vector<std::uint8_t>(16 * 8 * 2, 128)));
    ASSERT_TRUE(yuyv);
    EXPECT_EQ(yuyv->width, 16);
    const auto mjpeg = converter.view(frameOf(PixelFormat::mjpeg, 16, 8, 0, jpegDeclaring(16, 8)));
    ASSERT_TRUE(mjpeg);
    EXPECT_EQ(mjpeg->height, 8);
    // JPEG is lossy, so the grey of 128 may come back up to 2 off.
    EXPECT_NEAR(mjpeg->pixel(3, 3)[1], 128, 2);
}

TEST(FrameConverter, MarksTheFramesWhoseChromaTheCameraHalved) {
    struct Case {
        PixelFormat format;
        int stride;
        std::vector<std::uint8_t> bytes;
        ChromaResolution chroma;
    };
    // 4:2:0 halves the chroma in both directions and 4:2:2 only across, yet both count as halved.
    // YUYV counts as full, although two neighbouring pixels share one chroma pair.
    const Case cases[] = {
        {PixelFormat::bgra, 64, std::vector<std::uint8_t>(16 * 8 * 4, 7), ChromaResolution::full},
        {PixelFormat::yuyv, 32, std::vector<std::uint8_t>(16 * 8 * 2, 128), ChromaResolution::full},
        {PixelFormat::mjpeg, 0, jpegDeclaring(16, 8, TJSAMP_420), ChromaResolution::halved},
        {PixelFormat::mjpeg, 0, jpegDeclaring(16, 8, TJSAMP_422), ChromaResolution::halved},
        {PixelFormat::mjpeg, 0, jpegDeclaring(16, 8, TJSAMP_444), ChromaResolution::full},
    };
    FrameConverter converter;
    for (const Case& c : cases) {
        const auto frame = converter.view(frameOf(c.format, 16, 8, c.stride, c.bytes));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->chroma, c.chroma) << static_cast<int>(c.format);
    }
}

// Every frame one byte short of its size, and sizes no detector reads, whatever
// bytes come with them: refused without reading past the bytes or allocating a
// picture of the declared size (a 60000 × 60000 JPEG header would need 14 GB).
TEST(FrameConverter, RefusesShortFramesAndSizesAboveTheDetectorsLimit) {
    struct Case {
        const char* what;
        PixelFormat format;
        int width, height, stride;
        std::vector<std::uint8_t> bytes;
    };
    // In the overflow cases the row needs 2^29 × 4 or 2^30 × 2 bytes, both 2^31, one more than a
    // 32-bit int holds. The 3001 × 3000 frame brings all of its bytes, so only the size limit can
    // refuse it.
    const Case cases[] = {
        {"BGRA one byte short", PixelFormat::bgra, 16, 8, 64, std::vector<std::uint8_t>(16 * 8 * 4 - 1)},
        {"YUYV one byte short", PixelFormat::yuyv, 16, 8, 32, std::vector<std::uint8_t>(16 * 8 * 2 - 1)},
        {"BGRA whose row bytes overflow int", PixelFormat::bgra, 1 << 29, 1, 16, std::vector<std::uint8_t>(64)},
        {"YUYV whose row bytes overflow int", PixelFormat::yuyv, 1 << 30, 1, 16, std::vector<std::uint8_t>(64)},
        {"BGRA above the limit with its bytes", PixelFormat::bgra, 3001, 3000, 3001 * 4,
         std::vector<std::uint8_t>(3001u * 3000 * 4)},
        {"JPEG declaring 60000 x 60000", PixelFormat::mjpeg, 60000, 60000, 0, jpegDeclaring(60000, 60000)},
        {"JPEG of another size than the camera's", PixelFormat::mjpeg, 32, 8, 0, jpegDeclaring(16, 8)},
    };
    FrameConverter converter;
    for (const Case& c : cases) {
        EXPECT_FALSE(converter.view(frameOf(c.format, c.width, c.height, c.stride, c.bytes))) << c.what;
    }
}

}  // namespace
}  // namespace tarvona::host
