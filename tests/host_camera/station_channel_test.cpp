/*
 * Drives station tuning through the real camera bridge as the application would, by method calls
 * over the channel, and checks replies, camera controls and laser hits. A synthetic station
 * renders what the camera sees, the replay camera delivers one such picture per call, and a manual
 * clock decides both frame times and time-outs. A test starts the camera, then sets the mapping,
 * then begins a tuning, whose id must accompany each pattern request and the finish. Answers that
 * come later collect in a list in the order they arrive.
 */
#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "tests/host_calibration/fake_calibration_host.h"
#include "tests/host_camera/bridge_harness.h"
#include "tests/host_detection/synthetic_station.h"

namespace tarvona::host {
namespace {

using tarvona::testing::drainEvents;
using tarvona::testing::pumpEventsUntil;
using tarvona::testing::ShownColour;
using tarvona::testing::SyntheticStation;
using testing::answerAt;
using testing::ApplicationSide;
using testing::FakeModeControls;
using testing::ManualCameraClock;
using testing::ReplayCamera;

constexpr int width = SyntheticStation::width;
constexpr int height = SyntheticStation::height;
// These texts are compared word for word with the status in the bridge's replies, so a change of
// wording there must be repeated here.
constexpr const char* notReady = "Kamera nie jest gotowa do strojenia.";
constexpr const char* stale = "Nieaktualny pomiar planszy.";
constexpr const char* cancelled = "Strojenie przerwane.";

// The replay camera with its mode controls in memory.
class StationBackend : public CameraBackend {
public:
    // Wraps the replay backend and passes discovery, opening and timing on to it. Only the
    // permission and the mode controls are answered here.
    explicit StationBackend(std::shared_ptr<CameraBackend> inner) : _inner(std::move(inner)) {}
    CameraDiscovery discover() override { return _inner->discover(); }
    CameraPermission permission() override { return CameraPermission::authorized; }
    OpenedCamera open(const CameraInfo& camera) override { return _inner->open(camera); }
    std::optional<ActiveTiming> activeTiming(const CameraInfo& camera) override { return _inner->activeTiming(camera); }
    // Hands out the same object the tests hold, so they can set values beforehand and read the
    // writes afterwards. A test may also set it to null to play a camera without controls.
    std::shared_ptr<CameraModeControls> modeControls(const CameraInfo&) override { return controls; }

