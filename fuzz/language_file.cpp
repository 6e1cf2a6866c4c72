// The stored language choice through the start-up load; the language in force is
// always "pl" or "en".
#include <cstdlib>

#include "app/l10n/app_language.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "fuzz/support/fuzz_files.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    fuzzing::placeFile(AppLanguage::file(), fuzzing::asText(data, size));
    AppLanguage::load();
    const QString& code = AppLanguage::selected().languageCode();
    if (code != "pl" && code != "en") std::abort();
    return 0;
}
