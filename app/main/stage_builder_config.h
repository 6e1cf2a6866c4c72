#pragma once

#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main/builder_fields.h"
#include "app/main/target_type_fields.h"
#include "app/stage/core/gong_definition.h"

namespace tarvona {

class FlowLayout;

// What the builder shows, in the home's order: the active stage as the builder holds it.
struct StageBuilderValues {
    double activeDistanceMeters = 15.0;
    std::vector<StageBackground> backgrounds;
    std::int64_t backgroundIndex = 0;
    std::vector<double> distances;
    std::int64_t distanceIndex = 10;
    std::vector<TargetTypeDefinition> targetTypes;
    std::vector<StageTargetInstance> stageTargets;
    std::int64_t selectedStageTargetIndex = 0;
    std::int64_t targetTypeIndex = 0;
    const std::array<GongDefinition, 3>* gongs = &gongCatalogue();
    std::int64_t gongIndex = 0;
    const std::array<MovingObjectDefinition, 3>* movingObjects = &movingObjectCatalogue();
    const std::array<MotionPathDefinition, 3>* motionPaths = &motionPathCatalogue();
    std::int64_t motionPathIndex = 0;
    const std::array<MotionSpeedDefinition, 3>* motionSpeeds = &motionSpeedCatalogue();
    std::int64_t motionSpeedIndex = 1;
    std::int64_t movingObjectIndex = 0;
    int motionDelaySeconds = 1;
    int motionRepeatCount = 4;
    int shotLimit = 0;  // 0: no limit
    bool autoRepeat = false;
    int repeatBreakSeconds = 2;
    bool randomizeTargets = false;
    double parTimeSeconds = 10.0;
    double hitMarkerDiameter = 30.0;
    std::vector<StageFeatureDefinition> stageFeatures;
    bool timedTargets = true;
    bool movingTargets = true;
    friend bool operator==(const StageBuilderValues&, const StageBuilderValues&) = default;
};

// What the builder's controls do: one operation of the home each. Steps are -1 or +1.
struct StageBuilderActions {
    std::function<void(std::int64_t)> selectBackground;
    std::function<void(int)> changeParTime;
    std::function<void(int)> changeTargetExposure;
    std::function<void(const std::string&)> toggleFeature;
    std::function<void(int)> changeHitMarkerDiameter;
    std::function<void(std::int64_t)> selectDistance;
    std::function<void(std::int64_t)> selectTargetType;
    std::function<void(std::int64_t)> selectStageTarget;
    std::function<void()> addTarget;
    std::function<void(std::int64_t)> selectGong;
    std::function<void(std::int64_t)> selectMovingObject;
    std::function<void(std::int64_t)> selectMotionPath;
    std::function<void(std::int64_t)> selectMotionSpeed;
    std::function<void(int)> changeMotionDelay;
    std::function<void(int)> changeMotionRepeatCount;
    std::function<void(int)> changeShotLimit;
    std::function<void(bool)> setAutoRepeat;
    std::function<void(bool)> setRandomize;
    std::function<void(int)> changeRepeatBreak;
    std::function<void()> saveAsNewStage;
};

// The builder section's card: the heading "Budowanie sceny", the row of the
// scene editing tools (the zone editor of a picture target), and three groups side by side when the card is wide
// enough, else one below the other: (1) background, timer, par time and the
// selected target's exposure, series, the placed targets and their distance,
// and "ZAPISZ JAKO NOWY STAGE"; (2) features, sound and marks, motion; (3) the
// selected target's type. The card is the window's width less 144, within
// 320..1140. It keeps nothing of its own: new values build anew only the groups
// whose values changed, so a held dropdown or a stepper pressed again in a
// group that did not change stays as it is. The series block reads the round
// count of the home above; the timer buttons open that home's timer settings
// and are disabled without one. Main thread only.
class StageBuilderConfig : public QWidget {
    Q_OBJECT
public:
    static constexpr int windowMargin = 144;
    static constexpr int narrowest = 320;
    static constexpr int widest = 1140;
    static constexpr std::array<int, 3> groupWidths{330, 330, 390};

    StageBuilderConfig(StageBuilderValues values, StageBuilderActions actions, QWidget* parent = nullptr);

    // The card's width in a window of that width.
    static int panelWidth(int windowWidth);

    // Shows new values, building anew the groups they change (and the first
    // group when the home's round count changed).
    void setValues(StageBuilderValues values);
    const StageBuilderValues& values() const { return _values; }

    TrText* heading() const { return _heading; }
    // The row of the scene editing tools; hidden while it holds none.
    QWidget* toolsRow() const { return _tools; }
    // "STREFY WŁASNEJ TARCZY": shown while the selected target type is a picture of the shooter's.
    QPushButton* customZonesButton() const { return _customZones; }
    QWidget* group(int index) const { return _groups[std::size_t(index)]; }

    // The parts of the groups as now built.
    SelectPreviewField* backgroundField() const { return _background; }
    QPushButton* timerButton() const { return _timer; }
    StepperPreviewField* parTime() const { return _parTime; }
    StepperPreviewField* exposure() const { return _exposure; }
    ScenarioSeriesConfigField* series() const { return _series; }
    StageTargetSelectField* targets() const { return _targets; }
    QPushButton* addTargetButton() const { return _addTarget; }
    FieldLabel* distanceLabel() const { return _distanceLabel; }
    DistanceSelectField* distanceField() const { return _distance; }
    QPushButton* saveButton() const { return _save; }
    FeatureChecklist* features() const { return _features; }
    AudioVisualConfigField* audioVisual() const { return _audioVisual; }
    MotionConfigField* motion() const { return _motion; }
    TargetTypeSelectField* targetType() const { return _targetType; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildStageGroup();
    QWidget* buildFeaturesGroup();
    QWidget* buildTargetTypeGroup();
    // Puts group in place index; the one it replaces goes once the event that led here is over.
    void replaceGroup(std::size_t index, QWidget* group);
    void fitGroups();
    void showTools();
    int currentRoundCount() const;

    StageBuilderValues _values;
    StageBuilderActions _actions;
    int _shownRoundCount = 1;
    TrText* _heading;
    QWidget* _tools;
    QPushButton* _customZones;
    FlowLayout* _flow;
    std::array<QWidget*, 3> _groups{};

    QPointer<SelectPreviewField> _background;
    QPointer<QPushButton> _timer;
    QPointer<StepperPreviewField> _parTime;
    QPointer<StepperPreviewField> _exposure;
    QPointer<ScenarioSeriesConfigField> _series;
    QPointer<StageTargetSelectField> _targets;
    QPointer<QPushButton> _addTarget;
    QPointer<FieldLabel> _distanceLabel;
    QPointer<DistanceSelectField> _distance;
    QPointer<QPushButton> _save;
    QPointer<FeatureChecklist> _features;
    QPointer<AudioVisualConfigField> _audioVisual;
    QPointer<MotionConfigField> _motion;
    QPointer<TargetTypeSelectField> _targetType;
};

}  // namespace tarvona
