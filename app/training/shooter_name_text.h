#pragma once

#include <QString>
#include <string>

class QWidget;

namespace tarvona {

// A shooter's name as shown: the name every new profile and record starts with
// ("Strzelec") is the program's own word and follows the language in force
// under context; any other name is the shooter's own and is shown as stored.
QString displayedShooterName(const QWidget* context, const std::string& name);

}  // namespace tarvona
