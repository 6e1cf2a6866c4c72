/*
 * Runs a station that is already in force: the application's pictures go in as timed references,
 * camera frames are analysed against them, and the tests read back trust, reason, learned
 * background and evidence. A reference has to be added before the frame it explains. Most tests
 * use a small station whose profile is written by hand, so that the expected picture is known
 * exactly. The last one tunes a synthetic station and sends a moving scene with two laser pulses
 * through the whole frame analysis.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "host/detection/core/laser_frame_analysis.h"
#include "tests/host_detection/synthetic_station.h"

namespace tarvona {
namespace {

using testing::ShownColour;
using testing::SyntheticStation;

// A station in force over a 96 x 72 camera that sees the picture exactly:
// the colour table predicts the shown value in every channel.
struct ExactStation {
    static constexpr int width = 96;
    static constexpr int height = 72;
    double now = 1000;
    // The clock reads `now` through the captured `this`, so a copied or moved ExactStation would
    // still follow the old object's time.
    StationVision station{[this] { return now; }};
    // Backs the frames returned by frameOf(), which point into it.
    std::vector<std::uint8_t> camera;

    // begin() sets the frame size and the window but takes the station out of force and opens a
    // tuning. The fields of a finished profile are therefore written after it, and the tuning is
    // closed by hand.
    ExactStation() {
        EXPECT_TRUE(station.begin(SyntheticStation::identity(), width, height, 1));
        station.lut.assign(StationVision::tableSize, 0);
        for (int t = 0; t < StationVision::tileCount; ++t) {
            for (int p = 0; p < 3; ++p) {
                // Each primary adds its level to its own channel and nothing to the other two, so
                // a shown (r, g, b) is predicted as (r, g, b).
                for (int level = 0; level < 256; ++level) station.lut[t * 2304 + p * 768 + level * 3 + p] = level;
            }
        }
        station.noise.assign(StationVision::tileCount, 2);
        station.white.assign(StationVision::tileChannels, 150);
        // Without a delay a frame belongs to the reference of its own time.
        station.delay = 0;
        station.transaction.reset();
        station.active = true;
    }

    // A 12 x 8 reference of one grey level at time t.
    static StationReference plain(double t, std::uint8_t level = 100) {
        StationReference r{std::vector<std::uint8_t>(12 * 8 * 4, level), 12, 8, t};
        // The fill also set the alpha bytes to the grey level; they are put back to opaque.
        for (std::size_t i = 3; i < r.rgba.size(); i += 4) r.rgba[i] = 255;
        return r;
    }

    // The camera frame of a reference, with red raised to 255 on pixels in `red`.
    BgraFrame frameOf(const StationReference& r, const std::vector<int>& red = {}) {
        camera.assign(static_cast<std::size_t>(width) * height * 4, 255);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The integer division picks the reference pixel: camera (40, 30) reads column 40
                // * 12 / 96 = 5 of row 30 * 8 / 72 = 3.
                const std::uint8_t* shown = &r.rgba[(static_cast<std::size_t>(y * r.height / height) * r.width +
                                                     x * r.width / width) * 4];
                std::uint8_t* p = &camera[(static_cast<std::size_t>(y) * width + x) * 4];
                // The reference is RGBA and the camera BGRA, so red and blue change places. Alpha
                // keeps the 255 of the fill.
                p[0] = shown[2];
                p[1] = shown[1];
                p[2] = shown[0];
            }
        }
        for (int i : red) camera[static_cast<std::size_t>(i) * 4 + 2] = 255;
        return BgraFrame{camera.data(), camera.size(), width, height, 4 * width};
    }

    // Analyses `frames` frames of a fresh plain reference each, 1/30 s apart.
    void learn(int frames) {
        for (int k = 0; k < frames; ++k) {
            now += 1.0 / 30;
            station.addReference(plain(now));
            station.analyze(frameOf(plain(now)), now);
        }
    }
};

// The cases share one station and run in order: the second and third are measured against the
// reference kept by the first.
TEST(StationSceneReferences, KeptOnlyWhenValidRecentAndNewer) {
    ExactStation s;
    struct Case {
        const char* name;
        StationReference reference;
        bool kept;
    };
    // These carry the current time, which is recent and newer than the first reference, so only
    // the size or the byte count can get them refused.
    const auto sized = [&](int w, int h, std::size_t bytes) {
        return StationReference{std::vector<std::uint8_t>(bytes, 0), w, h, s.now};
    };
    const std::vector<Case> cases{
        {"valid", ExactStation::plain(s.now - 0.99), true},
        {"same timestamp", ExactStation::plain(s.now - 0.99), false},
        {"older than the newest", ExactStation::plain(s.now - 0.995), false},
        {"one second old", ExactStation::plain(s.now - 1), false},
        {"one second ahead", ExactStation::plain(s.now + 1), false},
        {"width 513", sized(513, 1, 513 * 4), false},
        {"width 0", sized(0, 1, 0), false},
        {"short bytes", sized(12, 8, 12 * 8 * 4 - 1), false},
        {"not finite", ExactStation::plain(std::nan("")), false},
        {"512 x 512", sized(512, 512, 512 * 512 * 4), true},
    };
    std::size_t expected = 0;
    for (const Case& c : cases) {
        s.station.addReference(c.reference);
        // The running count also shows that a refused reference removes nothing already kept.
        expected += c.kept;
        EXPECT_EQ(s.station.references.size(), expected) << c.name;
    }
    s.station.active = false;
    // Valid and newer than the last, so the refusal comes from the station being out of force.
    s.station.addReference(ExactStation::plain(s.now + 0.5));
    EXPECT_EQ(s.station.references.size(), expected);
}

TEST(StationSceneReferences, ExpireAfter12sAndAtMost30) {
    ExactStation s;
    s.station.addReference(ExactStation::plain(s.now - 0.9));
    s.station.addReference(ExactStation::plain(s.now + 0.3));  // 1.2 s later: the first stays
    EXPECT_EQ(s.station.references.size(), 2U);
    // Now 1.21 s newer than the first reference, which is dropped as this one is added, so the
    // count stays at 2.
    s.station.addReference(ExactStation::plain(s.now + 0.31));
    ASSERT_EQ(s.station.references.size(), 2U);
    EXPECT_EQ(s.station.references.front().time, s.now + 0.3);
    // These span times 0.32 to 0.71, too short for any to expire, so only the limit of 30 removes
    // references. It removes the oldest, as the newest one must remain at the back.
    for (int k = 0; k < 40; ++k) s.station.addReference(ExactStation::plain(s.now + 0.32 + k * 0.01));
    ASSERT_EQ(s.station.references.size(), 30U);
    EXPECT_NEAR(s.station.references.back().time, s.now + 0.71, 1e-9);
}

TEST(StationSceneAnalysis, ReferenceAgeAndStatus) {
    struct Case {
        double age;
        bool trusted;
        std::string_view reason;
    };
    // The age has to be below 0.6 s, and a reference later than the frame is no use either.
    const std::vector<Case> cases{
        {0.59, true, "Automatyczne rozpoznawanie tła…"},
        {0.6, false, "Brak aktualnego obrazu sceny"},
        {-0.01, false, "Brak aktualnego obrazu sceny"},
    };
    for (const Case& c : cases) {
        ExactStation s;
        const StationReference r = ExactStation::plain(s.now - c.age);
        s.station.addReference(r);
        // The leftover value shows that evidence is cleared on a frame without a usable reference
        // as well as on a trusted one.
        s.station.evidence.assign(s.station.evidence.size(), 7);
        s.station.analyze(s.frameOf(r), s.now);
        EXPECT_EQ(s.station.trusted, c.trusted) << c.age;
        EXPECT_EQ(s.station.reason, c.reason) << c.age;
        EXPECT_EQ(s.station.backgroundFrames, c.trusted ? 1 : 0) << c.age;
        EXPECT_EQ(std::count(s.station.evidence.begin(), s.station.evidence.end(), 0), s.width * s.height) << c.age;
        if (c.trusted) {
            EXPECT_EQ(s.station.referenceTime, r.time);
            EXPECT_NEAR(s.station.fitError, 0, 1e-9);
        }
    }
}

// A frame that does not fit the profile is turned away before it touches anything learned. Unlike
// a missing reference, it leaves the old evidence in place.
TEST(StationSceneAnalysis, FramesWithoutAProfileForThemLeaveTheModel) {
    ExactStation s;
    s.learn(3);
    s.station.evidence.assign(s.station.evidence.size(), 9);
    const StationReference r = ExactStation::plain(s.now);
    const BgraFrame good = s.frameOf(r);
    const BgraFrame shortBuffer{good.pixels, good.byteLength - 1, good.width, good.height, good.stride};
    // The buffer is more than large enough for 48 x 72, so it is the width that does not match the
    // profile.
    const BgraFrame otherSize{good.pixels, good.byteLength, 48, 72, 4 * 48};
    for (const BgraFrame& frame : {shortBuffer, otherSize}) {
        s.station.analyze(frame, s.now);
        EXPECT_FALSE(s.station.trusted);
        EXPECT_EQ(s.station.reason, "Brak aktualnego profilu stanowiska");
        EXPECT_EQ(s.station.backgroundFrames, 3);
        EXPECT_EQ(s.station.evidence[0], 9);
    }
}

TEST(StationSceneAnalysis, AFrameThePictureCannotExplainIsNotTrusted) {
    ExactStation s;
    // The reference is black while every camera pixel has red at 255, which the predicted picture
    // cannot account for. The frame must not enter the background either, so the count stays at 0.
    s.station.addReference(ExactStation::plain(s.now, 0));
    s.station.analyze(s.frameOf(ExactStation::plain(s.now, 0), [] {
        std::vector<int> all(ExactStation::width * ExactStation::height);
        std::iota(all.begin(), all.end(), 0);
        return all;
    }()), s.now);
    EXPECT_FALSE(s.station.trusted);
    EXPECT_EQ(s.station.reason, "Warunki obrazu zmieniły się — powtórz strojenie");
    EXPECT_EQ(s.station.backgroundFrames, 0);
}

// The 12 x 8 picture has 288 colour bytes, so 116 of them are just over 40 percent and 115 just
// under. Below the limit the frame is learned as the 21st; at the limit the count starts anew with
// this frame as the first.
TEST(StationSceneAnalysis, SignatureChangeOf116BytesRestartsLearning) {
    for (const int changed : {115, 116}) {
        ExactStation s;
        s.learn(20);
        s.now += 1.0 / 30;
        StationReference r = ExactStation::plain(s.now);
        // k / 2 selects the pixel and k % 2 red or green, so blue and alpha stay as they were. The
        // last change, k = 115, is the green of pixel 57.
        for (int k = 0; k < changed; ++k) r.rgba[k / 2 * 4 + k % 2] = 130;  // red and green of pixels in turn
        s.station.addReference(r);
        s.station.analyze(s.frameOf(r), s.now);
        // The camera shows the changed picture too, so the frame is still explained and only the
        // learning is affected.
        EXPECT_TRUE(s.station.trusted) << changed;
        EXPECT_EQ(s.station.backgroundFrames, changed == 116 ? 1 : 21) << changed;
    }
}

TEST(StationSceneAnalysis, EvidenceAfterLearningAndPersistence) {
    ExactStation s;
    const int pixel = 30 * ExactStation::width + 40;
    // During the first 11 frames no pixel gets evidence, however red.
    for (int k = 0; k < 11; ++k) {
        s.now += 1.0 / 30;
        s.station.addReference(ExactStation::plain(s.now));
        s.station.analyze(s.frameOf(ExactStation::plain(s.now), {pixel}), s.now);
        EXPECT_EQ(s.station.evidence[pixel], 0) << k;
    }
    // Ten frames without the red pixel complete the learning on a plain background and let the
    // count of red frames start from 0.
    s.learn(10);
    ASSERT_EQ(s.station.backgroundFrames, 21);
    // A red pixel keeps evidence for three frames and loses it on the fourth.
    const std::vector<int> expected{255, 255, 255, 0, 0};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        s.now += 1.0 / 30;
        s.station.addReference(ExactStation::plain(s.now));
        s.station.analyze(s.frameOf(ExactStation::plain(s.now), {pixel}), s.now);
        EXPECT_EQ(s.station.evidence[pixel], expected[k]) << k;
        // The neighbour shows that evidence does not spread beyond the red pixel.
        EXPECT_EQ(s.station.evidence[pixel + 1], 0);
    }
    // The counter goes on rising after the evidence is gone, to 5 after five red frames. Two plain
    // frames then take it down to 3, one step each.
    EXPECT_EQ(s.station.persistentEvidence[pixel], 5);
    s.learn(2);
    EXPECT_EQ(s.station.persistentEvidence[pixel], 3);
}

TEST(StationSceneAnalysis, FitFindsGainAndOffset) {
    ExactStation s;
    // The camera sees 0.8 * shown + 30 in every channel.
    StationReference r = ExactStation::plain(s.now);
    // The levels run from 20 to 219, so 0.8 * shown + 30 stays within 46 to 206 and nothing is
    // clipped. They have to vary: a single grey could be matched by many pairs of gain and offset.
    for (std::size_t i = 0; i < r.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c) r.rgba[i + c] = static_cast<std::uint8_t>((i / 4 * 37 + c * 11) % 200 + 20);
    // Only the side effect of frameOf() is wanted here, the filled buffer, which is copied so that
    // it can be altered.
    std::vector<std::uint8_t> bytes = [&] {
        s.frameOf(r);
        return s.camera;
    }();
    for (std::size_t i = 0; i < bytes.size(); i += 4)
        for (int c = 0; c < 3; ++c) bytes[i + c] = static_cast<std::uint8_t>(std::lround(bytes[i + c] * 0.8 + 30));
    const StationFit fit = s.station.fit(r, BgraFrame{bytes.data(), bytes.size(), s.width, s.height, 4 * s.width});
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(fit.gain[c], 0.8, 0.01) << c;
        EXPECT_NEAR(fit.offset[c], 30, 1) << c;
    }
    // Rounding to whole bytes alone leaves up to 0.5.
    EXPECT_LE(fit.error, 0.6);
}

// A projected scene: a red disc moving across a grey gradient at time t.
ShownColour movingScene(double u, double v, double t) {
    // The centre crosses from 0.2 to 0.8 in 4 s and then jumps back. For the slightly negative
    // times of the first frames fmod keeps the sign, so the disc starts a little left of 0.2 and
    // does not jump.
    const double cx = 0.2 + 0.15 * std::fmod(t, 4.0);
    // u is scaled by the 4:3 aspect, so distances are in picture heights and the disc is round.
    const double dx = (u - cx) * 4.0 / 3;
    const double dy = v - 0.5;
    return dx * dx + dy * dy < 0.12 * 0.12 ? ShownColour{235, 50, 50} : ShownColour{40 + 160 * u, 40 + 160 * u, 40 + 160 * u};
}

TEST(StationSceneAnalysis, LaserPulseOnAMovingSceneIsFoundAndTheSceneAloneGivesNothing) {
    SyntheticStation s;
    ASSERT_EQ(s.tune()["ok"], true);
    LaserDetectors detectors;
    detectors.stationVision = std::move(s.station);
    // The station has been moved out of `s`, so its clock is set here to read s.now, which the
    // loop advances. From here on `s` only supplies the time and the camera frames.
    detectors.stationVision.clock = [&s] { return s.now; };
    StationVision& station = detectors.stationVision;
    const LaserExperiment reference{.localSelected = false};
    const NativeScreenMapping mapping = SyntheticStation::identity();

    const double start = s.now + 1;
    const int referenceWidth = 128, referenceHeight = 96;
    int hits = 0;
    int laserHits = 0;
    // 150 frames at 30 per second make 5 s, long enough to include the disc's jump back at 4 s.
    for (int k = 0; k < 150; ++k) {
        s.now = start + k / 30.0;
        // The application's reference of what it shows now.
        StationReference r{std::vector<std::uint8_t>(referenceWidth * referenceHeight * 4, 255), referenceWidth,
                           referenceHeight, s.now};
        for (int y = 0; y < referenceHeight; ++y) {
            for (int x = 0; x < referenceWidth; ++x) {
                const ShownColour c =
                    movingScene((x + 0.5) / referenceWidth, (y + 0.5) / referenceHeight, s.now - start);
                for (int ch = 0; ch < 3; ++ch) r.rgba[(y * referenceWidth + x) * 4 + ch] = static_cast<std::uint8_t>(c[ch]);
            }
        }
        // Added before the frame is analysed, so the very first frame has a reference as well.
        station.addReference(std::move(r));
        // The camera sees the picture 0.1 s late; on frame 100 a laser spot of
        // 4 x 4 pixels lies on the grey background.
        const double shownAt = s.now - 0.1 - start;
        // Each pulse lasts a single frame. Between them the disc centre goes from u = 0.685 to
        // 0.235, and the spot changes column too.
        const bool laser = k == 100 || k == 130;
        const int spotX = k == 100 ? 60 : 200;
        const BgraFrame frame = s.capture([&](double u, double v) { return movingScene(u, v, shownAt); },
                                          [&](std::vector<std::uint8_t>& bytes) {
                                              // The spot is written over the finished camera
                                              // bytes, in BGRA order: strong red with weak green
                                              // and blue. It covers rows 150 to 153, hence the
                                              // expected centre at 152, and spotX + 2 across.
                                              if (!laser) return;
                                              for (int y = 150; y < 154; ++y)
                                                  for (int x = spotX; x < spotX + 4; ++x) {
                                                      std::uint8_t* p = &bytes[(y * SyntheticStation::width + x) * 4];
                                                      p[2] = 255;
                                                      p[1] = 70;
                                                      p[0] = 70;
                                                  }
                                          });
        const LaserFrameResult result =
            analyzeLaserFrame(frame, s.now, mapping, LaserDetectorSettings{}, reference, detectors);
        ASSERT_TRUE(result.stationRan);
        EXPECT_TRUE(station.trusted) << k << " " << station.reason;
        // By 1.5 s the learning has to be over; before that another reason is accepted.
        if (k >= 45) {
            EXPECT_EQ(station.reason, "Automatyczne strojenie aktywne");
        }
        if (!result.hit()) continue;
        hits += 1;
        if (laser) {
            laserHits += 1;
            EXPECT_NEAR(result.hit()->x, (spotX + 2.0) / SyntheticStation::width, 0.01) << k;
            EXPECT_NEAR(result.hit()->y, 152.0 / SyntheticStation::height, 0.01) << k;
            EXPECT_TRUE(result.automaticModel);
        } else {
            ADD_FAILURE() << "hit without a laser on frame " << k << " at " << result.hit()->x << ", "
                          << result.hit()->y;
        }
    }
    // Both counts are needed: the first shows that neither pulse was missed, the second that the
    // scene alone, jump included, gave no hit.
    EXPECT_EQ(laserHits, 2);
    EXPECT_EQ(hits, 2);
}

}  // namespace
}  // namespace tarvona
