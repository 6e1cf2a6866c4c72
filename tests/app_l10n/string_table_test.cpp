/*
 * Tests the chain from the two JSON string tables to the texts the application shows. The source
 * files are read from the tree, parsed and given member names, then checked for layout, for
 * content rules and against the built Polish and English classes. The remaining tests feed small
 * tables made in memory to the same functions, so that each rule is seen both holding and broken.
 * Parsing comes before naming, and naming before the content check, because the check reads the
 * member names.
 */
#include "app/l10n/core/string_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/l10n/app_localizations_en.h"
#include "app/l10n/app_localizations_pl.h"
#include "app/l10n/core/string_table_check.h"
#include "app/l10n/core/string_table_form.h"
#include "app/l10n/core/string_table_members.h"
#include "app/l10n/core/string_table_source.h"
#include "app/l10n/translated_literals.h"
#include "engine/core/file_store.h"

namespace tarvona::l10n {
namespace {

// An unreadable file is a recorded failure with its path, yet the function still returns an empty
// text, so the caller carries on and may add a parse failure of its own.
std::string sourceText(const char* name) {
    const std::string path = std::string(std::getenv("TARVONA_SOURCE_DIR")) + "/app/l10n/" + name;
    const auto text = readWholeFile(path);
    EXPECT_TRUE(text) << path;
    return text.value_or("");
}

// The table of a file of app/l10n, its rows named as the build names them.
StringTable sourceTable(const char* name) {
    // The checks are EXPECT because a fatal ASSERT needs a function returning void. After a failed
    // parse the caller gets an empty table, and naming is skipped since there is nothing to name.
    std::string error;
    auto table = parseStringTable(sourceText(name), error);
    EXPECT_TRUE(table) << name << ": " << error;
    if (table) nameRowMembers(*table);
    return table.value_or(StringTable{});
}

TEST(StringTable, BothFilesKeepOneEntryPerLineInKeyOrder) {
    for (const char* name : {"string_table.json", "string_table_given.json"}) {
        // The raw text goes in beside the parsed table because parsing loses line breaks and
        // spacing, which are the very things compared here.
        const auto problems = formProblems(sourceText(name), sourceTable(name));
        for (const auto& problem : problems) ADD_FAILURE() << name << ": " << problem;
    }
}

TEST(StringTable, TheTableHoldsItsRulesWithEveryRowInEnglish) {
    // The second table holds the given wordings that the first must respect, so the order of the
    // two arguments matters.
    const StringTableCheck check =
        checkStringTable(sourceTable("string_table.json"), sourceTable("string_table_given.json"));
    for (const auto& problem : check.problems) ADD_FAILURE() << problem;
    // Missing English is kept in a list apart from the problems, so it is printed separately here.
    // The argument false below means that no gap is allowed.
    for (const auto& missing : check.missingEnglish) ADD_FAILURE() << missing << " has no English";
    EXPECT_TRUE(check.passes(false));
}

TEST(StringTable, EveryRowReadsItsKeyInPolishAndItsEnglishInEnglish) {
    const StringTable table = sourceTable("string_table.json");
    // An empty table would let the loop below pass without comparing a single row, so the test
    // stops here.
    ASSERT_FALSE(table.rows.empty());
    const AppLocalizationsPl polish;
    const AppLocalizationsEn english;
    for (const auto& row : table.rows) {
        // The Polish text is itself the lookup key, so Polish must return it unchanged. English is
        // compared with shownEnglish(row) rather than with row.en directly, and a failure names
        // the member concerned.
        const QString key = QString::fromStdString(row.pl);
        EXPECT_EQ(localizedLiteral(polish, key), key) << row.member;
        EXPECT_EQ(localizedLiteral(english, key).toStdString(), shownEnglish(row)) << row.member;
    }
}

TEST(StringTable, MembersReadByNameAndNamedMembers) {
    const AppLocalizationsPl polish;
    const AppLocalizationsEn english;
    // These three texts are read by their numbered members, so their numbers must stay put when
    // rows are added or moved. If the numbering drifted, the calls would still compile but return
    // another text.
    EXPECT_EQ(polish.literal665(), "Wyższy priorytet");
    EXPECT_EQ(polish.literal666(), "Niższy priorytet");
    EXPECT_EQ(polish.literal1208(), "Brak trafienia");
    EXPECT_EQ(english.literal665(), "Higher priority");
    EXPECT_EQ(english.literal666(), "Lower priority");
    EXPECT_EQ(english.literal1208(), "No hit");
    // Looking a text up by its Polish key and calling its member must lead to the same English.
    EXPECT_EQ(localizedLiteral(english, "Brak trafienia"), english.literal1208());
    // The space at the end and the line breaks at the start belong to the values. Trimming either
    // one in the table or the generator fails here.
    EXPECT_TRUE(english.reactiveGuidePrefix().endsWith(' '));
    EXPECT_TRUE(english.reactiveGuideSuffix().startsWith("\n\nSpace — pause / resume\n"));
    EXPECT_EQ(polish.reactiveHintDrillTunnel(),
              "Tarcza podjeżdża, zatrzymuje się i wraca. Pierwsze trafienie kończy próbę; IPSC 5/3/1.");
}

TEST(StringTableSource, LiteralsKeepEveryCharacter) {
    // The result is C++ source including its outer quotes, so a quote inside the text must come
    // out with a backslash before it.
    EXPECT_EQ(cppLiteral("Gong 8\""), "\"Gong 8\\\"\"");
    EXPECT_EQ(cppLiteral("WYZERUJ LICZNIK\nNOWA SERIA"), "\"WYZERUJ LICZNIK\\nNOWA SERIA\"");
    // The tab becomes a three-digit octal escape because such an escape takes at most three
    // digits. The 1 that follows therefore stays a character of its own, whereas a shorter \11
    // followed by 1 would be read as \111, the letter I.
    EXPECT_EQ(cppLiteral("a\\b\t1"), "\"a\\\\b\\0111\"");
    // Polish letters, the percent sign and the space at the end pass through without an escape.
    EXPECT_EQ(cppLiteral("ŚRODEK X (% Ø) "), "\"ŚRODEK X (% Ø) \"");
}

// A small table around a few rows, to show each rule of the check.
class StringTableCheckTest : public ::testing::Test {
protected:
    // The given rows carry no member names, and an empty given English, as for "Osiem.", leaves
    // the wording to the table. Tests change rows by index, so new rows belong at the end. The
    // keys are not sorted here, which the content check accepts, as order is a matter for
    // formProblems.
    StringTableCheckTest() {
        given.rows = {{"", "ANULUJ", "CANCEL"}, {"", "LASER", "LASER"}, {"", "SERIA 10 STRZAŁÓW", "10-SHOT SERIES"}};
        given.named = {{"reactiveGuidePrefix", "POKAZ ", "DEMO "}, {"reactiveHintAutoSytuacyjne", "Osiem.", ""}};
        table.rows = {{"literal001", "ANULUJ", "CANCEL"},
                      {"literal002", "LASER", "LASER"},
                      {"literal003", "SERIA 10 STRZAŁÓW", "10-SHOT SERIES"},
                      {"literal665", "Wyższy priorytet", "Higher priority"},
                      {"literal666", "Niższy priorytet", "Lower priority"},
                      {"literal1208", "Brak trafienia", "No hit"},
                      {"literal004", "ZAPISZ", "SAVE"}};
        table.named = {{"reactiveGuidePrefix", "POKAZ ", "DEMO "}, {"reactiveHintAutoSytuacyjne", "Osiem.", "Eight."}};
    }

