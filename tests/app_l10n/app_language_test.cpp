/*
 * Checks how the interface language is chosen, stored and found again at the next start. A stored
 * code wins if it is exactly one of the two known ones; otherwise the system's language decides.
 * The selection is shared by the whole process and the file's path is worked out from HOME, so
 * tests that touch either must put them back. Because the system language comes from the
 * environment, it is tested by running this same program again as a child with chosen variables.
 */
#include "app/l10n/app_language.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/file_store.h"
#include "tests/app_l10n/language_fixture.h"

namespace tarvona {
namespace {

namespace fs = std::filesystem;

void writeLanguageFile(const std::string& contents) {
    // TearDown deletes the folder, so it has to be made anew before a file can be opened in it.
    fs::create_directories(fs::path(AppLanguage::file()).parent_path());
    std::ofstream(AppLanguage::file(), std::ios::binary | std::ios::trunc) << contents;
}

using testing::chooseAndWait;

class AppLanguageTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Choosing writes the file, so the folder is removed only afterwards; the other order
        // would leave a file behind for the next test.
        chooseAndWait(QStringLiteral("pl"));
        fs::remove_all(fs::path(AppLanguage::file()).parent_path());
    }
};

TEST(LanguageFile, StoredCodeIsTheTrimmedExactCode) {
    // Surrounding white space, including Unicode spaces, and a byte-order mark are dropped, but
    // case and region are not forgiven. Some literals are split because a hex escape takes every
    // hex digit that follows: "\xBFen" would swallow the e.
    const struct {
        QByteArray contents;
        const char* code;
    } cases[] = {
        {"en", "en"},
        {"pl", "pl"},
        {"en\n", "en"},
        {" en ", "en"},
        {"\t pl \r\n", "pl"},
        {"\xEF\xBB\xBF"
         "en",
         "en"},  // byte-order mark
        {"\xC2\xA0"
         "en\xE2\x80\x83",
         "en"},  // no-break space, em space
        {"EN", ""},
        {"en-US", ""},
        {"English", ""},
        {"e n", ""},
        {"", ""},
        {"\xFF"
         "en",
         ""},  // not UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppLanguage::storedLanguageCode(c.contents), QString::fromLatin1(c.code)) << c.contents.toStdString();
    }
}

TEST_F(AppLanguageTest, LoadTakesTheStoredChoiceElseTheSystemLanguage) {
    const QString initial = AppLanguage::initialLocale();
    // The stored choice is made to differ from the system's language, whichever that is here, so
    // the default cannot pass for a successful load.
    const QString other = initial == "pl" ? "en" : "pl";

    writeLanguageFile(other.toStdString() + "\n");
    AppLanguage::load();
    EXPECT_EQ(AppLanguage::selected().languageCode(), other);

    for (const char* notAChoice : {"EN", "en-US", "", "polski"}) {
        // Each round first loads a valid choice that is not the initial one. Without it, a load
        // that ignored the bad text and kept the old selection would pass too.
        writeLanguageFile(other.toStdString());
        AppLanguage::load();
        writeLanguageFile(notAChoice);
        AppLanguage::load();
        EXPECT_EQ(AppLanguage::selected().languageCode(), initial) << notAChoice;
    }

    fs::remove(AppLanguage::file());
    writeLanguageFile(other.toStdString());
    AppLanguage::load();
    // A missing file must also undo the loaded choice, not just leave it standing.
    fs::remove(AppLanguage::file());
    AppLanguage::load();
    EXPECT_EQ(AppLanguage::selected().languageCode(), initial);
}

TEST_F(AppLanguageTest, ChoosingStoresExactlyTheTwoBytesAndNoTemporaryFile) {
    // With the folder gone, choosing has to create it as well as the file.
    fs::remove_all(fs::path(AppLanguage::file()).parent_path());
    ASSERT_TRUE(chooseAndWait(QStringLiteral("en")));
    EXPECT_EQ(AppLanguage::selected().languageCode(), "en");
    EXPECT_EQ(readWholeFile(AppLanguage::file()), "en");
    EXPECT_FALSE(fs::exists(AppLanguage::file() + ".tmp"));
}

TEST_F(AppLanguageTest, AThirdLanguageSelectsAndStoresEnglish) {
    // Starting from Polish makes the move to English visible.
    ASSERT_TRUE(chooseAndWait(QStringLiteral("pl")));
    ASSERT_TRUE(chooseAndWait(QStringLiteral("de")));
    EXPECT_EQ(AppLanguage::selected().languageCode(), "en");
    EXPECT_EQ(readWholeFile(AppLanguage::file()), "en");
}

TEST_F(AppLanguageTest, QuickSuccessiveChoicesLeaveTheLastOne) {
    // None of these calls is waited for. The last, i = 19, is odd and asks for Polish, and the
    // waited choice after the loop gives a point at which the file can be read.
    for (int i = 0; i < 20; ++i) AppLanguage::choose(i % 2 ? QStringLiteral("pl") : QStringLiteral("en"));
    ASSERT_TRUE(chooseAndWait(QStringLiteral("pl")));
    EXPECT_EQ(readWholeFile(AppLanguage::file()), "pl");
    ASSERT_TRUE(chooseAndWait(QStringLiteral("en")));
    EXPECT_EQ(readWholeFile(AppLanguage::file()), "en");
}

