/*
 * Checks how a package file is opened, unpacked and judged before anything is installed. Most
 * tests write bytes to a file in the fixture's picture folder, read it and compare the message.
 * They follow the steps of reading: file kind and size, gzip, UTF-8, JSON, then format and
 * versions, and each input is sound up to the step it is meant to fail. The last test repeats a
 * success and a failure through the asynchronous call.
 */
#include <gtest/gtest.h>

#include "tests/app_scene_package/scene_package_fixtures.h"

namespace tarvona::testing {
namespace {

class ScenePackageReadTest : public ::testing::Test, public PackageFixture {
protected:
    // Goes through a real file, since the codec reads from a path. An empty result means that the
    // package was read.
    std::string readError(const QByteArray& bytes) {
        const fs::path file = pictures() / "package.tvscene";
        writeBytes(file, bytes);
        return formatErrorOf([&] { ScenePackageCodec::readNow(file); });
    }

    Json valid() { return packageOf(builtInStage("Bill Drill")); }
};

TEST_F(ScenePackageReadTest, FormatAndVersionsDecideWhetherAPackageIsRead) {
    struct Case {
        const char* key;
        Json value;
        std::string message;
    };
    // The versions 1.0.13 and 1.0.14 mark the limit. The parts must be compared as numbers from
    // left to right: as text 1.0.3 would sort after 1.0.13 and be refused, and 0.9.99 passes
    // although its last part is larger. The long version with many zeros would equal 1.0.13 as a
    // number, so it is its length that rules it out.
    const std::vector<Case> cases{
        {"formatVersion", 2, ""},
        {"formatVersion", 1, ""},
        {"formatVersion", 3, "Ten format paczki wymaga nowszej aplikacji."},
        {"formatVersion", "2", "Ten format paczki wymaga nowszej aplikacji."},
        {"format", "Other.scene", "To nie jest paczka sceny TarvonaSystem."},
        {"minimumAppVersion", "1.0.13", ""},
        {"minimumAppVersion", "0.9.99", ""},
        {"minimumAppVersion", "1.0.3", ""},
        {"minimumAppVersion", "1.0.14", "Ta scena wymaga wersji 1.0.14 lub nowszej."},
        {"minimumAppVersion", "1.1.0", "Ta scena wymaga wersji 1.1.0 lub nowszej."},
        {"minimumAppVersion", "2.0.0", "Ta scena wymaga wersji 2.0.0 lub nowszej."},
        {"minimumAppVersion", "1.0", damagedMessage},
        {"minimumAppVersion", "1.0.13.1", damagedMessage},
        {"minimumAppVersion", "1..13", damagedMessage},
        {"minimumAppVersion", "1.0.x", damagedMessage},
        {"minimumAppVersion", "99999999999999999999.0.0", damagedMessage},
        {"minimumAppVersion", "1.0.000000000000000000000000013", damagedMessage},  // 31 characters
        {"minimumAppVersion", 1, damagedMessage},
    };
    for (const Case& c : cases) {
        // Starts from a valid package each time, so only the one key under test differs.
        Json package = valid();
        package[c.key] = c.value;
        EXPECT_EQ(readError(packed(package)), c.message) << c.key << " " << c.value.dump();
    }
    // An absent format gives the same message as a wrong one.
    Json withoutFormat = valid();
    withoutFormat.erase("format");
    EXPECT_EQ(readError(packed(withoutFormat)), "To nie jest paczka sceny TarvonaSystem.");
}

TEST_F(ScenePackageReadTest, ReadGivesTheWrittenObject) {
    const Json package = valid();
    const fs::path file = pictures() / "package.tvscene";
    writeBytes(file, packed(package));
    // Compares parsed objects and not text, so the order of keys does not matter.
    EXPECT_EQ(ScenePackageCodec::readNow(file), package);
}

TEST_F(ScenePackageReadTest, BrokenContentGivesAFormatError) {
    // A complete stream, from which the cut and the extended cases below are made.
    const QByteArray whole = packed(valid());
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string message;
    };
    // The first four cases fail in gzip, even the one with a complete stream followed by three
    // extra bytes. The later ones are compressed properly and fail only in the step their name
    // tells. The object itself counts as a level: with 64 lists inside it the depth is 65, one too
    // many, while the check after the loop uses 63 and gets through the parser to the format
    // check.
    const std::vector<Case> cases{
        {"empty file", QByteArray(), "Nie można rozpakować paczki sceny: plik jest uszkodzony lub urwany."},
        {"plain JSON", QByteArray::fromStdString(compactJson(valid())),
         "Nie można rozpakować paczki sceny: plik jest uszkodzony lub urwany."},
        {"cut stream", whole.left(whole.size() / 2), "Nie można rozpakować paczki sceny: plik jest uszkodzony lub urwany."},
        {"trailing bytes", whole + "xyz", "Nie można rozpakować paczki sceny: plik jest uszkodzony lub urwany."},
        {"not UTF-8", scene_package::gzipped("{\"format\": \"\xff\"}"), "Paczka sceny nie zawiera poprawnego tekstu UTF-8."},
        {"not JSON", scene_package::gzipped("{\"format\":"), "Paczka sceny nie zawiera poprawnego zapisu JSON."},
        {"a list", scene_package::gzipped("[1, 2]"), damagedMessage},
        {"nested 65 deep",
         scene_package::gzipped("{\"a\":" + std::string(64, '[') + std::string(64, ']') + "}"),
         "Paczka sceny nie zawiera poprawnego zapisu JSON."},
        {"a million brackets", scene_package::gzipped(std::string(1'000'000, '[')),
         "Paczka sceny nie zawiera poprawnego zapisu JSON."},
    };
    for (const Case& c : cases) EXPECT_EQ(readError(c.bytes), c.message) << c.name;