    std::shared_ptr<FakeModeControls> controls = FakeModeControls::webcam();

private:
    std::shared_ptr<CameraBackend> _inner;
};

// A mapping that enlarges the camera picture scale times about its corner,
// made for the replay camera.
ChannelValue mappingArguments(double scale) {
    ChannelValue::List h;
    // A 3 × 3 matrix by rows with the scale on the diagonal. At scale 4 only a quarter of the
    // picture's width and height falls inside the window, a sixteenth of its pixels.
    for (double v : {scale, 0.0, 0.0, 0.0, scale, 0.0, 0.0, 0.0, 1.0}) h.push_back(v);
    return ChannelValue::map(
        {{"mapping", ChannelValue::map({{"h", h}, {"radial", 0.0}, {"aspect", static_cast<double>(width) / height}})},
         {"camera", ChannelValue::map({{"deviceId", "replay"}, {"width", width}, {"height", height}})}});
}

ChannelValue rgbOf(const ShownColour& colour) {
    // Colours are 0 to 255 here and 0 to 1 on the channel: 235 becomes about 0.92.
    return ChannelValue::List{colour[0] / 255, colour[1] / 255, colour[2] / 255};
}

std::string status(const ChannelValue& reply) {
    const ChannelValue* status = reply.find("status");
    // A reply without a text status comes back as its own dump, so a failed comparison shows what
    // arrived.
    return status && status->asText() ? *status->asText() : "<no status: " + reply.debugString() + ">";
}

bool okOf(const ChannelValue& reply) {
    const ChannelValue* ok = reply.find("ok");
    // A missing entry, or one that is not a boolean, counts as not ok.
    return ok && ok->asBool() == std::optional<bool>(true);
}

// A projected scene: a red disc moving across a grey gradient, t seconds in.
ShownColour movingScene(double u, double v, double t) {
    // The disc's centre goes from 0.2 at the start to just under 0.8 and jumps back after 4 s.
    // Across, distances are stretched by 4/3 so that the disc is round in a 4:3 picture, with a
    // radius of 0.12 of the height. Outside it the grey rises from 40 at the left to 200 at the
    // right.
    const double cx = 0.2 + 0.15 * std::fmod(t, 4.0);
    const double dx = (u - cx) * 4.0 / 3;
    const double dy = v - 0.5;
    return dx * dx + dy * dy < 0.12 * 0.12 ? ShownColour{235, 50, 50}
                                           : ShownColour{40 + 160 * u, 40 + 160 * u, 40 + 160 * u};
}

ShownColour grey(double, double) { return {110, 110, 110}; }

// A laser spot of 4 x 4 pixels at camera column x, row y.
std::function<void(std::vector<std::uint8_t>&)> laserSpot(int x, int y) {
    // Paints straight into the finished BGRA picture, so red is byte 2 and blue byte 0. The whole
    // spot must lie inside the picture, because the index is not checked; its centre is at x + 2,
    // y + 2.
    return [x, y](std::vector<std::uint8_t>& bytes) {
        for (int row = y; row < y + 4; ++row) {
            for (int column = x; column < x + 4; ++column) {
                std::uint8_t* p = &bytes[(static_cast<std::size_t>(row) * width + column) * 4];
                p[2] = 255;
                p[1] = 70;
                p[0] = 70;
            }
        }
    };
}

// The real bridge over the camera channel, with the synthetic station camera
// behind a replay source that delivers the frame a test hands it, a manual
// clock and manual time-outs.
class StationChannel : public ::testing::Test {
protected:
    // The source captures the shared slot rather than the picture in it, so whatever deliver()
    // puts there later is what the camera hands out next. The slot is declared before the replay
    // camera because members are built in that order.
    StationChannel()
        : replay(width, height, [next = nextFrame](std::uint64_t index) -> std::optional<CapturedFrame> {
              return CapturedFrame{*next, PixelFormat::bgra, width, height, width * 4, 0, index};
          }) {
        backend = std::make_shared<StationBackend>(replay.backend());
        CameraBridgeOptions options{backend, clock.clock()};
        // Time-outs run on the manual clock too and fall due only when a test advances it.
        options.detectorTimer = clock.timer();
        bridge = std::make_unique<CameraBridge>(&window, std::move(options));
    }

    // Starting the detector drops any mapping, so a mapping has to follow this call, as it does in
    // ready().
    void configure() {
        const ChannelValue reply = app.value(
            "configureLaserDetector",
            ChannelValue::map({{"deviceId", "replay"}, {"width", width}, {"height", height}, {"fps", 30}}));
        ASSERT_EQ(*reply.find("running"), ChannelValue(true)) << reply.debugString();
    }
    void ready() {
        configure();
        ASSERT_EQ(app.value("setScreenMapping", mappingArguments(1)), ChannelValue(true));
    }
    // Without a value the brightness key is left out altogether, which differs from sending a
    // null.
    ChannelValue begin(std::optional<ChannelValue> brightness = std::nullopt) {
        ChannelValue arguments = ChannelValue::map({});
        if (brightness) arguments.set("brightness", *brightness);
        return app.value("beginStationTuning", arguments);
    }
    std::string beginId() {
        const ChannelValue reply = begin();
        const ChannelValue* id = reply.find("id");
        EXPECT_TRUE(id && id->asText()) << reply.debugString();
        // On a refusal the failure is recorded and an empty id returned, so the test goes on
        // without reading a missing text.
        return id && id->asText() ? *id->asText() : std::string();
    }
    double wallNow() const { return ManualCameraClock::wallOffset + clock.now->load(); }
    // A request that fits an open tuning: the phase's own colour at full brightness, shown at this
    // moment. The refusal test changes single entries of it.
    ChannelValue pattern(const std::string& id, const std::string& name) const {
        return ChannelValue::map({{"id", id},
                                  {"name", name},
                                  {"rgb", rgbOf(SyntheticStation::phaseColour(name, 1))},
                                  {"renderedAt", wallNow()},
                                  {"brightness", 1.0}});
    }

