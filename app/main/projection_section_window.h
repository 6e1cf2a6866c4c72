#pragma once

#include <QSize>
#include <functional>
#include <vector>

#include "app/main/panel_section_card.h"
#include "app/main/panel_section_id.h"
#include "app/ui/frosted_panel.h"

class QLabel;
class QScrollArea;

namespace tarvona {

class ElidedLabel;
class FlowLayout;
class HudButton;

// The window of one panel section: the section's title with "UKRYJ" (fold the
// window away) and "WYJDŹ" (back to the side menu), the program's version, and
// the section's cards flowing in rows beneath, scrolling when they are taller
// than the window. It is as wide as its largest size for the window and as high
// as its content, at most that largest size. Main thread only.
class ProjectionSectionWindow : public FrostedPanel {
    Q_OBJECT
public:
    ProjectionSectionWindow(PanelSectionId section, std::function<void()> onHideSection,
                            std::function<void()> onBackToMenu, QWidget* parent = nullptr);

    // The window's largest size in a program window of the given size.
    static QSize largestSize(QSize window);

    PanelSectionId section() const { return _section; }
    // Shows these cards in order, keeping each shown card whose description did
    // not change (see PanelSectionCard).
    void setCards(std::vector<PanelSectionCard> cards);
    const std::vector<QWidget*>& cards() const { return _shownCards; }

    // The height the window takes at width: its content's, at most limit.
    int heightFor(int width, int limit) const;

    ElidedLabel* title() const { return _title; }
    HudButton* hideButton() const { return _hide; }
    HudButton* exitButton() const { return _exit; }
    QScrollArea* scrollArea() const { return _scroll; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showTexts();

    PanelSectionId _section;
    ElidedLabel* _title;
    HudButton* _hide;
    HudButton* _exit;
    QLabel* _version;
    QScrollArea* _scroll;
    QWidget* _cardArea;
    FlowLayout* _flow;
    std::vector<PanelSectionCard> _descriptions;
    std::vector<QWidget*> _shownCards;
};

}  // namespace tarvona
