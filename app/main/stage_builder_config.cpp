/*
 * Lays out the stage builder card: a heading, a row of tools and three groups of fields in a flow
 * layout. A group is built whole from _values, with _actions wired into its controls, and is
 * replaced instead of updated in place. setValues() takes in new values, compares each group's
 * inputs with the earlier ones and rebuilds those that differ through replaceGroup(). fitGroups()
 * sets the group widths after a resize or a replacement.
 */
#include "app/main/stage_builder_config.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "app/l10n/tr_text.h"
#include "app/main/target_type_fields.h"
#include "app/main/trainer_home.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/ui/app_theme.h"
#include "app/ui/flow_layout.h"
#include "app/ui/frosted_panel.h"
#include "app/ui/painted_icons.h"
#include "app/ui/window_width.h"
#include "engine/core/checked_convert.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr int groupSpacing = 20;
constexpr int fieldSpacing = 8;
constexpr QRgb headingColour = 0xFFD4A23E;

// A column of fields at a fixed width, as high as its fields at that width.
class BuilderGroup : public QWidget {
public:
    explicit BuilderGroup(const char* name, QWidget* parent) : QWidget(parent), _column(new QVBoxLayout(this)) {
        setObjectName(name);
        _column->setContentsMargins(0, 0, 0, 0);
        _column->setSpacing(fieldSpacing);
    }
    template <typename Field>
    Field* add(Field* field) {
        _column->addWidget(field);
        return field;
    }
    void addGap(int pixels) { _column->addSpacing(pixels); }
    // The height follows from the current width, so fitGroups() has to fix the width before the
    // hint is of use.
    QSize sizeHint() const override { return {width(), _column->totalHeightForWidth(width())}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QVBoxLayout* _column;
};

QString wholeSeconds(double seconds) {
    return QString::fromStdString(fixedDecimalText(seconds, 0)) + QStringLiteral(" s");
}

// The values each group is built from.
auto stageGroupInputs(const StageBuilderValues& v) {
    // std::tie holds references, so two sets of values are compared without copying, and both must
    // outlive the comparison. A value that buildStageGroup() reads but this list lacks would leave
    // the group showing the old one.
    return std::tie(v.activeDistanceMeters, v.backgrounds, v.backgroundIndex, v.distances, v.distanceIndex,
                    v.targetTypes, v.stageTargets, v.selectedStageTargetIndex, v.shotLimit, v.autoRepeat,
                    v.repeatBreakSeconds, v.randomizeTargets, v.parTimeSeconds);
}
auto featuresGroupInputs(const StageBuilderValues& v) {
    return std::tie(v.stageFeatures, v.timedTargets, v.movingTargets, v.hitMarkerDiameter, v.movingObjects,
                    v.motionPaths, v.motionSpeeds, v.movingObjectIndex, v.motionPathIndex, v.motionSpeedIndex,
                    v.motionDelaySeconds, v.motionRepeatCount);
}
auto targetTypeGroupInputs(const StageBuilderValues& v) {
    // The type list is also an input of the stage group, so a new list rebuilds both groups, while
    // a new index alone rebuilds just this one.
    return std::tie(v.targetTypes, v.targetTypeIndex, v.gongs, v.gongIndex);
}

}  // namespace

StageBuilderConfig::StageBuilderConfig(StageBuilderValues values, StageBuilderActions actions, QWidget* parent)
    : QWidget(parent),
      _values(std::move(values)),
      _actions(std::move(actions)),
      _heading(app_theme::translatedText(QStringLiteral("Budowanie sceny"), 15, headingColour, this, QFont::Black)),
      _tools(new QWidget(this)),
      _flow(new FlowLayout(nullptr, groupSpacing, groupSpacing)) {
    setObjectName("stage-builder");
    _heading->setMaxLines(1);
    _heading->setOverflow(TextOverflow::Ellipsis);
    // The scene editing tools take their place here; without them the row is not shown.
    auto* toolsLine = new QHBoxLayout(_tools);
    toolsLine->setContentsMargins(0, 0, 0, 0);
    _customZones = homeButton(QString::fromUtf8("STREFY WŁASNEJ TARCZY"), ButtonLook::outlined,
                              &TrainerHome::_editSelectedCustomTarget, _tools);
    _customZones->setObjectName("custom-target-zones");
    _customZones->setIcon(paintedIcon(PaintedIcon::polyline, QColor::fromRgba(app_theme::seed), 18));
    toolsLine->addWidget(_customZones);
    toolsLine->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(FrostedPanel::padding, FrostedPanel::padding, FrostedPanel::padding,
                               FrostedPanel::padding);
    column->setSpacing(14);
    column->addWidget(_heading);
    column->addWidget(_tools);
    _flow->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_flow);
    column->addStretch(1);
    // Noted so that setValues() can see a change of the round count, which is not among the
    // values.
    _shownRoundCount = currentRoundCount();
    // Built before the width is followed, because a resize leads to fitGroups(), which uses all
    // three pointers.
    _groups = {buildStageGroup(), buildFeaturesGroup(), buildTargetTypeGroup()};
    for (QWidget* group : _groups) _flow->addWidget(group);
    followWindowWidth(this, windowMargin, widest, narrowest);
    showTools();
    fitGroups();
}

