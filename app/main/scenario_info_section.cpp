/*
 * Draws a titled box of text lines and decides how each stage line reads in the language in force.
 * setLines gives every TrText its original line together with a function that turns it into the
 * shown one, so the stored text stays the lookup key. shownTaskLines applies the same display
 * rules outside the widget, with a special case for built-in descriptions, and briefingText adds
 * the limits to its result.
 */
#include "app/main/scenario_info_section.h"

#include <QStringList>
#include <QVBoxLayout>

#include "app/l10n/status_translators.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "engine/core/letter_case.h"
#include "app/stage/core/scenario_task_lines.h"
#include "app/stage/core/stage_configuration.h"
#include "app/main/displayed_stage_texts.h"

namespace tarvona {

namespace {

// Both a string table key and the prefix display looks for. shownTaskLines spells the same words
// out in builtInDescription, so the two have to change together.
const QString descriptionKey = QStringLiteral("Opis sceny");
const QString separator = QStringLiteral(": ");
constexpr QRgb gold = 0xFFD4A23E;
constexpr QRgb boxFill = 0x14FFFFFF;
constexpr QRgb boxBorder = 0x33FFFFFF;

// Translates before capitalising, because the table is looked up by the title as written, not by
// its capitals.
QString capitalTitle(const QWidget* context, const QString& polish) {
    return QString::fromStdString(upperCaseText(localizedLiteral(context, polish).toStdString()));
}

// Fixes the translate flag at true, which gives display the two-argument form that setTranslation
// is passed.
QString translatedLine(const QWidget* context, const QString& line) {
    return ScenarioInfoSection::display(context, line.toStdString(), true);
}

}  // namespace

ScenarioInfoSection::ScenarioInfoSection(const QString& title, const std::vector<std::string>& lines, bool translate,
                                         QWidget* parent)
    : QWidget(parent), _title(new TrText(title, this)), _lines(new QVBoxLayout()), _translate(translate) {
    _title->setTranslation(&capitalTitle);
    _title->setFont(app_theme::pixelFont(_title->font(), 12, QFont::Black));
    _title->setTextColor(QColor::fromRgba(gold));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    column->addWidget(_title);
    _lines->setSpacing(6);
    column->addLayout(_lines);
    setLines(lines);
}

void ScenarioInfoSection::setLines(const std::vector<std::string>& lines) {
    // Compares the untranslated lines as given, so calling again with the same stage keeps the
    // existing widgets. An empty first list also stops here, as _given starts empty.
    if (lines == _given) return;
    _given = lines;
    // takeAt hands the item over to the caller, and deleting an item does not delete its widget,
    // so both are deleted, the widget first while the item can still name it.
    while (QLayoutItem* item = _lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const std::string& line : lines) {
        auto* text = new TrText(QString::fromStdString(line), this);
        text->setTranslation(_translate ? &translatedLine : &TrText::shownAsGiven);
        text->setFont(app_theme::pixelFont(text->font(), 14, QFont::Normal));
        text->setTextColor(QColor::fromRgba(app_theme::onSurface));
        _lines->addWidget(text);
    }
}

QStringList ScenarioInfoSection::shownLines() const {
    QStringList shown;
    for (int index = 0; index < _lines->count(); ++index) {
        // The cast holds because setLines puts nothing but TrText widgets into _lines.
        shown << static_cast<TrText*>(_lines->itemAt(index)->widget())->text();
    }
    return shown;
}

void ScenarioInfoSection::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(boxFill), 8, QColor::fromRgba(boxBorder));
}

QString ScenarioInfoSection::display(const QWidget* context, const std::string& line, bool translate) {
    const QString text = QString::fromStdString(line);
    if (!translate) return text;
    const QString whole = localizedLiteral(context, text);
    // An unchanged result means that the table has no entry or that the translation reads the
    // same; either way the line is then tried in parts.
    if (whole != text) return whole;
    if (text.startsWith(descriptionKey + separator)) {
        // "Opis sceny" has 10 characters and the separator 2, so the description is taken from
        // position 12 and stays as written.
        return localizedLiteral(context, descriptionKey) + separator + text.mid(descriptionKey.size() + 2);
    }
    const auto at = text.indexOf(separator);
    // Needs at least one character before the separator. In "Limit: 30 s" it is found at 5, giving
    // "Limit" and "30 s"; a line without it gives -1 and one that starts with it gives 0, and both
    // are looked up as one key.
    if (at >= 1) {
        // The part after the separator may carry a number: the training translators render it.
        return localizedLiteral(context, text.left(at)) + separator +
               displayedTrainingStatus(context, text.mid(at + separator.size()));
    }
    return localizedLiteral(context, text);
}

QStringList shownTaskLines(const QWidget* context, const StageConfiguration& stage) {
    const bool translate = taskLinesTranslated(stage);
    QStringList lines;
    // Compared with the whole line, label and full stop included; a line that differs at all goes
    // through display instead.
    const std::string builtInDescription = "Opis sceny: " + stage.description + ".";
    for (const std::string& line : _scenarioTaskLines(stage)) {
        // A built-in stage's description is the string table's, as its card shows it.
        if (translate && stage.builtIn && line == builtInDescription) {
            lines << localizedLiteral(context, descriptionKey) + separator + displayedStageDescription(context, stage) +
                         QLatin1Char('.');
        } else {
            lines << ScenarioInfoSection::display(context, line, translate);
        }
    }
    return lines;
}

QString briefingText(const QWidget* context, const StageConfiguration& stage) {
    const QStringList lines = shownTaskLines(context, stage);
    // A par time of zero or less stands for no time limit, as a shot limit below 1 does for shots.
    // With both at 0 the last line reads, before translation, "Limit: bez limitu czasu • liczba
    // strzałów dowolna."
    const QString parTime = stage.parTimeSeconds > 0
                                ? QString::fromStdString(wholeSecondsText(stage.parTimeSeconds)) + " s"
                                : localizedLiteral(context, QStringLiteral("bez limitu czasu"));
    const QString shots =
        stage.shotLimit < 1 ? localizedLiteral(context, QString::fromUtf8("liczba strzałów dowolna"))
                            : QString::number(stage.shotLimit) + " " + localizedLiteral(context, QString::fromUtf8("strzałów"));
    return lines.join('\n') + "\nLimit: " + parTime + QString::fromUtf8(" • ") + shots + ".";
}

}  // namespace tarvona
