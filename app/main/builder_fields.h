#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/stage/core/motion_definitions.h"
#include "app/stage/core/moving_object_definition.h"
#include "app/stage/core/stage_background.h"
#include "app/stage/core/stage_feature_definition.h"
#include "app/stage/core/stage_target_instance.h"
#include "app/stage/core/target_type_definition.h"
#include "app/ui/button_looks.h"

class QComboBox;
class QPushButton;

namespace tarvona {

class ChromeButton;
class ElidedLabel;
class StageBackgroundImage;
class TrainerHome;
class TrText;

// The small views the stage builder is made of. They keep nothing: each shows
// the values it was built from and a control calls the action it was given; the
// home then builds them anew. Fixed texts are Polish and follow the language;
// names from files are shown as stored, except the built-in (isAsset) names.
// Main thread only.

// A text of a catalogue record (a background, a target type): through the
// string table when the record is built in, else as stored.
QString recordText(const QWidget* context, const std::string& text, bool builtIn);

// The dropdown of the builder's fields: as wide as its place, however long its entries.
QComboBox* fieldDropdown(QWidget* parent);

// Connects a dropdown's picks of an entry to action(index). A pick rebuilds the
// builder, which may retire the dropdown: the action runs from a copy.
void callOnPick(QComboBox* dropdown, std::function<void(std::int64_t)> action);

// A press of a step button: action(step) while action is set.
std::function<void()> stepAction(const std::function<void(int)>& action, int step);

// The home of the screen the view stands in, nullptr outside one.
TrainerHome* homeAbove(const QWidget* view);

// A view whose texts follow the language of its place: showTexts runs again
// when it is shown, moved under another parent, or the language changes.
class PlacedTextsView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    virtual void showTexts() {}
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
};

// A hint under a field in small muted type, through the string table.
TrText* fieldHint(const QString& polish, QWidget* parent);

// A small bold caption above a field: the Polish text through the string
// table, then a suffix shown as given.
class FieldLabel : public PlacedTextsView {
    Q_OBJECT
public:
    explicit FieldLabel(const QString& polish, QWidget* parent = nullptr) : FieldLabel(polish, {}, parent) {}
    FieldLabel(QString polish, QString suffix, QWidget* parent = nullptr);
    // The caption as shown.
    const QString& text() const;

private:
    void showTexts() override;

    QString _polish;
    QString _suffix;
    TrText* _text;
};

// A value between a minus and a plus: the label through the string table, the
// value as given, scaled down to fit its 70-wide box. The buttons' tooltips are
// "Zmniejsz" and "Zwiększ".
class StepperPreviewField : public QWidget {
    Q_OBJECT
public:
    static constexpr int valueWidth = 70;

    StepperPreviewField(const QString& polishLabel, const QString& value, std::function<void()> onMinus,
                        std::function<void()> onPlus, QWidget* parent = nullptr);

    TrText* label() const { return _label; }
    QString value() const;
    void setValue(const QString& value);
    ChromeButton* minus() const { return _minus; }
    ChromeButton* plus() const { return _plus; }

private:
    TrText* _label;
    ChromeButton* _minus;
    QWidget* _value;
    ChromeButton* _plus;
};

// A compact dropdown of texts shown as given, at the selected index clamped into them.
class CompactSelectField : public QWidget {
    Q_OBJECT
public:
    CompactSelectField(std::int64_t selectedIndex, const QStringList& items,
                       std::function<void(std::int64_t)> onChanged, QWidget* parent = nullptr);
    QComboBox* choice() const { return _choice; }

private:
    QComboBox* _choice;
};

// The backgrounds in a dropdown at the selected index as given, and below it a
// 118-high preview of the selected one under a 20 % black veil, its description
// at the lower left.
class SelectPreviewField : public PlacedTextsView {
    Q_OBJECT
public:
    static constexpr int previewHeight = 118;

    SelectPreviewField(std::vector<StageBackground> backgrounds, std::int64_t selectedIndex,
                       std::function<void(std::int64_t)> onChanged, QWidget* parent = nullptr);

