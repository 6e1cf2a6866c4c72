/*
 * Describes the cards of one panel section from the home's current values, without creating a
 * widget itself. panelSectionCards() picks the function for the section, and that function returns
 * descriptions holding a snapshot of values, a way to make the card and, for some, a way to update
 * it in place. Cards report back through callbacks that call the home's operations. Those
 * callbacks hold a QPointer to the home, so a call after its destruction does nothing. The values
 * are read at the time of the call, so a change in the home shows only once the descriptions are
 * asked for again.
 */
#include "app/main/panel_section_cards.h"

#include <QPointer>

#include "app/calibration/auto_calibration_mode_card.h"
#include "app/calibration/calibration_setup_card.h"
#include "app/calibration/camera_config_card.h"
#include "app/calibration/display_config_card.h"
#include "app/main/instruction_card.h"
#include "app/main/language_settings_card.h"
#include "app/main/manual_section_texts.h"
#include "app/main/projection_geometry_card.h"
#include "app/main/records_section_cards.h"
#include "app/main/saved_stages_config.h"
#include "app/main/session_history_card.h"
#include "app/main/shared_timer_settings_card.h"
#include "app/main/stage_builder_config.h"
#include "app/main/trainer_home.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/maker_contact.h"
#include "app/ui/panel_menu_card.h"

