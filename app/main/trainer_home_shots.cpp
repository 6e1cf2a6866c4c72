// Shot intake of the live run: a shot's score, split, sound, row, the stage's
// reaction, the running save and the rules that end the run.
#include <algorithm>

#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/gong_definition.h"
#include "app/stage/core/target_scoring_engine.h"
#include "app/main/trainer_home.h"
#include "app/training/shot_audio.h"

namespace tarvona {

namespace {

constexpr const char* missZone = "MISS";
// Compared with the result's name when a run is to stop on a no-shoot, as an alternative to the
// result's noShoot flag.
constexpr const char* noShootZone = "NO-SHOOT";

// Two decimals: a first shot at 1.234 seconds reads "pierwszy strzał 1.23s".
QString firstShotStatus(double t) { return QStringLiteral("pierwszy strzał %1s").arg(t, 0, 'f', 2); }

}  // namespace

// Gives nullptr for a shot without an index or with one outside the list. The range is checked
// while the index is still signed, since a negative value would turn into a huge size_t. The
// pointer leads into _stageTargets and holds only while that list is unchanged.
const StageTargetInstance* TrainerHome::_runTarget(const ShotInput& shot) const {
    if (!shot.stageTargetIndex) return nullptr;
    const std::int64_t index = *shot.stageTargetIndex;
    if (index < 0 || index >= std::int64_t(_stageTargets.size())) return nullptr;
    return &_stageTargets[std::size_t(index)];
}

ShotScoreResult TrainerHome::_scoreShot(const ShotInput& shot) const {
    // The moving object is worth a flat 5 points and is settled before any stage target is
    // considered.
    if (shot.attachment == ShotAttachment::movingObject) return {5, "RUCHOMY", true, false, false};
    if (const StageTargetInstance* target = _runTarget(shot)) {
        const int index = int(*shot.stageTargetIndex);
        const std::vector<int> visible = _visibleTargetIndexesForElapsed(_elapsed());
        // A target that is not visible at this moment counts as missed, but a hard obstacle is
        // scored even when it is not in the visible list.
        if (std::find(visible.begin(), visible.end(), index) == visible.end() &&
            !_targetIndexIsHardObstacle(index, _stageTargets)) {
            return ShotScoreResult::miss();
        }
        const TargetTypeDefinition& type = catalogueEntry(_targetTypes, target->targetTypeIndex);
        return TargetScoringEngine::score(type.kind, shot.local, type.customRules,
                                          TargetScoringEngine::imageSource(type.kind, type.imageSource),
                                          catalogueEntry(gongCatalogue(), target->gongIndex).inches);
    }
    // A shot at no valid target costs 5 points if every target is of the IDPA kind, otherwise 0.
    // The check for an empty list is needed because all_of is true for an empty range.
    const bool allIdpa = !_stageTargets.empty() && std::all_of(_stageTargets.begin(), _stageTargets.end(), [&](const auto& t) {
        return catalogueEntry(_targetTypes, t.targetTypeIndex).kind == TargetKind::idpa;
    });
    return {allIdpa ? -5 : 0, missZone, false, false, false};
}

void TrainerHome::_simulateShot(const ShotInput& shot) {
    // A shot counts only with the panel closed and a live run whose clock has started; otherwise
    // it leaves no score, row or sound.
    if (_panelOpen || !_running || !_live || !_clockStartedAt) return;
    const double t = _elapsed();
    // The newest row is at the front, so front is the previous shot. Shots at 1.20 and 1.65
    // seconds get splits of 1.20 and 0.45.
    const double split = _shots.empty() ? t : t - _shots.front().time;
    const ShotScoreResult result = _scoreShot(shot);
    const int n = _shotCount + 1;
    if (_shots.empty()) _statusText = firstShotStatus(t);
    TrainingShotAudio::play(_timerSettings);

    _score += result.points;
    _shotCount = n;
    _shots.insert(_shots.begin(), ShotRow{.number = n,
                                          .time = t,
                                          .split = split,
                                          .points = result.points,
                                          .zone = result.name,
                                          .isHit = result.hit,
                                          .x = shot.position.x,
                                          .y = shot.position.y,
                                          .attachment = shot.attachment,
                                          .localX = shot.local.x,
                                          .localY = shot.local.y,
                                          .stageTargetIndex = shot.stageTargetIndex});
    // The score is already fixed here, so whatever the reaction changes cannot alter this shot's
    // own points.
    _applyReactiveShotOutcome(shot, result);
    Q_EMIT changed();

    // Comes before the end checks and does not depend on them, so a shot that lets the run go on
    // is saved too.
    _saveFinishedSession(t, true);
    _applyEndChecks(result, n);
}

// The first rule that ends the run or starts the repeat break applies.
void TrainerHome::_applyEndChecks(const ShotScoreResult& result, int n) {
    const std::string& missReaction = _activeMissReaction();
    const std::int64_t maxErrors = _selectedStage().maxErrors;
    // A shot that struck an obstacle is no hit either, but it does not end the run under this
    // rule.
    if (missReaction == "endOnMiss" && !result.hit && !result.obstacle) {
        _stopTraining(QStringLiteral("pudło - koniec"), true);
        return;
    }
    if (_activeReactionMode() == "stopOnNoShoot" && (result.noShoot || result.name == noShootZone)) {
        _stopTraining(QStringLiteral("no-shoot"), true);
        return;
    }
    // Applies without auto-repeat, when the stage sets no error limit (a negative maxErrors). With
    // targets 0 and 1 scoring and target 2 no-shoot only, the run ends once 0 and 1 are cleared. A
    // stage without scoring targets leaves allCleared true, so anyScoring keeps it from ending at
    // once.
    if (!_autoRepeat && maxErrors < 0 && result.hit && !result.noShoot) {
        bool anyScoring = false;
        bool allCleared = true;
        for (std::size_t i = 0; i < _stageTargets.size(); ++i) {
            const TargetTypeDefinition& type = catalogueEntry(_targetTypes, _stageTargets[i].targetTypeIndex);
            if (type.isNoShootOnly() || type.isObstacleOnly()) continue;
            anyScoring = true;
            allCleared = allCleared && _clearedTargets.contains(int(i));
        }
        if (anyScoring && allCleared) {
            _stopTraining(QStringLiteral("wszystkie cele trafione"), true);
            return;
        }
    }
    // With a limit of 6, shots 1 to 5 each schedule a repeat and the sixth falls through to the
    // end of the series below. A limit of 0 leads to neither.
    if (_autoRepeat && _shotLimit > 0 && n < _shotLimit) {
        _scheduleScenarioRepeat(n);
        return;
    }
    if (_shotLimit > 0 && n >= _shotLimit) {
        if (maxErrors < 0) {
            _stopTraining(QStringLiteral("seria zakończona"), true);
            return;
        }
        // The current shot is already among the rows and so is counted. With maxErrors at 2, two
        // errors still pass and three fail.
        const int misses = tallyShots(_shots).errors();
        _stopTraining(misses > maxErrors ? QStringLiteral("niezaliczony") : QStringLiteral("zaliczony"), true);
    }
}

}  // namespace tarvona