    QComboBox* choice() const { return _choice; }
    StageBackgroundImage* preview() const { return _preview; }
    TrText* description() const { return _description; }

private:
    void showTexts() override;

    std::vector<StageBackground> _backgrounds;
    std::int64_t _selectedIndex;
    QComboBox* _choice;
    StageBackgroundImage* _preview;
    TrText* _description;
};

// "Cel" + number + ": " + the type's name + " / " + the distance in whole metres + " m",
// for the target at position (0-based) of the list; the type and distance
// indexes are clamped into their lists.
QString targetLabel(const QWidget* context, const StageTargetInstance& target, std::size_t position,
                    const std::vector<TargetTypeDefinition>& types, const std::vector<double>& distances);

// The placed targets, each by targetLabel, at the selected index clamped into
// them; with no target placed, the one default target.
class StageTargetSelectField : public PlacedTextsView {
    Q_OBJECT
public:
    StageTargetSelectField(std::vector<StageTargetInstance> targets, std::vector<TargetTypeDefinition> types,
                           std::vector<double> distances, std::int64_t selectedIndex,
                           std::function<void(std::int64_t)> onChanged, QWidget* parent = nullptr);
    QComboBox* choice() const { return _choice; }

private:
    void showTexts() override;

    std::vector<StageTargetInstance> _targets;
    std::vector<TargetTypeDefinition> _types;
    std::vector<double> _distances;
    std::int64_t _selectedIndex;
    QComboBox* _choice;
};

// The distances in whole metres with "meters" in English and "metrów" in every
// other language, at the selected index as given.
class DistanceSelectField : public PlacedTextsView {
    Q_OBJECT
public:
    DistanceSelectField(std::vector<double> distances, std::int64_t selectedIndex,
                        std::function<void(std::int64_t)> onChanged, QWidget* parent = nullptr);
    QComboBox* choice() const { return _choice; }

private:
    void showTexts() override;

    std::vector<double> _distances;
    std::int64_t _selectedIndex;
    QComboBox* _choice;
};

// A tappable row: a check box (filled in the accent colour when on, an empty
// grey box when off) and its label through the string table. A tap calls onTap
// with the opposite of the shown state.
class CheckRow : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb onColour = 0xFFD4A23E;
    static constexpr QRgb offColour = 0xFF73818A;

    CheckRow(const QString& polishLabel, bool checked, std::function<void(bool)> onTap, QWidget* parent = nullptr);

    bool checked() const { return _checked; }
    TrText* label() const { return _label; }
    // The colour the box is drawn in.
    QColor boxColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tap();

    bool _checked;
    std::function<void(bool)> _onTap;
    TrText* _label;
};

// Series and repeats: the round count of the home above (1, and inert, without
// one), the hints, the shot limit ("bez limitu" for 0), random placement,
// automatic repeats and, with repeats or more than one round, the break between them.
struct SeriesValues {
    int shotLimit = 0;
    bool autoRepeat = false;
    int repeatBreakSeconds = 2;
    bool randomizeTargets = false;
    friend bool operator==(const SeriesValues&, const SeriesValues&) = default;
};
struct SeriesActions {
    std::function<void(int)> changeShotLimit;
    std::function<void(bool)> setAutoRepeat;
    std::function<void(bool)> setRandomize;
    std::function<void(int)> changeRepeatBreak;
};
class ScenarioSeriesConfigField : public PlacedTextsView {
    Q_OBJECT
public:
    ScenarioSeriesConfigField(SeriesValues values, SeriesActions actions, QWidget* parent = nullptr);

    // The round count shown: the home's, 1 without a home above.
    int roundCount() const;
    StepperPreviewField* rounds() const { return _rounds; }
    TrText* nextRoundHint() const { return _nextRoundHint; }
    StepperPreviewField* shotLimit() const { return _shotLimit; }
    CheckRow* randomize() const { return _randomize; }
    CheckRow* autoRepeat() const { return _autoRepeat; }
    StepperPreviewField* repeatBreak() const { return _repeatBreak; }

private:
    void showTexts() override;

