#pragma once

#include <QByteArray>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/calibration/core/scene_visual_settings.h"
#include "app/stage/core/scene_package_catalog.h"
#include "app/stage/core/stage_configuration.h"
#include "engine/core/json.h"

class QObject;

namespace tarvona {

// A scene package was refused; what() is the Polish message shown to the user
// unchanged.
class ScenePackageFormatError : public std::runtime_error {
public:
    explicit ScenePackageFormatError(const std::string& message) : std::runtime_error(message) {}
};

// How a package operation ended without its result: a format error carries the
// Polish message for the user; any other failure (a file that cannot be written,
// memory) carries the system's description for the log, and the caller shows its
// own fixed message.
struct ScenePackageFailure {
    bool formatError = true;
    std::string message;
};

template <typename T>
using ScenePackageResult = std::variant<T, ScenePackageFailure>;

// A package installed into its own folder: the new stage (named as asked, not a
// favourite, its background index the catalogue's background count), its
// background (a file), the new picture target types in package order, the folder
// holding the installed files and the package's picture settings, if any.
struct ImportedScenePackage {
    StageConfiguration configuration;
    StageBackground background;
    std::vector<TargetTypeDefinition> targetTypes;
    std::filesystem::path directory;
    std::optional<SceneVisualSettings> visualSettings;
};

// 1 to 64 lower-case letters, digits, "_" and "-", not beginning with "_" or "-":
// the names under which a package carries recorded instructions.
inline constexpr std::string_view audioNamePattern = "^[a-z0-9][a-z0-9_-]{0,63}$";
bool matchesAudioNamePattern(const Json& value);

// Sharing one stage between installations as a ".tvscene" file: a gzip stream
// of one JSON object carrying the stage with metres and names in place of local
// indexes, its pictures and recordings in base64 and its picture settings.
// Keeps no state. The asynchronous operations run on a worker queue of their
// own (a large package does not hold up the file queue) and answer on the main
// thread, unless their context object is gone by then; they are called on the
// main thread. The synchronous forms are thread safe and throw
// ScenePackageFormatError.
class ScenePackageCodec {
public:
    static constexpr std::int64_t maximumPackageBytes = 67'108'864;
    static constexpr std::int64_t maximumJsonBytes = 100'663'296;
    static constexpr std::int64_t maximumImageBytes = 20'971'520;
    static constexpr std::int64_t maximumImagesBytes = 62'914'560;
    static constexpr std::int64_t maximumRecordingBytes = 2'097'152;
    static constexpr std::int64_t maximumRecordingsBytes = 8'388'608;
    static constexpr int maximumJsonDepth = 64;
    static constexpr const char* formatName = "TarvonaSystem.scene";
    static constexpr int formatVersion = 2;
    static constexpr const char* appVersion = "1.0.13";

    // The package bytes of stage, resolved against catalog, with the picture
    // settings when given. The result is checked as an installer checks it, so a
    // package that no installation would take is never written.
    static void encode(StageConfiguration stage, ScenePackageCatalog catalog,
                       std::optional<SceneVisualSettings> visualSettings, QObject* context,
                       std::function<void(ScenePackageResult<QByteArray>)> done);
    // The top-level object of a package file once its size, unpacked size,
    // format, format version and minimum program version are acceptable.
    static void read(std::filesystem::path file, QObject* context, std::function<void(ScenePackageResult<Json>)> done);
    // Checks a read package in full, then writes its pictures and recordings into
    // a new folder "imported-scenes/scene-…" of storageRoot. A failure leaves no
    // folder behind.
    static void install(Json package, ScenePackageCatalog catalog, std::filesystem::path storageRoot,
                        std::string stageName, QObject* context,
                        std::function<void(ScenePackageResult<ImportedScenePackage>)> done);

    static QByteArray encodeNow(const StageConfiguration& stage, const ScenePackageCatalog& catalog,
                                const std::optional<SceneVisualSettings>& visualSettings);
    static Json readNow(const std::filesystem::path& file);
    static ImportedScenePackage installNow(const Json& package, const ScenePackageCatalog& catalog,
                                           const std::filesystem::path& storageRoot, const std::string& stageName);

    // The pieces of a package's checks, shared with the picture library.
    // Throws the message, by default the general one for a damaged package.
    [[noreturn]] static void _invalid(const std::string& message = "Plik sceny jest uszkodzony lub niekompletny.");
    // A text whose trimmed form is not blank and whose length is at most
    // maxLength UTF-16 units.
    static std::string _text(const Json& value, std::size_t maxLength = 500);
    static const Json& _map(const Json& value);
    // A finite number within min..max.
    static double _number(const Json& value, double min, double max);
    // A JSON integer in 0..length - 1.
    static std::size_t _index(const Json& value, std::size_t length);
    // Vets one picture: 1 byte to 20 MB, a PNG, JPEG or WebP by its content, at
    // most 24,000,000 pixels by its header. Thread safe.
    static void _validateImage(const QByteArray& bytes);
};

}  // namespace tarvona
