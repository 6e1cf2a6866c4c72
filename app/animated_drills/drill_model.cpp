/*
 * Runs the three drills as one state machine that advance drives by time and shoot drives by hits.
 * _prepareRound lays out a round, _finishRound stores its result and starts the reset or return,
 * and advance then prepares the next round or sets finishedAt. A command round first waits in the
 * cue phase until _ensureCue has had its command spoken, or goes live at once without voice. Phase
 * times are differences of elapsed(), so phaseStart and commandStart must be set at each change of
 * phase that opens a window. Drawing, hit testing and the demonstration share the same geometry
 * methods.
 */
#include "app/animated_drills/drill_model.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <random>

#include "app/training/core/easing.h"
#include "app/stage/core/enum_names.h"
#include "app/stage/core/target_geometry.h"
#include "app/stage/core/target_path.h"
#include "app/training/native_command_audio.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

// A phase within this of its end has ended: rounding of the clock may leave it one step short.
constexpr double phaseTolerance = 1e-9;
// All four are seconds. The restart pause counts from finishedAt, and the demonstration interval
// from the previous shot.
constexpr double resetSeconds = 1.4;
constexpr double demonstrationInterval = 0.8;
constexpr double demonstrationRestart = 3.0;
constexpr double effectLifetime = 0.6;

std::uint64_t entropySeed() {
    // Two draws fill the upper and lower 32 bits of the seed.
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

// Fisher–Yates over the generator's own bounded draws, so that a seed gives the
// same order with every standard library.
void shuffle(std::array<int, DrillModel::panelCount>& order, SeededRandom& generator) {
    // Position i swaps with one of 0..i, itself included, so an entry may stay where it is. Six
    // panels take five draws.
    for (std::size_t i = order.size() - 1; i > 0; --i) {
        std::swap(order[i], order[generator.nextBelow(i + 1)]);
    }
}

std::string percentText(double factor) { return std::to_string(clampRound<int>(factor * 100)); }

}  // namespace

DrillModel::DrillModel(DrillKind kind, DrillSettings settings, NativeCommandAudio* audio,
                       std::optional<std::uint64_t> seed, QObject* parent)
    : ArenaModel(parent), kind(kind), settings(std::move(settings)), audio(audio),
      generator(seed ? *seed : entropySeed()) {
    // No round is drawn here: the panels stand in plain order until reset prepares the first one.
    motion = true;
}

// State ---------------------------------------------------------------------------

double DrillModel::phaseElapsed() const { return std::max(elapsed() - phaseStart, 0.0); }

// Pause is left out on purpose of this test: advance checks it beforehand and accepting adds it.
bool DrillModel::running() const { return !awaitSignal && ready() && !finishedAt; }

bool DrillModel::accepting() const { return running() && !paused && phase == DrillPhase::live; }

bool DrillModel::symbolRule() const {
    // Rounds count from 0, so the mixed rule starts with a colour and names a symbol in the second
    // round.
    return settings.rule == "symbol" || (settings.rule == "mixed" && round % 2 == 1);
}

int DrillModel::commandIndex() const {
    // Symbols follow the six colours in the command table. A slot holding symbol 4 gives row 6 + 4
    // = 10, "ROMB"; a slot holding colour 4 gives row 4.
    return symbolRule() ? panelCount + symbolOrder[commandSlot] : colorOrder[commandSlot];
}

std::string DrillModel::command() const { return std::string(drillCommands[commandIndex()].text); }

double DrillModel::perspective() const {
    // A waiting scene shows the target standing at a fixed distance.
    if (awaitSignal) return 0.6;
    // During the hold the ratio passes 1, up to 2 with travel 3 and hold 3, so the target stays
    // near only if smooth keeps its end value there. The return scales down from returnFrom: a
    // target hit at 0.4 goes back from 0.4 without a jump.
    const double progress = smooth(phaseElapsed() / settings.travel);
    return phase == DrillPhase::returning ? returnFrom * (1 - progress) : progress;
}

double DrillModel::phaseLength() const {
    switch (phase) {
        case DrillPhase::between:
            return resetSeconds;
        case DrillPhase::returning:
            return settings.travel;
        case DrillPhase::live:
        case DrillPhase::cue:
            break;
    }
    // The tunnel's window covers the approach and the hold, 3 + 3 = 6 seconds by default. The cue
    // shares this branch, but advance handles that phase before it asks for a length.
    return kind == DrillKind::tunnel ? settings.travel + settings.hold : settings.limit;
}