void StageBuilderConfig::showTools() {
    // The list is tested first, so no entry is looked up in an empty one. Hiding the row as well
    // as the button frees its place and spacing in the column.
    const bool customPicture = !_values.targetTypes.empty() &&
                               catalogueEntry(_values.targetTypes, _values.targetTypeIndex).kind == TargetKind::customImage;
    _customZones->setVisible(customPicture);
    _tools->setVisible(customPicture);
}

int StageBuilderConfig::panelWidth(int windowWidth) {
    // 1000 gives 856; 1400 gives 1256, cut to 1140; 400 gives 256, raised to 320.
    return std::clamp(windowWidth - windowMargin, narrowest, widest);
}

int StageBuilderConfig::currentRoundCount() const {
    const TrainerHome* home = homeAbove(this);
    return home ? home->_roundCount : 1;
}

void StageBuilderConfig::setValues(StageBuilderValues values) {
    // _values must hold the new values before a group is built, since the build methods read it
    // and take no parameter.
    const StageBuilderValues earlier = std::exchange(_values, std::move(values));
    const int rounds = currentRoundCount();
    if (stageGroupInputs(earlier) != stageGroupInputs(_values) || rounds != _shownRoundCount) {
        _shownRoundCount = rounds;
        replaceGroup(0, buildStageGroup());
    }
    if (featuresGroupInputs(earlier) != featuresGroupInputs(_values)) replaceGroup(1, buildFeaturesGroup());
    // showTools() depends on the type list and its index alone, both among these inputs, so it has
    // to run only here.
    if (targetTypeGroupInputs(earlier) != targetTypeGroupInputs(_values)) {
        replaceGroup(2, buildTargetTypeGroup());
        showTools();
    }
}

// Also used for a rebuild: the field pointers move to the new controls while the earlier group
// still exists, so from then on the accessors answer for the new ones.
QWidget* StageBuilderConfig::buildStageGroup() {
    const StageBuilderValues& v = _values;
    auto* group = new BuilderGroup("stage-group", this);
    group->add(new FieldLabel(QString::fromUtf8("Wygląd / tło strzelnicy"), group));
    _background =
        group->add(new SelectPreviewField(v.backgrounds, v.backgroundIndex, _actions.selectBackground, group));
    _timer = group->add(timerSettingsButton(QStringLiteral("TIMER I WIDOK"), group));
    group->addGap(4);
    group->add(new FieldLabel(QStringLiteral("Czas treningu / ekspozycja"), group));
    _parTime = group->add(new StepperPreviewField(QStringLiteral("LIMIT"), wholeSeconds(v.parTimeSeconds),
                                                  stepAction(_actions.changeParTime, -1),
                                                  stepAction(_actions.changeParTime, 1), group));
    // The selected target's, clamped into the placed targets; the default target's while none is placed.
    const StageTargetInstance selected =
        v.stageTargets.empty() ? StageTargetInstance{} : catalogueEntry(v.stageTargets, v.selectedStageTargetIndex);
    _exposure = group->add(new StepperPreviewField(
        QStringLiteral("Aktywny cel"), wholeSeconds(selected.exposureSeconds),
        stepAction(_actions.changeTargetExposure, -1), stepAction(_actions.changeTargetExposure, 1), group));
    group->addGap(4);
    // Both lists are filled by position and their orders differ: the values have the break before
    // randomize, the actions have randomize before the break. Auto repeat and randomize share one
    // function type, so swapping those two actions would still compile.
    _series = group->add(new ScenarioSeriesConfigField(
        {v.shotLimit, v.autoRepeat, v.repeatBreakSeconds, v.randomizeTargets},
        {_actions.changeShotLimit, _actions.setAutoRepeat, _actions.setRandomize, _actions.changeRepeatBreak}, group));
    group->addGap(4);
    group->add(new FieldLabel(QStringLiteral("Cele na scenie"), group));
    _targets = group->add(new StageTargetSelectField(v.stageTargets, v.targetTypes, v.distances,
                                                     v.selectedStageTargetIndex, _actions.selectStageTarget, group));
    _addTarget =
        group->add(builderButton(QStringLiteral("DODAJ CEL"), ButtonLook::outlined, _actions.addTarget, group));
    group->addGap(4);
    _distanceLabel = group->add(
        new FieldLabel(QStringLiteral("Dystans aktywnej tarczy"),
                       QStringLiteral(": ") + QString::number(clampTruncate<std::int64_t>(v.activeDistanceMeters)) +
                           QStringLiteral(" m"),
                       group));
    _distance = group->add(new DistanceSelectField(v.distances, v.distanceIndex, _actions.selectDistance, group));
    group->addGap(6);
    _save = group->add(
        builderButton(QStringLiteral("ZAPISZ JAKO NOWY STAGE"), ButtonLook::filled, _actions.saveAsNewStage, group));
    return group;
}

