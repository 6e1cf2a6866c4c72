#pragma once

#include <QWidget>
#include <functional>

#include "app/stage/core/stage_configuration.h"

class QLabel;
class QPushButton;

namespace tarvona {

class ElidedLabel;
class TrText;

// The home's selected stage above the catalogue: a rounded dark box holding, in
// one row, a gold playlist icon, "AKTYWNA SCENA" (small, grey) over the stage's
// shown name (one line, cut with an ellipsis) and a gold button "OTWÓRZ SCENĘ"
// that runs the open action (disabled without one). Main thread only.
class ActiveScenarioStrip : public QWidget {
    Q_OBJECT
public:
    ActiveScenarioStrip(const StageConfiguration& stage, std::function<void()> open, QWidget* parent = nullptr);

    TrText* caption() const { return _caption; }
    ElidedLabel* name() const { return _name; }
    QPushButton* openButton() const { return _open; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showTexts();

    StageConfiguration _stage;
    TrText* _caption;
    ElidedLabel* _name;
    QPushButton* _open;
};

}  // namespace tarvona
