// The laser tuning file through the store's load of each scene it holds.
#include <QString>

#include "app/calibration/laser_tuning_store.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "fuzz/support/fuzz_files.h"

using namespace tarvona;

// Stores the input once, then loads the keys found in that same text one after another, each load
// finishing through its callback before the loop goes on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    const auto text = fuzzing::asText(data, size);
    fuzzing::placeFile(LaserTuningStore::file(), text);
    for (const std::string& key : fuzzing::objectKeys(text, "scene")) {
        fuzzing::awaitCompletion([&key](auto finished) {
            LaserTuningStore::load(QString::fromStdString(key),
                                   [finished](const std::shared_ptr<const LaserDetectionSettings>& settings) {
                                       // A null result is accepted. Settings that did load are
                                       // written and parsed again with the outcome dropped, so
                                       // only an escaping exception or a crash would show here,
                                       // not a changed value.
                                       if (settings) LaserDetectionSettings::fromJson(settings->toJson());
                                       finished();
                                   });
        });
    }
    return 0;
}
