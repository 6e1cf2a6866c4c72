#pragma once

#include <QString>

class QWidget;

namespace tarvona {

// Status lines with numbers, sizes or host messages are built in Polish; under
// English these render them in English, under Polish and outside every
// localisation scope they return the text unchanged. Main thread only.

// Camera, display, calibration and host status texts.
QString displayedNativeStatus(const QWidget* context, const QString& text);
// The short status words of a timed run, the distance line of a practice sheet and
// the task of a stage with a shot count.
QString displayedTrainingStatus(const QWidget* context, const QString& text);
// The stage and progress lines of the animated scenes.
QString displayedReactiveStatus(const QWidget* context, const QString& text);

}  // namespace tarvona
