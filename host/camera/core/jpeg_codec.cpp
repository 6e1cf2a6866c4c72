/*
 * Decodes and encodes JPEG with one TurboJPEG handle for each direction. Each handle is created on
 * first use, kept for later calls and destroyed with the codec. A handle that could not be created
 * is tried again on the next call.
 */
#include "host/camera/core/jpeg_codec.h"

#include <turbojpeg.h>

#include <algorithm>

namespace tarvona::host {

JpegCodec::~JpegCodec() {
    if (_decoder) tjDestroy(static_cast<tjhandle>(_decoder));
    if (_encoder) tjDestroy(static_cast<tjhandle>(_encoder));
}

bool JpegCodec::decode(const std::uint8_t* data, std::size_t size, int width, int height, BgraImage& image,
                       ChromaResolution& chroma) {
    if (!_decoder) _decoder = tjInitDecompress();
    if (!_decoder || size == 0) return false;
    tjhandle decoder = static_cast<tjhandle>(_decoder);
    auto* bytes = const_cast<unsigned char*>(data);
    const auto length = static_cast<unsigned long>(size);
    int declaredWidth = 0, declaredHeight = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decoder, bytes, length, &declaredWidth, &declaredHeight, &subsampling, &colorspace) != 0) {
        return false;
    }
    // Checked before the resize, so a picture of another size leaves image and chroma as they
    // were.
    if (declaredWidth != width || declaredHeight != height) return false;
    // Greyscale has no colour detail to lose, so it counts as full.
    chroma = subsampling == TJSAMP_444 || subsampling == TJSAMP_GRAY ? ChromaResolution::full : ChromaResolution::halved;
    image.resize(width, height);
    const int result = tjDecompress2(decoder, bytes, length, image.pixels.data(), width, image.stride, height,
                                     TJPF_BGRA, 0);
    return result == 0 || tjGetErrorCode(decoder) == TJERR_WARNING;
}

bool JpegCodec::encode(const BgraFrame& frame, int quality, std::vector<std::uint8_t>& jpeg) {
    if (!_encoder) _encoder = tjInitCompress();
    if (!_encoder || !frame.isReadable()) return false;
    tjhandle encoder = static_cast<tjhandle>(_encoder);
    // tjBufSize gives the worst case for this size, which TJFLAG_NOREALLOC relies on: the library
    // must not replace the vector's memory.
    jpeg.resize(tjBufSize(frame.width, frame.height, TJSAMP_420));
    unsigned char* out = jpeg.data();
    unsigned long length = static_cast<unsigned long>(jpeg.size());
    if (tjCompress2(encoder, frame.pixels, frame.width, frame.stride, frame.height, TJPF_BGRA, &out, &length, TJSAMP_420,
                    std::clamp(quality, 1, 100), TJFLAG_NOREALLOC) != 0) {
        return false;
    }
    // length went in as the capacity and came back as the bytes written.
    jpeg.resize(length);
    return true;
}

}  // namespace tarvona::host
