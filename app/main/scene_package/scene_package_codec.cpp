/*
 * Runs scene package work away from the main thread and installs checked packages into new
 * folders. encode, read and install bind their arguments into a task for one shared queue, and the
 * answer comes back on the main thread as the result or a ScenePackageFailure. installNow checks
 * the whole package before it touches the disk, then writes the pictures and recordings and
 * returns records that point at those files.
 */
#include "app/main/scene_package/scene_package_codec.h"

#include <QObject>
#include <QPointer>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>

#include "app/main/scene_package/scene_package_validation.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "engine/main_thread.h"
#include "engine/serial_queue.h"

namespace tarvona {

namespace {

namespace fs = std::filesystem;

// Package work (files, zlib, base64, JSON, picture headers) runs here, apart
// from the file queue, so that a 64 MB package does not hold up the saves of
// history and settings.
SerialQueue& packageQueue() {
    // Never destroyed, so static destruction at exit cannot take the queue away from a task that
    // is still running.
    static SerialQueue* queue = new SerialQueue("tarvona.app.scene-packages");  // lives as long as the process
    return *queue;
}

// Turns the outcome of work into a ScenePackageResult and hands it to done. The format error is
// caught first because it derives from std::exception too; in the other order its message for the
// user would be marked as an ordinary failure.
template <typename T>
void runPackageTask(QObject* context, std::function<T()> work, std::function<void(ScenePackageResult<T>)> done) {
    // Becomes null when context is destroyed and is tested on the main thread just before done
    // runs. With a null context done is never called.
    QPointer<QObject> guard(context);
    packageQueue().async([guard, work = std::move(work), done = std::move(done)]() mutable {
        // Held by pointer so that passing the tasks on does not copy a large result; done finally
        // moves it out.
        auto result = std::make_shared<ScenePackageResult<T>>(ScenePackageFailure{});
        try {
            *result = work();
        } catch (const ScenePackageFormatError& e) {
            *result = ScenePackageFailure{true, e.what()};
        } catch (const std::exception& e) {
            logLine(std::string("scene package work failed: ") + e.what());
            *result = ScenePackageFailure{false, e.what()};
        }
        postToMainThread([guard, result, done = std::move(done)] {
            if (guard && done) done(std::move(*result));
        });
    });
}

// A new folder "scene-" + a unique suffix inside parent, made with mkdtemp.
fs::path newSceneFolder(const fs::path& parent) {
    fs::create_directories(parent);
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and pattern
    // holds the real folder name afterwards.
    std::string pattern = (parent / "scene-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a folder in " + parent.string() + ": " + std::strerror(errno));
    }
    return pattern;
}

void writeInto(const fs::path& folder, const std::string& name, const QByteArray& bytes) {
    const auto written = writeFileInPlace(folder / name, std::string_view(bytes.constData(), bytes.size()));
    if (!written) throw std::runtime_error("cannot write " + (folder / name).string() + ": " + written.error);
}

// Writes the checked pictures and recordings into folder and points the records
// at the written files.
void writeFiles(scene_package::CheckedScenePackage& checked, const fs::path& folder) {
    for (std::size_t i = 0; i < checked.images.size(); ++i) {
        writeInto(folder, scene_package::imageFileName(i), checked.images[i]);
    }
    for (std::size_t i = 0; i < checked.recordings.size(); ++i) {
        writeInto(folder, scene_package::audioFileName(i), checked.recordings[i]);
    }
    ImportedScenePackage& package = checked.package;
    // The records arrive with bare file names, which must match the names written above; here they
    // become full paths.
    const auto inFolder = [&](const std::string& name) { return (folder / name).string(); };
    package.background.source = inFolder(package.background.source);
    for (TargetTypeDefinition& type : package.targetTypes) type.imageSource = inFolder(type.imageSource.value_or(""));
    for (StageTargetInstance& target : package.configuration.targets) {
        // An empty name means no recording and has to stay empty, or it would turn into the path
        // of the folder.
        if (!target.instructionAudioFile.empty()) target.instructionAudioFile = inFolder(target.instructionAudioFile);
    }
    package.directory = folder;
}

}  // namespace

ImportedScenePackage ScenePackageCodec::installNow(const Json& package, const ScenePackageCatalog& catalog,
                                                   const fs::path& storageRoot, const std::string& stageName) {
    scene_package::CheckedScenePackage checked = scene_package::checkScenePackage(package, catalog, stageName);
    // Made after the checks have passed, so a refused package leaves the storage untouched.
    const fs::path folder = newSceneFolder(storageRoot / "imported-scenes");
    try {
        writeFiles(checked, folder);
    } catch (...) {
        // The error_code form keeps a failed clean-up from throwing and hiding the error that is
        // passed on below.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        throw;
    }
    // A member of a local is not moved on return by itself; without std::move the package would be
    // copied.
    return std::move(checked.package);
}

void ScenePackageCodec::encode(StageConfiguration stage, ScenePackageCatalog catalog,
                               std::optional<SceneVisualSettings> visualSettings, QObject* context,
                               std::function<void(ScenePackageResult<QByteArray>)> done) {
    runPackageTask<QByteArray>(
        context,
        [stage = std::move(stage), catalog = std::move(catalog), visualSettings] {
            return encodeNow(stage, catalog, visualSettings);
        },
        std::move(done));
}

void ScenePackageCodec::read(fs::path file, QObject* context, std::function<void(ScenePackageResult<Json>)> done) {
    runPackageTask<Json>(context, [file = std::move(file)] { return readNow(file); }, std::move(done));
}

void ScenePackageCodec::install(Json package, ScenePackageCatalog catalog, fs::path storageRoot, std::string stageName,
                                QObject* context, std::function<void(ScenePackageResult<ImportedScenePackage>)> done) {
    // Copies of the task then share one package instead of duplicating its base64 texts.
    auto shared = std::make_shared<const Json>(std::move(package));
    runPackageTask<ImportedScenePackage>(
        context,
        [shared, catalog = std::move(catalog), storageRoot = std::move(storageRoot), stageName = std::move(stageName)] {
            return installNow(*shared, catalog, storageRoot, stageName);
        },
        std::move(done));
}

}  // namespace tarvona