    // Calls a method whose answer may come later; the answer lands in answers.
    void callLater(const std::string& method, const ChannelValue& arguments) {
        // The answer may arrive inside settle() or much later, so the list's size before the call
        // tells which entry belongs to it.
        caller.invokeMethod(method, arguments, [this](MethodResponse response) { answers.push_back(response); });
        settle();
    }
    ChannelValue answer(std::size_t i) { return answerAt(answers, i); }
    // The first drain delivers queued calls, the wait lets the analysis they started finish, and
    // the second drain delivers what that analysis posted back.
    void settle() {
        drainEvents();
        bridge->waitUntilIdle();
        drainEvents();
    }
    void advanceTo(double seconds) {
        clock.advanceTo(seconds);
        settle();
    }

    // Delivers one camera frame, 1/30 s after the previous one, and lets the
    // bridge analyse it.
    void deliver(const BgraFrame& picture) {
        *nextFrame = std::make_shared<const std::vector<std::uint8_t>>(picture.pixels,
                                                                       picture.pixels + picture.byteLength);
        clock.now->store(frame++ / 30.0);
        ASSERT_TRUE((*replay.opened)->deliverNext());
        settle();
    }
    // The time the next call of deliver() will set, since the counter already points at that
    // frame.
    double nextFrameTime() const { return frame / 30.0; }

    // Measures the ten patterns of a tuning over the channel: each is shown at
    // the time of its request and the camera sees it SyntheticStation::delay
    // later. The finish reply, or the first pattern reply that is not ok.
    ChannelValue tune(const std::string& id) {
        ShownColour shown{0, 0, 0};
        for (std::string_view phase : StationVision::phaseNames) {
            const std::string name(phase);
            const ShownColour colour = SyntheticStation::phaseColour(name, 1);
            const double renderedAt = clock.now->load();
            const std::size_t waiting = answers.size();
            callLater("measureStationPattern", pattern(id, name));
            // Stops as soon as the answer has come, or after 90 frames, 3 s of camera time, so a
            // pattern that never settles cannot hang the test.
            for (int k = 0; k < 90 && answers.size() == waiting; ++k) {
                // Until the delay has passed since the request, the camera still sees the previous
                // colour, as it would with a real projector and camera.
                const bool seen = nextFrameTime() >= renderedAt + SyntheticStation::delay;
                deliver(scene.capture([&](double, double) { return seen ? colour : shown; }));
            }
            const ChannelValue result = answer(waiting);
            if (!okOf(result)) return result;
            // The measured colour is what the camera goes on seeing at the start of the next
            // phase. The first phase starts from black.
            shown = colour;
        }
        return app.value("finishStationTuning", ChannelValue::map({{"id", id}}));
    }