QWidget* StageBuilderConfig::buildFeaturesGroup() {
    const StageBuilderValues& v = _values;
    auto* group = new BuilderGroup("features-group", this);
    _features = group->add(
        new FeatureChecklist(v.stageFeatures, v.timedTargets, v.movingTargets, _actions.toggleFeature, group));
    group->addGap(10);
    _audioVisual = group->add(new AudioVisualConfigField(v.hitMarkerDiameter, _actions.changeHitMarkerDiameter, group));
    group->addGap(10);
    // Matched by position. The object, path and speed actions have the same type, so a wrong order
    // among them would compile and change the wrong choice.
    _motion = group->add(
        new MotionConfigField({v.movingObjects, v.motionPaths, v.motionSpeeds, v.movingObjectIndex, v.motionPathIndex,
                               v.motionSpeedIndex, v.motionDelaySeconds, v.motionRepeatCount},
                              {_actions.selectMovingObject, _actions.selectMotionPath, _actions.selectMotionSpeed,
                               _actions.changeMotionDelay, _actions.changeMotionRepeatCount},
                              group));
    return group;
}

QWidget* StageBuilderConfig::buildTargetTypeGroup() {
    const StageBuilderValues& v = _values;
    auto* group = new BuilderGroup("target-type-group", this);
    // gongs is dereferenced here, so it must not be null; by default it points at the catalogue.
    _targetType = group->add(new TargetTypeSelectField(v.targetTypes, v.targetTypeIndex, *v.gongs, v.gongIndex,
                                                       _actions.selectTargetType, _actions.selectGong, group));
    return group;
}

void StageBuilderConfig::replaceGroup(std::size_t index, QWidget* group) {
    QWidget* earlier = std::exchange(_groups[index], group);
    // It may hold the very control being pressed: it goes after the press is over.
    earlier->hide();
    earlier->deleteLater();
    while (QLayoutItem* item = _flow->takeAt(0)) delete item;
    // All three are added again in array order, so the new group takes the place of the old one
    // and not the end of the flow. Deleting a layout item leaves its widget alive.
    for (QWidget* shown : _groups) _flow->addWidget(shown);
    fitGroups();
    // A child made after its parent is on screen stays hidden until it is shown; its width is
    // fitted first.
    group->show();
}

void StageBuilderConfig::fitGroups() {
    // With 700 px of room the groups get 330, 330 and 390; with 350 they get 330, 330 and 350.
    // Side by side they need 330 + 330 + 390 + 2 × 20 = 1090.
    const int room = std::max(0, width() - 2 * FrostedPanel::padding);
    for (std::size_t i = 0; i < _groups.size(); ++i) _groups[i]->setFixedWidth(std::min(groupWidths[i], room));
    // Narrower groups can be taller, so the layout around the card has to ask for its size again.
    updateGeometry();
}

QSize StageBuilderConfig::sizeHint() const { return {width(), layout()->totalHeightForWidth(width())}; }

void StageBuilderConfig::paintEvent(QPaintEvent*) { paintFrostedBox(*this); }

void StageBuilderConfig::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitGroups();
}

}  // namespace tarvona
