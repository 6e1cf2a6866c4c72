#pragma once

#include <string>
#include <vector>

#include "app/stage/core/stage_configuration.h"
#include "app/ui/frosted_panel.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace tarvona {

class ElidedLabel;
class ScenarioInfoSection;
class TrText;

// What the scenario information tells of a stage: the stage, the name of its
// background and the names of the target types its targets point into.
struct ScenarioInfo {
    StageConfiguration stage;
    std::string backgroundName;
    std::vector<std::string> typeNames;
};

// The scenario information of the stage on show, in a frosted panel 560 px
// wide: a header with a gold info icon, the stage's shown name (cut with an
// ellipsis) and a close button, then, scrolling when too tall, the stage's
// task lines ("Cel sceny", translated only for the built-in texts), its settings
// in words ("Ustawienia", translated) and a note on the ready-made stages. It
// changes nothing. Names, instructions and descriptions are shown as plain text.
// Main thread only.
class ScenarioInfoDialog : public FrostedPanel {
    Q_OBJECT
public:
    static constexpr int width = 560;

    explicit ScenarioInfoDialog(ScenarioInfo info, QWidget* parent = nullptr);

    // The stage's name as the header shows it.
    QString headerText() const;
    QToolButton* closeButton() const { return _close; }
    ScenarioInfoSection* taskSection() const { return _task; }
    ScenarioInfoSection* settingsSection() const { return _settings; }
    TrText* note() const { return _note; }
    QScrollArea* scrollArea() const { return _scroll; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showTexts();

    ScenarioInfo _info;
    QLabel* _icon = nullptr;
    ElidedLabel* _header;
    QToolButton* _close;
    ScenarioInfoSection* _task;
    ScenarioInfoSection* _settings;
    TrText* _note;
    QWidget* _body;
    QScrollArea* _scroll;
};

}  // namespace tarvona
