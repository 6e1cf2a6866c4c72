/*
 * Keeps the Polish and English names of the panel's sections in one table and returns the one that
 * fits a section and a place. The public functions share one path: namesOf() finds the row and
 * pick() chooses the language. Nothing is remembered, so a caller has to ask again after a
 * language change.
 */
#include "app/main/panel_section_names.h"

#include "app/l10n/translated_literals.h"

namespace tarvona {

namespace {

struct SectionNames {
    const char* menuPolish;
    const char* menuEnglish;
    const char* titlePolish;
    const char* titleEnglish;
    const char* markerPolish;
    const char* markerEnglish;
};

// In the order of PanelSectionId.
constexpr SectionNames names[] = {
    {"USTAWIENIA", "SETTINGS", "Ustawienia", "Settings", "USTAWIENIA", "SETTINGS"},
    {"BUDOWANIE", "BUILD", "Budowanie scenariuszy", "Build scenarios", "BUDOWANIE", "BUILD"},
    {"MOJE STAGE", "MY STAGES", "Zapisane konfiguracje", "Saved configurations", "STAGE", "STAGE"},
    {"INSTRUKCJA", "INSTRUCTIONS", "Instrukcja", "Instructions", "INSTRUKCJA", "INSTRUCTIONS"},
    {"KONTAKT", "CONTACT", "Kontakt", "Contact", "KONTAKT", "CONTACT"},
    {"HISTORIA", "HISTORY", "Historia treningów", "Training history", "HISTORIA", "HISTORY"},
};

// The enumerator's number is the index, without a range check: savedStages is 2 and gives the
// third row. A new section needs its row at the same position.
const SectionNames& namesOf(PanelSectionId section) { return names[static_cast<int>(section)]; }

QString pick(const QWidget* place, const char* polish, const char* english) {
    return QString::fromUtf8(speaksPolish(place) ? polish : english);
}

}  // namespace

QString panelMenuLabel(PanelSectionId section, const QWidget* place) {
    return pick(place, namesOf(section).menuPolish, namesOf(section).menuEnglish);
}

QString _title(PanelSectionId section, const QWidget* place) {
    return pick(place, namesOf(section).titlePolish, namesOf(section).titleEnglish);
}

// For savedStages the collapsed marker puts this after its verb, giving "POKAŻ STAGE" or "SHOW
// STAGE".
QString _sectionLabel(PanelSectionId section, const QWidget* place) {
    return pick(place, namesOf(section).markerPolish, namesOf(section).markerEnglish);
}

}  // namespace tarvona