namespace tarvona {

namespace {

// A card made from nothing of the home's: made once and kept while its section is open.
struct NoValues {
    // With no members the defaulted comparison is always true, so sameValues() holds on each
    // rebuild and the card is kept.
    friend bool operator==(NoValues, NoValues) = default;
};

// Joins the device list and its status text so that a change of either one makes the descriptions
// unequal.
struct DisplayValues {
    std::vector<DisplayDeviceInfo> displays;
    QString status;
    friend bool operator==(const DisplayValues&, const DisplayValues&) = default;
};

// Each callback captures the QPointer by value and not the reference, because the actions are
// stored in a card and run long after this function has returned.
CameraConfigActions cameraActions(TrainerHome& home) {
    QPointer<TrainerHome> self(&home);
    CameraConfigActions actions;
    actions.onRefresh = [self] {
        if (self) self->_refreshCameraDevices();
    };
    actions.onRequestPermission = [self] {
        if (self) self->_requestCameraPermission();
    };
    actions.onSelectDevice = [self](std::int64_t index) {
        if (self) self->_selectCamera(index);
    };
    actions.onSelectFormat = [self](std::int64_t index) {
        if (self) self->_selectCameraFormat(index);
    };
    return actions;
}

// The order of the push_back calls is the order of the cards. The home's values are read here and
// now, while self is meant for the callbacks that run later.
std::vector<PanelSectionCard> settingsCards(TrainerHome& home) {
    QPointer<TrainerHome> self(&home);
    std::vector<PanelSectionCard> cards;
    cards.push_back(panelSectionCard(QStringLiteral("language"), NoValues{},
                                     [](NoValues, QWidget* parent) -> QWidget* { return new LanguageSettingsCard(parent); }));
    // Updated in place: a new camera card would restart the host's preview.
    cards.push_back(panelSectionCard<CameraConfigCard>(
        QStringLiteral("camera"),
        CameraConfigValues{home._cameras, home._selectedCameraIndex, home._selectedFormatIndex, home._cameraPermission,
                           home._cameraStatus},
        [actions = cameraActions(home)](const CameraConfigValues& values, QWidget* parent) -> QWidget* {
            // A kept card is only handed new values through setValues(), so it goes on with the
            // actions it was made with. That works because they hold nothing of this rebuild but
            // the pointer to the home.
            return new CameraConfigCard(values, actions, parent);
        },
        [](CameraConfigCard& card, const CameraConfigValues& values) { card.setValues(values); }));
    cards.push_back(panelSectionCard(QStringLiteral("calibration"), NoValues{},
                                     [](NoValues, QWidget* parent) -> QWidget* { return new CalibrationSetupCard(parent); }));
    // The flag travels both ways: the card reports a change through the callback, and a later
    // description with another value brings the home's state back through setReminderEnabled().
    cards.push_back(panelSectionCard<AutoCalibrationModeCard>(
        QStringLiteral("reminder"), home._autoCalibrationEnabled,
        [self](bool enabled, QWidget* parent) -> QWidget* {
            return new AutoCalibrationModeCard(
                enabled,
                [self](bool on) {
                    if (self) self->_setAutoCalibrationEnabled(on);
                },
                parent);
        },
        [](AutoCalibrationModeCard& card, bool enabled) { card.setReminderEnabled(enabled); }));
    // Both numbers form one compared value, and there is no update function, so a change of either
    // makes a new card. The doubles are compared exactly: 3.0 and 3.01 already count as different.
    cards.push_back(panelSectionCard(
        QStringLiteral("projection-geometry"), std::pair{home._screenDiagonalInches, home._shooterDistanceMeters},
        [self](const std::pair<double, double>& geometry, QWidget* parent) -> QWidget* {
            return new ProjectionGeometryCard(
                geometry.first, geometry.second,
                [self](int steps) {
                    if (self) self->_changeScreenDiagonal(steps);
                },
                [self](double meters) {
                    if (self) self->_changeShooterDistance(meters);
                },
                parent);
        }));
    cards.push_back(panelSectionCard(QStringLiteral("displays"), DisplayValues{home._displays, home._displayStatus},
                                     [](const DisplayValues& values, QWidget* parent) -> QWidget* {
                                         // Made anew when the list or the status changes, since no
                                         // update function is given.
                                         return new DisplayConfigCard(values.displays, values.status, parent);
                                     }));
    // The card reads the settings of the home above it; a change of them makes it anew.
    cards.push_back(panelSectionCard(QStringLiteral("shared-timer"), home._timerSettings,
                                     [](const TrainingTimerSettings&, QWidget* parent) -> QWidget* {
                                         // The settings are not passed to the card. They are in
                                         // the description only so that a changed setting makes
                                         // sameValues() false.
                                         return new SharedTimerSettingsCard(parent);
                                     }));
    return cards;
}

// The kind is the same for each text, so a section can hold several descriptions of kind
// "instructions". The kind alone does not tell them apart; their texts do.
PanelSectionCard instructionCard(const InstructionCardText& text) {
    return panelSectionCard(QStringLiteral("instructions"), text,
                            [](const InstructionCardText& shown, QWidget* parent) -> QWidget* {
                                return new InstructionCard(shown, parent);
                            });
}

// Takes nothing from the home, so these descriptions differ between rebuilds only if manualCards()
// returns other texts. Its order is the order of the cards.
std::vector<PanelSectionCard> manualSectionCards() {
    std::vector<PanelSectionCard> cards;
    for (const InstructionCardText& text : manualCards()) cards.push_back(instructionCard(text));
    return cards;
}

// The maker's data, with the version as the maker wrote it, and what to tell
// the maker's support.
std::vector<PanelSectionCard> contactCards() {
    // The lambda below uses both constants without capturing them, which the language allows
    // because they are compile-time constants read by value. As ordinary variables they would have
    // to be captured.
    constexpr int width = 520;
    constexpr QRgb gold = 0xFFD4A23E;
    std::vector<PanelSectionCard> cards;
    cards.push_back(panelSectionCard(QStringLiteral("company"), NoValues{}, [](NoValues, QWidget* parent) -> QWidget* {
        return new PanelMenuCard(width, QStringLiteral("Dane firmy"), QColor::fromRgba(gold),
                                 {{QStringLiteral("Oprogramowanie"), QStringLiteral("Wersja 1.0.13 (20)")},
                                  {QStringLiteral("Firma"), QString::fromUtf8(makerContact.company)},
                                  {QStringLiteral("WWW"), QString::fromUtf8(makerContact.web)},
                                  {QStringLiteral("E-mail"), QString::fromUtf8(makerContact.email)},
                                  {QStringLiteral("Tel."), QString::fromUtf8(makerContact.telephone)}},
                                 parent);
    }));
    // Uses the same kind and card type as the manual's texts, placed below the company data.
    cards.push_back(instructionCard(serviceInformationCard()));
    return cards;
}

// The session history card first, then the records cards. The history card is
// updated in place: a new one would read the scene folders again and forget
// its day and the calendar's month.
std::vector<PanelSectionCard> historyCards(TrainerHome& home) {
    QPointer<TrainerHome> self(&home);
    std::vector<PanelSectionCard> cards;
    // The record list is itself the compared value. An added or altered record makes the lists
    // unequal, and the shown card then receives the new list through setSessions() together with
    // its own day and month left in place.
    cards.push_back(panelSectionCard<SessionHistoryCard>(
        QStringLiteral("session-history"), home._sessions,
        [self](const std::vector<SessionRecord>& sessions, QWidget* parent) -> QWidget* {
            return new SessionHistoryCard(
                sessions,
                [self] {
                    if (self) self->_exportSessionHistory();
                },
                [self] {
                    if (self) self->_exportLatestSessionReport();
                },
                parent);
        },
        [](SessionHistoryCard& card, const std::vector<SessionRecord>& sessions) { card.setSessions(sessions); }));
    // The descriptions are moved, so their functions and shared values change hands without being
    // copied; the order of recordsSectionCards() is kept.
    for (PanelSectionCard& card : recordsSectionCards(home)) cards.push_back(std::move(card));
    return cards;
}

// Connects the builder card's actions to the home's operations by member pointer, so that the
// check for a living home is written once in bound().
StageBuilderActions builderActions(TrainerHome& home) {
    QPointer<TrainerHome> self(&home);
    // The home's operation op, called while the home exists.
    const auto bound = [self](auto op) {
        // Takes whatever arguments the action is called with and passes them on, so one helper
        // serves operations with different parameters. An operation that does not fit its action's
        // signature fails to compile at the assignment below.
        return [self, op](auto... arguments) {
            if (self) ((*self).*op)(arguments...);
        };
    };
    StageBuilderActions actions;
    actions.selectBackground = bound(&TrainerHome::_selectBackground);
    actions.changeParTime = bound(&TrainerHome::_changeParTime);
    actions.changeTargetExposure = bound(&TrainerHome::_changeTargetExposure);
    actions.toggleFeature = bound(&TrainerHome::_toggleStageFeature);
    actions.changeHitMarkerDiameter = bound(&TrainerHome::_changeHitMarkerDiameter);
    actions.selectDistance = bound(&TrainerHome::_selectDistanceIndex);
    actions.selectTargetType = bound(&TrainerHome::_selectTargetTypeIndex);
    actions.selectStageTarget = bound(&TrainerHome::_selectStageTarget);
    actions.addTarget = bound(&TrainerHome::_addStageTarget);
    actions.selectGong = bound(&TrainerHome::_selectGongIndex);
    actions.selectMovingObject = bound(&TrainerHome::_selectMovingObjectIndex);
    actions.selectMotionPath = bound(&TrainerHome::_selectMotionPathIndex);
    actions.selectMotionSpeed = bound(&TrainerHome::_selectMotionSpeedIndex);
    actions.changeMotionDelay = bound(&TrainerHome::_changeMotionDelay);
    actions.changeMotionRepeatCount = bound(&TrainerHome::_changeMotionRepeatCount);
    actions.changeShotLimit = bound(&TrainerHome::_changeShotLimit);
    actions.setAutoRepeat = bound(&TrainerHome::_toggleAutoRepeatScenario);
    actions.setRandomize = bound(&TrainerHome::_toggleRandomizeScenarioTargets);
    actions.changeRepeatBreak = bound(&TrainerHome::_changeScenarioRepeatBreak);
    actions.saveAsNewStage = [self] {
        if (self) self->_saveCurrentStageConfiguration();
    };
    return actions;
}

// Collects what the builder card shows into one comparable value. A field that the card is to
// follow has to be filled in here, otherwise its change goes unnoticed by the comparison.
StageBuilderValues builderValues(const TrainerHome& home) {
    StageBuilderValues values;
    // Derived from the same list and index that are assigned below, so the three belong together
    // and must come from the same moment.
    values.activeDistanceMeters = catalogueEntry(home._distances, home._distanceIndex);
    values.backgrounds = home._backgrounds;
    values.backgroundIndex = home._backgroundIndex;
    values.distances = home._distances;
    values.distanceIndex = home._distanceIndex;
    values.targetTypes = home._targetTypes;
    values.stageTargets = home._stageTargets;
    values.selectedStageTargetIndex = home._selectedStageTargetIndex;
    values.targetTypeIndex = home._targetTypeIndex;
    // The gongs, moving objects, motion paths and motion speeds are given as addresses of the
    // home's own members. The values must therefore not be read after the home is gone.
    values.gongs = &home._gongs;
    values.gongIndex = home._gongIndex;
    values.movingObjects = &home._movingObjects;
    values.motionPaths = &home._motionPaths;
    values.motionPathIndex = home._motionPathIndex;
    values.motionSpeeds = &home._motionSpeeds;
    values.motionSpeedIndex = home._motionSpeedIndex;
    values.movingObjectIndex = home._movingObjectIndex;
    values.motionDelaySeconds = home._motionDelaySeconds;
    values.motionRepeatCount = home._motionRepeatCount;
    values.shotLimit = home._shotLimit;
    values.autoRepeat = home._autoRepeat;
    values.repeatBreakSeconds = home._repeatBreakSeconds;
    values.randomizeTargets = home._randomizeTargets;
    values.parTimeSeconds = home._parTimeSeconds;
    values.hitMarkerDiameter = home._hitMarkerDiameter;
    values.stageFeatures = home._stageFeatures;
    values.timedTargets = home._timedTargets;
    values.movingTargets = home._movingTargets;
    return values;
}

// The builder, updated in place: it builds anew only the groups whose values
// changed. Its series block shows the home's round count, which decides with
// the values whether the card is brought up to date.
std::vector<PanelSectionCard> builderCards(TrainerHome& home) {
    std::vector<PanelSectionCard> cards;
    // The round count takes part in the comparison but is not handed to the card. If it goes from
    // 3 to 4 while all else is equal, the pairs differ and setValues() still runs, with unchanged
    // values.
    cards.push_back(panelSectionCard<StageBuilderConfig>(
        QStringLiteral("builder"), std::pair{builderValues(home), home._roundCount},
        [actions = builderActions(home)](const std::pair<StageBuilderValues, int>& values, QWidget* parent) -> QWidget* {
            return new StageBuilderConfig(values.first, actions, parent);
        },
        [](StageBuilderConfig& card, const std::pair<StageBuilderValues, int>& values) { card.setValues(values.first); }));
    return cards;
}

// The saved-stages panel, made anew whenever the home's lists change: its
// filter starts again at "WSZYSTKIE".
std::vector<PanelSectionCard> savedStagesCards(TrainerHome& home) {
    QPointer<TrainerHome> self(&home);
    // Accepts only operations that take one index and return nothing; the other actions are
    // written out as lambdas below.
    const auto bound = [self](void (TrainerHome::*op)(std::int64_t)) {
        return [self, op](std::int64_t index) {
            if (self) ((*self).*op)(index);
        };
    };
    SavedStagesActions actions;
    actions.apply = bound(&TrainerHome::_applyStageConfiguration);
    actions.open = bound(&TrainerHome::_startStageConfiguration);
    actions.remove = [self](std::int64_t index) {
        if (self) self->_deleteStageConfiguration(index);
    };
    actions.toggleFavourite = [self](std::int64_t index) {
        if (self) self->_toggleStageFavorite(index);
    };
    actions.saveCurrent = [self] {
        if (self) self->_saveCurrentStageConfiguration();
    };
    actions.exportPackage = [self] {
        if (self) self->_exportTrainingLibrary();
    };
    actions.importPackage = [self] {
        if (self) self->_importTrainingLibrary();
    };
    std::vector<PanelSectionCard> cards;
    cards.push_back(panelSectionCard(
        QStringLiteral("saved-stages"),
        SavedStagesValues{home._stages, home._backgrounds, home._distances, home._targetTypes, &home._gongs},
        [actions = std::move(actions)](const SavedStagesValues& values, QWidget* parent) -> QWidget* {
            // Passed on and not moved out of the lambda, because a description's make() can be
            // called more than once.
            return new SavedStagesConfig(values, actions, parent);
        }));
    return cards;
}

}  // namespace

// Each call builds fresh descriptions; nothing is cached between calls. The switch has no default,
// so a compiler can warn when a new section is not handled here.
std::vector<PanelSectionCard> panelSectionCards(PanelSectionId section, TrainerHome& home) {
    switch (section) {
        case PanelSectionId::settings: return settingsCards(home);
        case PanelSectionId::history: return historyCards(home);
        case PanelSectionId::manual: return manualSectionCards();
        case PanelSectionId::contact: return contactCards();
        case PanelSectionId::builder: return builderCards(home);
        case PanelSectionId::savedStages: return savedStagesCards(home);
    }
    // Reached only by a value outside the named sections, which then shows no cards.
    return {};
}

}  // namespace tarvona
