// tvs-scene-package: writes and checks scene package files.
//
//   tvs-scene-package encode NAME OUT   the built-in stage NAME as a package file OUT
//   tvs-scene-package check FILE        reads FILE and installs it into a temporary
//                                       storage root
//
// check prints one JSON line {"name", "minimumAppVersion", "images", "targetTypes"}
// (the counts the package carries) or {"error"} with the Polish message. Exit 0 on
// success, 2 on a refused package, a failed write or a bad argument.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <string>

#include "app/stage/core/built_in_stages.h"
#include "app/main/scene_package/scene_package_codec.h"
#include "engine/core/file_store.h"

namespace {

using namespace tarvona;

int usage() {
    std::fputs("usage: tvs-scene-package encode NAME OUT | check FILE\n", stderr);
    return 2;
}

int printed(const Json& line, int status) {
    std::printf("%s\n", compactJson(line).c_str());
    return status;
}

int encode(const std::string& name, const std::string& out) {
    for (const StageConfiguration& stage : builtInStages()) {
        if (stage.name != name) continue;
        try {
            const QByteArray bytes = ScenePackageCodec::encodeNow(stage, ScenePackageCatalog::builtIn(), std::nullopt);
            const auto written = writeFileAtomically(out, std::string_view(bytes.constData(), bytes.size()));
            if (!written) return printed(Json{{"error", written.error}}, 2);
            return printed(Json{{"written", out}, {"bytes", bytes.size()}}, 0);
        } catch (const std::exception& e) {
            return printed(Json{{"error", e.what()}}, 2);
        }
    }
    std::string known;
    for (const StageConfiguration& stage : builtInStages()) known += (known.empty() ? "" : ", ") + stage.name;
    std::fprintf(stderr, "no built-in stage \"%s\"; known: %s\n", name.c_str(), known.c_str());
    return 2;
}

int check(const std::string& file) {
    QTemporaryDir root;
    if (!root.isValid()) return printed(Json{{"error", "cannot create a temporary folder"}}, 2);
    try {
        const Json package = ScenePackageCodec::readNow(file);
        const auto scene = package.find("scene");
        const bool named = scene != package.end() && scene->is_object() && scene->contains("name") &&
                           (*scene)["name"].is_string();
        const std::string name = named ? (*scene)["name"].get<std::string>() : std::string();
        ScenePackageCodec::installNow(package, ScenePackageCatalog::builtIn(), root.path().toStdString(), name);
        return printed(Json{{"name", name},
                            {"minimumAppVersion", package["minimumAppVersion"]},
                            {"images", package["images"].size()},
                            {"targetTypes", package["targetTypes"].size()}},
                       0);
    } catch (const std::exception& e) {
        return printed(Json{{"error", e.what()}}, 2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "encode") return encode(argv[2], argv[3]);
    if (argc == 3 && std::string(argv[1]) == "check") return check(argv[2]);
    return usage();
}
