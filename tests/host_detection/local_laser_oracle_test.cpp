// The local detector against its plain per-pixel version, frame by frame, over
// generated footage: the same spot, reason, evidence count, pulse and per-pixel
// model on every frame, through learning, relearning, large changes, refused
// frames, a changed filter strength, compressed frames and pulses over moving red
// and white content.

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "host/detection/core/local_laser_detector.h"
#include "host/detection/core/synthetic_laser_scene.h"
#include "tests/host_detection/plain_local_detector.h"
#include "tests/host_detection/pulse_recording.h"

namespace tarvona {
namespace {

using testing::PlainLocalDetector;

template <typename T>
std::uint64_t hashOf(std::span<const T> values) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a over the bytes
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    for (std::size_t i = 0; i < values.size_bytes(); ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
    return hash ^ values.size();
}

// What happens to the stream at a frame besides the frame itself.
enum class Event { none, timeBreak, sameTime, unreadable, filterStrength, otherMapping };

struct Footage {
    std::string name;
    SyntheticLaserSceneSettings scene;
    std::optional<NativeScreenMapping> mapping;  // the scene's own when none
    int frames = 120;
    std::vector<std::pair<int, Event>> events;
    int leastPulses = 3;  // that the comparison must have seen
    int leastLargeChanges = 0;
};

Footage makeFootage(std::string name, SyntheticLaserSceneSettings scene, int frames) {
    Footage f;
    f.name = std::move(name);
    f.scene = std::move(scene);
    f.frames = frames;
    return f;
}

void PrintTo(const Footage& footage, std::ostream* out) { *out << footage.name; }

// Pulses that fall on moving content: at the centre of each disc and on its
// soft edge, at the place where the disc is on the pulse's frames.
void pulsesOnContent(SyntheticLaserSceneSettings& s, int firstFrame, int everyFrames, int count) {
    for (int k = 0; k < count; ++k) {
        const int frame = firstFrame + everyFrames * k;
        const SyntheticMovingContent& c = s.content[static_cast<std::size_t>(k) % s.content.size()];
        const double edge = (k / static_cast<int>(s.content.size())) % 2 ? c.radius / s.width : 0;
        s.pulses.push_back({.firstFrame = frame,
                            .frames = 2 + k % 3,
                            .x = c.x + c.stepX * (frame + 1) + edge,
                            .y = c.y + c.stepY * (frame + 1),
                            .radius = 1.5 + k % 3,
                            .peakRed = 230 + 8 * (k % 3)});
    }
}

SyntheticLaserSceneSettings movingContent(int width, int height) {
    SyntheticLaserSceneSettings s;
    s.width = width;
    s.height = height;
    s.seed = 11;
    s.noise = 3;
    s.brightnessDrift = 0.06;
    s.whiteBalanceDrift = 0.04;
    s.driftPeriodFrames = 90;
    s.content = {
        {.x = 0.3, .y = 0.35, .stepX = 0.004, .stepY = 0.002, .radius = 14, .softness = 10,
         .red = 215, .green = 40, .blue = 35},
        {.x = 0.7, .y = 0.6, .stepX = -0.004, .stepY = -0.001, .radius = 12, .softness = 8,
         .red = 235, .green = 230, .blue = 220},
        {.x = 0.5, .y = 0.75, .stepX = 0.003, .stepY = -0.003, .radius = 9, .softness = 4,
         .red = 180, .green = 60, .blue = 60},
    };
    return s;
}

std::vector<Footage> footages() {
    std::vector<Footage> all;

    Footage calm = makeFootage("calm", testing::pulseRecording(6), testing::pulseRecordingFrames(6));
    calm.events = {{50, Event::unreadable}, {70, Event::sameTime}};
    all.push_back(calm);

    // A webcam's MJPEG frames: the thresholds and centre weights of halved chroma.
    Footage compressed = makeFootage("compressed", testing::pulseRecording(6), testing::pulseRecordingFrames(6));
    compressed.scene.jpegQuality = 75;
    all.push_back(compressed);

    Footage moving = makeFootage("pulsesOnMovingContent", movingContent(160, 120), 130);
    pulsesOnContent(moving.scene, 24, 8, 12);
    moving.events = {{60, Event::filterStrength}, {100, Event::timeBreak}};
    all.push_back(moving);

    // An odd size and a keystoned, lens-bent mapping: region rows of every
    // length and start, none a multiple of a vector's width.
    Footage keystone = makeFootage("oddSizeKeystone", movingContent(157, 103), 90);
    pulsesOnContent(keystone.scene, 22, 7, 9);
    const double h[9] = {1.3, 0.12, -0.16, 0.05, 1.25, -0.12, 0.25, 0.18, 1};
    keystone.mapping = NativeScreenMapping::make(h, 0.06, 157.0 / 103);
    // The scene's own mapping in between: a new region, then the first again.
    keystone.events = {{5, Event::otherMapping}, {6, Event::otherMapping}, {7, Event::otherMapping}};
    all.push_back(keystone);

    // A large white disc sweeping through: frames of large change.
    Footage sweep = makeFootage("largeChange", movingContent(128, 96), 70);
    sweep.scene.content.push_back({.x = -0.6, .y = 0.5, .stepX = 0.05, .radius = 70, .softness = 6,
                                   .red = 240, .green = 240, .blue = 235});
    pulsesOnContent(sweep.scene, 20, 6, 8);
    sweep.leastPulses = 1;  // the others fall in the sweep
    sweep.leastLargeChanges = 2;
    all.push_back(sweep);
    return all;
}

// What the comparison covered, so that a footage that stopped exercising a
// step is noticed.
struct Coverage {
    int evidenceFrames = 0;
    int spots = 0;
    int pulses = 0;
    int largeChanges = 0;
    int learningFrames = 0;
};

void expectSameFrame(const LocalLaserDetector& detector, const PlainLocalDetector& plain,
                     const std::optional<LaserSpot>& spot, const std::optional<LaserSpot>& plainSpot, bool pulse,
                     bool plainPulse) {
    ASSERT_EQ(spot.has_value(), plainSpot.has_value());
    if (spot) {
        EXPECT_EQ(spot->x, plainSpot->x);
        EXPECT_EQ(spot->y, plainSpot->y);
        EXPECT_EQ(spot->area, plainSpot->area);
        EXPECT_EQ(spot->r, plainSpot->r);
        EXPECT_EQ(spot->g, plainSpot->g);
        EXPECT_EQ(spot->b, plainSpot->b);
    }
    EXPECT_EQ(pulse, plainPulse);
    EXPECT_EQ(detector.reason(), plain.reason);
    EXPECT_EQ(detector.ready(), plain.ready);
    EXPECT_EQ(detector.frames(), plain.frames);
    EXPECT_EQ(detector.evidencePixels(), plain.evidencePixels);
    EXPECT_EQ(detector.lastCandidate().has_value(), plain.lastCandidate.has_value());
    EXPECT_EQ(detector.candidateTime(), plain.candidateTime);

    const LocalLaserDetector::PixelModel model = detector.pixelModel();
    EXPECT_EQ(hashOf(model.red), hashOf(std::span<const float>(plain.red))) << "red background";
    EXPECT_EQ(hashOf(model.green), hashOf(std::span<const float>(plain.green))) << "green background";
    EXPECT_EQ(hashOf(model.blue), hashOf(std::span<const float>(plain.blue))) << "blue background";
    EXPECT_EQ(hashOf(model.variance), hashOf(std::span<const float>(plain.variance))) << "variance";
    EXPECT_EQ(hashOf(model.signal), hashOf(std::span<const float>(plain.signal))) << "signal";
    EXPECT_EQ(hashOf(model.evidence), hashOf(std::span<const std::uint8_t>(plain.evidence))) << "evidence";
}

class LocalLaserOracle : public ::testing::TestWithParam<Footage> {};

TEST_P(LocalLaserOracle, DetectorMatchesThePlainVersionOnEveryFrame) {
    const Footage& footage = GetParam();
    const SyntheticLaserScene scene(footage.scene);
    const NativeScreenMapping footageMapping = footage.mapping.value_or(scene.mapping());
    LocalLaserDetector detector;
    PlainLocalDetector plain;
    Coverage covered;
    std::vector<std::uint8_t> pixels;
    double time = 10;
    for (int i = 0; i < footage.frames; ++i) {
        SCOPED_TRACE(footage.name + " frame " + std::to_string(i));
        Event event = Event::none;
        for (const auto& [frame, what] : footage.events) {
            if (frame == i) event = what;
        }
        scene.render(i, pixels);
        BgraFrame frame = scene.frame(pixels);
        if (event == Event::unreadable) frame.stride = 4 * frame.width - 1;
        if (event == Event::filterStrength) {
            detector.setFilterStrength(0.8f);
            detector.reset();
            plain.filterStrength = 0.8f;
            plain.reset();
        }
        time += event == Event::timeBreak ? 0.75 : event == Event::sameTime ? 0 : 1.0 / 30;
        const NativeScreenMapping mapping = event == Event::otherMapping ? scene.mapping() : footageMapping;

        const std::optional<LaserSpot> spot = detector.analyze(frame, mapping, time);
        const bool pulse = detector.newPulse(spot, time);
        const std::optional<LaserSpot> plainSpot = plain.analyze(frame, mapping, time);
        const bool plainPulse = plain.newPulse(plainSpot, time);
        expectSameFrame(detector, plain, spot, plainSpot, pulse, plainPulse);
        if (::testing::Test::HasFailure()) return;  // one frame's differences tell it all

        covered.evidenceFrames += detector.evidencePixels() > 0;
        covered.spots += spot.has_value();
        covered.pulses += pulse;
        covered.largeChanges += detector.reason() == LocalLaserDetector::largePictureChange;
        covered.learningFrames += detector.reason() == LocalLaserDetector::learningBackground;
    }
    EXPECT_GE(covered.evidenceFrames, 5);
    EXPECT_GE(covered.spots, footage.leastPulses);
    EXPECT_GE(covered.pulses, footage.leastPulses);
    EXPECT_GE(covered.learningFrames, LocalLaserDetector::learningFrames - 1);
    EXPECT_GE(covered.largeChanges, footage.leastLargeChanges);
}

INSTANTIATE_TEST_SUITE_P(GeneratedFootage, LocalLaserOracle, ::testing::ValuesIn(footages()),
                         [](const ::testing::TestParamInfo<Footage>& info) { return info.param.name; });

}  // namespace
}  // namespace tarvona
