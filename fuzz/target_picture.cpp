// A user's target picture through its reader: refused by its header when too
// large, else decoded; never a picture beyond the limit.
#include <QImage>
#include <cstdlib>

#include "app/training/target_picture.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "fuzz/support/fuzz_files.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    const std::filesystem::path file = fuzzing::fuzzHome() / "picture";
    fuzzing::placeFile(file, fuzzing::asText(data, size));
    const QImage picture = readTargetPicture(file.string());
    if (qint64(picture.width()) * picture.height() > 24'000'000) std::abort();
    return 0;
}
