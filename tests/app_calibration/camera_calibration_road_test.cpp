/*
 * Drives whole calibration runs against the fake camera host and checks the status text, the host
 * calls, the mapping and the profile on disk that they leave. A full run clears the host's
 * mapping, reads a fitting board and then a check board, and on success puts the mapping in force
 * and writes the profile. A reuse run reads just the check board, and a run with a picker takes
 * clicks on snapshots instead of detections. Runs need a viewport first, and they advance through
 * pumped events and the manual clock. Failed, cancelled and invalidated runs must leave no mapping
 * in force.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/calibration/core/calibration_board.h"
#include "engine/file_tasks.h"
#include "engine/serial_queue.h"
#include "tests/app_calibration/calibration_fixture.h"

namespace tarvona {
namespace {

using testing::CalibrationFixture;
using testing::defaultMeta;
using testing::drainEvents;
using testing::perspectiveCamera;

using CalibrationRoad = CalibrationFixture;

// Returns the last character of the board's tag, which tells the boards apart: A for fitting and B
// for checking, M and N for the same two on the manual road. The call must carry a tag argument
// that is not empty text; a tag of another type gives an empty string.
std::string boardLetter(const MethodCall& call) {
    const std::string* tag = call.arguments.find("tag")->asText();
    return tag ? tag->substr(tag->size() - 1) : "";
}

TEST_F(CalibrationRoad, ASuccessfulRunPutsTheMappingInForceAndWritesTheProfile) {
    engine->selectDevice("cam-1");
    calibrateSuccessfully();

    EXPECT_FALSE(engine->calibrating());
    EXPECT_FALSE(engine->invalidated());
    EXPECT_FALSE(engine->activeBoard().has_value());
    EXPECT_EQ(engine->statusText().toStdString(), "Położenie ekranu sprawdzone. Filtr czerwonego impulsu jest aktywny.");
    EXPECT_EQ(engine->stationStatus().toStdString(), "Położenie gotowe. Filtr czerwonego impulsu działa w kamerze.");
    ASSERT_TRUE(engine->lastError().has_value());
    // The fake camera is a pure perspective here, so the fit is exact apart from rounding.
    EXPECT_LT(engine->lastError()->maxPixels, 1e-6);

    // The host's mapping is cleared first, then the two boards, then the new mapping.
    std::vector<std::string> order;
    for (const auto& call : host.calls()) order.push_back(call.method);
    EXPECT_EQ(order, (std::vector<std::string>{"setScreenMapping", "calibrationMarkers", "detectCalibrationBoard",
                                               "calibrationMarkers", "detectCalibrationBoard", "setScreenMapping"}));
    EXPECT_EQ(host.calls()[0].arguments, ChannelValue(ChannelValue::Map{}));
    const auto markers = host.callsOf("calibrationMarkers");
    EXPECT_EQ(boardLetter(markers[0]), "A");
    EXPECT_EQ(boardLetter(markers[1]), "B");
    EXPECT_NE(*markers[0].arguments.find("tag"), *markers[1].arguments.find("tag"));
    EXPECT_EQ(*markers[0].arguments.find("count"), ChannelValue(9));
    EXPECT_EQ(*host.callsOf("detectCalibrationBoard")[0].arguments.find("deviceId"), ChannelValue("cam-1"));
    // The camera description from the detection reply travels to the host together with the
    // mapping.
    EXPECT_EQ(*lastHostMapping().find("camera"), defaultMeta());
    // The 3 × 3 matrix is sent as a flat list.
    EXPECT_EQ(lastHostMapping().find("mapping")->find("h")->asList()->size(), 9u);

    // The mapping undoes what the camera sees.
    for (const NormalisedPoint screen : checkBoardLayout()) {
        const auto mapped = engine->map(perspectiveCamera(screen));
        ASSERT_TRUE(mapped.has_value());
        EXPECT_NEAR(mapped->x, screen.x, 1e-9);
        EXPECT_NEAR(mapped->y, screen.y, 1e-9);
    }

    // The profile: keys in their order, no temporary file left, the same object as storedProfile.
    const auto text = profileText();
    ASSERT_TRUE(text.has_value());
    const Json profile = *parseJson(*text);
    std::vector<std::string> keys;
    // The comparison below relies on Json keeping members in file order; sorted keys would put
    // camera first.
    for (const auto& [key, value] : profile.items()) keys.push_back(key);
    // The widthCm key is present even though this run was given no width.
    EXPECT_EQ(keys, (std::vector<std::string>{"sceneBrightness", "filterStrength", "neutralProjection", "version",
                                              "mapping", "camera", "viewportWidth", "viewportHeight", "widthCm",
                                              "meanPixels", "maxPixels", "verifiedAt"}));
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"calibration_v2.json"}));
    // The profile stores physical pixels, not logical ones: 1280 × 1.5 = 1920 and 720 × 1.5 =
    // 1080.
    EXPECT_EQ(profile["viewportWidth"].get<double>(), 1920);
    EXPECT_EQ(profile["viewportHeight"].get<double>(), 1080);
    EXPECT_EQ(profile["camera"], (Json{{"deviceId", "cam-1"}, {"width", 1280}, {"height", 720}}));
    ASSERT_TRUE(engine->storedProfile().has_value());
    EXPECT_EQ(*engine->storedProfile(), profile);
}

// The profile keeps the picture settings that were in force without a scene; a
// calibration while a scene's own settings are in force leaves them out.
TEST_F(CalibrationRoad, TheProfileKeepsItsPictureSettingsWhileASceneHasItsOwn) {
    // Set before any scene is active, so these are the values that belong to the profile.
    engine->setSceneBrightness(0.8);
    engine->setFilterStrength(0.3);
    calibrateSuccessfully();
    EXPECT_EQ(engine->profileBrightness(), 0.8);
    EXPECT_EQ(engine->profileFilterStrength(), 0.3);

    bool activated = false;
    engine->activateSceneVisual(QStringLiteral("legacy:Hala"), [&] { activated = true; });
    // Activation finishes asynchronously; the values set next must belong to the scene, so the
    // test waits for its callback.
    ASSERT_TRUE(runUntil([&] { return activated; }));
    engine->setSceneBrightness(0.4);
    engine->setFilterStrength(0.9);
    calibrateSuccessfully();

    EXPECT_EQ(engine->profileBrightness(), 0.8);
    EXPECT_EQ(engine->profileFilterStrength(), 0.3);
    EXPECT_TRUE(engine->profileNeutralProjection());
    const Json profile = *parseJson(*profileText());
    // The second run rewrote the file while 0.4 and 0.9 were in force, yet it still holds the
    // earlier pair.
    EXPECT_EQ(profile["sceneBrightness"].get<double>(), 0.8);
    EXPECT_EQ(profile["filterStrength"].get<double>(), 0.3);
    EXPECT_EQ(profile["neutralProjection"], true);
    // The scene's own values stay in force.
    EXPECT_EQ(engine->sceneBrightness(), 0.4);
    EXPECT_EQ(engine->filterStrength(), 0.9);
}

TEST_F(CalibrationRoad, ASecondCalibrateWhileOneRunsDoesNothing) {
    engine->setViewport({1280, 720}, 1);
    engine->calibrate();
    // Taken after the first run has started, so any rise would come from the two calls that
    // follow.
    const auto generation = engine->generation();
    engine->calibrate();
    engine->calibrate({}, std::nullopt, {.reuse = true});
    EXPECT_EQ(engine->generation(), generation);
    drainEvents();
    // One clearing call and one board request: neither repeated call, plain or reuse, reached the
    // host.
    EXPECT_EQ(host.callsOf("setScreenMapping").size(), 1u);
    EXPECT_EQ(host.callsOf("calibrationMarkers").size(), 1u);
    ASSERT_TRUE(finishCalibration());
    // Two boards in total are exactly what a single full run shows.
    EXPECT_EQ(host.callsOf("calibrationMarkers").size(), 2u);
}

TEST_F(CalibrationRoad, NoViewportNoCalibration) {
    engine->calibrate();
    EXPECT_EQ(engine->statusText().toStdString(), "Brak powierzchni projekcji");
    EXPECT_FALSE(engine->calibrating());
    // The refusal is reported by one notification, before anything is sent to the host.
    EXPECT_EQ(notifications, 1);
    drainEvents();
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(CalibrationRoad, CancelDuringDetectionKeepsTheStoredProfileAfterTheLateReply) {
    calibrateSuccessfully();
    const auto before = profileText();
    host.holdDetections = true;
    engine->calibrate();
    // Waits until the fitting board's detection is in the host's hands, so the cancel falls
    // between the request and its reply.
    ASSERT_TRUE(runUntil([&] { return host.detectionWaiting(); }));

    engine->cancel();
    const std::string cancelled = "Kalibracja przerwana. Poprzedni profil pozostał na dysku.";
    EXPECT_EQ(engine->statusText().toStdString(), cancelled);
    EXPECT_FALSE(engine->calibrating());
    EXPECT_TRUE(engine->invalidated());
    EXPECT_FALSE(engine->activeBoard().has_value());
    // A late reply with every marker read must not carry the old run on.
    host.holdDetections = false;
    // Holding was switched off first, so if the old run did carry on, its next detection would be
    // answered and the extra board would show up in the counts below.
    host.releaseDetection();
    for (int i = 0; i < 5; ++i) {  // lets every event and timer run out
        drainEvents();
        // The clock is manual, so a timer left by the old run can fire only when the test advances
        // it; five rounds cover five seconds.
        scheduler.advance(std::chrono::seconds(1));
    }

    EXPECT_EQ(engine->statusText().toStdString(), cancelled);
    EXPECT_FALSE(engine->mapping().has_value());
    EXPECT_EQ(profileText(), before);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"calibration_v2.json"}));
    // Two boards from the successful run and one fitting board from the cancelled run make three.
    EXPECT_EQ(host.callsOf("calibrationMarkers").size(), 3u);  // no check board for the cancelled run
    EXPECT_EQ(lastHostMapping(), ChannelValue(ChannelValue::Map{}));
}

TEST_F(CalibrationRoad, AnInvalidationWhileTheProfileIsWrittenKeepsTheOldProfile) {
    calibrateSuccessfully();
    const auto before = profileText();
    // The mapping is published and the new profile is being written when the camera changes.
    QObject::connect(engine.get(), &CameraCalibration::stationStatusChanged, [this] {
        // Connected after the first run, so that run keeps its mapping and profile; the signal
        // comes during the second run, between publishing and the end of the write.
        engine->invalidate("Zmieniła się kamera lub jej rozdzielczość.");
    });
    engine->calibrate();
    ASSERT_TRUE(finishCalibration());
    // The invalidated run already counts as finished while its file job may still be waiting. The
    // empty job gets its turn after those queued before it, and the drain then lets the engine
    // handle the result; without both steps the folder could be inspected too early.
    fileQueue().sync([] {});  // the profile has been staged
    drainEvents();       // and the stale run has dropped it
    EXPECT_FALSE(engine->mapping().has_value());
    EXPECT_EQ(engine->statusText().toStdString(), "Zmieniła się kamera lub jej rozdzielczość.");
    EXPECT_EQ(profileText(), before);
    // A single entry also shows that the dropped profile left no temporary file behind.
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"calibration_v2.json"}));
    EXPECT_EQ(lastHostMapping(), ChannelValue(ChannelValue::Map{}));
}

TEST_F(CalibrationRoad, OnlyAResizeOfACalibratedOrCalibratingWindowInvalidates) {
    engine->setViewport({1280, 720}, 1);  // the first layout
    engine->setViewport({1024, 600}, 1);  // a resize before any calibration
    drainEvents();
    EXPECT_FALSE(engine->invalidated());
    EXPECT_TRUE(host.calls().empty());

    calibrateSuccessfully();
    engine->setViewport({1280, 720}, 1.5);  // unchanged
    drainEvents();
    EXPECT_FALSE(engine->invalidated());

    // Only the height changes, by 20 logical pixels, and that is enough to make the mapping
    // invalid.
    engine->setViewport({1280, 700}, 1.5);
    EXPECT_FALSE(engine->invalidated());  // not inside the layout itself
    drainEvents();
    EXPECT_TRUE(engine->invalidated());
    EXPECT_FALSE(engine->mapping().has_value());
    EXPECT_EQ(engine->statusText().toStdString(), "Rozmiar okna zmienił się. Powtórz kalibrację.");
    EXPECT_EQ(host.calls().back().method, "setScreenMapping");
    // The order matters: the host is told to cancel first and to clear its mapping last.
    EXPECT_EQ(host.calls()[host.calls().size() - 2].method, "cancelCalibration");

    engine->calibrate();
    // A visible board proves that the run is under way, so the next resize hits a running
    // calibration and not a finished one.
    ASSERT_TRUE(runUntil([&] { return engine->activeBoard().has_value(); }));
    engine->setViewport({1280, 720}, 1.5);
    drainEvents();
    EXPECT_FALSE(engine->calibrating());
    EXPECT_EQ(engine->statusText().toStdString(), "Rozmiar okna zmienił się. Powtórz kalibrację.");
}

TEST_F(CalibrationRoad, AFailedProfileWriteLeavesNoMappingInForce) {
    // The temporary file cannot be created, or the profile cannot be replaced.
    for (const char* blocked : {"calibration_v2.json.tmp/x", "calibration_v2.json/x"}) {
        SCOPED_TRACE(blocked);
        std::filesystem::remove_all(profileFolder());
        // Each path puts a folder with a child at a name that the write needs: the first blocks
        // creating the temporary file, the second blocks replacing the profile with it.
        std::filesystem::create_directories(profileFolder() / blocked);
        engine->setViewport({1280, 720}, 1.5);
        engine->calibrate();
        ASSERT_TRUE(finishCalibration());
        EXPECT_FALSE(engine->mapping().has_value());
        EXPECT_TRUE(engine->invalidated());
        // A profile that did not reach the disk is not offered from memory either.
        EXPECT_FALSE(engine->storedProfile().has_value());
        // Only the prefix is compared, because the rest describes the file error and differs
        // between the two cases.
        EXPECT_TRUE(engine->statusText().startsWith("Nie udało się skalibrować: ")) << engine->statusText().toStdString();
        EXPECT_EQ(lastHostMapping(), ChannelValue(ChannelValue::Map{}));
        // The failed write must not remove what stood in its way.
        EXPECT_TRUE(std::filesystem::is_directory(profileFolder() / blocked));
        // In the second case the temporary file could be created, so this checks that it was
        // removed again. In the first case the name is a folder, which is not a regular file.
        EXPECT_FALSE(std::filesystem::is_regular_file(profileFolder() / "calibration_v2.json.tmp"));
    }
    // The blocking folders go, so no later test finds a folder where its profile belongs.
    std::filesystem::remove_all(profileFolder());
}

// A failing run ends idle, without a mapping, invalidated, with the host's mapping cleared.
void expectFailedWith(const CameraCalibration& engine, const std::string& text) {
    EXPECT_FALSE(engine.calibrating());
    EXPECT_FALSE(engine.mapping().has_value());
    EXPECT_FALSE(engine.activeBoard().has_value());
    EXPECT_TRUE(engine.invalidated());
    EXPECT_EQ(engine.statusText().toStdString(), text);
}

TEST_F(CalibrationRoad, HostReadingsThatEndTheRun) {
    // A status sent by the host is shown word for word, without the prefix that host errors get.
    const std::string missing =
        "Brak stabilnego odczytu punktów: 3, 8. Sprawdź, czy te numery są widoczne i odpowiednio duże w obrazie "
        "kamery. Kamera musi pozostać nieruchoma.";
    struct Case {
        const char* name;
        // Receives the board letter and the reply the fake worked out; returning nullopt lets that
        // reply stand.
        std::function<std::optional<MethodResponse>(char, const ChannelValue&)> detection;
        std::string text;
    };
    // Limits a change to the fitting board: for letter A the altered reply is sent, for other
    // letters the fake's own.
    const auto onFitting = [](std::function<ChannelValue(ChannelValue)> change) {
        return [change](char letter, const ChannelValue& computed) -> std::optional<MethodResponse> {
            if (letter != 'A') return std::nullopt;
            return MethodResponse{change(computed)};
        };
    };
    const Case cases[] = {
        {"host status", onFitting([&](ChannelValue) { return ChannelValue::map({{"ok", false}, {"status", missing}}); }),
         missing},
        {"no status", onFitting([](ChannelValue) { return ChannelValue::map({{"ok", false}}); }), "Brak odczytu kamery"},
        {"no reply", onFitting([](ChannelValue) { return ChannelValue(); }), "Brak odczytu kamery"},
        {"eight points", onFitting([](ChannelValue reply) {
             // Leaves out the last point, so eight of the nine requested markers come back.
             reply.set("points", ChannelValue::List(reply.find("points")->asList()->begin(),
                                                    reply.find("points")->asList()->end() - 1));
             return reply;
         }),
         "Kamera nie widzi wszystkich znaczników"},
        {"wrong order", onFitting([](ChannelValue reply) {
             // Swaps the third and fourth points: the count is still right, so only the check on
             // their order can stop the run.
             ChannelValue::List points = *reply.find("points")->asList();
             std::swap(points[2], points[3]);
             reply.set("points", points);
             return reply;
         }),
         "Nieprawidłowa kolejność znaczników"},
        {"other camera for the check", [](char letter, const ChannelValue& computed) -> std::optional<MethodResponse> {
             if (letter != 'B') return std::nullopt;
             ChannelValue reply = computed;
             // The fitting board was read with the fake's usual description; a different one for
             // the check board means that the two readings do not belong together.
             reply.set("meta", ChannelValue::map({{"deviceId", "cam-1"}, {"width", 1920}, {"height", 1080}}));
             return MethodResponse{reply};
         },
         "Zmieniła się kamera lub jej rozdzielczość"},
        {"host error", [](char, const ChannelValue&) -> std::optional<MethodResponse> {
             // The status is built from both parts of the error: the code "argument", then the
             // message.
             return MethodResponse{MethodError{"argument", "Wymagana plansza", {}}};
         },
         "Nie udało się skalibrować: błąd hosta argument: Wymagana plansza"},
        {"map expected", [](char, const ChannelValue&) -> std::optional<MethodResponse> {
             // An empty list is a successful reply of the wrong type, which is reported with the
             // name of the method.
             return MethodResponse{ChannelValue(ChannelValue::List{})};
         },
         "Nie udało się skalibrować: nieoczekiwana odpowiedź hosta na \"detectCalibrationBoard\""},
    };
    // One engine goes through all the cases, so each failure must also leave it able to start
    // again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.detectionOverride = c.detection;
        engine->setViewport({1280, 720}, 1.5);
        // Every case ends with the same clearing call. Without this count, the call left by the
        // previous case could satisfy the checks below.
        const auto before = host.calls().size();
        engine->calibrate();
        ASSERT_TRUE(finishCalibration());
        expectFailedWith(*engine, c.text);
        EXPECT_GT(host.calls().size(), before);
        EXPECT_EQ(host.calls().back().method, "setScreenMapping");
        EXPECT_EQ(lastHostMapping(), ChannelValue(ChannelValue::Map{}));
    }
    // None of the failed runs wrote a profile.
    EXPECT_FALSE(profileText().has_value());
}

TEST_F(CalibrationRoad, MarkerImagesThatEndTheRun) {
    struct Case {
        MethodResponse reply;
        std::string text;
    };
    // One image where nine were asked for, no reply value at all, and a host error. The first two
    // share a text; the error keeps its code and message.
    const Case cases[] = {
        {ChannelValue(ChannelValue::List{ChannelValue::Bytes{1}}), "Nie udało się utworzyć znaczników"},
        {ChannelValue(), "Nie udało się utworzyć znaczników"},
        {MethodError{"argument", "Nieprawidłowa plansza", {}},
         "Nie udało się skalibrować: błąd hosta argument: Nieprawidłowa plansza"},
    };
    engine->setViewport({1280, 720}, 1);
    for (const Case& c : cases) {
        host.markersOverride = c.reply;
        engine->calibrate();
        ASSERT_TRUE(finishCalibration());
        expectFailedWith(*engine, c.text);
    }
    // Each run ended before a board could be shown to the camera.
    EXPECT_TRUE(host.callsOf("detectCalibrationBoard").empty());
}

TEST_F(CalibrationRoad, AnInaccurateCheckNamesTheFiguresAndTheAdvice) {
    // A strong barrel lens: the fitting board still fits, the check board does not.
    host.cameraOf = [](NormalisedPoint screen) {
        // The lens acts on the perspective picture. Scaling x by 16/9 gives both axes the same
        // unit, and points move towards the centre as the distance grows: in a corner a² + c² is
        // about 1.04, so d is about 0.875 and x = 1 becomes about 0.94.
        const NormalisedPoint p = perspectiveCamera(screen);
        const double a = (p.x - 0.5) * 16.0 / 9.0;
        const double c = p.y - 0.5;
        const double d = 1 - 0.12 * (a * a + c * c);
        return NormalisedPoint{0.5 + (p.x - 0.5) * d, 0.5 + (p.y - 0.5) * d};
    };
    engine->setViewport({1280, 720}, 1.5);
    engine->calibrate();
    ASSERT_TRUE(finishCalibration());
    const std::string text = engine->statusText().toStdString();
    EXPECT_EQ(text.rfind("Kontrola dokładności nie przeszła: średnio ", 0), 0u) << text;
    // The measured error stays available after a failed check, although the mapping is withheld.
    ASSERT_TRUE(engine->lastError().has_value());
    // Rebuilds the figures from lastError with one decimal, so the status text and the stored
    // error cannot drift apart.
    const QString figures = QStringLiteral("średnio %1 px, maks. %2 px. Włącz korekcję obiektywu i powtórz pomiar.")
                                .arg(QString::number(engine->lastError()->meanPixels, 'f', 1),
                                     QString::number(engine->lastError()->maxPixels, 'f', 1));
    EXPECT_TRUE(engine->statusText().endsWith(figures)) << text;
    EXPECT_FALSE(engine->mapping().has_value());

    // The same camera passes once the run may fit the lens as well.
    engine->calibrate({}, std::nullopt, {.lens = true});
    ASSERT_TRUE(finishCalibration());
    EXPECT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
}

TEST_F(CalibrationRoad, ReadingsThatAgreeOnlyWithTheLensCorrectionSaySoAndOtherwiseStayInconsistent) {
    // A wide lens: without its correction no mapping explains enough of the fitting board.
    host.cameraOf = [](NormalisedPoint screen) { return testing::wideLensCamera(screen, 0.15); };
    engine->setViewport({1280, 720}, 1);
    engine->calibrate();
    ASSERT_TRUE(finishCalibration());
    EXPECT_EQ(engine->statusText(), "Odczyty zgadzają się dopiero z korekcją obiektywu. "
                                    "Włącz korekcję obiektywu i powtórz pomiar.");
    // The flag goes with the status text, so a caller need not compare strings to learn that the
    // lens correction would help.
    EXPECT_TRUE(engine->lensCorrectionAdvised());
    EXPECT_FALSE(engine->mapping().has_value());

    engine->calibrate({}, std::nullopt, {.lens = true});
    // The advice is withdrawn as soon as the new run starts, not when it succeeds.
    EXPECT_FALSE(engine->lensCorrectionAdvised());
    ASSERT_TRUE(finishCalibration());
    EXPECT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    // The fit must recover the 0.15 given to the fake lens.
    EXPECT_NEAR(engine->mapping()->radial, 0.15, 0.002);

    // Readings no lens explains (three markers far off) keep the steady-camera advice.
    host.cameraOf = [](NormalisedPoint screen) {
        const NormalisedPoint p = perspectiveCamera(screen);
        // Moves only the markers right of 0.8, by 0.08 to the left and 0.07 down. Such a shift of
        // one group is not a lens effect, so the advice must not point to the correction.
        return screen.x > 0.8 ? NormalisedPoint{p.x - 0.08, p.y + 0.07} : p;
    };
    engine->calibrate();
    ASSERT_TRUE(finishCalibration());
    EXPECT_EQ(engine->statusText(), "Odczyty są niespójne. Ustaw kamerę stabilnie i powtórz.");
    EXPECT_FALSE(engine->lensCorrectionAdvised());
}

TEST_F(CalibrationRoad, TheStoredProfileIsReCheckedOnTheCheckBoardAlone) {
    calibrateSuccessfully();
    const std::size_t boardsBefore = host.callsOf("calibrationMarkers").size();
    engine->calibrate({}, std::nullopt, {.reuse = true});
    ASSERT_TRUE(finishCalibration());
    ASSERT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    const auto boards = host.callsOf("calibrationMarkers");
    // Exactly one more board, and the next line shows that it is the check board: the stored
    // mapping is tested, not fitted again.
    ASSERT_EQ(boards.size(), boardsBefore + 1);
    EXPECT_EQ(boardLetter(boards.back()), "B");

    // Another camera resolution for the check board.
    host.metaOf = [](char) { return ChannelValue::map({{"deviceId", "cam-1"}, {"width", 640}, {"height", 480}}); };
    // The stored profile still holds the camera size from its own run, so a 640 × 480 reading does
    // not match it.
    engine->calibrate({}, std::nullopt, {.reuse = true});
    ASSERT_TRUE(finishCalibration());
    EXPECT_EQ(engine->statusText().toStdString(), "Zmieniła się kamera lub jej rozdzielczość");

    // Another window size.
    engine->setViewport({1000, 700}, 1.5);
    // The changed camera description is still in place, yet the window size is what gets reported:
    // it is compared before the camera reading counts.
    engine->calibrate({}, std::nullopt, {.reuse = true});
    ASSERT_TRUE(finishCalibration());
    EXPECT_EQ(engine->statusText().toStdString(), "Profil ma inny rozmiar projekcji. Wykonaj pełną kalibrację.");
    // Both refusals leave the profile on offer.
    EXPECT_TRUE(engine->storedProfile().has_value());
}

TEST_F(CalibrationRoad, TheManualRoadUsesSnapshotsAndClicks) {
    std::vector<std::vector<NormalisedPoint>> shownPositions;
    bool boardHiddenWhilePicking = true;
    const auto picker = [&](const ChannelValue::Bytes& snapshot, const std::vector<NormalisedPoint>& positions,
                            QSize size, CameraCalibration::PickerDone done) {
        EXPECT_FALSE(snapshot.empty());
        EXPECT_EQ(size, QSize(1280, 720));
        // Accumulates over both boards, so one board still visible during picking makes the result
        // false for good.
        boardHiddenWhilePicking = boardHiddenWhilePicking && !engine->activeBoard().has_value();
        shownPositions.push_back(positions);
        std::vector<NormalisedPoint> clicks;
        // Clicks are returned in the order of the positions and exactly where the fake camera sees
        // them, so the fit has no picking error.
        for (const NormalisedPoint p : positions) clicks.push_back(perspectiveCamera(p));
        done(clicks);
        done(std::nullopt);  // a second answer is ignored
    };
    engine->setViewport({1280, 720}, 1.5);
    // The picker selects the manual road; 250.0 is the width in centimetres, which ends up in the
    // profile and allows the error to be given in centimetres too.
    engine->calibrate(picker, 250.0);
    ASSERT_TRUE(finishCalibration());
    ASSERT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    EXPECT_TRUE(boardHiddenWhilePicking);
    ASSERT_EQ(shownPositions.size(), 2u);
    EXPECT_EQ(shownPositions[0], fittingBoardLayout());
    EXPECT_EQ(shownPositions[1], checkBoardLayout());
    const auto boards = host.callsOf("calibrationMarkers");
    EXPECT_EQ(boardLetter(boards[0]), "M");
    EXPECT_EQ(boardLetter(boards[1]), "N");
    // The clicks replace the detection completely, for both boards.
    EXPECT_TRUE(host.callsOf("detectCalibrationBoard").empty());
    EXPECT_EQ((*parseJson(*profileText()))["widthCm"], 250.0);
    ASSERT_TRUE(engine->lastError()->meanCentimeters.has_value());

    struct Case {
        bool snapshot;
        std::optional<std::vector<NormalisedPoint>> clicks;
        std::string text;
    };
    // Without a snapshot the run ends before its clicks matter. A picker that answers nullopt and
    // one that returns eight clicks instead of nine are both treated as an interrupted picking.
    const Case cases[] = {
        {false, std::nullopt, "Brak obrazu kamery"},
        {true, std::nullopt, "Przerwano ręczne wskazywanie"},
        {true, std::vector<NormalisedPoint>(8, NormalisedPoint{0.5, 0.5}), "Przerwano ręczne wskazywanie"},
    };
    for (const Case& c : cases) {
        host.snapshotAvailable = c.snapshot;
        engine->calibrate([&](const ChannelValue::Bytes&, const std::vector<NormalisedPoint>&, QSize,
                              CameraCalibration::PickerDone done) { done(c.clicks); });
        ASSERT_TRUE(finishCalibration());
        expectFailedWith(*engine, c.text);
    }
}

TEST(CalibrationWithoutHost, FailsItsFirstStep) {
    ManualScheduler scheduler;
    CameraCalibration engine(PlatformCameraChannel::instance(), scheduler);
    engine.setViewport({800, 600}, 1);
    engine.calibrate();
    // Pumping events is enough here: the run fails on its first host call, before any wait that
    // needs the manual clock.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return !engine.calibrating(); }));
    EXPECT_EQ(engine.statusText().toStdString(),
              "Nie udało się skalibrować: host nie obsługuje metody \"setScreenMapping\"");
    EXPECT_TRUE(engine.invalidated());
}

}  // namespace
}  // namespace tarvona
