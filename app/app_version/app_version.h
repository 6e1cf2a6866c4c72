#pragma once

#include <QString>

class QWidget;

namespace tarvona {

// The version of this release, shown in the about and menu cards.
inline constexpr const char* appVersionName = "1.0.13";
inline constexpr int appBuildNumber = 20;

// "Wersja 1.0.13 (20)": the translated word "Wersja" at context, then the
// version name and the build number. Main thread only.
QString displayedAppVersion(const QWidget* context);

}  // namespace tarvona
