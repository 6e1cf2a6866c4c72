// A pair file of `tvs-calib-fit`: read, fitted without and (nine to 24 pairs)
// with the lens term, as the tool and a calibration fit them, and measured on
// its own pairs. A fitted mapping reads back from its written form, as a stored
// calibration profile must; a refused fit carries its reason.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/calibration/core/calibration_error.h"
#include "app/calibration/core/calibration_failure.h"
#include "app/calibration/core/mapping_fit.h"
#include "fuzz/support/fuzz_bytes.h"
#include "tools/calib_fit/pair_file.h"

using namespace tarvona;

namespace {

void checkFit(const std::vector<CalibrationPair>& pairs, bool lens) {
    try {
        const ScreenMapping mapping = lens ? fitRadialMapping(pairs, 16.0 / 9.0) : fitMapping(pairs, 16.0 / 9.0);
        const ScreenMapping reread = ScreenMapping::fromJson(mapping.toJson());
        if (reread.toJson() != mapping.toJson()) std::abort();
        if (pairs.size() >= 5) measure(mapping, pairs, {1920, 1080}, 300.0);
    } catch (const CalibrationFormatError& error) {
        if (std::string(error.what()).empty()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto pairs = decodePairFile(fuzzing::asText(data, size), error);
    if (!pairs) {
        if (error.empty()) std::abort();
        return 0;
    }
    checkFit(*pairs, false);
    if (pairs->size() >= 9 && pairs->size() <= 24) checkFit(*pairs, true);
    return 0;
}