// Geometry ------------------------------------------------------------------------

double DrillModel::radius(Size size) const {
    // The shorter side sets the scale, so targets keep their shape in any window. With a shorter
    // side of 1000 and both size factors 1, a biathlon field has radius 36 and a command panel
    // half-side 52.
    const double factor = kind == DrillKind::biathlon ? 0.036 : 0.052;
    return std::min(size.width, size.height) * factor * settings.size * targetScale;
}

Point DrillModel::center(int index, Size size) const {
    switch (kind) {
        case DrillKind::biathlon:
            // Field 2 is the middle one. Centres lie 2.65 radii apart, which leaves 0.65 of a
            // radius between neighbouring fields at any size.
            return {0.46 * size.width + (index - 2) * 2.65 * radius(size), 0.55 * size.height};
        case DrillKind::tunnel: {
            // The outer lanes spread as the target nears: lane +1 moves from 0.575 to 0.765 of the
            // width while the height goes from 0.43 to 0.60. The index is not used, as there is
            // one target.
            const double p = perspective();
            return {size.width * (0.5 + lane * (0.075 + 0.19 * p)), size.height * (0.43 + 0.17 * p)};
        }
        case DrillKind::command:
            break;
    }
    // Two rows of three: panel 4 is in column 1 and row 1, at 0.445 of the width and 0.68 of the
    // height.
    return {size.width * (0.23 + 0.215 * (index % 3)), size.height * (0.46 + 0.22 * (index / 3))};
}

Rect DrillModel::panelRect(int index, Size size) const {
    const Point c = center(index, size);
    const double r = radius(size);
    return {c.x - r, c.y - r, c.x + r, c.y + r};
}

Rect DrillModel::paperRect(Size size) const {
    const Point c = center(0, size);
    // The far paper has 22% of the near height: with a shorter side of 1000 and factors of 1 it
    // grows from 66 to 300 pixels.
    const double height = std::min(size.width, size.height) * 0.3 * (0.22 + 0.78 * perspective()) * settings.size *
                          targetScale;
    const double width = height * 450 / 570;
    return {c.x - width / 2, c.y - height / 2, c.x + width / 2, c.y + height / 2};
}

Point DrillModel::paperPoint(Point point, Size size) const {
    const Rect paper = paperRect(size);
    // The paper's centre gives (0.5, 0.5); a point beside the paper falls outside 0..1 and is not
    // clamped.
    return {(point.x - paper.left) / paper.width(), (point.y - paper.top) / paper.height()};
}

std::optional<int> DrillModel::targetAt(Point point, Size size) const {
    // Outside the live window nothing can be hit, whatever lies under the point.
    if (!accepting()) return std::nullopt;
    switch (kind) {
        case DrillKind::tunnel:
            if (TargetGeometry(PaperTargetStyle::ipsc).score(paperPoint(point, size)).hit) return 0;
            return std::nullopt;
        case DrillKind::biathlon: {
            const double r = radius(size);
            for (int field = fieldCount - 1; field >= 0; --field) {
                // A closed field no longer counts as a target, so a second shot at it is a miss
                // and cannot raise the hit count.
                if (fieldHits[field]) continue;
                const Point c = center(field, size);
                if (std::hypot(point.x - c.x, point.y - c.y) <= r) return field;
            }
            return std::nullopt;
        }
        case DrillKind::command:
            break;
    }
    // This reports whichever panel lies under the point; shoot decides whether it is the commanded
    // one.
    const double corner = 0.12 * radius(size);
    for (int panel = panelCount - 1; panel >= 0; --panel) {
        TargetPath face;
        face.addRoundedRect(panelRect(panel, size), corner);
        if (TargetGeometry::contains(face, point)) return panel;
    }
    return std::nullopt;
}

// Rounds --------------------------------------------------------------------------

void DrillModel::reset(const ArenaResetOptions& options) {
    // Pending speech is dropped first, so that an old completion cannot open the new first round.
    // The generator is not seeded again: a second reset goes on with its sequence and may give
    // other layouts.
    _cancelAudio();
    round = 0;
    stages.clear();
    // A remaining error would make _ensureCue refuse to speak the first command.
    commandError.reset();
    ArenaModel::reset({.awaitSignal = options.awaitSignal, .demonstration = options.demonstration, .motion = true});
    // This must follow the base reset, because it reads shots.size() and elapsed().
    _prepareRound();
    notifyListeners();
}

