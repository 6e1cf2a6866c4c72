#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvona::testing {

// One store's own write, driven by the kill test's writer program: the store's
// objects, and a save of a generation through the store's own code that calls
// saved once the store says the save is over.
struct StoreSaver {
    std::shared_ptr<void> objects;
    std::function<void(std::int64_t generation, std::function<void()> saved)> save;
};

// A store writer of the program, as the kill test exercises it.
struct StoreWriter {
    std::string name;
    // The file the store writes, under HOME.
    std::function<std::filesystem::path()> file;
    // Main thread, with a QApplication; starts no thread, so that the saver may
    // be used in a process forked after it was made.
    std::function<StoreSaver()> open;
    // The generation that a file of one whole save holds (0 where the store's form
    // keeps none), or nothing when the text is not one whole save.
    std::function<std::optional<std::int64_t>(const std::string& text)> wholeSave;
};

// Every store writer of the program: the home's history, profiles and stage file,
// the settings stores, the language and a scene's history.
const std::vector<StoreWriter>& storeWriters();
const StoreWriter* findStoreWriter(const std::string& name);

}  // namespace tarvona::testing
