#pragma once

#include <QString>

#include "app/main/panel_section_id.h"

class QWidget;

namespace tarvona {

// The names of the panel's sections, chosen by the language of the place they
// are shown at (Polish there, else English), not through the string table.
// The side menu's button label of a section.
QString panelMenuLabel(PanelSectionId section, const QWidget* place);
// The title of a section's window.
QString _title(PanelSectionId section, const QWidget* place);
// The section's word on the marker of its folded window ("STAGE" for the saved
// stages in both languages).
QString _sectionLabel(PanelSectionId section, const QWidget* place);

}  // namespace tarvona
