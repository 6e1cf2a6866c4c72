#pragma once

#include <QString>

class QWidget;

namespace tarvona {

// A message of sharing a stage as shown at context: in English the rendering of
// its Polish wording, names, paths and versions kept; in Polish unchanged.
QString displayedScenePackageMessage(const QWidget* context, const QString& text);

}  // namespace tarvona
