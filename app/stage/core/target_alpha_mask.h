#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage/core/plane_geometry.h"

class QObject;

namespace tarvona {

// The alpha channel of a target picture: whether a shot landed on an opaque
// part of it, and which point of the picture lies under a point of the box in
// which the picture is drawn fitted whole and centred. Immutable.
//
// Masks live in one process-wide cache keyed by the picture's source (an
// "assets/…" path or a file path, exactly as the caller passes it); entries are
// added by load and kept until the process ends. The cache belongs to the main
// thread: cached, store and load are main thread only.
class TargetAlphaMask {
public:
    static constexpr const char* unreadableMessage = "Nie można odczytać obrazu celu";
    static constexpr std::uint8_t opaqueAlpha = 128;

    // Copies the alpha bytes (byte 4i + 3 of pixel i) of an RGBA picture of
    // width × height pixels in rows from the top; nothing when the picture is
    // empty or rgba holds fewer than width × height × 4 bytes.
    static std::optional<TargetAlphaMask> fromRgba(int width, int height, const std::uint8_t* rgba, std::size_t size);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& alpha() const { return _alpha; }

    // The point 0..1 of the picture under the point 0..1 of a box of that size;
    // nothing outside the drawn picture (its edges belong to it), for a point that
    // is not finite or for an empty box.
    std::optional<Point> imagePoint(Point p, Size box) const;
    // True when the pixel under the point has an alpha of 128 or more.
    bool contains(Point p, Size box) const;

    // The cached mask of source, or nullptr.
    static const TargetAlphaMask* cached(std::string_view source);
    // Adds the mask of source to the cache unless one is there already, and
    // returns the cached one.
    static const TargetAlphaMask& store(const std::string& source, TargetAlphaMask mask);
    // Empties the cache, so that a test starts as a process that has loaded no
    // picture. Main thread only, with no cached mask in use and no load running.
    static void forgetCachedMasks();

    // Called once when the mask of source is in the cache (error empty) or
    // cannot be read (the Polish error). Nothing is cached on failure, so a later
    // load tries again.
    using LoadDone = std::function<void(const std::optional<std::string>& error)>;
    // Completes at once when the cache holds source; otherwise takes the picture
    // from the target picture cache (decoded on a worker, shared with the target
    // views), reads its alpha on a worker and completes on the main thread, unless
    // context has been destroyed by then. A source opens only as a regular file,
    // and a picture of more than 24,000,000 pixels is refused by its header before
    // any decoding. Defined with the Qt picture readers in
    // app/training/target_alpha_mask_load.cpp (libApp).
    static void load(const std::string& source, QObject* context, LoadDone done);

private:
    TargetAlphaMask(int width, int height, std::vector<std::uint8_t> alpha)
        : _width(width), _height(height), _alpha(std::move(alpha)) {}

    int _width;
    int _height;
    std::vector<std::uint8_t> _alpha;
};

}  // namespace tarvona
