/*
 * Both functions share one helper, which decides by the stage's builtIn flag, not by comparing
 * words, whether the stored text is looked up for the context's language or returned unchanged.
 */
#include "app/main/displayed_stage_texts.h"

#include <string>

#include "app/l10n/translated_literals.h"
#include "app/stage/core/stage_configuration.h"

namespace tarvona {

namespace {

QString displayedStageText(const QWidget* context, const StageConfiguration& stage, const std::string& text) {
    const QString stored = QString::fromStdString(text);
    return stage.builtIn ? localizedLiteral(context, stored) : stored;
}

}  // namespace

QString displayedStageName(const QWidget* context, const StageConfiguration& stage) {
    return displayedStageText(context, stage, stage.name);
}

QString displayedStageDescription(const QWidget* context, const StageConfiguration& stage) {
    return displayedStageText(context, stage, stage.description);
}

}  // namespace tarvona
