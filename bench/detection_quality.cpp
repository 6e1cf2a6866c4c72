// Detection quality of the two laser detectors on generated 1280 x 720 footage
// at 30 frames per second, each footage run once through the host's frame
// analysis with the default settings, uncompressed ("quality" 0) or through a
// webcam's MJPEG road at a JPEG quality (4:2:0 chroma, decoded as the host does):
//   "recall"       share of pulses reported once, on one of their frames (or the
//                  frame after), within 3 sigma (at least 4 px) of their centre;
//   "false_shots"  reports that match no pulse;
//   "centre_px"    mean distance of the found pulses from their centre, pixels;
//   "centre_max_px" the largest such distance.
// Every missed pulse is listed on the error stream with what lay under it, and
// every false shot with its place and colour.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/benchmark_run.h"
#include "app/calibration/core/projection_colour_filter.h"
#include "host/detection/core/laser_frame_analysis.h"
#include "host/detection/core/synthetic_laser_scene.h"

namespace {

using namespace tarvona;

constexpr int width = 1280;
constexpr int height = 720;
const int firstPulseFrame = tarvona::bench::measuredCount(30, 4);
constexpr int pulseSpacing = 12;  // frames from one pulse to the next

enum class Footage { calm, movingContent, colourFilter, pulseVariety, smallSpots };

// What lies under a pulse.
enum class Ground { picture, redContent, redEdge, whiteContent, whiteEdge };

const char* groundName(Ground ground) {
    switch (ground) {
        case Ground::picture: return "picture";
        case Ground::redContent: return "red content";
        case Ground::redEdge: return "edge of red content";
        case Ground::whiteContent: return "white content";
        case Ground::whiteEdge: return "edge of white content";
    }
    return "";
}

struct GeneratedFootage {
    SyntheticLaserSceneSettings settings;
    std::vector<Ground> grounds;  // one per pulse
    int frames = 0;
};

// A red and a white soft disc moving across the picture.
std::vector<SyntheticMovingContent> movingDiscs() {
    return {{.x = 0.25, .y = 0.35, .stepX = 0.0025, .stepY = 0.0012, .radius = 90, .softness = 40,
             .red = 215, .green = 40, .blue = 35},
            {.x = 0.75, .y = 0.65, .stepX = -0.0025, .stepY = -0.0010, .radius = 80, .softness = 30,
             .red = 235, .green = 230, .blue = 220}};
}

GeneratedFootage generate(Footage kind, int jpegQuality) {
    GeneratedFootage f;
    SyntheticLaserSceneSettings& s = f.settings;
    s.width = width;
    s.height = height;
    s.seed = 17 + static_cast<std::uint64_t>(kind);
    s.noise = 3;
    s.brightnessDrift = 0.04;
    s.whiteBalanceDrift = 0.03;
    s.driftPeriodFrames = 150;
    s.jpegQuality = jpegQuality;
    if (kind != Footage::calm && kind != Footage::smallSpots) s.content = movingDiscs();
    if (kind == Footage::colourFilter) {
        const ColourMatrix m = ProjectionColourFilter::matrixForStrength(0.5);
        s.pictureFilter = std::array<double, 9>{m[0], m[1], m[2], m[5], m[6], m[7], m[10], m[11], m[12]};
    }

    const int pulses = tarvona::bench::measuredCount(40, 1);
    for (int k = 0; k < pulses; ++k) {
        const int first = firstPulseFrame + pulseSpacing * k;
        SyntheticLaserPulse pulse{.firstFrame = first, .frames = 3, .x = 0.15 + 0.7 * ((k * 7) % pulses) / pulses,
                                  .y = 0.2 + 0.6 * ((k * 13) % pulses) / pulses, .radius = 3};
        Ground ground = Ground::picture;
        if (kind == Footage::pulseVariety) {
            pulse.frames = 2 + k % 3;
            pulse.sigma = 1.4 + 2.2 * ((k * 3) % 8) / 7.0;
            pulse.peakRed = 205 + 50 * ((k * 5) % 6) / 5;
            pulse.glow = 10 + 10 * (k % 5);
        } else if (kind == Footage::smallSpots) {
            // Small Gaussian spots, as a laser a few metres away on a bright face.
            pulse.sigma = 1.4 + 0.6 * ((k * 3) % 7) / 6.0;
            pulse.peakRed = 235 + 20 * ((k * 5) % 3) / 2;
            pulse.glow = 20 + 10 * (k % 3);
        } else if (kind != Footage::calm && k % 5 != 4) {
            // On a disc where it is on the pulse's middle frame: its centre or its soft edge.
            const SyntheticMovingContent& disc = s.content[static_cast<std::size_t>(k % 2)];
            const int middle = first + 1;
            const double edge = (k / 2) % 2 ? disc.radius / width : 0;
            pulse.x = disc.x + disc.stepX * middle + edge;
            pulse.y = disc.y + disc.stepY * middle;
            ground = k % 2 ? (edge > 0 ? Ground::whiteEdge : Ground::whiteContent)
                           : (edge > 0 ? Ground::redEdge : Ground::redContent);
        }
        s.pulses.push_back(pulse);
        f.grounds.push_back(ground);
    }
    f.frames = firstPulseFrame + pulseSpacing * pulses + 10;
    return f;
}

struct Report {
    int frame;
    LaserSpot spot;
};

struct Quality {
    int found = 0;
    int falseShots = 0;
    double centreSum = 0;
    double centreMax = 0;
    std::vector<std::size_t> missed;
    std::vector<Report> falseReports;
};

Quality judge(const GeneratedFootage& f, const std::vector<Report>& reports) {
    Quality q;
    std::vector<bool> used(reports.size(), false);
    for (std::size_t k = 0; k < f.settings.pulses.size(); ++k) {
        const SyntheticLaserPulse& pulse = f.settings.pulses[k];
        const double reach = std::max(4.0, 3 * pulse.sigma);
        bool found = false;
        for (std::size_t r = 0; r < reports.size() && !found; ++r) {
            if (used[r] || reports[r].frame < pulse.firstFrame || reports[r].frame > pulse.firstFrame + pulse.frames) {
                continue;
            }
            const double distance =
                std::hypot((reports[r].spot.x - pulse.x) * width, (reports[r].spot.y - pulse.y) * height);
            if (distance > reach) continue;
            used[r] = found = true;
            ++q.found;
            q.centreSum += distance;
            q.centreMax = std::max(q.centreMax, distance);
        }
        if (!found) q.missed.push_back(k);
    }
    for (std::size_t r = 0; r < reports.size(); ++r) {
        if (used[r]) continue;
        ++q.falseShots;
        q.falseReports.push_back(reports[r]);
    }
    return q;
}

void detectionQuality(benchmark::State& state) {
    const auto kind = static_cast<Footage>(state.range(0));
    const bool local = state.range(1) == 1;
    const int quality = static_cast<int>(state.range(2));
    const GeneratedFootage f = generate(kind, quality);
    const SyntheticLaserScene scene(f.settings);
    const NativeScreenMapping mapping = scene.mapping();
    Quality q;
    for (auto _ : state) {
        LaserDetectors detectors;
        std::vector<Report> reports;
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < f.frames; ++i) {
            scene.render(i, pixels);
            const LaserFrameResult result = analyzeLaserFrame(scene.frame(pixels), i / 30.0, mapping, {},
                                                              LaserExperiment{.localSelected = local}, detectors);
            if (const auto hit = result.hit()) reports.push_back({i, *hit});
        }
        q = judge(f, reports);
    }
    const double pulses = static_cast<double>(f.settings.pulses.size());
    state.counters["recall"] = q.found / pulses;
    state.counters["false_shots"] = q.falseShots;
    state.counters["centre_px"] = q.found ? q.centreSum / q.found : 0;
    state.counters["centre_max_px"] = q.centreMax;
    for (const std::size_t k : q.missed) {
        const SyntheticLaserPulse& p = f.settings.pulses[k];
        std::fprintf(stderr, "%s (quality %d) missed pulse %zu at (%.1f, %.1f) on %s: %d frames, sigma %.1f, red %d, glow %d\n",
                     local ? "local" : "reference", quality, k, p.x * width, p.y * height, groundName(f.grounds[k]),
                     p.frames, p.sigma, p.peakRed, p.glow);
    }
    for (const Report& r : q.falseReports) {
        std::fprintf(stderr, "%s (quality %d) false shot on frame %d at (%.1f, %.1f), area %d, colour %d %d %d\n",
                     local ? "local" : "reference", quality, r.frame, r.spot.x * width, r.spot.y * height, r.spot.area,
                     r.spot.r, r.spot.g, r.spot.b);
    }
}

void footages(benchmark::internal::Benchmark* b) {
    b->ArgNames({"footage", "local", "quality"});
    // A smoke run takes pulse variety alone, which has every kind of pulse, and
    // small spots at the lowest quality.
    const bool smoke = tarvona::bench::smokeRun();
    for (int footage = smoke ? 3 : 0; footage < 5; ++footage) {
        for (int local = 1; local >= 0; --local) {
            if (footage != 4 || !smoke) b->Args({footage, local, 0});
        }
    }
    // The MJPEG road: calm, moving content, colour filter and small spots.
    for (const int quality : {95, 85, 75}) {
        for (const int footage : {0, 1, 2, 4}) {
            if (smoke && (quality != 75 || footage != 4)) continue;
            for (int local = 1; local >= 0; --local) b->Args({footage, local, quality});
        }
    }
    b->Iterations(tarvona::bench::measuredCount(1))->Unit(benchmark::kSecond);
}

BENCHMARK(detectionQuality)->Apply(footages);

}  // namespace

TARVONA_BENCHMARK_MAIN()
