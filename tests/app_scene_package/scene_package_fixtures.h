/*
 * Builds the inputs and the temporary surroundings that the scene package tests share. Free
 * functions make small pictures, PNG headers, MP3 beginnings and gzipped JSON in memory, and
 * PackageFixture puts two pictures on disk and lists them in a catalogue beside the built-in
 * entries. A test takes a stage, lets packageOf encode and unpack it to JSON, changes that JSON,
 * and hands it to installError or packs it again for reading. Failures come back as text through
 * formatErrorOf, so a test compares one string for success and refusal alike.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>

#include "app/stage/core/built_in_stages.h"
#include "app/main/scene_package/scene_package_bytes.h"
#include "app/main/scene_package/scene_package_codec.h"
#include "engine/main_thread.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {

namespace fs = std::filesystem;

// One flat opaque colour is enough, since the tests compare the encoded bytes or the dimensions
// and not the look. The alpha mask test relies on the default width of 6.
inline QByteArray encodedPicture(const char* format, QSize size = {6, 4}) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor(40, 120, 200, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// Shifts of 24, 16, 8 and 0 put the highest byte first, so 0x01020304 appends 01 02 03 04.
inline void appendBigEndian(QByteArray& bytes, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.append(char((value >> shift) & 0xFF));
}

// PNG counts only the data in the length but runs the checksum over type and data, hence the 4
// subtracted here and not below. A bare "IDAT" therefore gets length 0.
inline void appendPngChunk(QByteArray& png, const QByteArray& typeAndData) {
    appendBigEndian(png, quint32(typeAndData.size() - 4));
    png.append(typeAndData);
    appendBigEndian(png, quint32(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()), uInt(typeAndData.size()))));
}

// A PNG whose header says width × height and whose pixel data is missing.
inline QByteArray pngHeaderOnly(quint32 width, quint32 height) {
    QByteArray ihdr("IHDR");
    appendBigEndian(ihdr, width);
    appendBigEndian(ihdr, height);
    // The explicit length keeps the zero bytes, at the first of which a plain C string would end.
    ihdr.append("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendPngChunk(png, ihdr);
    appendPngChunk(png, "IDAT");
    appendPngChunk(png, "IEND");
    return png;
}

// An MPEG audio frame starts with eleven set bits: 0xFF and then 0xFB fit, 0xFF and then 0x1F do
// not. The rest stays zero.
inline QByteArray mp3Start(unsigned char second, int size = 64) {
    QByteArray bytes(size, '\0');
    bytes[0] = char(0xFF);
    bytes[1] = char(second);
    return bytes;
}

inline void writeBytes(const fs::path& path, const QByteArray& bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read at once.
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

inline const StageConfiguration& builtInStage(const std::string& name) {
    for (const StageConfiguration& stage : builtInStages()) {
        if (stage.name == name) return stage;
    }
    // A misspelt name stops the test here instead of letting it go on with some other stage.
    throw std::logic_error("no built-in stage " + name);
}

// The package object that encoding gives, unpacked as a reader sees it.
inline Json unpacked(const QByteArray& packed) {
    return *parseJson(scene_package::gunzipped(packed, ScenePackageCodec::maximumJsonBytes));
}

inline QByteArray packed(const Json& package) { return scene_package::gzipped(compactJson(package)); }

// The message of the format error that work throws; "" when it throws none.
template <typename Work>
std::string formatErrorOf(Work work) {
    // Only the format error is turned into text; other exceptions pass through to the test.
    try {
        work();
    } catch (const ScenePackageFormatError& e) {
        return e.what();
    }
    return "";
}

inline const std::string damagedMessage = "Plik sceny jest uszkodzony lub niekompletny.";

// A storage root of its own, with user pictures beside it: a catalogue of the
// built-in entries plus a background picture file and a custom picture type.
class PackageFixture {
public:
    PackageFixture() {
        writeBytes(pictures() / "wall.png", encodedPicture("png"));
        writeBytes(pictures() / "plate.webp", encodedPicture("webp"));
        // The custom entries must be appended last, because fileBackground() and customType() take
        // the last index of each list.
        catalog = ScenePackageCatalog::builtIn();
        catalog.backgrounds.push_back(StageBackground{"Ściana", "moja ściana", (pictures() / "wall.png").string(), false});
        TargetTypeDefinition plate;
        plate.name = "Moja tarcza";
        plate.imageSource = (pictures() / "plate.webp").string();
        catalog.targetTypes.push_back(plate);
    }

    fs::path root() const { return fs::path(_root.path().toStdString()) / "root"; }
    fs::path pictures() const { return fs::path(_root.path().toStdString()) / "pictures"; }
    std::size_t customType() const { return catalog.targetTypes.size() - 1; }
    std::size_t fileBackground() const { return catalog.backgrounds.size() - 1; }

    // Folders "scene-…" under the root's "imported-scenes".
    std::vector<fs::path> installedFolders() const {
        std::vector<fs::path> folders;
        // With an error code, a folder that does not exist yet gives an empty list instead of an
        // exception.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root() / "imported-scenes", error)) folders.push_back(entry.path());
        return folders;
    }

    Json packageOf(const StageConfiguration& stage) const {
        return unpacked(ScenePackageCodec::encodeNow(stage, catalog, std::nullopt));
    }

    std::string installError(const Json& package) const {
        return formatErrorOf([&] { ScenePackageCodec::installNow(package, catalog, root(), "Import"); });
    }

    ScenePackageCatalog catalog;

private:
    // Deletes the root and the pictures when the fixture is destroyed, so tests share no files.
    QTemporaryDir _root;
};

}  // namespace tarvona::testing
