// A scene package file through its reader and installer: either refused with a
// message and nothing left in the storage root, or installed into one folder as
// a stage that writes and reads back unchanged under the name asked for.
// An input that begins with "{" is the package's JSON text, packed here first, so
// that mutations reach the checks behind the decompressor.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main/scene_package/scene_package_bytes.h"
#include "app/main/scene_package/scene_package_codec.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "fuzz/support/fuzz_files.h"

using namespace tarvona;

namespace {

bool isEmptyFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return !std::filesystem::exists(folder, error) || std::filesystem::is_empty(folder, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    static const ScenePackageCatalog catalog = ScenePackageCatalog::builtIn();
    const std::filesystem::path file = fuzzing::fuzzHome() / "package.tvscene";
    const std::filesystem::path root = fuzzing::fuzzHome() / "root";
    const std::filesystem::path installed = root / "imported-scenes";
    const std::string_view input = fuzzing::asText(data, size);
    if (input.starts_with('{')) {
        const QByteArray packed = scene_package::gzipped(input);
        fuzzing::placeFile(file, std::string_view(packed.constData(), packed.size()));
    } else {
        fuzzing::placeFile(file, input);
    }
    try {
        const ImportedScenePackage package =
            ScenePackageCodec::installNow(ScenePackageCodec::readNow(file), catalog, root, "Import");
        if (package.configuration.name != "Import" || package.directory.parent_path() != installed) std::abort();
        if (!(StageConfiguration::fromJson(package.configuration.toJson()) == package.configuration)) std::abort();
        std::filesystem::remove_all(package.directory);
    } catch (const ScenePackageFormatError& e) {
        if (*e.what() == '\0') std::abort();
    }
    if (!isEmptyFolder(installed)) std::abort();
    return 0;
}
