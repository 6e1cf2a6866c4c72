#pragma once

#include <QPointer>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/animated_drills/core/drill_settings.h"
#include "app/scene/arena_model.h"
#include "app/stage/core/plane_geometry.h"
#include "engine/core/json.h"
#include "engine/core/seeded_random.h"

namespace tarvona {

class NativeCommandAudio;

// The three animated drills, run round by round:
// - biathlon: five black fields on a board, five shots a round, a hit closes its field;
// - tunnel: an IPSC paper target rides from far to near along one of three lanes,
//   holds, and rides back; the shot scores by the IPSC zones;
// - command: six coloured panels with symbols; a recorded voice names a colour or
//   a symbol, and only the matching panel counts.
// A round is prepared, then (command drill with voice) its command is spoken,
// then the window is live, then the mechanism resets or the target returns. The
// scene clock moves only through advance; the spoken command is the one
// asynchronous step, and a generation counter drops its stale completions.
// Lengths are pixels of the scene area, times seconds. Main thread only.
class DrillModel : public ArenaModel {
    Q_OBJECT
public:
    static constexpr int fieldCount = 5;
    static constexpr int panelCount = 6;
    static constexpr const char* commandFailureText = "Nie udało się odtworzyć komendy.";

    // audio: the player of the spoken commands, owned by the caller; none plays nothing.
    // Without a seed the generator starts from the system's entropy.
    DrillModel(DrillKind kind, DrillSettings settings, NativeCommandAudio* audio = nullptr,
               std::optional<std::uint64_t> seed = std::nullopt, QObject* parent = nullptr);

    const DrillKind kind;
    DrillSettings settings;
    QPointer<NativeCommandAudio> audio;
    SeededRandom generator;
    std::array<std::optional<double>, fieldCount> fieldHits{};  // clock at which each biathlon field closed
    std::vector<Json> stages;                                   // results of the finished rounds
    DrillPhase phase = DrillPhase::live;
    int round = 0;                                              // from 0
    std::size_t roundShotBase = 0;                              // shots before this round
    int commandSlot = 0;                                        // the commanded panel
    int lane = 0;                                               // tunnel lane: -1, 0, +1
    std::array<int, panelCount> colorOrder{0, 1, 2, 3, 4, 5};   // colour of each panel
    std::array<int, panelCount> symbolOrder{0, 1, 2, 3, 4, 5};  // symbol of each panel
    double phaseStart = 0;                                      // run time at which the phase began
    double commandStart = 0;                                    // run time at which the round's window opened
    double returnFrom = 1;                                      // perspective at which the return began
    std::optional<Point> lastPaperHit;                          // 0..1 on the tunnel's paper
    std::optional<std::string> commandError;
    bool cuePending = false;
    bool disposed = false;
    std::uint64_t cueGeneration = 0;

    void reset(const ArenaResetOptions& options = {}) override;
    void beginOnSignal() override;
    void togglePause() override;
    void advance(Size size, double dt) override;
    std::optional<int> shoot(Point point, Size size, const ArenaShotOptions& options = {}) override;
    std::optional<int> targetAt(Point point, Size size) const override;
    ArenaSession snapshot(const ArenaSnapshotOptions& options = {}) const override;
    Point center(int index, Size size) const override;
    double radius(Size size) const override;
    void dispose() override;

    std::string sceneName() const override;
    std::string scoringMode() const override;
    int goalCount() const override;
    int cleared() const override;
    std::string modeLabel() const override;
    int checkpointVersion() const override;

    // Run time spent in the current phase, never below 0.
    double phaseElapsed() const;
    // Running, ready, not paused, not finished, and the window is live.
    bool accepting() const;
    // This round names a symbol rather than a colour.
    bool symbolRule() const;
    // Row of the command table this round names.
    int commandIndex() const;
    std::string command() const;
    // 0 far … 1 near: how close the tunnel target is.
    double perspective() const;
    Rect panelRect(int index, Size size) const;
    Rect paperRect(Size size) const;
    // The status line: round, then what happens now.
    std::string stageLabel() const;
    // Clears the failure and speaks the pending command again.
    void retryCommand();

private:
    void _prepareRound();
    void _ensureCue();
    void _cueFailed(std::uint64_t generation);
    void _activateCommand();
    void _cancelAudio();
    void _finishRound();
    Json _roundResult(bool active) const;
    double phaseLength() const;
    bool running() const;
    // The point in 0..1 of the tunnel's paper.
    Point paperPoint(Point point, Size size) const;
    void shootDemonstration(Size size);
};

}  // namespace tarvona