TEST_F(AppLanguageTest, SwitchNotifiesOnlyOnChangeAndHoldsEvenWhenStoringFails) {
    ASSERT_TRUE(chooseAndWait(QStringLiteral("pl")));
    int notifications = 0;
    const auto connection =
        QObject::connect(&AppLanguage::selected(), &SelectedLanguage::changed, [&] { ++notifications; });
    ASSERT_TRUE(chooseAndWait(QStringLiteral("pl")));
    // Choosing the language already selected still succeeds but sends no signal.
    EXPECT_EQ(notifications, 0);

    // A file where the hidden folder should be makes every write fail.
    const fs::path folder = fs::path(AppLanguage::file()).parent_path();
    // The folder must go first, since a file cannot be opened under the name of an existing
    // directory.
    fs::remove_all(folder);
    std::ofstream(folder) << "x";
    EXPECT_FALSE(chooseAndWait(QStringLiteral("en")));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(AppLanguage::selected().languageCode(), "en");
    // The lambda refers to a local counter, and TearDown changes the language through the same
    // shared object, so the connection must not outlive this test.
    QObject::disconnect(connection);
    // Removing the blocking file lets the next choice create the folder again.
    fs::remove(folder);
    chooseAndWait(QStringLiteral("pl"));
}

TEST(LanguageFilePath, FollowsHomeEvenWhenEmptyElseTheCurrentDirectory) {
    // The value is copied because the pointer from getenv may not survive the setenv calls below.
    // HOME has to be set when the test begins.
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(AppLanguage::file(), home + "/.tarvona_system/language.txt");
    setenv("HOME", "", 1);
    EXPECT_EQ(AppLanguage::file(), "/.tarvona_system/language.txt");
    unsetenv("HOME");
    EXPECT_EQ(AppLanguage::file(), fs::current_path().string() + "/.tarvona_system/language.txt");
    // Later tests in this process find their file through HOME too.
    setenv("HOME", home.c_str(), 1);
}

TEST(SystemLanguage, PolishSystemsStartInPolishEveryOtherInEnglish) {
    EXPECT_EQ(AppLanguage::languageCodeForSystemLocale(QLocale(QLocale::Polish, QLocale::Poland)), "pl");
    EXPECT_EQ(AppLanguage::languageCodeForSystemLocale(QLocale(QLocale::Polish)), "pl");
    EXPECT_EQ(AppLanguage::languageCodeForSystemLocale(QLocale(QLocale::German, QLocale::Germany)), "en");
    EXPECT_EQ(AppLanguage::languageCodeForSystemLocale(QLocale(QLocale::English, QLocale::UnitedStates)), "en");
    // The C locale names no real language and falls to English like the rest.
    EXPECT_EQ(AppLanguage::languageCodeForSystemLocale(QLocale::c()), "en");
}

// Run in a child process whose environment names the system language.
TEST(SystemLanguageChild, InitialLocaleFollowsTheEnvironment) {
    const char* expected = std::getenv("TARVONA_EXPECTED_LANGUAGE");
    if (!expected) GTEST_SKIP() << "runs only as the child of SystemLanguage.ReadFromTheEnvironment";
    EXPECT_EQ(AppLanguage::initialLocale(), QString::fromLatin1(expected));
    // The filter runs this test alone in the child, so no other test has moved the shared
    // selection.
    EXPECT_EQ(AppLanguage::selected().languageCode(), QString::fromLatin1(expected));
}

TEST(SystemLanguage, ReadFromTheEnvironment) {
    const struct {
        const char* variable;
        const char* value;
        const char* expected;
    } cases[] = {
        {"LC_ALL", "pl_PL.UTF-8", "pl"}, {"LANG", "pl_PL.UTF-8", "pl"}, {"LC_MESSAGES", "pl_PL.UTF-8", "pl"},
        {"LANG", "de_DE.UTF-8", "en"},   {"LANG", "en_GB.UTF-8", "en"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Inherited settings must go first: a leftover LC_ALL, for one, overrides both LANG and
        // LC_MESSAGES and would hide the variable under test.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) environment.remove(name);
        environment.insert(c.variable, c.value);
        environment.insert("TARVONA_EXPECTED_LANGUAGE", c.expected);
        QProcess child;
        child.setProcessEnvironment(environment);
        // The filter must match the child test's full name, and the variable set above the name it
        // reads. By default a filter that matches nothing, like a skipped test, exits with 0, and
        // every case would pass unchecked.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=SystemLanguageChild.InitialLocaleFollowsTheEnvironment"});
        // The exit code means something only once the child has ended, so a timeout after 60 s
        // stops the test here.
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << c.variable << "=" << c.value << "\n"
                                       << child.readAllStandardOutput().toStdString();
    }
}

}  // namespace
}  // namespace tarvona
