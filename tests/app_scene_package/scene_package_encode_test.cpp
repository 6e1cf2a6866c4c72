/*
 * Exports stages through ScenePackageCodec and checks the packed bytes, the JSON inside them and
 * the messages given when a stage is refused. The tests take a built-in stage, change it and
 * encode it against the fixture's catalog, so files and catalog entries must be in place before
 * the encoding call. References into the local catalog are expected to leave as names, metres or
 * positions in the package's own lists, which lets the package be read without that catalog.
 */
#include <gtest/gtest.h>

#include "tests/app_scene_package/scene_package_fixtures.h"

namespace tarvona::testing {
namespace {

// GoogleTest constructs a new object of this class for each test, so the PackageFixture part is
// built anew every time.
class ScenePackageEncodeTest : public ::testing::Test, public PackageFixture {};

TEST_F(ScenePackageEncodeTest, BuiltInStageCarriesPortableSceneAndOneImage) {
    const Json package = packageOf(builtInStage("El Presidente"));

    std::vector<std::string> keys;
    for (const auto& [key, value] : package.items()) keys.push_back(key);
    // The order is part of the check. The list is not alphabetical, so Json has to keep its keys
    // in the order they were added.
    EXPECT_EQ(keys, (std::vector<std::string>{"format", "formatVersion", "minimumAppVersion", "createdWith", "scene",
                                              "background", "targetTypes", "images"}));
    EXPECT_EQ(package["minimumAppVersion"], "1.0.3");
    EXPECT_EQ(package["createdWith"], "1.0.13");
    EXPECT_EQ(package["images"].size(), 1u);
    // The image is a position in the package's images list. The background owns the only entry,
    // since the built-in target type brings no picture.
    EXPECT_EQ(package["background"], (Json{{"name", "Dynamic bay"}, {"description", "tor dynamiczny z przeszkodami"}, {"image", 0}}));
    ASSERT_EQ(package["targetTypes"].size(), 1u);
    EXPECT_EQ(package["targetTypes"][0]["builtin"], true);
    EXPECT_FALSE(package["targetTypes"][0].contains("imageSource"));

    const Json& scene = package["scene"];
    // An index into the local catalog would mean nothing to a reader with another one. The
    // background moves to an entry of its own and the distance becomes metres, while keys such as
    // gongIndex keep their name but now hold text.
    EXPECT_FALSE(scene.contains("backgroundIndex"));
    EXPECT_FALSE(scene.contains("distanceIndex"));
    EXPECT_EQ(scene.items().begin().key(), "engine");
    EXPECT_EQ((--scene.end()).key(), "distanceMeters");
    EXPECT_EQ(scene["distanceMeters"], 10.0);
    EXPECT_EQ(scene["gongIndex"], "Gong 8\"");
    EXPECT_EQ(scene["shotSoundIndex"], "Realistyczny");
    EXPECT_EQ(scene["voiceProfileIndex"], "Żeński");
    EXPECT_EQ(scene["motionSpeedIndex"], "Średnio");
    for (const Json& target : scene["targets"]) {
        EXPECT_EQ((--target.end()).key(), "distanceMeters");
        // This one stays a number, but it counts in the package's targetTypes, where the single
        // entry is 0.
        EXPECT_EQ(target["targetTypeIndex"], 0);
        EXPECT_EQ(target["gongIndex"], "Gong 8\"");
    }
    // Compact, in one gzip member that names no file.
    const QByteArray bytes = ScenePackageCodec::encodeNow(builtInStage("El Presidente"), catalog, std::nullopt);
    EXPECT_EQ(bytes.left(3), QByteArray("\x1f\x8b\x08", 3));
    // Writing the parsed package again in compact form must give the unpacked text byte for byte,
    // so a stray space or indent in the export fails here.
    EXPECT_EQ(compactJson(package), scene_package::gunzipped(bytes, ScenePackageCodec::maximumJsonBytes));
}

TEST_F(ScenePackageEncodeTest, MinimumAppVersionFollowsTheFeaturesUsed) {
    const fs::path recording = pictures() / "ready.mp3";
    writeBytes(recording, mp3Start(0xFB));
    const StageConfiguration base = builtInStage("Bill Drill");
    struct Case {
        const char* name;
        std::function<void(StageConfiguration&)> change;
        const char* version;
    };
    const std::vector<Case> cases{
        {"defaults", [](StageConfiguration&) {}, "1.0.3"},
        {"dim 0.5", [](StageConfiguration& s) { s.backgroundDimOpacity = 0.5; }, "1.0.11"},
        {"board hidden", [](StageConfiguration& s) { s.targetBoardVisible = false; }, "1.0.11"},
        {"physical sheet", [](StageConfiguration& s) { s.physicalTargetSheet = true; }, "1.0.9"},
        {"recording name", [](StageConfiguration& s) { s.targets[0].instructionAudio = "krok-1"; }, "1.0.9"},
        {"max errors 0", [](StageConfiguration& s) { s.maxErrors = 0; }, "1.0.8"},
        {"advance on miss", [](StageConfiguration& s) { s.advanceOnMiss = true; }, "1.0.8"},
        {"instruction", [](StageConfiguration& s) { s.targets[0].instruction = "Strzelaj do środka"; }, "1.0.8"},
        {"diameter", [](StageConfiguration& s) { s.targets[0].physicalDiameterMeters = 0.2; }, "1.0.8"},
        {"recording",
         [&](StageConfiguration& s) {
             // Three needs meet in this case: the name alone asks for 1.0.9, the dimming for
             // 1.0.11 and the carried file for 1.0.12. The highest must win, compared as numbers;
             // compared as text, 1.0.9 would come out on top.
             s.targets[0].instructionAudio = "krok-1";
             s.targets[0].instructionAudioFile = recording.string();
             s.backgroundDimOpacity = 0.5;
         },
         "1.0.12"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps a feature switched on by one from raising the version
        // expected of the next.
        StageConfiguration stage = base;
        c.change(stage);
        EXPECT_EQ(packageOf(stage)["minimumAppVersion"], c.version) << c.name;
    }
}

TEST_F(ScenePackageEncodeTest, RecordingIsCarriedOnceByNameWithoutItsLocalPath) {
    const fs::path recording = pictures() / "ready.mp3";
    writeBytes(recording, mp3Start(0xFB));
    StageConfiguration stage = builtInStage("El Presidente");
    // Every target names the same file in the same way, so the recordings have to merge into one
    // audio entry however many targets the stage has.
    for (auto& target : stage.targets) {
        target.instructionAudio = "gotowy";
        target.instructionAudioFile = recording.string();
    }
    const Json package = packageOf(stage);
    ASSERT_EQ(package["audio"].size(), 1u);
    EXPECT_EQ(package["audio"]["gotowy"], scene_package::encodedBase64(mp3Start(0xFB)));
    for (const Json& target : package["scene"]["targets"]) {
        EXPECT_FALSE(target.contains("instructionAudioFile"));
        // The name is the key into audio and so has to stay on the target when the local path is
        // dropped.
        EXPECT_EQ(target["instructionAudio"], "gotowy");
    }
}

TEST_F(ScenePackageEncodeTest, TargetsOfOneCustomTypeShareOneTypeAndOneImage) {
    StageConfiguration stage = builtInStage("Bill Drill");
    stage.backgroundIndex = static_cast<std::int64_t>(fileBackground());
    // The stage and both its targets refer to the custom type; these three references have to end
    // as one entry in targetTypes.
    stage.targetTypeIndex = static_cast<std::int64_t>(customType());
    stage.targets = {StageTargetInstance{}, StageTargetInstance{}};
    for (auto& target : stage.targets) target.targetTypeIndex = static_cast<std::int64_t>(customType());

    const Json package = packageOf(stage);
    ASSERT_EQ(package["targetTypes"].size(), 1u);
    EXPECT_EQ(package["targetTypes"][0]["builtin"], false);
    // Backgrounds and target pictures share one list of images. The background takes 0, which
    // makes this picture 1.
    EXPECT_EQ(package["targetTypes"][0]["image"], 1);
    EXPECT_EQ(package["images"].size(), 2u);  // the background first, then the picture
    EXPECT_EQ(package["images"][1], scene_package::encodedBase64(encodedPicture("webp")));
}

TEST_F(ScenePackageEncodeTest, RefusesWhatNoInstallerWouldTake) {
    const fs::path recording = pictures() / "ready.mp3";
    writeBytes(recording, mp3Start(0xFB));
    writeBytes(pictures() / "other.mp3", mp3Start(0xFA));
    writeBytes(pictures() / "text.mp3", QByteArray("not a recording"));
    writeBytes(pictures() / "picture.bmp", encodedPicture("bmp"));
    const auto withRecording = [&](const std::string& name, const fs::path& file) {
        // Captures by value because the parameters are references, some of them to temporaries
        // that are gone when the loop below calls the change.
        return [=](StageConfiguration& s) {
            s.targets[0].instructionAudio = name;
            s.targets[0].instructionAudioFile = file.string();
        };
    };
    struct Case {
        const char* name;
        std::function<void(StageConfiguration&)> change;
        std::string message;
    };
    const std::vector<Case> cases{
        {"no targets", [](StageConfiguration& s) { s.targets.clear(); }, damagedMessage},
        {"blank name", [](StageConfiguration& s) { s.name = "  "; }, damagedMessage},
        {"distance outside", [](StageConfiguration& s) { s.targets[0].distanceIndex = 27; }, damagedMessage},
        {"background outside", [](StageConfiguration& s) { s.backgroundIndex = 99; }, damagedMessage},
        {"gong outside", [](StageConfiguration& s) { s.gongIndex = 3; }, damagedMessage},
        {"par time", [](StageConfiguration& s) { s.parTimeSeconds = 90000; }, damagedMessage},
        {"engine", [](StageConfiguration& s) { s.engine = "rally"; }, "Nieobsługiwany sposób działania sceny."},
        {"long instruction",
         [](StageConfiguration& s) { s.targets[0].instruction = std::string(241, 'a'); },
         "Nieprawidłowy opis etapu."},
        {"recording name", withRecording("Krok 1", recording), "Nieprawidłowa nazwa nagrania."},
        {"missing recording", withRecording("krok", pictures() / "none.mp3"),
         "Brakuje nagrania sceny lub plik przekracza 2 MB."},
        {"not an mp3", withRecording("krok", pictures() / "text.mp3"), "Nagranie sceny musi być plikiem MP3."},
        {"two recordings, one name",
         [&](StageConfiguration& s) {
             // The target is doubled before any recording is set, so withRecording touches only
             // the first one. The second then gets the same name with a different file, and the
             // name can no longer stand for one recording.
             s.targets = {s.targets[0], s.targets[0]};
             withRecording("krok", recording)(s);
             s.targets[1].instructionAudio = "krok";
             s.targets[1].instructionAudioFile = (pictures() / "other.mp3").string();
         },
         "Etapy używają różnych nagrań pod tą samą nazwą."},
        {"missing background file",
         [&](StageConfiguration& s) {
             s.backgroundIndex = std::int64_t(fileBackground());
             // The file stays deleted for the rest of the test, so this case has to come last
             // among those that need the picture.
             fs::remove(pictures() / "wall.png");
         },
         "Brak obrazu użytego w scenie. Dodaj go ponownie przed eksportem."},
    };
    for (const Case& c : cases) {
        StageConfiguration stage = builtInStage("Bill Drill");
        c.change(stage);
        // Comparing the message, and not just the failure, shows that the stage was refused for
        // the reason the case is about.
        EXPECT_EQ(formatErrorOf([&] { ScenePackageCodec::encodeNow(stage, catalog, std::nullopt); }), c.message)
            << c.name;
    }
    // Points the file background at a bitmap that does exist, so the refusal comes from the
    // picture's format and not from a missing file.
    catalog.backgrounds.back().source = (pictures() / "picture.bmp").string();
    StageConfiguration stage = builtInStage("Bill Drill");
    stage.backgroundIndex = std::int64_t(fileBackground());
    EXPECT_EQ(formatErrorOf([&] { ScenePackageCodec::encodeNow(stage, catalog, std::nullopt); }),
              "Nie można odczytać obrazu w paczce sceny.");
}

TEST_F(ScenePackageEncodeTest, RecordingsOverTheirLimitsAreRefused) {
    StageConfiguration many = builtInStage("Bill Drill");
    many.targets.assign(21, many.targets[0]);
    // Each of the 21 recordings gets its own name and file, so none of them can merge and all
    // count towards the limit.
    for (std::size_t i = 0; i < many.targets.size(); ++i) {
        const fs::path file = pictures() / ("r" + std::to_string(i) + ".mp3");
        writeBytes(file, mp3Start(0xFB));
        many.targets[i].instructionAudio = "r" + std::to_string(i);
        many.targets[i].instructionAudioFile = file.string();
    }
    EXPECT_EQ(formatErrorOf([&] { ScenePackageCodec::encodeNow(many, catalog, std::nullopt); }),
              "Nagrania sceny przekraczają dopuszczalny rozmiar.");

    StageConfiguration large = builtInStage("Bill Drill");
    large.targets.assign(5, large.targets[0]);
    for (std::size_t i = 0; i < large.targets.size(); ++i) {
        const fs::path file = pictures() / ("big" + std::to_string(i) + ".mp3");
        // Each file stays under the limit for a single recording, 2 MB or 2,097,152 bytes, but
        // five of them add up to 10,000,000, so here the total is refused.
        writeBytes(file, mp3Start(0xFB, 2'000'000));
        large.targets[i].instructionAudio = "big" + std::to_string(i);
        large.targets[i].instructionAudioFile = file.string();
    }
    EXPECT_EQ(formatErrorOf([&] { ScenePackageCodec::encodeNow(large, catalog, std::nullopt); }),
              "Nagrania sceny przekraczają dopuszczalny rozmiar.");

    // One byte more than 2 × 1024 × 1024. Only one target is kept below, so the limit on the total
    // cannot be what refuses it, and the message is the one for a single file.
    writeBytes(pictures() / "huge.mp3", mp3Start(0xFB, 2'097'153));
    large.targets.resize(1);
    large.targets[0].instructionAudioFile = (pictures() / "huge.mp3").string();
    EXPECT_EQ(formatErrorOf([&] { ScenePackageCodec::encodeNow(large, catalog, std::nullopt); }),
              "Brakuje nagrania sceny lub plik przekracza 2 MB.");
}

TEST_F(ScenePackageEncodeTest, PictureSettingsTravelWhenGiven) {
    const SceneVisualSettings settings{0.25, 0.5, false};
    const Json package =
        unpacked(ScenePackageCodec::encodeNow(builtInStage("SPORT"), catalog, settings));
    EXPECT_EQ(package["visualSettings"], settings.toJson());
    std::vector<std::string> keys;
    for (const auto& [key, value] : package.items()) keys.push_back(key);
    // Position 5 comes right after scene, the place that background holds in the key list of the
    // built-in stage test.
    EXPECT_EQ(keys[5], "visualSettings");
}

}  // namespace
}  // namespace tarvona::testing
