#include "app/main/scenario_info_section.h"

#include <QStringList>

#include "app/l10n/status_translators.h"
#include "app/l10n/translated_literals.h"
#include "app/stage/core/scenario_task_lines.h"
#include "app/stage/core/stage_configuration.h"
#include "app/main/displayed_stage_texts.h"

namespace tarvona {

namespace {

const QString descriptionKey = QStringLiteral("Opis sceny");
const QString separator = QStringLiteral(": ");

}  // namespace

QString ScenarioInfoSection::display(const QWidget* context, const std::string& line, bool translate) {
    const QString text = QString::fromStdString(line);
    if (!translate) return text;
    const QString whole = localizedLiteral(context, text);
    if (whole != text) return whole;
    if (text.startsWith(descriptionKey + separator)) {
        return localizedLiteral(context, descriptionKey) + separator + text.mid(descriptionKey.size() + 2);
    }
    const auto at = text.indexOf(separator);
    if (at >= 1) {
        // The part after the separator may carry a number: the training translators render it.
        return localizedLiteral(context, text.left(at)) + separator +
               displayedTrainingStatus(context, text.mid(at + separator.size()));
    }
    return localizedLiteral(context, text);
}

QString briefingText(const QWidget* context, const StageConfiguration& stage) {
    const bool translate = taskLinesTranslated(stage);
    QStringList lines;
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
    const QString parTime = stage.parTimeSeconds > 0
                                ? QString::fromStdString(wholeSecondsText(stage.parTimeSeconds)) + " s"
                                : localizedLiteral(context, QStringLiteral("bez limitu czasu"));
    const QString shots =
        stage.shotLimit < 1 ? localizedLiteral(context, QString::fromUtf8("liczba strzałów dowolna"))
                            : QString::number(stage.shotLimit) + " " + localizedLiteral(context, QString::fromUtf8("strzałów"));
    return lines.join('\n') + "\nLimit: " + parTime + QString::fromUtf8(" • ") + shots + ".";
}

}  // namespace tarvona
