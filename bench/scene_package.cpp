// Opening a large scene package: `read` (the file unpacked, checked as UTF-8 and
// parsed) and `install` (every check, the base64 of the pictures decoded, their
// headers read and the files written) of a package carrying 55 MB of pictures,
// beside the least any reader must do with the same file: unpack it and decode
// the base64 of its pictures ("unpack_base64_ratio"). Target: within 2×. The
// package is installed into a memory folder where there is one, so that the
// figure does not depend on how fast the disk syncs 55 MB.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <random>

#include "app/stage/core/built_in_stages.h"
#include "app/main/scene_package/scene_package_bytes.h"
#include "app/main/scene_package/scene_package_codec.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"
#include "engine/core/file_store.h"

namespace {

using namespace tarvona;
namespace fs = std::filesystem;

// A PNG of noise, which deflate cannot shrink: about 18.4 MB (a smoke run's
// about 0.2 MB).
QByteArray noisePicture(std::uint32_t seed) {
    const int side = bench::smokeRun() ? 256 : 2480;
    QImage picture(side, side, QImage::Format_RGB888);
    std::mt19937 random(seed);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
        for (qsizetype i = 0; i < picture.bytesPerLine() / 4; ++i) line[i] = random();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png", 100);
    return bytes;
}

struct LargePackage {
    QTemporaryDir folder;
    fs::path file;
    ScenePackageCatalog catalog = ScenePackageCatalog::builtIn();

    LargePackage() {
        const fs::path pictures = folder.path().toStdString();
        for (int i = 0; i < 3; ++i) {
            const QByteArray picture = noisePicture(std::uint32_t(i + 1));
            writeFileAtomically(pictures / ("p" + std::to_string(i) + ".png"),
                                std::string_view(picture.constData(), picture.size()));
        }
        catalog.backgrounds.push_back(StageBackground{"Szum", "", (pictures / "p0.png").string(), false});
        StageConfiguration stage = builtInStages()[0];
        stage.backgroundIndex = std::int64_t(catalog.backgrounds.size() - 1);
        stage.targets.resize(2);
        for (int i = 1; i < 3; ++i) {
            TargetTypeDefinition type;
            type.name = "Szum " + std::to_string(i);
            type.imageSource = (pictures / ("p" + std::to_string(i) + ".png")).string();
            catalog.targetTypes.push_back(type);
            stage.targets[i - 1].targetTypeIndex = std::int64_t(catalog.targetTypes.size() - 1);
        }
        const QByteArray packed = ScenePackageCodec::encodeNow(stage, catalog, std::nullopt);
        file = pictures / "large.tvscene";
        writeFileAtomically(file, std::string_view(packed.constData(), packed.size()));
    }
};

LargePackage& largePackage() {
    static LargePackage package;
    return package;
}

QString storageFolderTemplate() {
    const QString memory = "/dev/shm";
    const bool inMemory = QFileInfo(memory).isDir() && QFileInfo(memory).isWritable();
    return (inMemory ? memory : QDir::tempPath()) + "/bench-scene-package-XXXXXX";
}

void BM_ReadAndInstallLargePackage(benchmark::State& state) {
    LargePackage& large = largePackage();
    const QTemporaryDir root(storageFolderTemplate());
    const std::string packed = *readWholeFile(large.file);
    const Json unpacked = *parseJson(
        scene_package::gunzipped(QByteArray::fromStdString(packed), ScenePackageCodec::maximumJsonBytes));
    std::vector<std::string> images;
    for (const Json& image : unpacked["images"]) images.push_back(image.get<std::string>());
    std::int64_t pictureBytes = 0;
    const double reference = bench::medianMilliseconds(bench::measuredCount(5, 1), [&] {
        const auto file = scene_package::readFileAtMost(large.file, ScenePackageCodec::maximumPackageBytes);
        benchmark::DoNotOptimize(scene_package::gunzipped(file.bytes, ScenePackageCodec::maximumJsonBytes).size());
        pictureBytes = 0;
        for (const std::string& image : images) pictureBytes += scene_package::decodedBase64(image).size();
    });
    bench::measureAgainstReference(state, "read_install_ms", "unpack_base64", reference, [&] {
        const ImportedScenePackage installed = ScenePackageCodec::installNow(
            ScenePackageCodec::readNow(large.file), large.catalog, root.path().toStdString(), "Szum");
        fs::remove_all(installed.directory);
    });
    state.counters["picture_mb"] = double(pictureBytes) / (1 << 20);
    state.counters["package_mb"] = double(packed.size()) / (1 << 20);
}
BENCHMARK(BM_ReadAndInstallLargePackage)->Unit(benchmark::kMillisecond)->Iterations(tarvona::bench::measuredCount(5));

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
