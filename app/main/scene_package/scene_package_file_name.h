#pragma once

#include <QString>

namespace tarvona {

// The file name first offered for a stage's package: the stage name with every
// character other than the letters a-z and A-Z, the digits, the Polish letters,
// the space, "_" and "-" replaced by "_", followed by ".tvscene".
QString suggestedScenePackageFileName(const QString& stageName);

}  // namespace tarvona