    QWidget window;
    ApplicationSide app;
    // A second application-side handle on the camera channel, for calls whose answer the test must
    // not wait for.
    MethodChannel caller{"tarvona_system/camera", ChannelSide::application};
    std::vector<MethodResponse> answers;
    ManualCameraClock clock;
    SyntheticStation scene;  // the camera's view of the shown picture
    std::shared_ptr<std::shared_ptr<const std::vector<std::uint8_t>>> nextFrame =
        std::make_shared<std::shared_ptr<const std::vector<std::uint8_t>>>();
    ReplayCamera replay;
    std::shared_ptr<StationBackend> backend;
    // Has to stay the last of the objects that work together: it is destroyed first, while the
    // window, the clock and the backend are still alive.
    std::unique_ptr<CameraBridge> bridge;
    int frame = 0;
};

TEST_F(StationChannel, BeginNeedsARunningCameraAMappedWindowAndAValidBrightness) {
    // A mapping set before the camera runs does not help: the first begin is refused for the
    // camera, and after the start the mapping is gone.
    app.value("setScreenMapping", mappingArguments(1));
    EXPECT_EQ(status(begin()), notReady) << "camera not running";
    configure();  // the start drops the mapping
    EXPECT_EQ(status(begin()), notReady) << "no mapping";
    app.value("setScreenMapping", mappingArguments(4));
    EXPECT_EQ(status(begin()), notReady) << "a window of fewer than 4096 camera pixels";
    app.value("setScreenMapping", mappingArguments(1));

    // A number must lie between 0.2 and 1, and both ends tried here are accepted. A value that is
    // not a number, such as the text, is treated as if none had been given.
    const struct {
        const char* what;
        std::optional<ChannelValue> brightness;
        bool accepted;
    } cases[] = {
        {"0.19", ChannelValue(0.19), false},
        {"1.01", ChannelValue(1.01), false},
        {"not finite", ChannelValue(std::numeric_limits<double>::quiet_NaN()), false},
        {"0.2", ChannelValue(0.2), true},
        {"integer 1", ChannelValue(1), true},
        {"absent", std::nullopt, true},
        {"text", ChannelValue("jasno"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChannelValue reply = begin(c.brightness);
        if (!c.accepted) {
            EXPECT_EQ(reply, ChannelValue::map({{"ok", false}, {"status", notReady}}));
            continue;
        }
        ASSERT_TRUE(reply.asMap()) << reply.debugString();
        // The four entries are ok, id and the two flags for lock support.
        ASSERT_EQ(reply.asMap()->size(), 4u);
        EXPECT_TRUE(okOf(reply));
        const std::string* id = reply.find("id") ? reply.find("id")->asText() : nullptr;
        ASSERT_TRUE(id);
        // The length of a UUID written with its hyphens.
        EXPECT_EQ(id->size(), 36u);
        EXPECT_EQ(*reply.find("exposureLockSupported"), ChannelValue(true));
        EXPECT_EQ(*reply.find("whiteBalanceLockSupported"), ChannelValue(true));
        // Beginning a tuning already turns the automatic focus off, before any lock is requested.
        EXPECT_EQ(backend->controls->values[V4L2_CID_FOCUS_AUTO], 0);
        EXPECT_EQ(status(begin()), notReady) << "a tuning is open";
        // The tuning has to be closed here, or the next case would be refused for the open one
        // instead of being judged by its brightness.
        EXPECT_EQ(app.value("cancelStationTuning"), ChannelValue(true));
    }
}

TEST_F(StationChannel, LockingKeepsWhatTheAutomaticModesReachedAndFinishReportsTheLocks) {
    FakeModeControls& controls = *backend->controls;
    // Exposure, white balance and focus all start in automatic mode, with the values those modes
    // have reached.
    controls.values = {{V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_APERTURE_PRIORITY},
                       {V4L2_CID_EXPOSURE_ABSOLUTE, 230},
                       {V4L2_CID_AUTO_WHITE_BALANCE, 1},
                       {V4L2_CID_WHITE_BALANCE_TEMPERATURE, 4600},
                       {V4L2_CID_FOCUS_AUTO, 1},
                       {V4L2_CID_FOCUS_ABSOLUTE, 30}};
    ready();
    const std::string id = beginId();
    // No pattern has been measured, so the finish is refused, yet its reply still reports the
    // locks. The same id is used again below to read them after locking.
    const ChannelValue early = app.value("finishStationTuning", ChannelValue::map({{"id", id}}));
    EXPECT_EQ(status(early), "Nie ukończono wszystkich pomiarów plansz.");
    EXPECT_EQ(*early.find("exposureLocked"), ChannelValue(false));
    EXPECT_EQ(*early.find("whiteBalanceLocked"), ChannelValue(false));

    // Beginning the tuning has already written to the controls, so the record is emptied to leave
    // only the writes of the lock.
    controls.writes.clear();
    EXPECT_EQ(app.value("lockStationExposure"), ChannelValue(true));
    // For each pair the mode goes to manual first and the value follows, because a manual value
    // has no effect while its automatic mode is on. The values are those found before, 230, 4600
    // and 30, so the picture does not jump.
    const std::vector<std::pair<std::uint32_t, std::int64_t>> writes{
        {V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL}, {V4L2_CID_EXPOSURE_ABSOLUTE, 230},
        {V4L2_CID_AUTO_WHITE_BALANCE, 0},               {V4L2_CID_WHITE_BALANCE_TEMPERATURE, 4600},
        {V4L2_CID_FOCUS_AUTO, 0},                       {V4L2_CID_FOCUS_ABSOLUTE, 30}};
    EXPECT_EQ(controls.writes, writes);
    const ChannelValue locked = app.value("finishStationTuning", ChannelValue::map({{"id", id}}));
    EXPECT_EQ(*locked.find("exposureLocked"), ChannelValue(true));
    EXPECT_EQ(*locked.find("whiteBalanceLocked"), ChannelValue(true));

    // A camera without mode controls: nothing to lock, nothing supported.
    app.value("cancelStationTuning");
    // The controls reference above must not be used from here on, since the fixture gives up its
    // share of the object. The tuning was cancelled first, so begin() looks at the backend afresh.
    backend->controls = nullptr;
    const ChannelValue reply = begin();
    EXPECT_EQ(*reply.find("exposureLockSupported"), ChannelValue(false));
    EXPECT_EQ(*reply.find("whiteBalanceLockSupported"), ChannelValue(false));
    // With nothing to lock the call still answers true, so the caller need not treat such a camera
    // differently.
    EXPECT_EQ(app.value("lockStationExposure"), ChannelValue(true));
}

TEST_F(StationChannel, PatternRequestsThatDoNotFitTheTuningAreRefused) {
    ready();
    const std::string id = beginId();
    // Changes one entry of a request that would otherwise fit, so a refusal can only come from
    // that entry.
    const auto with = [&](const char* key, ChannelValue value) {
        ChannelValue arguments = pattern(id, "white");
        arguments.set(key, std::move(value));
        return arguments;
    };
    // No frame is delivered here, so the clock stands still and the times are exactly 2 s ahead of
    // and behind the bridge's.
    const struct {
        const char* what;
        ChannelValue arguments;
    } refused[] = {
        {"shown 2 s ahead", with("renderedAt", wallNow() + 2)},
        {"shown 2 s ago", with("renderedAt", wallNow() - 2)},
        {"without a time", with("renderedAt", ChannelValue())},
        {"another tuning", with("id", "d7c1b6a4-0000-4000-8000-000000000000")},
        {"unknown pattern", with("name", "purple")},
        {"colour as text", with("rgb", "white")},
        {"two primaries", with("rgb", ChannelValue::List{1.0, 1.0})},
        {"primary above 1", with("rgb", ChannelValue::List{1.0, 1.5, 1.0})},
        {"primary as text", with("rgb", ChannelValue::List{1.0, "1", 1.0})},
        {"brightness 0.19", with("brightness", 0.19)},
        {"no arguments", ChannelValue()},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // All of them get the same reply, and none closes the tuning: the unchanged request below
        // is accepted.
        EXPECT_EQ(app.value("measureStationPattern", c.arguments),
                  ChannelValue::map({{"ok", false}, {"status", stale}}));
    }

    // A fitting request waits for frames; another while it waits is refused.
    callLater("measureStationPattern", pattern(id, "white"));
    EXPECT_TRUE(answers.empty());
    // The second request is answered at once with a refusal, while the first keeps waiting and is
    // answered only by the cancel.
    EXPECT_EQ(status(app.value("measureStationPattern", pattern(id, "black"))), stale);
    EXPECT_TRUE(answers.empty());
    app.value("cancelStationTuning");
    EXPECT_EQ(status(answer(0)), cancelled);
}

TEST_F(StationChannel, APatternWithoutFramesTimesOutAfterSixSecondsAndAnOlderTimeOutDoesNothing) {
    ready();
    std::string id = beginId();
    callLater("measureStationPattern", pattern(id, "white"));  // its time-out falls at 6 s
    EXPECT_EQ(app.value("cancelStationTuning"), ChannelValue(true));
    EXPECT_EQ(status(answer(0)), cancelled);

    // The second pattern is requested at 3 s, so its own six seconds end at 9 s, while the
    // time-out left from the first falls at 6 s in between.
    advanceTo(3);
    id = beginId();
    callLater("measureStationPattern", pattern(id, "black"));
    advanceTo(8.9);
    // The one answer is the first pattern's cancellation. Passing 6 s must not add another.
    EXPECT_EQ(answers.size(), 1u) << "the cancelled pattern's time-out answered the new one";
    advanceTo(9);
    EXPECT_EQ(status(answer(1)), "Brak stabilnego obrazu kamery. Sprawdź połączenie i powtórz strojenie.");
    // The whole tuning is dropped.
    EXPECT_EQ(status(app.value("measureStationPattern", pattern(id, "black"))), stale);
}

TEST_F(StationChannel, EveryWayOfCancellingAnswersThePendingPatternAndDropsTheTuning) {
    // Sending a mapping cancels too, even one equal to the mapping already in use, since the
    // tuning was measured against the old one.
    const struct {
        const char* method;
        ChannelValue arguments;
    } cancels[] = {
        {"cancelStationTuning", ChannelValue()},
        {"setScreenMapping", mappingArguments(1)},
        {"stopLaserDetector", ChannelValue()},
    };
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.method);
        // Emptied so that answer 0 belongs to this case. The camera is started again each time
        // because the last way of cancelling stops it.
        answers.clear();
        ready();
        const std::string id = beginId();
        callLater("measureStationPattern", pattern(id, "white"));
        EXPECT_EQ(app.value(c.method, c.arguments), ChannelValue(true));
        settle();
        EXPECT_EQ(status(answer(0)), cancelled);
        EXPECT_EQ(status(app.value("measureStationPattern", pattern(id, "black"))), stale);
    }
}

TEST_F(StationChannel, WhileATuningIsOpenFramesServeNoDetectionAndNoSnapshot) {
    ready();
    app.value("setLaserExperiment", ChannelValue::map({{"mode", "reference"}}));
    for (int i = 0; i < 3; ++i) deliver(scene.capture(grey));
    deliver(scene.capture(grey, laserSpot(100, 80)));
    // Shows that this spot is reported when no tuning is open; without it, the silence below would
    // prove nothing.
    ASSERT_EQ(app.eventsOf("laserHit").size(), 1u) << "the reference detector reports a spot";

    beginId();
    // The snapshot request comes while the tuning is open and stays unanswered, although six
    // frames pass.
    callLater("cameraSnapshot", ChannelValue());
    for (int i = 0; i < 3; ++i) {
        deliver(scene.capture(grey));
        deliver(scene.capture(grey, laserSpot(100, 80)));
    }
    // Still the one hit from before the tuning, despite three more frames with the spot.
    EXPECT_EQ(app.eventsOf("laserHit").size(), 1u);
    EXPECT_TRUE(answers.empty());

    app.value("cancelStationTuning");
    // The first frame after the cancel is free for other uses again; the waiting snapshot is
    // answered and the next spot makes the second hit.
    deliver(scene.capture(grey));
    deliver(scene.capture(grey, laserSpot(100, 80)));
    EXPECT_EQ(app.eventsOf("laserHit").size(), 2u);
    EXPECT_TRUE(answer(0).find("image")) << "the snapshot waited for the tuning";
}

TEST_F(StationChannel, ATunedStationFindsOneLaserPulseOnAMovingScene) {
    backend->controls->values[V4L2_CID_EXPOSURE_AUTO] = V4L2_EXPOSURE_APERTURE_PRIORITY;
    ready();
    const std::string id = beginId();
    // Locked before the first pattern, so that the automatic exposure cannot shift the colours
    // between measurements.
    app.value("lockStationExposure");
    // A black frame first, matching the colour tune() assumes was on show before its first
    // pattern.
    deliver(scene.capture([](double, double) { return ShownColour{0, 0, 0}; }));
    const ChannelValue profile = tune(id);
    ASSERT_TRUE(okOf(profile)) << profile.debugString();
    EXPECT_EQ(status(profile), "Automatyczne strojenie zakończone.");
    EXPECT_EQ(*profile.find("width"), ChannelValue(width));
    EXPECT_EQ(*profile.find("height"), ChannelValue(height));
    EXPECT_EQ(profile.find("phases")->asMap()->size(), 10u);
    EXPECT_EQ(*profile.find("exposureLocked"), ChannelValue(true));
    EXPECT_EQ(*profile.find("whiteBalanceLocked"), ChannelValue(true));
    // A finished tuning cannot be finished again: its id now gets the refusal meant for an
    // incomplete one.
    EXPECT_EQ(status(app.value("finishStationTuning", ChannelValue::map({{"id", id}}))),
              "Nie ukończono wszystkich pomiarów plansz.")
        << "the tuning is closed";

    // The application reports what it shows, 128 x 96, at each frame's time;
    // the camera sees it 0.1 s late. One frame carries a laser spot on the grey.
    app.value("setLaserExperiment", ChannelValue::map({{"mode", "reference"}}));
    // Scene time counts from here, because the tuning has already used up an unknown number of
    // frames.
    const double start = nextFrameTime();
    constexpr int referenceWidth = 128, referenceHeight = 96, laserFrame = 70;
    double laserCapturedAt = 0;
    // 100 frames last about 3.3 s, less than the 4 s after which the disc would jump back, so the
    // scene moves smoothly throughout.
    for (int k = 0; k < 100; ++k) {
        const double shownAt = nextFrameTime();
        // Filled with 255 so that the alpha is opaque; the loop writes only the three colours, in
        // RGBA order, unlike the camera's BGRA. Colours are taken at pixel centres: column 0 is at
        // 0.5 / 128.
        ChannelValue::Bytes rgba(referenceWidth * referenceHeight * 4, 255);
        for (int y = 0; y < referenceHeight; ++y) {
            for (int x = 0; x < referenceWidth; ++x) {
                const ShownColour c =
                    movingScene((x + 0.5) / referenceWidth, (y + 0.5) / referenceHeight, shownAt - start);
                std::uint8_t* p = &rgba[static_cast<std::size_t>(y * referenceWidth + x) * 4];
                for (int ch = 0; ch < 3; ++ch) p[ch] = static_cast<std::uint8_t>(c[ch]);
            }
        }
        const ChannelValue reference = ChannelValue::map({{"rgba", std::move(rgba)},
                                                           {"width", referenceWidth},
                                                           {"height", referenceHeight},
                                                           {"timestamp", ManualCameraClock::wallOffset + shownAt}});
        // The reference is sent before the camera frame of the same time, and the call answers
        // null.
        EXPECT_TRUE(app.value("sceneReference", reference).isNull());
        if (k == laserFrame) laserCapturedAt = ManualCameraClock::wallOffset + shownAt;
        // The camera gets the scene as it was 0.1 s, three frames, before the picture just
        // reported, so the bridge has to match it with an older reference.
        deliver(scene.capture([&](double u, double v) { return movingScene(u, v, shownAt - 0.1 - start); },
                              k == laserFrame ? laserSpot(60, 150) : nullptr));
    }

    const auto hits = app.eventsOf("laserHit");
    // A single hit in 100 frames: the red disc moving across the grey must not be taken for a
    // laser.
    ASSERT_EQ(hits.size(), 1u);
    const ChannelValue& hit = hits[0].arguments;
    // The spot starts at column 60, row 150 and is four pixels wide and high, so its centre is at
    // 62 and 152. The mapping has scale 1, so dividing by the picture size gives the place in the
    // window.
    EXPECT_NEAR(*hit.find("x")->asNumber(), 62.0 / width, 0.01);
    EXPECT_NEAR(*hit.find("y")->asNumber(), 152.0 / height, 0.01);
    EXPECT_EQ(*hit.find("detector"), ChannelValue("reference"));
    // True for this tuned station, while the untuned reference tracker in the laser road tests
    // reports false.
    EXPECT_EQ(*hit.find("automaticModel"), ChannelValue(true));
    EXPECT_NEAR(*hit.find("timestamp")->asNumber(), laserCapturedAt, 1e-6);
    // The time of the scene reference the frame was fitted to: the picture shown about 0.1 s earlier.
    EXPECT_NEAR(*hit.find("sceneTimestamp")->asNumber(), laserCapturedAt - 0.1, 0.05);
}

}  // namespace
}  // namespace tarvona::host
