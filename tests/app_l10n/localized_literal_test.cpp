/*
 * Checks how Polish source texts, which serve as their own table keys, become the shown text for a
 * widget. The language is found through the scope above the widget, so the tests compare a child
 * of the root, a widget outside the scope and no widget at all. The later tests do the same
 * through TrText, which must also follow language changes and moves in the widget tree, and then
 * check its line limit and its vertical position.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/l10n/app_localizations.h"
#include "app/l10n/app_localizations_en.h"
#include "app/l10n/app_localizations_pl.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "tests/app_l10n/language_fixture.h"

namespace tarvona {
namespace {

using LocalizedLiteral = testing::LanguageFixture;

TEST_F(LocalizedLiteral, PolishGivesEveryTextBack) {
    // The first three texts have English rows and the last is in no table; in Polish both kinds
    // come back as they went in.
    for (const char* text : {"ANULUJ", "Anuluj", "WYZERUJ LICZNIK\nNOWA SERIA", "Nie ma takiego klucza"})
        EXPECT_EQ(localizedLiteral(child, QString::fromUtf8(text)), QString::fromUtf8(text));
    EXPECT_EQ(AppLocalizations::of(child).languageCode(), "pl");
    EXPECT_NE(dynamic_cast<const AppLocalizationsPl*>(&AppLocalizations::of(child)), nullptr);
}

TEST_F(LocalizedLiteral, EnglishMatchesOnlyTheExactKey) {
    useEnglish();
    // Keys are compared character by character, with no trimming, case folding or joining of
    // spaces. The two texts about single shots differ only in a trailing space and have different
    // translations, "on black" and "at black", so a trimmed key would find the wrong row. In the
    // same way the bullet text matches only with its double spaces.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"ANULUJ", "CANCEL"},
        {"Anuluj", "Cancel"},
        {"ANULUJ ", "ANULUJ "},
        {"anuluj", "anuluj"},
        {"WYZERUJ LICZNIK\nNOWA SERIA", "RESET COUNTER\nNEW SERIES"},
        {"WYZERUJ LICZNIK NOWA SERIA", "WYZERUJ LICZNIK NOWA SERIA"},
        {"3 pojedyncze strzały w czarne, potem 3 w białe. ", "3 single shots on black, then 3 on white."},
        {"3 pojedyncze strzały w czarne, potem 3 w białe.", "3 single shots at black, then 3 at white."},
        {"STRZAŁY  •  po pierwszym strzale pojawią się czasy i splity",
         "SHOTS • times and splits appear after the first shot"},
        {"STRZAŁY • po pierwszym strzale pojawią się czasy i splity",
         "STRZAŁY • po pierwszym strzale pojawią się czasy i splity"},
        {"Gong 8\"", "8-inch gong"},
        {"+ LIMIT", "+ LIMIT"},
        {"TIMER I WIDOK · DORVI", "TIMER AND VIEW · VOICE"},
        // The same letter as base letter and combining mark is another text.
        {"Średni", "Medium"},
        {"S\u0301redni", "S\u0301redni"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localizedLiteral(child, QString::fromUtf8(c.text)), QString::fromUtf8(c.shown));
    EXPECT_NE(dynamic_cast<const AppLocalizationsEn*>(&AppLocalizations::of(child)), nullptr);
    EXPECT_EQ(root->locale().language(), QLocale::English);
}

TEST_F(LocalizedLiteral, OutsideEveryScopeTheTextStaysAndTheStrictFormFails) {
    useEnglish();
    EXPECT_EQ(localizedLiteral(&outside, "ANULUJ"), "ANULUJ");
    // A null widget counts as a place without a scope and gives the text back.
    EXPECT_EQ(localizedLiteral(nullptr, "ANULUJ"), "ANULUJ");
    EXPECT_EQ(AppLocalizations::maybeOf(&outside), nullptr);
    EXPECT_THROW(AppLocalizations::of(&outside), std::logic_error);
}

TEST(LookupAppLocalizations, MakesTheTwoLanguagesAndRefusesOthers) {
    EXPECT_EQ(lookupAppLocalizations("pl")->languageCode(), "pl");
    EXPECT_EQ(lookupAppLocalizations("en")->languageCode(), "en");
    try {
        lookupAppLocalizations("de");
        // Reached only if the lookup returns; FAIL leaves the test, which would otherwise pass
        // without any exception.
        FAIL() << "no error for an unsupported language";
    } catch (const std::invalid_argument& error) {
        // rfind with position 0 finds the text only at the very start, so this checks a prefix and
        // the message may go on after it.
        EXPECT_EQ(
            std::string(error.what()).rfind("AppLocalizations.delegate failed to load unsupported locale \"de\"", 0),
            0u)
            << error.what();
    }
}

TEST_F(LocalizedLiteral, TrTextShowsItsTextAgainOnEveryLanguageChange) {
    auto* nested = new QWidget(child);
    auto* cancel = new TrText("ANULUJ", nested);
    auto* unknown = new TrText("Bez tłumaczenia", nested);
    EXPECT_EQ(cancel->text(), "ANULUJ");
    useEnglish();
    EXPECT_EQ(cancel->text(), "CANCEL");
    EXPECT_EQ(unknown->text(), "Bez tłumaczenia");
    // TrText has to go back to its source text here; looking up the shown "CANCEL" would not lead
    // to "ANULUJ".
    testing::chooseAndWait("pl");
    EXPECT_EQ(cancel->text(), "ANULUJ");
}

TEST_F(LocalizedLiteral, TrTextBuiltOutsideTheTreeTranslatesOnceItJoinsIt) {
    useEnglish();
    // The box has no parent, so no scope lies above the label and it shows its key although
    // English is selected.
    auto* box = new QWidget();
    auto* cancel = new TrText("ANULUJ", box);
    EXPECT_EQ(cancel->text(), "ANULUJ");
    auto* layout = new QVBoxLayout(child);
    // The layout already belongs to child, so adding the box makes child its parent and brings the
    // label under the scope. The language itself does not change, so the label has to notice the
    // move.
    layout->addWidget(box);
    root->show();
    EXPECT_EQ(cancel->text(), "CANCEL");
}

TEST_F(LocalizedLiteral, TrTextKeepsToItsLineLimit) {
    useEnglish();
    TrText text(
        "Historia jest jeszcze pusta.\nUruchom START SERII i oddaj pierwszy strzał.\nWyniki pozostaną dostępne "
        "po restarcie aplikacji.",
        child);
    // At a width of 2000 nothing wraps, so the three lines come from the line breaks in the text
    // alone.
    EXPECT_EQ(text.shownLines(2000), (QStringList{"History is empty.", "Start a series and fire the first shot.",
                                                  "Results remain available after restarting the app."}));
    text.setMaxLines(2);
    EXPECT_EQ(text.shownLines(2000), (QStringList{"History is empty.", "Start a series and fire the first shot."}));
    text.setOverflow(TextOverflow::Ellipsis);
    const QStringList elided = text.shownLines(2000);
    ASSERT_EQ(elided.size(), 2);
    // The second line would fit, but a third one was cut off, and the ellipsis marks that.
    EXPECT_EQ(elided[1], QString("Start a series and fire the first shot.") + QChar(0x2026));
    const QStringList narrow = text.shownLines(120);
    ASSERT_EQ(narrow.size(), 2);
    EXPECT_TRUE(narrow[1].endsWith(QChar(0x2026))) << narrow[1].toStdString();
    // The height counts the two lines allowed, not those the full text would need at this width.
    EXPECT_EQ(text.heightForWidth(120), 2 * text.fontMetrics().lineSpacing());
}

// Without an alignment of its own the text keeps the toolkit's default: its lines
// start at the top of a box that is taller than they are.
TEST_F(LocalizedLiteral, TrTextStartsAtTheTopOfATallBox) {
    TrText text("ANULUJ", child);
    text.resize(300, 10 * text.fontMetrics().lineSpacing());
    QImage picture(text.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // DrawChildren without the window background leaves untouched pixels transparent, so any alpha
    // above zero is ink from the text.
    text.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // Stays -1 if nothing was drawn; the assertion below then stops a blank picture from passing
    // as text at the top.
    int lowestInk = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0) lowestInk = y;
        }
    }
    ASSERT_GE(lowestInk, 0);
    // The box is ten lines high, so centred text would have its ink around the fifth line and fail
    // here.
    EXPECT_LT(lowestInk, text.fontMetrics().lineSpacing());
}

}  // namespace
}  // namespace tarvona
