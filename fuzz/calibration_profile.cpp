// The calibration profile as its load reads it; a profile that reads maps camera
// points without fault.
#include "app/calibration/core/calibration_profile.h"
#include "fuzz/support/fuzz_bytes.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto profile = readCalibrationProfile(fuzzing::asText(data, size));
    if (!profile) return 0;
    for (const NormalisedPoint camera :
         {NormalisedPoint{0, 0}, NormalisedPoint{0.5, 0.5}, NormalisedPoint{1, 1}, NormalisedPoint{-3, 7}}) {
        profile->mapping.map(camera, true);
        profile->mapping.map(camera, false);
    }
    readCalibrationProfile(prettyJson(profile->object));
    return 0;
}
