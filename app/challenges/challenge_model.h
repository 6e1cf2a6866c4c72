#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/challenges/core/challenge_settings.h"
#include "app/scene/arena_model.h"
#include "app/stage/core/plane_geometry.h"
#include "app/stage/core/target_path.h"
#include "engine/core/json.h"
#include "engine/core/seeded_random.h"

namespace tarvona {

// One finished field station, or the station in progress.
struct ChallengeStationRecord {
    std::string name;  // "Stanowisko 2 — IPSC"
    double duration = 0;
    int shots = 0;
    int hits = 0;
    int points = 0;

    // {"name", "duration", "shots", "hits", "points"} in this order.
    Json toJson() const;
};

// The three challenges on one model:
// - field: three stations of three targets (steel plates, IPSC paper scored by
//   zone, moving plates); a station ends when its three targets are down or its
//   time is up, then the view travels to the next one while shots are refused;
// - cascade: six plates of which one is up at a time; a hit drops it and, after
//   the release delay, the next plate of the order rises;
// - memory: six panels light up one after another, then the shooter hits them in
//   that order; a wrong panel is a miss.
// Targets are indexed 0..8 (field: 3 per station) or 0..5. Hit times are scene
// clock values, station times run times (the engine's elapsed). Lengths are
// pixels of the W × H scene area. Main thread only.
class ChallengeModel : public ArenaModel {
    Q_OBJECT
public:
    static constexpr int slotCount = 9;
    static constexpr int stationCount = 3;
    static constexpr int targetsPerStation = 3;

    // Without a seed the order is shuffled from the system's entropy.
    ChallengeModel(ChallengeKind kind, ChallengeSettings settings, std::optional<std::uint64_t> seed = std::nullopt,
                   QObject* parent = nullptr);

    const ChallengeKind kind;
    ChallengeSettings settings;  // replaced between runs by the settings dialog
    SeededRandom random;         // used only to shuffle the order
    std::array<std::optional<double>, slotCount> targetHitTimes{};  // clock at which each target was hit
    std::vector<ChallengeStationRecord> stages;                     // the finished field stations
    std::vector<int> order{0, 1, 2, 3, 4, 5};  // cascade: rising order; memory: the sequence to repeat
    int station = 0;                           // the field station, 0..2
    std::size_t stationShotStart = 0;          // shots recorded when the station began
    double stationStart = 0;                   // run time at which the station began
    std::optional<double> travelStart;         // run time at which the travel began; none when not travelling
    double releaseAt = 0;                      // cascade: run time from which the next plate rises
    std::optional<std::string> outcome;        // "time_limit" or "targets_cleared"

    void reset(const ArenaResetOptions& options = {}) override;
    void advance(Size size, double dt) override;
    std::optional<int> shoot(Point point, Size size, const ArenaShotOptions& options = {}) override;
    // The highest-numbered available target whose path holds the point.
    std::optional<int> targetAt(Point point, Size size) const override;
    Point center(int index, Size size) const override;
    double radius(Size size) const override;
    ArenaSession snapshot(const ArenaSnapshotOptions& options = {}) const override;

    std::string sceneName() const override;
    std::string scoringMode() const override;
    int goalCount() const override;
    int cleared() const override;
    std::string hudResult() const override;
    std::string modeLabel() const override;

    // Whether the target can be hit now.
    bool available(int index) const;
    // The hit shape: the IPSC octagon on its paper at the field's second station,
    // else a circle of radius (a cascade plate squashed towards its hinge).
    TargetPath path(int index, Size size) const;
    // The IPSC paper of a target, 2.2 r wide in the 450 : 570 proportion, centred on it.
    Rect paperRect(int index, Size size) const;
    // The status line of the run.
    std::string stageLabel() const;

    // Seconds of the memory's light show: length × (cue + 0.25) + 0.6.
    double cueDuration() const;
    // Memory: the light show is running.
    bool observing() const;
    // Memory: the panel lit now, if any.
    std::optional<int> highlighted() const;
    // Cascade: how far the active plate has risen, 0..1.
    double opening() const;
    // Field: how far the travel to the next station has gone, 0..1 (0 when not travelling).
    double travelProgress() const;
    // Field: the station the view shows, easing from one to the next while travelling.
    double cameraStation() const;
    bool travelling() const { return travelStart.has_value(); }
    // Cascade and memory: the target the order asks for next; none once it is done.
    std::optional<int> nextInOrder() const;

    // Ends the field station: its record, then the travel or, at the third, the run.
    void finishStation();
    // Ends the run with the outcome at the current clock; does not notify.
    void finish(const std::string& reason);

private:
    bool running() const;
    int hits() const;
    // The station's record from its first shot up to now.
    ChallengeStationRecord stationRecord(const std::string& name) const;
    // Field: runs the frame's time through the station and travel deadlines.
    void advanceField(double dt);
    // Cascade and memory: runs the frame's time up to the run's limit.
    void advanceTimed(double dt);
    void shootDemonstration(Size size);
    int shotPoints(int target, Point point, Size size) const;
};

}  // namespace tarvona
