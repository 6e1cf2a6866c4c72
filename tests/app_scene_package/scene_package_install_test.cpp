/*
 * Checks what installing a scene package yields: the files in a new folder, the background and
 * target types to add, and a stage whose indexes fit the receiving catalogue. Most tests encode a
 * stage, change the JSON and install it under the fixture's root, then compare the result or the
 * error text and look at which folders remain. Later tests decode the installed pictures with the
 * real background widget and alpha mask, and run the asynchronous call, which reports failures as
 * a value instead of throwing.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/main/stage_background_image.h"
#include "app/stage/core/target_alpha_mask.h"
#include "tests/app_scene_package/scene_package_fixtures.h"

namespace tarvona::testing {
namespace {

// Takes the catalogue and folders from PackageFixture as a second base, so each test starts with a
// new temporary root and may change the catalogue freely.
class ScenePackageInstallTest : public ::testing::Test, public PackageFixture {
protected:
    // A stage on the file background with one target of the custom type and
    // one built-in target.
    StageConfiguration customStage() const {
        StageConfiguration stage = builtInStage("Bill Drill");
        stage.backgroundIndex = std::int64_t(fileBackground());
        // The second target starts as a copy of the first, and the lines below change only its
        // type and instruction. The package thus carries one built-in and one custom type, which
        // take different paths on import.
        stage.targets.push_back(stage.targets[0]);
        stage.targets[1].targetTypeIndex = std::int64_t(customType());
        stage.targets[1].instruction = "Cel drugi";
        return stage;
    }

    // Lets exceptions through, for tests that need the result or expect a failure of another kind.
    // Use installError where the message of a format error is wanted.
    ImportedScenePackage install(const Json& package) {
        return ScenePackageCodec::installNow(package, catalog, root(), "Import");
    }
};

TEST_F(ScenePackageInstallTest, InstalledStageMatchesTheExportedOneInThisCatalogue) {
    const fs::path recording = pictures() / "ready.mp3";
    writeBytes(recording, mp3Start(0xFB));
    StageConfiguration stage = customStage();
    // Set so that the comparison below can show that an import drops the mark.
    stage.favorite = true;
    stage.shotSoundIndex = 2;
    stage.targets[1].instructionAudio = "krok-2";
    stage.targets[1].instructionAudioFile = recording.string();
    const SceneVisualSettings settings{0.3, 0.7, true};

    const ImportedScenePackage installed =
        install(unpacked(ScenePackageCodec::encodeNow(stage, catalog, settings)));

    // Comparing the whole list shows both that one folder was made and that it is the one
    // returned.
    ASSERT_EQ(installedFolders(), std::vector<fs::path>{installed.directory});
    EXPECT_EQ(installed.directory.filename().string().rfind("scene-", 0), 0u);
    EXPECT_EQ(installed.visualSettings, settings);
    EXPECT_EQ(installed.background.name, "Ściana");
    EXPECT_FALSE(installed.background.isAsset);
    // Pictures are numbered in one series: the background is image 0 and the custom target type
    // image 1. Both sources point into the installed folder and no longer at the user's originals.
    EXPECT_EQ(installed.background.source, (installed.directory / "image-0.img").string());
    ASSERT_EQ(installed.targetTypes.size(), 1u);
    EXPECT_EQ(installed.targetTypes[0].name, "Moja tarcza");
    EXPECT_EQ(installed.targetTypes[0].imageSource, (installed.directory / "image-1.img").string());
    EXPECT_FALSE(installed.targetTypes[0].isAsset);

    // Starts from the exported stage and overrides only what an import may change, so any other
    // difference fails the test.
    StageConfiguration expected = stage;
    expected.name = "Import";
    expected.favorite = false;
    expected.builtIn = false;
    // The imported background is not in the catalogue yet. Its index is the current size, the
    // place it takes once the caller appends it; the same holds for the target type below. The
    // equal entries already present, at size - 1, are not reused.
    expected.backgroundIndex = std::int64_t(catalog.backgrounds.size());
    expected.targets[1].targetTypeIndex = std::int64_t(catalog.targetTypes.size());
    expected.targets[1].instructionAudioFile = (installed.directory / "audio-0.mp3").string();
    EXPECT_EQ(installed.configuration.toJson(), expected.toJson());
    EXPECT_EQ(installed.configuration, expected);

    // The files must match the originals byte for byte, so pictures are stored without being
    // encoded again. The limit of 1 MiB is far above these few bytes.
    auto fileBytes = [](const fs::path& path) { return scene_package::readFileAtMost(path, 1 << 20).bytes; };
    EXPECT_EQ(fileBytes(installed.directory / "image-0.img"), encodedPicture("png"));
    EXPECT_EQ(fileBytes(installed.directory / "image-1.img"), encodedPicture("webp"));
    EXPECT_EQ(fileBytes(installed.directory / "audio-0.mp3"), mp3Start(0xFB));
}

TEST_F(ScenePackageInstallTest, LocalValuesAreRestoredFromMetresAndNames) {
    // A package holds distances in metres and the shot sound by name, while a stage holds indexes.
    // Here 15 metres becomes index 10, whether written as 15.0 or 15, and the sound's name becomes
    // index 2.
    Json package = packageOf(builtInStage("Bill Drill"));
    package["scene"]["distanceMeters"] = 15.0;
    package["scene"]["shotSoundIndex"] = "Tłumiony";
    package["scene"]["targets"][0]["distanceMeters"] = 15;
    const StageConfiguration stage = install(package).configuration;
    EXPECT_EQ(stage.distanceIndex, 10);
    EXPECT_EQ(stage.targets[0].distanceIndex, 10);
    EXPECT_EQ(stage.shotSoundIndex, 2);

    // An absent round count means 1. A round count that is present but null is refused, as the
    // table in the next test shows.
    Json withoutRounds = packageOf(builtInStage("Bill Drill"));
    withoutRounds["scene"].erase("roundCount");
    EXPECT_EQ(install(withoutRounds).configuration.roundCount, 1);
}

TEST_F(ScenePackageInstallTest, EveryBrokenRuleHasItsMessage) {
    // In UTF-8 the string has 4 + 158 = 162 bytes, but the limit counts 2 + 158 = 160 units. One
    // more letter makes 161 and is refused, so counting bytes would fail the first of the two
    // cases.
    const std::string name160 = "\xF0\x9F\x8E\xAF" + std::string(158, 'a');  // a letter beyond U+FFFF counts two
    // The change edits a valid package in place. An empty message means that the changed package
    // must still install.
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        std::string message;
    };
    // The returned function runs after this call has ended, so it must hold copies of the key and
    // the value; references would dangle.
    const auto setScene = [](const char* key, Json value) {
        return [=](Json& p) { p["scene"][key] = value; };
    };
    const auto setTarget = [](const char* key, Json value) {
        return [=](Json& p) { p["scene"]["targets"][0][key] = value; };
    };
    // Each row changes one thing, so the message can be traced to one rule. Rows on both sides of
    // a limit belong together, such as names of 160 and 161 units. The picture of 5000 × 5000 has
    // 25 million pixels, above the 24 million allowed, and consists of little more than a header,
    // so the size must be judged before any pixels are decoded.
    const std::vector<Case> cases{
        {"valid", [](Json&) {}, ""},
        {"name of 160 units", setScene("name", name160), ""},
        {"name of 161 units", setScene("name", name160 + "a"), damagedMessage},
        {"blank name", setScene("name", " \t"), damagedMessage},
        {"instructions too long", setScene("instructions", std::string(4001, 'a')), damagedMessage},
        {"distance 15.5", setScene("distanceMeters", 15.5), "Dystans sceny nie jest obsługiwany w tej wersji."},
        {"distance absent", [](Json& p) { p["scene"].erase("distanceMeters"); },
         "Dystans sceny nie jest obsługiwany w tej wersji."},
        {"unknown shot sound", setScene("shotSoundIndex", "Głośny"), "Ustawienia sceny wymagają nowszej aplikacji."},
        {"shot sound as index", setScene("shotSoundIndex", 2), damagedMessage},
        {"round count null", setScene("roundCount", nullptr), damagedMessage},
        {"round count 31", setScene("roundCount", 31), damagedMessage},
        {"par time absent", [](Json& p) { p["scene"].erase("parTimeSeconds"); }, damagedMessage},
        {"dim 0.9", setScene("backgroundDimOpacity", 0.9), damagedMessage},
        {"reaction mode", setScene("reactionMode", "explode"), "Nieobsługiwany sposób działania sceny."},
        {"engine", setScene("engine", 3), "Nieobsługiwany sposób działania sceny."},
        {"description a number", setScene("description", 5), damagedMessage},
        {"no targets", setScene("targets", Json::array()), damagedMessage},
        {"type index outside", setScene("targetTypeIndex", 1), damagedMessage},
        {"target x outside", setTarget("x", 1.5), damagedMessage},
        {"target y as text", setTarget("y", "0.5"), damagedMessage},
        {"recording path null", setTarget("instructionAudioFile", nullptr),
         "Paczka sceny nie może zawierać lokalnej ścieżki nagrania."},
        {"target instruction", setTarget("instruction", std::string(241, 'a')), "Nieprawidłowy opis etapu."},
        {"recording name", setTarget("instructionAudio", "Nagranie 1"), "Nieprawidłowe nagranie instrukcji."},
        {"motion", setTarget("motion", Json{{"waypoints", 5}}), "Nieprawidłowa ścieżka ruchu celu."},
        {"visual settings", [](Json& p) { p["visualSettings"] = Json{{"filterStrength", 2}, {"brightness", 0.5}}; },
         "Nieprawidłowe ustawienia jasności lub filtra sceny."},
        {"audio a list", [](Json& p) { p["audio"] = Json::array(); }, "Nieprawidłowe nagrania sceny."},
        {"audio name", [](Json& p) { p["audio"] = Json{{"_krok", "SUQzAA=="}}; }, "Nieprawidłowe nagranie sceny."},
        {"recording FF FB",
         [](Json& p) { p["audio"] = Json{{"krok", scene_package::encodedBase64(mp3Start(0xFB))}}; }, ""},
        {"recording ID3", [](Json& p) { p["audio"] = Json{{"krok", "SUQzAA=="}}; }, ""},
        {"recording FF 1F",
         [](Json& p) { p["audio"] = Json{{"krok", scene_package::encodedBase64(mp3Start(0x1F))}}; },
         "Nagranie sceny musi być plikiem MP3 do 2 MB."},
        {"recording of 3 bytes", [](Json& p) { p["audio"] = Json{{"krok", "SUQz"}}; },
         "Nagranie sceny musi być plikiem MP3 do 2 MB."},
        {"recording not base64", [](Json& p) { p["audio"] = Json{{"krok", "SUQzAA"}}; },
         "Dane w paczce sceny nie są poprawnie zakodowane (base64)."},
        {"no images", [](Json& p) { p["images"] = Json::array(); }, damagedMessage},
        {"image a number", [](Json& p) { p["images"][0] = 7; }, damagedMessage},
        {"image of 24 Mpx+",
         [](Json& p) { p["images"][0] = scene_package::encodedBase64(pngHeaderOnly(5000, 5000)); },
         "Obraz w scenie przekracza 24 miliony pikseli."},
        {"a BMP", [](Json& p) { p["images"][0] = scene_package::encodedBase64(encodedPicture("bmp")); },
         "Nie można odczytać obrazu w paczce sceny."},
        {"a JPEG", [](Json& p) { p["images"][0] = scene_package::encodedBase64(encodedPicture("jpeg")); }, ""},
        {"an empty image", [](Json& p) { p["images"][0] = ""; }, "Obraz w scenie jest pusty lub przekracza 20 MB."},
        {"background image outside", [](Json& p) { p["background"]["image"] = 1; }, damagedMessage},
        {"built-in type missing", [](Json& p) { p["targetTypes"][0]["name"] = "Tarcza XXL"; },
         "Brak obsługi celu „Tarcza XXL”. Zaktualizuj aplikację."},
        {"custom type of other kind", [](Json& p) { p["targetTypes"][0]["builtin"] = false; }, damagedMessage},
        {"custom rules",
         [](Json& p) {
             // The whole entry is replaced, so no key of the built-in type is left and the case
             // gets as far as the custom rules.
             p["targetTypes"][0] = Json{{"name", "Moja"}, {"kind", "customImage"}, {"image", 0},
                                        {"customRules", Json{{"zones", 3}}}};
         },
         "Nieprawidłowe zasady własnej tarczy."},
    };
    // Every case gets a newly encoded package, so changes do not add up. Five rows expect success:
    // the unchanged package, the name of 160 units, the recordings FF FB and ID3, and the JPEG. A
    // new row that expects success raises the folder count checked after the loop.
    for (const Case& c : cases) {
        Json package = packageOf(builtInStage("Bill Drill"));
        c.change(package);
        EXPECT_EQ(installError(package), c.message) << c.name;
    }
    // Only the valid packages left a folder.
    EXPECT_EQ(installedFolders().size(), 5u);
}

// Three failures at different points must each leave the root as it was: a field of the wrong
// type, a built-in type that is absent, and a folder that cannot be created.
TEST_F(ScenePackageInstallTest, FailuresAfterTheFolderExistsLeaveNoFolder) {
    // The last step fails: the stage reader refuses a wrong type.
    Json package = packageOf(customStage());
    package["scene"]["hitSound"] = 5;
    EXPECT_EQ(installError(package), damagedMessage);
    // A built-in type this installation lacks.
    Json other = packageOf(customStage());
    // The package above must be encoded first, because encoding uses the same catalogue and needs
    // the type that is removed here.
    catalog.targetTypes.erase(catalog.targetTypes.begin());
    EXPECT_EQ(installError(other), "Brak obsługi celu „Tarcza IPSC”. Zaktualizuj aplikację.");
    EXPECT_TRUE(installedFolders().empty());

    // A write that fails: a file stands where the folder of packages belongs.
    writeBytes(root() / "imported-scenes", "x");
    // This is a file system failure and not a format error, so the test accepts any standard
    // exception. The custom stage can still be built after the removal above, since customType()
    // follows the size of the list.
    EXPECT_THROW(install(packageOf(customStage())), std::exception);
    fs::remove(root() / "imported-scenes");
    // With the obstacle gone the same import works, so the failed attempt left nothing that blocks
    // a later one.
    EXPECT_NO_THROW(install(packageOf(customStage())));
    EXPECT_EQ(installedFolders().size(), 1u);
}

// Each picture is a little over 16 MiB and so stays below the limit of 20 MB for one image. Four
// of them exceed 67 million bytes and break the limit of 60 MB for all; three, at about 50
// million, would not.
TEST_F(ScenePackageInstallTest, ImagesOver60MegabytesTogetherAreRefused) {
    Json package = packageOf(builtInStage("Bill Drill"));
    // The picture must stay readable despite the padding, or the import would fail with the
    // message for unreadable images instead.
    QByteArray large = encodedPicture("png");
    large.append(QByteArray(16 * 1024 * 1024, '\0'));  // PNG readers stop at IEND
    const std::string text = scene_package::encodedBase64(large);
    package["images"] = Json::array({text, text, text, text});
    EXPECT_EQ(installError(package), "Obrazy sceny przekraczają łącznie 60 MB.");
    EXPECT_TRUE(installedFolders().empty());
}

TEST_F(ScenePackageInstallTest, InstalledPicturesDecodeForTheStageAndTheScoring) {
    const ImportedScenePackage installed = install(packageOf(customStage()));

    StageBackgroundImage background(installed.background);
    background.resize(64, 36);
    background.show();
    // Waits for either outcome, so a picture that cannot be loaded ends the wait at once and fails
    // at the check below instead of running into the time limit.
    ASSERT_TRUE(pumpEventsUntil([&] {
        background.repaint();
        return background.showsPicture() || background.showsMissingFile();
    }));
    EXPECT_TRUE(background.showsPicture());

    QObject context;
    // The outer optional tells whether the callback has run, the inner one holds its error text. A
    // successful load is therefore an outer value that contains nullopt.
    std::optional<std::optional<std::string>> loaded;
    TargetAlphaMask::load(*installed.targetTypes[0].imageSource, &context,
                          [&](const std::optional<std::string>& error) { loaded = error; });
    ASSERT_TRUE(pumpEventsUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, std::nullopt);
    // The mask is looked up by the same source string it was loaded with. The width of 6 is that
    // of encodedPicture's default size, which shows that this very picture was decoded.
    ASSERT_NE(TargetAlphaMask::cached(*installed.targetTypes[0].imageSource), nullptr);
    EXPECT_EQ(TargetAlphaMask::cached(*installed.targetTypes[0].imageSource)->width(), 6);
}

// Three imports in turn: one that succeeds, one refused for its content and one stopped by the
// file system. The flag formatError separates the last two.
TEST_F(ScenePackageInstallTest, AsynchronousInstallTellsFormatErrorsFromOtherFailures) {
    QObject context;
    std::optional<ScenePackageResult<ImportedScenePackage>> answer;
    // Writes to a local variable by reference, so each call must be waited for before the test
    // goes on.
    const auto done = [&](ScenePackageResult<ImportedScenePackage> result) { answer = std::move(result); };

    ScenePackageCodec::install(packageOf(customStage()), catalog, root(), "Import", &context, done);
    ASSERT_TRUE(pumpEventsUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(std::holds_alternative<ImportedScenePackage>(*answer));
    EXPECT_EQ(std::get<ImportedScenePackage>(*answer).configuration.name, "Import");

    // Without the reset the next wait would end at once with the previous answer.
    answer.reset();
    // A list is valid JSON but not a package object, so this counts as a format error.
    ScenePackageCodec::install(Json::array(), catalog, root(), "Import", &context, done);
    ASSERT_TRUE(pumpEventsUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(std::holds_alternative<ScenePackageFailure>(*answer));
    EXPECT_EQ(std::get<ScenePackageFailure>(*answer).message, damagedMessage);
    EXPECT_TRUE(std::get<ScenePackageFailure>(*answer).formatError);

    answer.reset();
    // A file takes the place of the folder the import has to create, under a root of its own so
    // that the first import's folder is left alone.
    writeBytes(pictures() / "blocked" / "imported-scenes", "x");
    ScenePackageCodec::install(packageOf(customStage()), catalog, pictures() / "blocked", "Import", &context, done);
    ASSERT_TRUE(pumpEventsUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(std::holds_alternative<ScenePackageFailure>(*answer));
    // The package itself is valid here, so the failure must not be blamed on its format.
    EXPECT_FALSE(std::get<ScenePackageFailure>(*answer).formatError);
}

}  // namespace
}  // namespace tarvona::testing