void DrillModel::_prepareRound() {
    roundShotBase = shots.size();
    fieldHits.fill(std::nullopt);
    lastPaperHit.reset();
    colorOrder = {0, 1, 2, 3, 4, 5};
    symbolOrder = {0, 1, 2, 3, 4, 5};
    // The draws of a round, always in this order and for every kind.
    if (settings.random) {
        // A draw added, removed or moved here changes the rounds that a given seed produces.
        shuffle(colorOrder, generator);
        shuffle(symbolOrder, generator);
        commandSlot = static_cast<int>(generator.nextBelow(panelCount));
        lane = static_cast<int>(generator.nextBelow(3)) - 1;
    } else {
        // Without random order the round number picks both: round 7 gives slot 1 and lane 0.
        commandSlot = round % panelCount;
        lane = round % 3 - 1;
    }
    phaseStart = commandStart = elapsed();
    phase = kind == DrillKind::command ? DrillPhase::cue : DrillPhase::live;
    // The phase must be set by now. For the other two drills it is live, and this call returns at
    // once.
    _ensureCue();
}

void DrillModel::_finishRound() {
    // The result and the perspective are both taken before the phase changes: perspective() reads
    // phase and phaseStart, and would otherwise describe the return instead of the place where the
    // target was.
    stages.push_back(_roundResult(false));
    returnFrom = perspective();
    phase = kind == DrillKind::tunnel ? DrillPhase::returning : DrillPhase::between;
    phaseStart = elapsed();
}

Json DrillModel::_roundResult(bool active) const {
    // Shots of this round start at roundShotBase: with base 5 and 8 shots, three are counted. The
    // min keeps the iterator within the list when it is shorter than the base.
    const auto first = shots.begin() + static_cast<std::ptrdiff_t>(std::min(roundShotBase, shots.size()));
    int hits = 0;
    int points = 0;
    for (auto shot = first; shot != shots.end(); ++shot) {
        if (shot->target) ++hits;
        points += shot->points.value_or(0);
    }
    std::string name = "Runda " + std::to_string(round + 1);
    if (kind == DrillKind::command) name += " — " + command();
    if (active) name += " — w toku";

    Json result = Json::object();
    result["name"] = name;
    result["goal"] = kind == DrillKind::biathlon ? fieldCount : 1;
    result["active"] = active;
    // For a command round this excludes the speech, since commandStart moves when the window
    // opens.
    result["duration"] = elapsed() - commandStart;
    result["shots"] = static_cast<int>(shots.end() - first);
    result["hits"] = hits;
    result["points"] = points;
    if (kind == DrillKind::command) {
        result["command"] = command();
        // The reaction is that of the round's first shot, hit or miss; without a shot the key is
        // absent.
        if (first != shots.end()) result["reaction"] = first->time - commandStart;
    }
    return result;
}

// The spoken command --------------------------------------------------------------

void DrillModel::_ensureCue() {
    if (disposed || awaitSignal) return;
    // Callers may repeat this freely, and advance does so on each frame of the cue. cuePending
    // prevents a second playback, and commandError keeps a failed one from being retried on every
    // frame.
    if (!ready() || paused || finishedAt || phase != DrillPhase::cue || cuePending || commandError) return;
    if (!settings.voice || demonstration) {
        _activateCommand();
        return;
    }
    // Set before the timer runs, so that frames in between do not queue another cue. The captured
    // generation goes stale as soon as _cancelAudio raises the counter.
    cuePending = true;
    const std::uint64_t generation = ++cueGeneration;
    // Never inside the current call: the caller finishes its step first.
    QTimer::singleShot(0, this, [this, generation] {
        if (disposed || cueGeneration != generation) return;
        // With voice on but no player, the round reports a failure instead of starting without its
        // command.
        if (!audio) {
            _cueFailed(generation);
            return;
        }
        const std::string clip(drillCommands[commandIndex()].clip);
        // The playback callback may outlive the model, unlike the timer, which Qt ties to it. The
        // guarded pointer is therefore tested before any member is read.
        QPointer<DrillModel> self(this);
        audio->play(clip, settings.volume, [self, generation](std::optional<std::string> failure) {
            if (!self || self->disposed || self->cueGeneration != generation) return;
            if (failure) {
                self->_cueFailed(generation);
                return;
            }
            self->cuePending = false;
            self->_activateCommand();
        });
    });
}

