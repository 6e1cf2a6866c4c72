/*
 * Feeds 2000 damaged variants of one rich package through reading and installing. Each variant
 * must either install completely or be refused with a known message and leave no folder behind.
 * The variants come from a seeded generator and damage the JSON text, the compressed file or
 * single values, so both the unpacking and the checks of each field are reached. The folder is
 * emptied after every success, because each round expects to find at most its own.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/main/scene_package/scene_package_messages.h"
#include "app/stage/core/custom_target_rules.h"
#include "app/stage/core/custom_target_zone.h"
#include "engine/core/seeded_random.h"
#include "tests/app_scene_package/scene_package_fixtures.h"

namespace tarvona::testing {
namespace {

namespace messages = scene_package_messages;

// Every message a refused package may carry.
bool isKnownMessage(const std::string& message) {
    // Fixed messages are compared whole. The two that include a version or a target name are
    // matched by their beginning below. A new message of the codec must be added here, or rounds
    // that meet it fail.
    static const std::set<std::string> known{
        messages::damaged, messages::fileOver64Mb, messages::unpackedTooLarge, messages::notAScenePackage,
        messages::newerFormat, messages::cannotOpen, messages::notGzip, messages::notUtf8, messages::notJson,
        messages::notBase64, messages::badVisualSettings, messages::badRecordings, messages::badRecording,
        messages::recordingNotMp3, messages::recordingsOver8Mb, messages::imagesOver60Mb,
        messages::imageEmptyOrOver20Mb, messages::imageOver24Megapixels, messages::imageUnreadable,
        messages::distanceUnsupported, messages::settingUnsupported, messages::badTargetInstruction,
        messages::badInstructionRecording, messages::localRecordingPath, messages::unsupportedEngine,
        CustomTargetRules::formatMessage, CustomTargetZone::formatMessage, "Nieprawidłowa ścieżka ruchu celu."};
    return known.contains(message) || message.starts_with("Ta scena wymaga wersji ") ||
           message.starts_with("Brak obsługi celu „");
}

class ScenePackageMutationTest : public ::testing::Test, public PackageFixture {
protected:
    // Fills many optional parts at once: a file background, a custom type, a diameter, an
    // instruction, a recording and visual settings. Mutations pick among the values present, so a
    // field left out here is not tested. The stage needs at least three targets.
    Json basePackage() {
        const fs::path recording = pictures() / "ready.mp3";
        writeBytes(recording, mp3Start(0xFB));
        StageConfiguration stage = builtInStage("Transition Drill");
        stage.backgroundIndex = std::int64_t(fileBackground());
        stage.targets[1].targetTypeIndex = std::int64_t(customType());
        stage.targets[1].instruction = "Drugi";
        stage.targets[1].physicalDiameterMeters = 0.3;
        stage.targets[2].instructionAudio = "trzeci";
        stage.targets[2].instructionAudioFile = recording.string();
        return unpacked(ScenePackageCodec::encodeNow(stage, catalog, SceneVisualSettings{}));
    }

    // Reads the bytes as a package file and installs what reads; either ends in
    // a result or in one of the codec's messages, and only a result leaves a
    // folder (removed again here).
    void readAndInstall(const QByteArray& bytes, const std::string& what) {
        const fs::path file = pictures() / "mutated.tvscene";
        writeBytes(file, bytes);
        // Only format errors are caught. An exception of another type leaves this function and
        // fails the test, which is intended: damaged input must not surface as some other error.
        try {
            const Json package = ScenePackageCodec::readNow(file);
            const ImportedScenePackage installed = ScenePackageCodec::installNow(package, catalog, root(), "Import");
            ASSERT_EQ(installedFolders(), std::vector<fs::path>{installed.directory}) << what;
            // Without this the next successful round would find two folders and fail the
            // comparison above.
            fs::remove_all(installed.directory);
        } catch (const ScenePackageFormatError& e) {
            ASSERT_TRUE(isKnownMessage(e.what())) << what << ": " << e.what();
            ASSERT_TRUE(installedFolders().empty()) << what;
        }
    }
};

// Picks a value that is likely to be wrong where it lands: another type, a number at the edge of
// its range, such as the limits of 64-bit integers or the smallest positive double, a blank or
// long text, or an empty or mixed container.
Json extremeValue(SeededRandom& random) {
    static const std::vector<Json> values{nullptr, true, false, 0, -1, 1.5, -0.0, 1e308, -1e308, 5e-324,
                                         std::numeric_limits<std::int64_t>::max(),
                                         std::numeric_limits<std::int64_t>::min(),
                                         std::numeric_limits<std::uint64_t>::max(), "", " ", "x",
                                         std::string(600, 'a'), "\xF0\x9F\x8E\xAF", Json::array(), Json::object(),
                                         Json::array({1, "a", nullptr}), Json{{"a", 1}}};
    return values[random.nextBelow(values.size())];
}

TEST_F(ScenePackageMutationTest, MutatedPackagesGiveAResultOrAPolishError) {
    const Json base = basePackage();
    const std::string text = compactJson(base);
    // Flattening gives one JSON pointer per leaf, such as /scene/targets/0/x. The result is kept
    // in a variable because items() refers to it during the loop.
    const auto leaves = base.flatten();
    std::vector<std::string> pointers;
    for (const auto& [pointer, value] : leaves.items()) pointers.push_back(pointer);
    // The fixed seed makes every run produce the same variants, so the round number in a failure
    // is enough to find the case again.
    SeededRandom random(20261217);

    for (int round = 0; round < 2000; ++round) {
        const std::string what = "round " + std::to_string(round);
        // The remainder shares the rounds out evenly: 500 with flipped bits, 500 cut short and
        // 1000 with a changed value. Removal happens only for remainder 3.
        switch (round % 4) {
            case 0: {  // flipped bytes of the JSON text
                std::string flipped = text;
                // Flips one bit in each of one to four picked bytes. The text is compressed
                // afterwards, so the damage reaches the text and JSON checks instead of failing in
                // gzip.
                for (int n = 1 + int(random.nextBelow(4)); n > 0; --n) {
                    flipped[random.nextBelow(flipped.size())] ^= char(1 << random.nextBelow(8));
                }
                readAndInstall(scene_package::gzipped(flipped), what);
                break;
            }
            case 1: {  // the file or its text cut short
                const QByteArray whole = packed(base);
                // Cutting the file breaks the gzip stream, while cutting the text gives an intact
                // stream with incomplete JSON. The length is below the full size and may be 0.
                if (random.nextBool()) {
                    readAndInstall(whole.left(qsizetype(random.nextBelow(std::uint64_t(whole.size())))), what);
                } else {
                    readAndInstall(scene_package::gzipped(text.substr(0, random.nextBelow(text.size()))), what);
                }
                break;
            }
            default: {  // a value, or the list or object holding it, replaced by another type or an extreme
                Json mutated = base;
                Json::json_pointer pointer(pointers[random.nextBelow(pointers.size())]);
                // In one of three cases the container is hit instead of the leaf. For a leaf at
                // the top level, such as /format, that is the whole package, and the pointer
                // becomes empty.
                if (random.nextBelow(3) == 0 && !pointer.empty()) pointer = pointer.parent_pointer();
                // The root has no parent to be erased from, so an empty pointer goes to the
                // replacement below.
                if (round % 4 == 3 && !pointer.empty() && random.nextBool()) {
                    Json& parent = mutated.at(pointer.parent_pointer());
                    if (parent.is_array()) {
                        // The pointer's last part is text, but an array is erased by position, so
                        // it is converted to a number.
                        parent.erase(std::stoul(pointer.back()));
                    } else {
                        parent.erase(pointer.back());
                    }
                } else {
                    mutated[pointer] = extremeValue(random);
                }
                readAndInstall(packed(mutated), what + " at " + pointer.to_string());
                break;
            }
        }
        // A fatal assertion in readAndInstall ends only that function. Without this check the
        // remaining rounds would run on with a folder that may still be there.
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_TRUE(installedFolders().empty());
}

}  // namespace
}  // namespace tarvona::testing
