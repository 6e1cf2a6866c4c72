#pragma once

#include <QString>

class QWidget;

namespace tarvona {

struct StageConfiguration;

// A stage's name and description as shown at the place context: those of a
// built-in stage through the string table, those of the user's stages exactly as
// stored (a user stage named like a built-in one stays in its own words).
// Main thread only.
QString displayedStageName(const QWidget* context, const StageConfiguration& stage);
QString displayedStageDescription(const QWidget* context, const StageConfiguration& stage);

}  // namespace tarvona