void DrillModel::_cueFailed(std::uint64_t generation) {
    if (disposed || cueGeneration != generation) return;
    // The phase stays at cue, so the round waits with its error until retryCommand or reset clears
    // it; pausing and resuming does not.
    cuePending = false;
    commandError = commandFailureText;
    if (audio) audio->cancel();
    notifyListeners();
}

void DrillModel::_activateCommand() {
    phase = DrillPhase::live;
    // Window and reaction time count from here, not from the start of the speech: a cue begun at
    // 10 seconds that ends at 12 puts both starts at 12.
    phaseStart = commandStart = elapsed();
    notifyListeners();
}

void DrillModel::_cancelAudio() {
    // The counter goes up before the player is cancelled, so a completion that cancel might
    // deliver is already stale.
    ++cueGeneration;
    cuePending = false;
    if (audio) audio->cancel();
}

void DrillModel::retryCommand() {
    commandError.reset();
    _ensureCue();
}

void DrillModel::beginOnSignal() {
    ArenaModel::beginOnSignal();
    // Both starts set while waiting are replaced by 0, the run time at the signal. The base call
    // comes first because _ensureCue does nothing while awaitSignal is set.
    phaseStart = commandStart = 0;
    _ensureCue();
    notifyListeners();
}

void DrillModel::togglePause() {
    // The flag still has its old value here, so this is the step into a pause. On resuming, an
    // unfinished command is spoken again from its beginning, while a live round just goes on.
    if (!paused) _cancelAudio();
    ArenaModel::togglePause();
    if (!paused) _ensureCue();
}

void DrillModel::dispose() {
    // Set before the cancel, so that any late callback finds the model disposed.
    disposed = true;
    _cancelAudio();
    ArenaModel::dispose();
}

// One frame -----------------------------------------------------------------------

void DrillModel::advance(Size size, double dt) {
    if (paused || !std::isfinite(dt) || dt <= 0) return;
    if (!running()) {
        // The clock also moves while the scene waits or has finished, which keeps the scenery that
        // is drawn from it in motion.
        clock += dt;
        if (demonstration && finishedAt && clock - *finishedAt > demonstrationRestart) reset({.demonstration = true});
        notifyListeners();
        return;
    }
    // A long frame walks through several phases, each ending on its own boundary.
    while (dt > phaseTolerance && !finishedAt) {
        if (phase == DrillPhase::cue) {
            // A cue has no length of its own: it takes the rest of the frame and ends when its
            // command does.
            clock += dt;
            _ensureCue();
            break;
        }
        const double length = phaseLength();
        // With a limit of 15, 14.9 seconds elapsed and a frame of 0.25, the step is 0.1; the
        // remaining 0.15 goes into the reset phase. The lower bound of 0 keeps an overdue phase
        // from turning the clock back.
        const double step = std::min(dt, std::max(length - phaseElapsed(), 0.0));
        clock += step;
        dt -= step;
        if (phaseElapsed() < length - phaseTolerance) break;
        if (phase == DrillPhase::live) {
            _finishRound();
        } else if (round + 1 < settings.rounds) {
            ++round;
            _prepareRound();
        } else {
            // The last round also goes through its reset or return before the run ends.
            finishedAt = clock;
        }
    }
    shootDemonstration(size);
    std::erase_if(effects, [this](const ArenaHitEffect& effect) { return clock - effect.at > effectLifetime; });
    notifyListeners();
}

void DrillModel::shootDemonstration(Size size) {
    if (!demonstration || !accepting()) return;
    if (!shots.empty() && elapsed() - shots.back().time < demonstrationInterval) return;
    int aim = 0;
    if (kind == DrillKind::command) {
        aim = commandSlot;
    } else if (kind == DrillKind::biathlon) {
        const auto open = std::find(fieldHits.begin(), fieldHits.end(), std::nullopt);
        if (open == fieldHits.end()) return;
        // The first open field is taken, so the demonstration closes the fields in index order.
        aim = static_cast<int>(open - fieldHits.begin());
    }
    shoot(center(aim, size), size, {.automatic = true});
}

// Shots ---------------------------------------------------------------------------

