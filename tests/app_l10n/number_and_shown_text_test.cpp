/*
 * Checks the number form of the two languages and the tool that looks for texts shown in the wrong
 * one. Plain functions turn decimal points into commas, and the widget functions choose between
 * the forms by the language of the scope above. The check of shown texts compares them with a
 * string table and reports problems as lines; its input can also be written to a file and read
 * back.
 */
#include <gtest/gtest.h>

#include "app/l10n/core/number_form.h"
#include "app/l10n/core/shown_text_check.h"
#include "app/l10n/number_rendering.h"
#include "app/l10n/status_translators.h"
#include "tests/app_l10n/language_fixture.h"

namespace tarvona::l10n {
namespace {

TEST(NumberForm, APolishViewWritesDecimalCommasWhereANumberHasOnePoint) {
    struct Case {
        const char* text;
        const char* polish;
    };
    // A point becomes a comma only as the single point inside a number, with digits on both sides:
    // "11.4" changes, "3. serię" does not, and "1.2.3" or a dotted date has more than one. Several
    // numbers in one text are judged separately.
    const Case cases[] = {
        {"0.6 min", "0,6 min"},
        {"11.4 px • maks. 3.0 px", "11,4 px • maks. 3,0 px"},
        {"2.00 s · 15 pkt", "2,00 s · 15 pkt"},
        {"-0.25", "-0,25"},
        {"Koniec.", "Koniec."},                       // a sentence's point
        {"Zapisano 3. serię.", "Zapisano 3. serię."},  // an ordinal's point
        {"wersja 1.2.3", "wersja 1.2.3"},              // a version keeps its points
        {"192.168.0.1", "192.168.0.1"},
        {"04.03.2026", "04.03.2026"},  // a dotted date
        {"12", "12"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(withDecimalCommas(c.text), c.polish) << c.text;
    EXPECT_EQ(localDecimalText(2.5, 1, false), "2,5");
    // The last argument chooses the decimal point instead of the comma.
    EXPECT_EQ(localDecimalText(2.5, 1, true), "2.5");
    EXPECT_EQ(localDecimalText(0.456, 2, false), "0,46");
}

// The statuses and the numbers shown under a language scope follow it: decimal
// commas in Polish, points in English.
class ShownNumbersTest : public testing::LanguageFixture {};

TEST_F(ShownNumbersTest, NumbersAndStatusLinesFollowTheViewsLanguage) {
    EXPECT_EQ(shownNumbers(child, QStringLiteral("0.67 s")), QStringLiteral("0,67 s"));
    EXPECT_EQ(shownDecimal(child, 11.44, 1), QStringLiteral("11,4"));
    // Polish needs no translation, yet the number in the status is still rewritten.
    EXPECT_EQ(displayedTrainingStatus(child, QStringLiteral("pierwszy strzał 0.67s")),
              QStringLiteral("pierwszy strzał 0,67s"));
    useEnglish();
    EXPECT_EQ(shownNumbers(child, QStringLiteral("0.67 s")), QStringLiteral("0.67 s"));
    EXPECT_EQ(shownDecimal(child, 11.44, 1), QStringLiteral("11.4"));
    EXPECT_EQ(displayedTrainingStatus(child, QStringLiteral("pierwszy strzał 0.67s")),
              QStringLiteral("first shot 0.67s"));
}

StringTable tableOf(std::vector<StringTableEntry> rows) { return StringTable{std::move(rows), {}}; }

TEST(ShownTextCheck, FindsPolishInEnglishViewsAndRawKeysInTables) {
    // "IPSC" reads the same in both languages and must not be reported as Polish. The last row is
    // only the beginning of a longer text below, which must still count as having no row.
    const StringTable table = tableOf({{"", "Strzelec", "Shooter"},
                                       {"", "krzak", "bush"},
                                       {"", "IPSC", "IPSC"},
                                       {"", "zasłona / brak", ""}});
    struct Case {
        const char* name;
        // The flag in front of the text says whether it stood in a table cell.
        ShownText shown;
        bool english;
        std::vector<std::string> problems;
    };
    // Polish letters alone do not make a problem, or the shooter's name would be reported. A raw
    // key is a problem in a cell under either language, while "stump" outside a table is accepted.
    // "krzak" and "bush" pass in cells because the table knows them.
    const Case cases[] = {
        {"a translated text left Polish", {false, "Strzelec"}, true, {"shown in Polish: \"Strzelec\""}},
        {"its English", {false, "Shooter"}, true, {}},
        {"Polish in a Polish view", {false, "Strzelec"}, false, {}},
        {"a text with no row", {false, "zasłona / brak punktów"}, true,
         {"no English row: \"zasłona / brak punktów\""}},
        {"a name that reads the same", {false, "IPSC"}, true, {}},
        {"a shooter's name", {false, "Marek Nowak-Wiśniewski"}, true, {}},
        {"Polish capitals", {false, "BRAK KALIBRACJI • ŁADOWANIE"}, true,
         {"no English row: \"BRAK KALIBRACJI • ŁADOWANIE\""}},
        {"a raw key in a cell", {true, "stump"}, false, {"raw key in a table: \"stump\""}},
        {"a raw key in an English cell", {true, "moving_target"}, true, {"raw key in a table: \"moving_target\""}},
        {"a key of the table in a cell", {true, "krzak"}, false, {}},
        {"an English value in a cell", {true, "bush"}, true, {}},
        {"a number in a cell", {true, "0.67 s"}, true, {}},
        {"a key-like label outside a table", {false, "stump"}, true, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(shownTextProblems(table, {c.shown}, c.english), c.problems) << c.name;
}

TEST(ShownTextCheck, TheFileFormReadsBackAndSkipsOtherLines) {
    // Line break, backslash and tab must be escaped, since each text takes one line of the file.
    const std::vector<ShownText> texts{{false, "Dwie\nlinie"}, {true, "a\\b"}, {false, "ą\tę"}};
    std::string file = "# comment\n";
    for (const ShownText& text : texts) file += shownTextLine(text) + "\n";
    // Neither this line nor the comment at the top is in the written form, so both must be
    // skipped.
    file += "other\tline\n";
    EXPECT_EQ(readShownTexts(file), texts);
}

}  // namespace
}  // namespace tarvona::l10n