    // The number comes from the current row count: with the seven rows of the fixture the first
    // added row is literal907 and the next literal908, clear of the numbers already used.
    void addRow(const std::string& key, const std::string& english) {
        table.rows.push_back({"literal" + std::to_string(900 + table.rows.size()), key, english});
    }

    // The check runs afresh at each call, so it sees the changes a test has made to either table
    // since the last one.
    std::vector<std::string> problems() { return checkStringTable(table, given).problems; }

    StringTable given;
    StringTable table;
};

TEST_F(StringTableCheckTest, ACleanTablePasses) {
    const auto check = checkStringTable(table, given);
    // The streamed front() is evaluated only when the expectation fails, which means the list has
    // an element by then.
    EXPECT_TRUE(check.problems.empty()) << check.problems.front();
    EXPECT_TRUE(check.passes(false));
}

TEST_F(StringTableCheckTest, StyleRulesOfRowsWithoutGivenEnglish) {
    // Each case breaks one rule or sits just inside it. Numbers may swap a decimal comma for a
    // point, so 0,1 matches 0.1, but 10 does not match "ten". Capitals bind one way: a Polish text
    // in capitals needs English in capitals, not the reverse. A quoted „ZAPISZ” must carry that
    // row's English, SAVE, while a quoted text with no row is free. Continuity is reported
    // although the English keeps the word, and Macierz passes although it begins with Mac.
    const struct {
        const char* key;
        const char* english;
        const char* problem;  // nullptr: none
    } cases[] = {
        {"Linia 1\nLinia 2", "Line 1 Line 2", "line breaks"},
        {"Seria 10 strzałów", "Series of ten shots", "numbers"},
        {"0,1–60 min, np. 2,5", "0.1–60 min, e.g. 2.5", nullptr},
        {"ZAPISZ SCENĘ", "Save scene", "capitals"},
        {"ŁĄCZE 2", "LINK 2", nullptr},
        {"Zapisz scenę", "SAVE SCENE", nullptr},
        {"Naciśnij „ZAPISZ”, aby zachować.", "Press “save” to keep it.", nullptr},
        {"Naciśnij „ZAPISZ”, aby zachować.", "Press “STORE” to keep it.", "must read \"SAVE\""},
        {"Otwórz „Nieznany panel”.", "Open “Unknown panel”.", nullptr},
        {"oczekiwanie na zgodę macOS", "waiting for system permission", "operating system"},
        {"Skrót: ⌘ + D", "Shortcut: Ctrl + D", "operating system"},
        {"Połączenie może wymagać zaufania do Maca.", "The connection may need trust.", "operating system"},
        {"Stary tryb pozostaje dla Windows.", "The old mode remains.", "operating system"},
        {"Nie widać iPhone’a na liście?", "Can't see the camera?", "operating system"},
        {"Kamera Continuity", "Continuity Camera", "operating system"},
        {"Macierz kamery", "Camera matrix", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        addRow(c.key, c.english);
        const auto found = problems();
        if (!c.problem) {
            EXPECT_TRUE(found.empty()) << found.front();
        } else {
            // Exactly one problem is wanted, so a case cannot pass by also breaking a second rule.
            // The fatal form also guards the access to found[0].
            ASSERT_EQ(found.size(), 1u);
            EXPECT_NE(found[0].find(c.problem), std::string::npos) << found[0];
        }
        // The row is taken out again so that the next case starts from the seven rows. Two cases
        // share the same key about „ZAPISZ”, which would otherwise count as a duplicate.
        table.rows.pop_back();
    }
}

TEST_F(StringTableCheckTest, GivenValuesMustStandAndAreExemptFromStyle) {
    // This pair breaks the rules on numbers and capitals, and is accepted because the given table
    // holds exactly the same pair.
    given.rows.push_back({"", "ZAPISZ 2", "save two"});
    addRow("ZAPISZ 2", "save two");
    EXPECT_TRUE(problems().empty());

    // Both changes are as small as they can be, letter case in one and a lost space at the end in
    // the other, which shows that given values are compared exactly. The problem of the row comes
    // before that of the named member.
    table.rows[0].en = "Cancel";
    table.named[0].pl = "POKAZ";
    const auto found = problems();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "the key \"ANULUJ\" must have the English \"CANCEL\"");
    EXPECT_EQ(found[1], "the named member reactiveGuidePrefix must have the Polish \"POKAZ \"");
}

TEST_F(StringTableCheckTest, KeysAndMembersAreDistinctAndTheNamedOnesInPlace) {
    // The fixture already has a row for ZAPISZ, so this adds a duplicate key with an otherwise
    // correct translation.
    addRow("ZAPISZ", "SAVE");
    // literal667 is a well-formed name, so the complaint is that the key has left its fixed
    // member. literal01 has two digits where three are the least, and its row is reported both for
    // the name and for the place.
    table.rows[3].member = "literal667";
    table.rows[4].member = "literal01";
    table.named.push_back({"reactiveHintSomething", "x", "y"});
    const auto found = problems();
    // Problems are searched by text, not by position or count, since one change here can give rise
    // to several of them.
    const auto mentions = [&](const std::string& text) {
        return std::any_of(found.begin(), found.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("the key occurs twice"));
    EXPECT_TRUE(mentions("\"literal01\" is not valid"));
    EXPECT_TRUE(mentions("the key \"Wyższy priorytet\" must be the row of literal665"));
    EXPECT_TRUE(mentions("the key \"Niższy priorytet\" must be the row of literal666"));
    EXPECT_TRUE(mentions("reactiveHintSomething is not one of the table's"));
}

TEST_F(StringTableCheckTest, RowsWithoutEnglishAreListedAndFailOnlyWithoutAllowance) {
    // An empty English and an English equal to the Polish both count as missing. The given table
    // leaves the English of named[1] open, so clearing it is a gap and not a breach of a given
    // value.
    addRow("Zapisz scenę", "");
    addRow("Otwórz", "Otwórz");
    table.named[1].en = "";
    const auto check = checkStringTable(table, given);
    // Rows are counted from one in the message: the fixture has seven, so the first added row is
    // row 8.
    EXPECT_EQ(check.missingEnglish, (std::vector<std::string>{"row 8 \"Zapisz scenę\"", "row 9 \"Otwórz\"",
                                                              "named member reactiveHintAutoSytuacyjne"}));
    // "LASER" reads the same in English by the given values: not missing.
    EXPECT_TRUE(check.problems.empty()) << check.problems.front();
    // The same result passes or fails depending on the argument alone, because gaps are not
    // problems.
    EXPECT_TRUE(check.passes(true));
    EXPECT_FALSE(check.passes(false));
}

TEST(StringTableMembers, RowsReadByNameKeepTheirMembersAndTheOthersAreNumberedAroundThem) {
    StringTable table;
    // With 1210 rows the running number goes past 1208, so the skipping of all three reserved
    // numbers is exercised.
    for (int i = 0; i < 1210; ++i) table.rows.push_back({"", "klucz " + std::to_string(i), ""});
    table.rows[3].pl = "Wyższy priorytet";
    table.rows[700].pl = "Niższy priorytet";
    table.rows[1100].pl = "Brak trafienia";
    nameRowMembers(table);
    EXPECT_TRUE(memberProblems(table).empty()) << memberProblems(table).front();
    // A row with a reserved key takes its fixed number and uses up none of the running ones. Row 3
    // becomes literal665, so row 4 gets 004 and the numbers trail the index by one. Row 665 would
    // be next at 665, but 665 and 666 are reserved, so it becomes literal667. Row 700 takes 666,
    // row 701 gets 702, and after row 1100 takes 1208 number and index agree until row 1208 skips
    // to 1209.
    const struct {
        std::size_t row;
        const char* member;
    } cases[] = {
        {0, "literal001"},   {2, "literal003"},   {3, "literal665"},   {4, "literal004"},
        {661, "literal661"}, {662, "literal662"}, {663, "literal663"}, {664, "literal664"},
        {665, "literal667"}, {700, "literal666"}, {701, "literal702"}, {1100, "literal1208"},
        {1205, "literal1205"}, {1206, "literal1206"}, {1207, "literal1207"}, {1208, "literal1209"},
    };
    for (const auto& c : cases) EXPECT_EQ(table.rows[c.row].member, c.member) << "row " << c.row;
}

// A table file in its form, to show each way a hand edit can break it.
class StringTableFormTest : public ::testing::Test {
protected:
    static constexpr const char* inForm = "{\n"
                                          "  \"rows\": [\n"
                                          "    {\"pl\": \"ANULUJ\", \"en\": \"CANCEL\"},\n"
                                          "    {\"pl\": \"Linia 1\\nLinia 2\", \"en\": \"Line 1\\nLine 2\"},\n"
                                          "    {\"pl\": \"ZAPISZ\"}\n"
                                          "  ],\n"
                                          "  \"named\": [\n"
                                          "    {\"member\": \"reactiveGuidePrefix\", \"pl\": \"POKAZ \", \"en\": \"DEMO \"},\n"
                                          "    {\"member\": \"reactiveHintDrillTunnel\", \"pl\": \"Tunel „8”.\"}\n"
                                          "  ]\n"
                                          "}\n";

    // The text must still parse, since the form is judged on a readable table. A failed parse is
    // recorded and yields no problems.
    static std::vector<std::string> problemsOf(const std::string& text) {
        std::string error;
        const auto table = parseStringTable(text, error);
        EXPECT_TRUE(table) << error;
        return table ? formProblems(text, *table) : std::vector<std::string>{};
    }

    // Replaces the first match. A pattern that is not found fails the test, so a case cannot go on
    // silently with an unedited text after inForm changes.
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
};

TEST_F(StringTableFormTest, TheWrittenFormIsTheOneChecked) {
    std::string error;
    const auto table = parseStringTable(inForm, error);
    ASSERT_TRUE(table) << error;
    // Writing the parsed table must give back the same bytes, which ties the writer and the
    // checker to one form.
    EXPECT_EQ(stringTableJson(*table), inForm);
    EXPECT_TRUE(formProblems(inForm, *table).empty());
}

TEST_F(StringTableFormTest, HandEditsThatBreakTheFormAreNamed) {
    const struct {
        const char* from;
        const char* to;
        const char* problem;
    } cases[] = {
        {"\"ZAPISZ\"", "\"AA\"", "the row \"AA\" is out of order: it belongs before \"Linia 1\\nLinia 2\""},
        {"\"ZAPISZ\"", "\"Linia 1\\nLinia 2\"", "the row \"Linia 1\\nLinia 2\" occurs twice"},
        {"reactiveHintDrillTunnel", "reactiveGuide", "the named member \"reactiveGuide\" is out of order"},
        {"\"CANCEL\"},\n    {", "\"CANCEL\"}, {", "line 3 breaks the form"},
        {"{\"pl\": \"ZAPISZ\"}", "{\n      \"pl\": \"ZAPISZ\"\n    }", "line 5 breaks the form"},
        {"{\"pl\": \"ANULUJ\"", "{\"member\": \"literal001\", \"pl\": \"ANULUJ\"", "line 3 breaks the form"},
        {"\"en\": \"CANCEL\"", "\"en\":\"CANCEL\"", "should read:     {\"pl\": \"ANULUJ\", \"en\": \"CANCEL\"}"},
        {"{\"pl\": \"ZAPISZ\"}", "{\"pl\": \"ZAPISZ\", \"en\": \"\"}", "line 5 breaks the form"},
        {"  ]\n}\n", "  ]\n}\n\n", "line 12 follows the end of the table"},
        {"  ]\n}\n", "  ]\n}", "the file must end with one line break"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const auto problems = problemsOf(replaced(inForm, c.from, c.to));
        // Splitting a row over three lines shifts every line after it, yet one problem is
        // expected: the first line that differs is reported and not its consequences.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
}  // namespace tarvona::l10n
