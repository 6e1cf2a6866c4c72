/*
 * Builds a file name from a stage name by keeping the accepted characters and putting "_" for the
 * others: "Tor 1/2" gives "Tor 1_2.tvscene", and an empty name gives just ".tvscene".
 */
#include "app/main/scene_package/scene_package_file_name.h"

#include <QList>

namespace tarvona {

namespace {

bool keptInFileName(char32_t c) {
    static const std::u32string polishLetters = U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U' ' ||
           c == U'_' || c == U'-' || polishLetters.find(c) != std::u32string::npos;
}

}  // namespace

QString suggestedScenePackageFileName(const QString& stageName) {
    QString name;
    // Walks whole code points, so a character stored as a surrogate pair becomes one "_", not two.
    for (const char32_t c : stageName.toUcs4()) {
        if (keptInFileName(c)) {
            name += QString::fromUcs4(&c, 1);
        } else {
            name += QLatin1Char('_');
        }
    }
    return name + QStringLiteral(".tvscene");
}

}  // namespace tarvona
