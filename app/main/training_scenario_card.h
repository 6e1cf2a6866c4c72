#pragma once

#include <QWidget>
#include <functional>

#include "app/stage/core/stage_configuration.h"

class QPushButton;

namespace tarvona {

class TrText;

// The stage's category in capitals, shown in the language in force in dark
// heavy letters on a rounded gold box 28 high. Main thread only.
class ScenarioCategoryBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 28;
    static constexpr int padding = 10;

    explicit ScenarioCategoryBadge(QString polishWord, QWidget* parent = nullptr);

    const QString& polishWord() const { return _polishWord; }
    QString shownWord() const;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString _polishWord;
};

// One card of the training centre's catalogue: a rounded card whose upper part
// shows the picture (darkened towards the bottom) with the category badge at
// its top left and the stage's name (one line) and description (at most two
// lines) along its bottom, and whose lower part holds the full-width button
// "OTWÓRZ SCENĘ" that runs the open action. A selected card has a gold frame.
// Names and descriptions of built-in records follow the language; the user's
// are shown as stored. Main thread only.
class TrainingScenarioCard : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb gold = 0xFFD4A23E;

    // Takes picture (a view that covers the upper part).
    TrainingScenarioCard(QWidget* picture, const StageConfiguration& record, bool selected,
                         std::function<void()> open, QWidget* parent = nullptr);

    const StageConfiguration& record() const { return _record; }
    bool isSelected() const { return _selected; }
    QWidget* picture() const { return _picture; }
    TrText* name() const { return _name; }
    TrText* description() const { return _description; }
    // The badge of the category, nullptr for a blank category.
    ScenarioCategoryBadge* category() const { return _category; }
    QPushButton* openButton() const { return _open; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    StageConfiguration _record;
    bool _selected;
    QWidget* _picture;
    QWidget* _shade;
    QWidget* _frame;
    ScenarioCategoryBadge* _category = nullptr;
    TrText* _name;
    TrText* _description;
    QPushButton* _open;
};

}  // namespace tarvona
