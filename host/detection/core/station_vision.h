#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/laser_pulse_gate.h"
#include "host/detection/core/laser_spot.h"
#include "host/detection/core/native_screen_mapping.h"

namespace tarvona {

// One tuning pattern being measured: per tile and channel (index tile * 3 +
// channel, channel 0 red, 1 green, 2 blue) the sums and extremes of the frame
// means, per tile the frames that had samples and their temporal noise.
struct StationPattern {
    std::string name;
    std::vector<double> rgb;  // the colour the caller shows, echoed only
    double renderedAt = 0;
    double requestedAt = 0;
    std::optional<double> firstChange;  // first frame that differs from the previous pattern
    std::optional<double> firstSample;
    double lastSample = 0;
    int frames = 0;
    std::vector<double> sum;
    std::vector<double> low;
    std::vector<double> high;
    std::vector<int> counts;
    std::vector<int> previousSamples;  // the previous frame's grid samples
    std::vector<double> noiseSum;
};

// A small copy of the picture the application showed at `time` (seconds since
// 1970): red, green, blue, alpha bytes, row after row.
struct StationReference {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    double time = 0;
};

// The fit of one reference's predicted colours to one camera frame: a gain and
// an offset per camera channel and the 75th percentile of the absolute residuals.
struct StationFit {
    std::array<double, 3> gain{1, 1, 1};
    std::array<double, 3> offset{0, 0, 0};
    double error = 0;
};

// The station: how the camera sees the shown picture. A tuning measures ten full
// screen patterns in a 24 x 16 tile grid over the calibrated picture and builds
// a profile with a colour table; while the profile is in force every frame is
// compared with the picture the application reports, and red that the picture
// and the learned background cannot explain becomes per-pixel laser evidence.
//
// Detector queue only; no locks. Every time is on `clock`, seconds since 1970.
class StationVision {
public:
    static constexpr int tileColumns = 24;
    static constexpr int tileRows = 16;
    static constexpr int tileCount = tileColumns * tileRows;  // 384
    static constexpr int tileChannels = tileCount * 3;       // 1152
    static constexpr int tableTileSize = 3 * 256 * 3;        // 2304
    static constexpr std::size_t tableSize = static_cast<std::size_t>(tileCount) * tableTileSize;  // 884,736
    static constexpr std::array<std::string_view, 10> phaseNames{
        "white", "black", "gray25", "gray50", "gray75", "red", "green", "blue", "checkWhite", "checkGray"};

    static constexpr std::string_view noProfile = "Brak aktualnego profilu stanowiska";
    static constexpr std::string_view notTuned = "Automatyczne strojenie nie zostało wykonane";
    static constexpr std::string_view cleared = "Wykonaj automatyczne strojenie stanowiska";
    static constexpr std::string_view measuringPatterns = "Pomiar plansz";
    static constexpr std::string_view waitingForScene = "Oczekiwanie na obraz sceny";
    static constexpr std::string_view noScene = "Brak aktualnego obrazu sceny";
    static constexpr std::string_view sceneChanged = "Warunki obrazu zmieniły się — powtórz strojenie";
    static constexpr std::string_view learningBackground = "Automatyczne rozpoznawanie tła…";
    static constexpr std::string_view tuned = "Automatyczne strojenie aktywne";
    static constexpr std::string_view stalePattern = "Nieaktualny pomiar planszy.";

    // Wall-clock seconds since 1970.
    static double wallClock();

    explicit StationVision(std::function<double()> clock = wallClock) : clock(std::move(clock)) {}

    // Opens a tuning for frames of width x height under mapping at a picture
    // brightness of 0.2..1: the new identifier, or nothing (and a cleared
    // station) when the size or brightness is invalid or the window holds fewer
    // than 4096 pixels.
    std::optional<std::string> begin(const NativeScreenMapping& mapping, int width, int height, double brightness);

    // Starts measuring a pattern, or gives the refusal text "Nieaktualny pomiar
    // planszy." when the request does not fit the open tuning or its arguments
    // are invalid.
    std::optional<std::string_view> startPattern(const std::string& id, const std::string& name,
                                                 const std::vector<double>& rgb, double renderedAt,
                                                 double brightness);

    // Takes one camera frame captured at `time` into the pattern being measured:
    // the pattern result map when it is complete, a failure map when the frame
    // size changed, else nothing. An unreadable frame is ignored.
    std::optional<Json> measure(const BgraFrame& frame, double time);

