// The projection panel's input: the home's panel state, the navigation of the
// side menu, the window and the marker, and the cards of each section.
#include <QPointer>

#include "app/main/panel_section_cards.h"
#include "app/main/projection_stage.h"
#include "app/main/projection_panel_overlay.h"
#include "app/main/trainer_home.h"

namespace tarvona {

ProjectionPanelInput TrainerHome::_projectionPanelInput() {
    const StageNavigation navigation = _stageNavigation();
    ProjectionPanelInput input;
    input.section = _panelSection;
    input.sectionWindowHidden = _sectionWindowHidden;
    input.onOpenSection = navigation.openProjectionPanelSection;
    input.onClosePanel = navigation.closeProjectionPanel;
    input.onBackToMenu = navigation.backToProjectionPanelMenu;
    input.onHideSection = navigation.hideProjectionSectionWindow;
    input.onShowSection = navigation.showProjectionSectionWindow;
    QPointer<TrainerHome> home(this);
    input.cards = [home](PanelSectionId section) {
        return home ? panelSectionCards(section, *home) : std::vector<PanelSectionCard>{};
    };
    return input;
}

}  // namespace tarvona
