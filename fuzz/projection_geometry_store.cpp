// The projection geometry file through the store's load, which never fails.
#include <cstdlib>

#include "app/training/core/projection_geometry_settings.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_files.h"

using namespace tarvona;

// Places the input as the store's file, loads it synchronously and aborts if either setting is out
// of range, so no event loop or callback is involved.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ProjectionGeometryStore store((fuzzing::fuzzHome() / "projection_geometry.json").string());
    fuzzing::placeFile(store.file(), fuzzing::asText(data, size));
    const ProjectionGeometrySettings settings = store.loadSync();
    // The range is tested in negated form so that NaN aborts too: every comparison with NaN is
    // false, and a plain "below 40 or above 200" would let it through.
    if (!(settings.screenDiagonalInches >= 40 && settings.screenDiagonalInches <= 200)) std::abort();
    if (!(settings.shooterDistanceMeters >= 1 && settings.shooterDistanceMeters <= 25)) std::abort();
    return 0;
}