    SeriesValues _values;
    StepperPreviewField* _rounds;
    TrText* _nextRoundHint;
    StepperPreviewField* _shotLimit;
    CheckRow* _randomize;
    CheckRow* _autoRepeat;
    StepperPreviewField* _repeatBreak;
};

// "Funkcje stage’a": a check row per feature the shooter switches here (not
// the voice, the random beep, the shot and gong sounds nor the session
// record), then "Cele czasowe: tak/nie / ruch: tak/nie".
class FeatureChecklist : public PlacedTextsView {
    Q_OBJECT
public:
    FeatureChecklist(const std::vector<StageFeatureDefinition>& features, bool timedTargets, bool movingTargets,
                     std::function<void(const std::string&)> onToggle, QWidget* parent = nullptr);

    // Whether the checklist leaves a feature of that name out.
    static bool hidden(const std::string& name);
    const std::vector<CheckRow*>& rows() const { return _rows; }
    QString summary() const;

private:
    void showTexts() override;

    bool _timedTargets;
    bool _movingTargets;
    std::vector<CheckRow*> _rows;
    ElidedLabel* _summary;
};

// A button of the builder: its Polish label in the language of its place, in
// capitals; a press runs action (from a copy: a press may retire the button).
QPushButton* builderButton(const QString& polish, ButtonLook look, std::function<void()> action, QWidget* parent);

// A button that calls operation of the home above it; disabled without one.
QPushButton* homeButton(const QString& polish, ButtonLook look, void (TrainerHome::*operation)(), QWidget* parent);

// An outlined button that opens the timer settings of the home above it; disabled without one.
QPushButton* timerSettingsButton(const QString& polish, QWidget* parent);

// "Dźwięk / ślady": the timer button, the hint that the shot sound is set
// there, and the hit marker's diameter.
class AudioVisualConfigField : public QWidget {
    Q_OBJECT
public:
    AudioVisualConfigField(double hitMarkerDiameter, std::function<void(int)> changeDiameter,
                           QWidget* parent = nullptr);
    QPushButton* timerButton() const { return _timer; }
    StepperPreviewField* diameter() const { return _diameter; }

private:
    QPushButton* _timer;
    StepperPreviewField* _diameter;
};

// The moving object: its kind, path and speed by their translated names, the
// delay before it starts and how many times it crosses.
struct MotionValues {
    const std::array<MovingObjectDefinition, 3>* movingObjects = &movingObjectCatalogue();
    const std::array<MotionPathDefinition, 3>* motionPaths = &motionPathCatalogue();
    const std::array<MotionSpeedDefinition, 3>* motionSpeeds = &motionSpeedCatalogue();
    std::int64_t movingObjectIndex = 0;
    std::int64_t motionPathIndex = 0;
    std::int64_t motionSpeedIndex = 1;
    int motionDelaySeconds = 1;
    int motionRepeatCount = 4;
    friend bool operator==(const MotionValues&, const MotionValues&) = default;
};
struct MotionActions {
    std::function<void(std::int64_t)> selectMovingObject;
    std::function<void(std::int64_t)> selectMotionPath;
    std::function<void(std::int64_t)> selectMotionSpeed;
    std::function<void(int)> changeDelay;
    std::function<void(int)> changeRepeatCount;
};
class MotionConfigField : public PlacedTextsView {
    Q_OBJECT
public:
    MotionConfigField(MotionValues values, MotionActions actions, QWidget* parent = nullptr);

    CompactSelectField* movingObject() const { return _object; }
    CompactSelectField* path() const { return _path; }
    CompactSelectField* speed() const { return _speed; }
    StepperPreviewField* delay() const { return _delay; }
    StepperPreviewField* repeats() const { return _repeats; }

private:
    void showTexts() override;

    MotionValues _values;
    CompactSelectField* _object;
    CompactSelectField* _path;
    CompactSelectField* _speed;
    StepperPreviewField* _delay;
    StepperPreviewField* _repeats;
};

}  // namespace tarvona
