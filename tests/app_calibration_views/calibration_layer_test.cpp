/*
 * Exercises the layer that lies over the app's screens during calibration, from its pure geometry
 * up to real clicks and rendered pixels. Tests drive the engine or click the layer's controls, let
 * pending events run, and then read the widgets' state or a picture of the root. Two looks are
 * told apart throughout: an opaque surface, for the marker board and the hit test, which takes the
 * pointer, and a mere darkening, which lets clicks through. Host calls are answered by a fake set
 * up before the action that triggers them. The language is switched in several tests and put back
 * to Polish at their end.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <set>

#include "app/calibration/core/calibration_board.h"
#include "app/calibration/core/calibration_layer_geometry.h"
#include "app/calibration/scene_reference_layer.h"
#include "app/l10n/app_language.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/notification_bar.h"
#include "tests/app_calibration_views/layer_fixture.h"

namespace tarvona::testing {
namespace {

namespace geometry = calibration_layer;

// A plain white screen with a button in the middle.
class WhiteScreen : public QWidget {
public:
    WhiteScreen() {
        // A child widget does not paint its own background by default; without this the white
        // palette would have no effect on the picture.
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        button = new QPushButton("ekran", this);
        button->setGeometry(900, 500, 120, 60);
    }
    QPushButton* button;
};

// Compares red, green and blue separately and ignores alpha. The tolerance absorbs the rounding of
// blended colours.
bool sameColour(QRgb a, QRgb b, int tolerance = 1) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(CalibrationLayerGeometry, PlacesMarkersCrossesAndTheCounterAsOnA1920By1080Layer) {
    // Positions are fractions of the layer and name the centre of the shape. Here the centre is
    // 0.12 × 1920 = 230.4 across and 0.14 × 1080 = 151.2 down; the square is 216 wide, so it
    // starts 108 before that, at 122.4 and 43.2. The number starts at the square's lower edge,
    // 43.2 + 216 = 259.2.
    const auto square = geometry::markerSquare({0.12, 0.14}, 1920, 1080);
    EXPECT_NEAR(square.left, 122.4, 1e-9);
    EXPECT_NEAR(square.top, 43.2, 1e-9);
    EXPECT_NEAR(square.width, 216, 1e-9);
    EXPECT_NEAR(geometry::markerInset(1080), 15.12, 1e-9);
    const auto number = geometry::markerNumberOrigin({0.12, 0.14}, 1920, 1080);
    EXPECT_NEAR(number.x, 215.4, 1e-9);
    EXPECT_NEAR(number.y, 259.2, 1e-9);
    const auto cross = geometry::crossBox({0.16, 0.18}, 1920, 1080);
    EXPECT_NEAR(cross.left, 292.2, 1e-9);
    EXPECT_NEAR(cross.top, 179.4, 1e-9);
    // Alignment runs from −1 at the top to 1 at the bottom and shares out the free height: 1080 −
    // 80 = 1000, so 0 gives 500.
    EXPECT_EQ(geometry::alignedTop(-1, 1080, 80), 0);
    EXPECT_EQ(geometry::alignedTop(1, 1080, 80), 1000);
    EXPECT_EQ(geometry::alignedTop(0, 1080, 80), 500);
}

TEST(CalibrationLayerGeometry, BrightnessGivesTheDarkeningAndTheContrastGrey) {
    // Opacity is what brightness leaves over from 1, and a brightness that is not a number darkens
    // nothing. The grey is the same brightness on the 0 to 255 scale: 0.65 × 255 = 165.75, rounded
    // to 166.
    EXPECT_NEAR(geometry::darkeningOpacity(0.65), 0.35, 1e-12);
    EXPECT_EQ(geometry::darkeningOpacity(1), 0);
    EXPECT_NEAR(geometry::darkeningOpacity(0.2), 0.8, 1e-12);
    EXPECT_EQ(geometry::darkeningOpacity(std::nan("")), 0);
    EXPECT_EQ(geometry::contrastGreyLevel(0.65), 166);
    EXPECT_EQ(geometry::brightnessPercent(0.65), 65);
}

struct CounterCase {
    int height;
    double pixels;
};

class CounterSize : public LayerTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterSize, FollowsTheLayerHeightWithinItsLimits) {
    showRoot();
    root->resize(1920, GetParam().height);
    drainEvents();
    EXPECT_NEAR(layer->counterPixelSize(), GetParam().pixels, 1e-9);
}

// The size is 0.045 of the height, held between 28 and 64. Height 1080 gives 48.6; 500 would give
// 22.5 and is raised to 28; 1600 would give 72 and is cut to 64.
INSTANTIATE_TEST_SUITE_P(Heights, CounterSize,
                         ::testing::Values(CounterCase{1080, 48.6}, CounterCase{500, 28}, CounterCase{1600, 64}));

TEST_F(LayerTest, TheBoardsMarkersAreWhiteSquaresWithCrispCodesAndNumbers) {
    showRoot();
    showBoard();
    ASSERT_TRUE(layer->surfaceShown());
    const QImage shot = picture();
    const auto& board = *engine->activeBoard();
    for (std::size_t i = 0; i < board.positions.size(); ++i) {
        const auto square = geometry::markerSquare(board.positions[i], 1920, 1080);
        const double inset = geometry::markerInset(1080);
        // Just inside the square: the white quiet zone; just outside: the surface.
        EXPECT_EQ(shot.pixel(int(square.left) + 2, int(square.top) + 2), qRgb(255, 255, 255)) << i;
        EXPECT_EQ(shot.pixel(int(square.left) - 2, int(square.top) + 20), 0xFF20252Bu) << i;
        // Every pixel of the code is pure black or pure white, and both appear.
        std::set<QRgb> colours;
        // Rounding the start up and the end down leaves out pixels only partly inside the code
        // area, where an edge could mix in another shade. A third colour in the set would mean the
        // code was smoothed while being scaled.
        for (int y = int(std::ceil(square.top + inset)); y < int(square.top + square.height - inset); ++y) {
            for (int x = int(std::ceil(square.left + inset)); x < int(square.left + square.width - inset); ++x) {
                colours.insert(shot.pixel(x, y));
            }
        }
        EXPECT_EQ(colours, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)})) << i;
    }
    // The number "1" lies below the first marker, white on the surface.
    const auto number = geometry::markerNumberOrigin(board.positions[0], 1920, 1080);
    // The glyph's edges may be smoothed, so one bright pixel in this 12 by 16 patch is enough. The
    // surface has a red value of only 0x20, far below the limit of 200.
    bool white = false;
    for (int y = int(number.y); y < int(number.y) + 16; ++y) {
        for (int x = int(number.x); x < int(number.x) + 12; ++x) white = white || qRed(shot.pixel(x, y)) > 200;
    }
    EXPECT_TRUE(white);
    EXPECT_EQ(layer->endButton()->text(), "ANULUJ");
    EXPECT_TRUE(layer->statusLine()->isVisible());
    EXPECT_FALSE(layer->counter()->isVisible());
}

TEST_F(LayerTest, WithOnlyAValidProfileLoadedItShowsTheScreensAlone) {
    // The stored viewport equals the size of the layer. Even so, a loaded profile alone neither
    // darkens the screens nor starts the scene capture; that takes a mapping in force, as the
    // darkening tests show.
    writeProfile({{"viewportWidth", 1920}, {"viewportHeight", 1080}});
    showRoot();
    loadProfile();
    ASSERT_TRUE(engine->storedProfile().has_value());
    EXPECT_FALSE(layer->darkeningShown());
    EXPECT_FALSE(layer->surfaceShown());
    EXPECT_FALSE(layer->sceneReference()->captureEnabled());
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(engine->viewport(), QSizeF(1920, 1080));
}

struct DarkeningCase {
    double brightness;
    double opacity;
};

class Darkening : public LayerTest, public ::testing::WithParamInterface<DarkeningCase> {};

TEST_P(Darkening, DimsEveryScreenByTheSceneBrightness) {
    auto* screen = new WhiteScreen();
    root->routes()->push(screen);
    putMappingInForce();
    engine->setSceneBrightness(GetParam().brightness);
    drainEvents();
    EXPECT_TRUE(layer->darkeningShown());
    EXPECT_NEAR(layer->darkeningOpacity(), GetParam().opacity, 1e-9);
    // A white screen seen through black of this opacity: 0.35 leaves 255 × 0.65, about 166, and
    // 0.8 leaves 51. The sampled point is well away from the button, and the tolerance of 2 covers
    // rounding in the blend.
    const int level = int(std::lround(255 * (1 - GetParam().opacity)));
    EXPECT_TRUE(sameColour(picture().pixel(100, 300), qRgb(level, level, level), 2)) << std::hex << picture().pixel(100, 300);
    EXPECT_TRUE(layer->sceneReference()->captureEnabled());
    // A click still reaches the screen below.
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
}

INSTANTIATE_TEST_SUITE_P(Brightness, Darkening,
                         ::testing::Values(DarkeningCase{0.65, 0.35}, DarkeningCase{1, 0}, DarkeningCase{0.2, 0.8}));

TEST_F(LayerTest, PointerInputReachesTheScreenUnlessTheSurfaceShows) {
    auto* screen = new WhiteScreen();
    root->routes()->push(screen);
    showRoot();
    QSignalSpy clicks(screen->button, &QPushButton::clicked);
    // The button's geometry is relative to its screen, and is used here as a point of the root;
    // this holds because the page fills the root from its corner.
    const QPoint centre = screen->button->geometry().center();
    EXPECT_EQ(root->childAt(centre), screen->button);
    // The click goes to the window, not to the button, so that Qt itself picks the widget under
    // the pointer. Sent straight to the button it would pass the layer by, and the second half of
    // the test would prove nothing.
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(clicks.size(), 1);

    showBoard();
    EXPECT_FALSE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_NE(root->childAt(centre), screen->button);
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(LayerTest, ABoardStaysAboveDialogsAndNotificationsOpenedLater) {
    showRoot();
    showBoard();
    root->dialogs()->open(new QLabel("Okno"));
    // Qt stacks siblings in child order, the last on top. A dialog or notification opened later
    // would normally come last, so the layer has to move itself back up each time.
    EXPECT_EQ(root->children().last(), layer);
    root->notifications()->show("Zapisano", std::chrono::milliseconds(0));
    EXPECT_EQ(root->children().last(), layer);
    drainEvents();
    // The dialog's middle is covered by the board's surface.
    EXPECT_EQ(picture().pixel(960, 700), 0xFF20252Bu);
    root->dialogs()->closeTop();
}

TEST_F(LayerTest, ARecordingDuringTheHitTestDisablesAllButTheEndButton) {
    showRoot();
    engine->toggleTest();
    host.answer("recordCameraDiagnostics", [](const MethodCall&) {
        return MethodResponse{ChannelValue::map({{"ok", true}})};
    });
    QTest::mouseClick(layer->recordButton(), Qt::LeftButton);
    // Checked before any events are pumped, while the host's answer is still on its way. The state
    // during the recording has to be read in this gap, and pumpEventsUntil below then lets the
    // recording finish.
    ASSERT_TRUE(engine->diagnosticsRecording());
    // During the hit test the button's own text reports the recording, so the separate label stays
    // hidden; outside the test, in the next case, the label does it.
    EXPECT_FALSE(layer->recordingLabel()->isVisible());
    EXPECT_EQ(layer->recordButton()->text(), "ZAPIS TRWA…");
    EXPECT_FALSE(layer->recordButton()->isEnabled());
    EXPECT_FALSE(layer->contrastButton()->isEnabled());
    EXPECT_FALSE(layer->resetButton()->isEnabled());
    EXPECT_TRUE(layer->endButton()->isEnabled());
    EXPECT_EQ(layer->endButton()->text(), "ZAKOŃCZ TEST");
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->diagnosticsRecording(); }));
    // Recording from the layer asks for the frames too, unlike the button among the experiment
    // controls, which sends false.
    EXPECT_EQ(host.callsOf("recordCameraDiagnostics")[0].arguments, ChannelValue::map({{"includeFrames", true}}));
}

TEST_F(LayerTest, ARecordingOutsideTheTestShowsItsLabel) {
    showRoot();
    host.answer("recordCameraDiagnostics", [](const MethodCall&) {
        return MethodResponse{ChannelValue::map({{"ok", true}})};
    });
    engine->recordCameraDiagnostics();
    EXPECT_TRUE(layer->recordingLabel()->isVisible());
    EXPECT_EQ(layer->recordingLabel()->pos(), QPoint(12, 12));
    EXPECT_EQ(layer->recordingLabel()->text(), "Zapis diagnostyczny kamery — 8 s");
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->diagnosticsRecording(); }));
    EXPECT_FALSE(layer->recordingLabel()->isVisible());
}

// How many clearly green pixels lie around a point of the picture.
int greenAround(const QImage& shot, QPoint centre) {
    int count = 0;
    // Scans a 21 by 21 square without checking bounds, so the centre must lie at least 10 pixels
    // inside the picture.
    for (int y = centre.y() - 10; y <= centre.y() + 10; ++y) {
        for (int x = centre.x() - 10; x <= centre.x() + 10; ++x) {
            const QRgb p = shot.pixel(x, y);
            count += qGreen(p) > 140 && qRed(p) < 120 && qBlue(p) < 120;
        }
    }
    return count;
}

TEST_F(LayerTest, TheRingMarksTheLastHitOnlyWhenSwitchedOn) {
    putMappingInForce();
    engine->toggleTest();
    drainEvents();
    const QPoint hitPoint(600, 300);
    // The same point as hitPoint, given as fractions of the camera picture. The fixture's mapping
    // carries it to the same fractions of the layer, so the ring is expected around 600, 300.
    const NormalisedPoint camera{600.0 / 1920, 300.0 / 1080};

    // Off: the hit counts, no ring.
    ASSERT_TRUE(engine->acceptTestHit(camera));
    drainEvents();
    EXPECT_EQ(engine->testHits(), 1);
    EXPECT_EQ(greenAround(picture(), hitPoint), 0);

    // Switched on before any hit: no ring yet; the next hit draws one.
    QTest::mouseClick(layer->resetButton(), Qt::LeftButton);
    QTest::mouseClick(layer->ringCheckBox(), Qt::LeftButton);
    ASSERT_TRUE(engine->testMarkerVisible());
    drainEvents();
    EXPECT_EQ(greenAround(picture(), hitPoint), 0);
    ASSERT_TRUE(engine->acceptTestHit(camera));
    drainEvents();
    EXPECT_GT(greenAround(picture(), hitPoint), 10);
    EXPECT_EQ(layer->counter()->text(), "ZALICZONE TRAFIENIA: 1");
}

TEST_F(LayerTest, ATestHitOnTheEndButtonCountsAndEndsTheTest) {
    putMappingInForce();
    engine->toggleTest();
    drainEvents();
    // The button's centre is mapped to the root and then divided by the layer's size, because hits
    // arrive as fractions. Such a hit does two things, in this order of checks: it is counted, and
    // it presses the button.
    const QPoint centre = layer->endButton()->mapTo(root.get(), layer->endButton()->rect().center());
    ASSERT_TRUE(engine->acceptTestHit({centre.x() / 1920.0, centre.y() / 1080.0}));
    EXPECT_EQ(engine->testHits(), 1);
    EXPECT_FALSE(engine->testMode());
    drainEvents();
    EXPECT_FALSE(layer->surfaceShown());
}

TEST_F(LayerTest, TheContrastTestSplitsTheSurfaceAndCountsBothHalves) {
    showRoot();
    engine->setSceneBrightness(0.65);
    engine->toggleTest();
    QTest::mouseClick(layer->contrastButton(), Qt::LeftButton);
    ASSERT_TRUE(engine->contrastTest());
    drainEvents();
    const QImage shot = picture();
    // Left and right edge at half height, clear of the texts. The dark half is pure black, and the
    // bright one is grey 166, the scene brightness of 0.65 on the 0 to 255 scale, not full white.
    EXPECT_EQ(shot.pixel(40, 540), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(1880, 540), qRgb(166, 166, 166));
    EXPECT_EQ(layer->contrastButton()->text(), "ZWYKŁA PLANSZA TESTOWA");
    EXPECT_EQ(layer->brightnessLine()->text(),
              "Jasność jasnej połowy: 65%. Zmieniaj ją w Ustawieniach i ponów wspólne strojenie.");
    EXPECT_EQ(layer->instruction()->text(), "3 pojedyncze strzały w czarne, potem 3 w białe. Lewa strona: 0 • prawa: 0");
    // The instruction stands at alignment −0.86, the column at −0.6.
    EXPECT_NEAR(layer->instruction()->y(), geometry::alignedTop(-0.86, 1080, layer->instruction()->height()), 1);
}

// The hit test's texts and controls lie clear of the nine aiming crosses at the
// common screen sizes, in both languages, with the contrast test on and the
// longest recording result shown.
struct CrossClearance {
    QSize size;
    const char* language;
};

class CrossClearanceTest : public LayerTest, public ::testing::WithParamInterface<CrossClearance> {};

TEST_P(CrossClearanceTest, NoControlOfTheHitTestCoversACross) {
    AppLanguage::choose(GetParam().language);
    root->resize(GetParam().size);
    showRoot();
    host.answer("recordCameraDiagnostics", [](const MethodCall&) {
        return MethodResponse{ChannelValue::map({{"ok", true}, {"saved", 238}, {"received", 241}, {"dropped", 3},
                                                 {"path", "/tmp/tarvona-camera-4Fq2Xb"}})};
    });
    engine->toggleTest();
    engine->toggleContrastTest();
    engine->recordCameraDiagnostics();
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->diagnosticsRecording(); }));
    drainEvents();
    // Two line breaks mean that the full three-line result is shown. A shorter text would make the
    // clearance check easier than intended.
    ASSERT_EQ(layer->diagnosticsResult()->text().count('\n'), 2);

    const double w = layer->width(), h = layer->height();
    std::vector<QWidget*> controls;
    // The search goes through nested children, so plain containers turn up as well. They are left
    // out because a container may span a cross without drawing over it; hidden or empty controls
    // cannot cover anything either.
    for (QWidget* child : layer->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child);
        if (control && child->isVisibleTo(layer) && !child->rect().isEmpty()) controls.push_back(child);
    }
    // Keeps the loop below from passing merely because few or no controls were found.
    ASSERT_GE(controls.size(), 8u);
    for (const NormalisedPoint position : checkBoardLayout()) {
        const auto box = geometry::crossBox(position, w, h);
        const QRectF cross(box.left, box.top, box.width, box.height);
        for (QWidget* control : controls) {
            // Controls may sit inside containers, so their corner is mapped to the layer before it
            // is compared with the cross. Areas that only touch at an edge do not count as
            // intersecting.
            const QRectF area(control->mapTo(layer, QPoint(0, 0)), control->size());
            EXPECT_FALSE(area.intersects(cross))
                << control->objectName().toStdString() << " covers the cross at " << position.x << ", " << position.y;
        }
    }
    AppLanguage::choose("pl");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CrossClearanceTest,
                         ::testing::Values(CrossClearance{{1920, 1080}, "pl"}, CrossClearance{{1280, 720}, "pl"},
                                           CrossClearance{{1920, 1080}, "en"}, CrossClearance{{1280, 720}, "en"}));

TEST_F(LayerTest, EnglishTranslatesTheTextsAndTheButtonLabels) {
    AppLanguage::choose("en");
    showRoot();
    engine->toggleTest();
    engine->toggleContrastTest();
    drainEvents();
    EXPECT_EQ(layer->counter()->text(), "COUNTED HITS: 0");
    EXPECT_EQ(layer->instruction()->text(), "3 single shots at black, then 3 at white. Left side: 0 • right: 0");
    EXPECT_EQ(layer->brightnessLine()->text(),
              "Brightness of the bright half: 65%. Change it in Settings and repeat the shared tuning.");
    EXPECT_EQ(layer->recordButton()->text(), "RECORD 8 S OF VIDEO FOR DIAGNOSTICS");
    EXPECT_EQ(layer->contrastButton()->text(), "PLAIN TEST BOARD");
    EXPECT_EQ(layer->endButton()->text(), "END TEST");
    EXPECT_EQ(layer->ringCheckBox()->text(), "Show the app's hit marker");
    // The button names the board it would switch to, not the one on show, so its text changes with
    // each toggle.
    engine->toggleContrastTest();
    drainEvents();
    EXPECT_EQ(layer->contrastButton()->text(), "TRIAL: BLACK AND WHITE BACKGROUND");
    // Switching the language while the layer is open must rewrite the existing texts; no new layer
    // is built here.
    AppLanguage::choose("pl");
    drainEvents();
    EXPECT_EQ(layer->counter()->text(), "ZALICZONE TRAFIENIA: 0");
}

TEST_F(LayerTest, TheHitTestReadoutIsEnglishUnderEnglish) {
    AppLanguage::choose("en");
    showRoot();
    engine->toggleTest();
    // The host reports the exposure state in Polish, so that value is translated along with the
    // sentence around it. Reasons and red-pixel figures absent from the map read as 0, and only
    // the reason given, tinyBrightFlicker, shows its 2.
    engine->updateLaserDiagnostics(ChannelValue::map({{"fps", 30.0},
                                                      {"exposure", "zablokowana"},
                                                      {"brightPixels", 5},
                                                      {"redPixels", 2},
                                                      {"area", 9},
                                                      {"minArea", 4},
                                                      {"candidates", 1},
                                                      {"reasons", ChannelValue::map({{"tinyBrightFlicker", 2}})}}));
    drainEvents();
    EXPECT_EQ(layer->statusBox()->text(),
              "Analysis: 30.0 fps • exposure: locked • new bright points: 5 • red: 2 • area: 9 px (minimum 4)\n"
              "Frames rejected in the last second: motion 0, faint small flash 2, whole-picture change 0.\n"
              "Last spot: 9 px • accepted this second: 1 • weaker red pixels: 0");
    AppLanguage::choose("pl");
    drainEvents();
    // Polish also changes the number format: 30,0 with a comma where English has 30.0.
    EXPECT_TRUE(layer->statusBox()->text().startsWith("Analiza: 30,0 kl./s • ekspozycja: zablokowana"));
}

TEST_F(LayerTest, AResizeWithAMappingInForceInvalidatesItAndLiftsTheDarkening) {
    putMappingInForce();
    ASSERT_TRUE(layer->darkeningShown());
    // The new size keeps the 16:9 ratio of 1920 by 1080, so a mapping is dropped for a change of
    // size alone. The engine learns of it through the event loop, hence the wait.
    root->resize(1600, 900);
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->mapping().has_value(); }));
    EXPECT_TRUE(engine->invalidated());
    EXPECT_FALSE(layer->darkeningShown());
    EXPECT_EQ(engine->viewport(), QSizeF(1600, 900));
    EXPECT_FALSE(layer->sceneReference()->captureEnabled());
}

TEST_F(LayerTest, CancelOnTheBoardEndsTheCalibration) {
    showRoot();
    showBoard();
    QTest::mouseClick(layer->endButton(), Qt::LeftButton);
    EXPECT_FALSE(engine->calibrating());
    drainEvents();
    EXPECT_FALSE(layer->surfaceShown());
}

}  // namespace
}  // namespace tarvona::testing
