#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "app/main/panel_buttons.h"
#include "app/main/panel_section_card.h"
#include "app/main/projection_section_window.h"
#include "app/main/panel_section_id.h"

namespace tarvona {

class ProjectionSideMenu;

// What the panel shows and does, from the home's values of one rebuild.
struct ProjectionPanelInput {
    std::optional<PanelSectionId> section;  // none: the side menu alone
    bool sectionWindowHidden = false;
    std::function<void(PanelSectionId)> onOpenSection;
    std::function<void()> onClosePanel;
    std::function<void()> onBackToMenu;
    std::function<void()> onHideSection;
    std::function<void()> onShowSection;
    // The cards of a section from the home's values now.
    std::function<std::vector<PanelSectionCard>(PanelSectionId)> cards;
};

// The projection panel over the stage: the side menu at the left, the open
// section's window in the middle, or only the marker of a folded window at the
// top centre. It paints nothing of its own (the stage dims itself behind an
// open window) and takes the mouse only over what it shows, so that with the
// window folded the stage and the builder's targets stay usable around the
// marker. One overlay lives as long as its stage; each rebuild of the home
// hands it a new input, and the window with its cards, scroll position and
// focus stays while its section does. Main thread only.
class ProjectionPanelOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int menuLeft = 18;
    static constexpr int menuTop = 10;
    static constexpr int menuBottom = 24;
    static constexpr int markerTop = 10;

    explicit ProjectionPanelOverlay(QWidget* parent = nullptr);

    void setInput(ProjectionPanelInput input);

    ProjectionSideMenu* sideMenu() const { return _menu; }
    // The marker of the folded window, nullptr unless one is folded.
    CollapsedSectionMarker* marker() const { return _marker; }
    // The open section's window, nullptr without a section.
    ProjectionSectionWindow* sectionWindow() const { return _window; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCards();
    void place();

    ProjectionPanelInput _input;
    ProjectionSideMenu* _menu;
    QPointer<CollapsedSectionMarker> _marker;
    QPointer<ProjectionSectionWindow> _window;
};

}  // namespace tarvona
