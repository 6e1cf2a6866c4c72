#pragma once

#include <QByteArray>
#include <string>
#include <vector>

#include "app/main/scene_package/scene_package_codec.h"

namespace tarvona::scene_package {

// A package that passed every check of installing, before anything is written:
// the decoded pictures and recordings in package order, and the records to
// install, whose file paths are the file names inside the package's folder.
struct CheckedScenePackage {
    std::vector<QByteArray> images;
    std::vector<QByteArray> recordings;
    ImportedScenePackage package;
};

// "image-" + index + ".img" and "audio-" + position + ".mp3".
std::string imageFileName(std::size_t index);
std::string audioFileName(std::size_t position);

// Checks a read package in full against the catalogue, in the installer's
// order, and builds the stage named stageName. Throws ScenePackageFormatError
// with the message of the first rule broken (the errors of custom target rules
// and target motions keep their own messages). Thread safe.
CheckedScenePackage checkScenePackage(const Json& package, const ScenePackageCatalog& catalog,
                                      const std::string& stageName);

}  // namespace tarvona::scene_package