    // 64 levels are still read.
    EXPECT_EQ(readError(scene_package::gzipped("{\"a\":" + std::string(63, '[') + std::string(63, ']') + "}")),
              "To nie jest paczka sceny TarvonaSystem.");
}

TEST_F(ScenePackageReadTest, UnpackingStopsSoonAfter96Megabytes) {
    // These 104,857,600 zero bytes shrink to a file far below 64 MB, so the size check on the file
    // lets it pass and only the limit on unpacked data can stop it.
    const std::string zeros(100 * 1024 * 1024, '\0');
    EXPECT_EQ(readError(scene_package::gzipped(zeros)), "Rozpakowana scena jest zbyt duża.");
}

TEST_F(ScenePackageReadTest, FilesThatCannotBePackagesAreRefusedBeforeReading) {
    const fs::path large = pictures() / "large.tvscene";
    writeBytes(large, QByteArray());
    // Extends the empty file to one byte over the limit without writing that much data from
    // memory. The content is no gzip stream, so the message about size shows that this check comes
    // first.
    fs::resize_file(large, ScenePackageCodec::maximumPackageBytes + 1);
    EXPECT_EQ(formatErrorOf([&] { ScenePackageCodec::readNow(large); }), "Plik sceny przekracza 64 MB.");

    const std::string cannotOpen = "Nie można otworzyć paczki. Wybierz plik .tvscene wyeksportowany z TarvonaSystem.";
    EXPECT_EQ(formatErrorOf([&] { ScenePackageCodec::readNow(pictures() / "none.tvscene"); }), cannotOpen);
    // A folder exists but holds no bytes to read as a package, so it gets the same message as an
    // absent file.
    EXPECT_EQ(formatErrorOf([&] { ScenePackageCodec::readNow(pictures()); }), cannotOpen);
    // This device exists and never ends. It must be refused for not being a regular file, because
    // reading to its end would not finish.
    EXPECT_EQ(formatErrorOf([&] { ScenePackageCodec::readNow("/dev/zero"); }), cannotOpen);
}

TEST_F(ScenePackageReadTest, AsynchronousReadAnswersOnTheMainThread) {
    const fs::path file = pictures() / "package.tvscene";
    writeBytes(file, packed(valid()));
    QObject context;
    std::optional<ScenePackageResult<Json>> answer;
    // The callback writes to local variables by reference, so the test has to wait for it below.
    // The wait also runs the event loop, through which the answer arrives on this thread.
    ScenePackageCodec::read(file, &context, [&](ScenePackageResult<Json> result) {
        EXPECT_TRUE(isMainThread());
        answer = std::move(result);
    });
    ASSERT_TRUE(pumpEventsUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(std::holds_alternative<Json>(*answer));
    EXPECT_EQ(std::get<Json>(*answer), valid());

    // Clears the first answer, or the second wait would end before the second read has replied.
    answer.reset();
    ScenePackageCodec::read(pictures() / "none.tvscene", &context,
                            [&](ScenePackageResult<Json> result) { answer = std::move(result); });
    ASSERT_TRUE(pumpEventsUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(std::holds_alternative<ScenePackageFailure>(*answer));
    // When reading, a file that cannot be opened counts as a format error and carries a message
    // for the user, unlike a failed write during an import.
    EXPECT_TRUE(std::get<ScenePackageFailure>(*answer).formatError);
}

}  // namespace
}  // namespace tarvona::testing