    // Builds the station profile of the open tuning `id`, or a failure map.
    Json finish(const std::string& id);

    // Drops the tuning, the profile and the scene model; keeps noise, white,
    // delay, fitError, referenceTime, the pulse gate's last spot, brightness,
    // measuredFPS, firstTime and frameCount.
    void clear();

    // Keeps a scene reference when a profile is in force, the size is 1..512 on
    // both axes, the bytes are width * height * 4, the time is finite, less than
    // 1 s from the clock and later than the newest stored reference.
    void addReference(StationReference reference);

    // One camera frame at its capture time: compares it with the scene reference
    // that fits it and updates evidence, trusted, reason and the background model.
    // Without a profile for its size (or for an unreadable frame) nothing is
    // analysed and the evidence map stays as it was.
    void analyze(const BgraFrame& frame, double time);

    // The gain, offset and error of reference's predicted colours against the
    // frame, from about one window pixel in 701. The frame must be readable and
    // of the tuned size.
    StationFit fit(const StationReference& reference, const BgraFrame& frame) const;

    // The pulse gate: whether this frame's spot starts a new pulse. Not active:
    // whether a spot is present. Active: nothing while the background is learned
    // (below 45 frames); then consecutive spots count once, a new pulse needs more
    // than 0.12 s since the last spot or a pulse that ended (0.05 s without one).
    bool newPulse(const std::optional<LaserSpot>& spot, double time);

    // The camera value the colour table predicts for picture colour (r, g, b) in
    // tile t and camera channel c: the sum of three table entries.
    float predict(int t, int r, int g, int b, int c) const {
        const float* row = lut.data() + static_cast<std::size_t>(t) * tableTileSize;
        return row[r * 3 + c] + row[768 + g * 3 + c] + row[1536 + b * 3 + c];
    }

    // 0 for an empty list, else the ascending element at min(n - 1, Int(p * (n - 1))).
    static double percentile(std::vector<double> values, double p);

    std::function<double()> clock;
    std::optional<std::string> transaction;  // the open tuning
    bool active = false;                     // a station profile is in force
    double delay = 0.08;                     // seconds from the shown picture to the camera
    double fitError = 0;
    double referenceTime = 0;  // time of the scene reference of the last trusted frame
    std::string_view reason = notTuned;
    std::vector<std::uint8_t> evidence;  // per pixel, of the last analysed frame
    bool trusted = false;                // the last frame matched a scene reference
    LaserPulseGate pulse;  // forgotten on a detector experiment or camera control change
    std::optional<StationPattern> phase;
    Json phases = Json::object();  // pattern result maps by phase name
    std::vector<double> delays;
    std::vector<StationReference> references;  // oldest first
    double brightness = 1.0;
    int width = 0;
    int height = 0;
    std::vector<int> roi;       // window pixel indices, ascending
    std::vector<float> u, v;    // picture position per pixel, -1 outside the window
    std::vector<int> tile;      // per pixel, -1 outside the window
    std::vector<float> lut;     // the colour table, tableSize entries when built
    std::vector<double> noise;  // per tile
    std::vector<double> white;  // per tile and channel
    std::optional<std::vector<double>> baseline;  // means of the last completed pattern
    double lastCameraTime = -std::numeric_limits<double>::infinity();
    std::vector<float> residualR, residualG, residualB, residualVariance;
    std::vector<std::uint8_t> persistentEvidence;
    std::vector<float> predictionR, predictionG, predictionB;
    double predictionTime = -std::numeric_limits<double>::infinity();
    int backgroundFrames = 0;  // frames learned into the background model
    int neutralNoiseArea = 0;  // noise limits learned while backgroundFrames <= 44
    int noiseArea = 0;
    int noiseDominance = 0;
    std::vector<std::uint8_t> sceneSignature;
    double signatureTime = 0;
    double measuredFPS = 0;
    Json lastProfile = Json::object();
    double firstTime = 0;
    int frameCount = 0;

private:
    bool sizeIsTuned(const BgraFrame& frame) const;
    void restartBackground();
    void updateSignature(const StationReference& reference);
    void updatePredictions(const StationReference& reference);
    void analyzePixels(const StationReference& reference, const BgraFrame& frame, const StationFit& fit);
    std::optional<Json> completePattern(int clippedSamples, int frameSamples);
    void buildColourTable(const std::array<std::vector<double>, 10>& means);
};

}  // namespace tarvona