std::optional<int> DrillModel::shoot(Point point, Size size, const ArenaShotOptions& options) {
    // A demonstration takes automatic shots alone, and a normal run refuses them.
    if (!accepting() || options.automatic != demonstration) return std::nullopt;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
    std::optional<int> target = targetAt(point, size);
    // A wrong panel is still recorded, as a shot without a target.
    if (kind == DrillKind::command && target != commandSlot) target.reset();

    ArenaShot shot = nextShot(target, options);
    shot.points = 0;
    if (target && kind == DrillKind::tunnel) {
        const Point onPaper = paperPoint(point, size);
        shot.points = TargetGeometry(PaperTargetStyle::ipsc).score(onPaper).points;
        // The hit is kept in paper coordinates, because the paper changes its place and size while
        // it travels.
        shot.x = onPaper.x;
        shot.y = onPaper.y;
        lastPaperHit = onPaper;
    } else if (target) {
        shot.points = 5;
    }
    if (kind == DrillKind::command) shot.reactionTime = elapsed() - commandStart;
    // The shot must be in the list before _finishRound, which counts the round's result from it.
    shots.push_back(shot);
    effects.push_back({clock, target.has_value(), point});

    if (kind == DrillKind::biathlon) {
        if (target) fieldHits[*target] = clock;
        // Five shots end a biathlon round, hits or misses. In the other drills a miss leaves the
        // window open until a hit or the time limit.
        if (shots.size() - roundShotBase >= fieldCount) _finishRound();
    } else if (target) {
        _finishRound();
    }
    notifyListeners();
    return target;
}

// Records and display -------------------------------------------------------------

ArenaSession DrillModel::snapshot(const ArenaSnapshotOptions& options) const {
    ArenaSession::Fields fields = snapshotFields(options);
    fields.modeLabel = modeLabel();
    fields.moving = true;
    // Clearing needs every goal hit: five biathlon rounds need 25 hits. There is no outcome before
    // the run has finished.
    if (finishedAt) fields.outcome = cleared() == goalCount() ? "targets_cleared" : "round_limit";

    Json extra = settings.toJson();
    extra["challenge"] = "drill_" + std::string(enumName(drillKindNames, kind));
    extra["targetScale"] = targetScale;
    Json rounds = Json::array();
    for (const Json& stage : stages) rounds.push_back(stage);
    // The running round is added while live, and not later, because _finishRound has then stored
    // it already. The list may thus be one longer than finishedRounds.
    if (!awaitSignal && ready() && phase == DrillPhase::live && !finishedAt) rounds.push_back(_roundResult(true));
    extra["stages"] = std::move(rounds);
    extra["finishedRounds"] = static_cast<int>(stages.size());
    fields.sessionSettings = std::move(extra);
    return ArenaSession(std::move(fields));
}

std::string DrillModel::sceneName() const { return DrillInfo::of(kind).title; }

std::string DrillModel::scoringMode() const { return "challenge"; }

int DrillModel::goalCount() const { return kind == DrillKind::biathlon ? settings.rounds * fieldCount : settings.rounds; }

int DrillModel::cleared() const {
    return static_cast<int>(std::count_if(shots.begin(), shots.end(), [](const ArenaShot& s) { return s.target.has_value(); }));
}

std::string DrillModel::modeLabel() const {
    return sceneName() + " / " + std::to_string(settings.rounds) + " rund / rozmiar " +
           percentText(settings.size * targetScale) + "%";
}

// The number rises with each shot and each finished round, so a round that times out without a
// shot changes it too; a shot that ends its round adds 2.
int DrillModel::checkpointVersion() const { return static_cast<int>(shots.size() + stages.size()); }

std::string DrillModel::stageLabel() const {
    std::string label = "RUNDA " + std::to_string(round + 1) + "/" + std::to_string(settings.rounds);
    if (phase == DrillPhase::between) return label + " • RESET MECHANIZMU";
    if (phase == DrillPhase::returning) return label + " • POWRÓT TARCZY";
    switch (kind) {
        case DrillKind::biathlon: {
            const auto taken = static_cast<int>(shots.size() - std::min(roundShotBase, shots.size()));
            return label + " • POZOSTAŁO " + std::to_string(fieldCount - taken) + " STRZAŁÓW";
        }
        case DrillKind::command:
            return label + " • " + (phase == DrillPhase::cue ? "SŁUCHAJ" : "TRAF") + ": " + command();
        case DrillKind::tunnel:
            break;
    }
    const double inPhase = phaseElapsed();
    // NaN fails every comparison, so it is tested apart and shown as stopped. With travel 3 the
    // label changes at exactly 3 seconds.
    const bool stopped = std::isnan(inPhase) || inPhase >= settings.travel;
    return label + " • " + (stopped ? "TARCZA ZATRZYMANA" : "DOJAZD TARCZY");
}

}  // namespace tarvona
