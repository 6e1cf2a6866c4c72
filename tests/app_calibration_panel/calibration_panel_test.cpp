/*
 * Drives the calibration panel as a user would, with mouse clicks and typed text, and checks its
 * labels, its buttons and the engine behind it. After two tests of plain functions, the tests
 * share one fixture: a root window with its dialogs, an engine, a scheduler stepped by hand and a
 * fake host whose fields decide what the camera reads. The host is set up before the click that
 * starts a calibration, and results are read after finishCalibration has run it to its end. Events
 * are drained after changes that reach the widgets through the event loop.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "app/calibration/core/calibration_board.h"
#include "app/ui/switch_row.h"
#include "app/ui/toggle_switch.h"
#include "tests/app_calibration_panel/panel_fixture.h"

namespace tarvona::testing {
namespace {

TEST(PictureWidth, OnlyAFinitePositiveNumberIsAWidth) {
    struct Case {
        const char* text;
        std::optional<double> width;
    };
    // A comma counts as the decimal mark, outer spaces are dropped and an exponent is read. A unit
    // after the number refuses the whole text instead of being cut off, and 1e400 is refused
    // because it overflows a double.
    const Case cases[] = {
        {"120,5", 120.5}, {" 80 ", 80},     {"1e2", 100},          {"0", std::nullopt},   {"-3", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {"1,2,3", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"1e400", std::nullopt}, {"12 cm", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pictureWidthCentimeters(QString::fromUtf8(c.text)), c.width);
    }
}

TEST(AccuracyLine, ComposedByLanguageWithTheCentimetresOnlyWhenKnown) {
    const CalibrationError withWidth{1.24, 3.05, 0.256};
    const CalibrationError withoutWidth{1.24, 3.05, std::nullopt};
    // 3.05 is stored as a double slightly below 3.05, so one decimal gives 3,0 and not 3,1. The
    // mean 1.24 becomes 1,2, and 0.256 becomes 0,26 with its two decimals.
    EXPECT_EQ(accuracyLine(withWidth, false), "Błąd średni: 1,2 px • maksymalny: 3,0 px • średnio 0,26 cm");
    EXPECT_EQ(accuracyLine(withWidth, true), "Average error: 1.2 px • maximum: 3.0 px • average 0.26 cm");
    EXPECT_EQ(accuracyLine(withoutWidth, false), "Błąd średni: 1,2 px • maksymalny: 3,0 px");
}

using CalibrationPanelTest = PanelFixture;

TEST_F(CalibrationPanelTest, AFailedAccuracyCheckShowsItsMessageAndBelowItTheFiguresInCentimetres) {
    CameraCalibrationPanel* panel = openPanel();
    EXPECT_FALSE(panel->accuracy()->isVisible());
    host.detectionOverride = misreadCheckBoard;
    panel->widthField()->setText("120,5");
    QTest::mouseClick(panel->calibrateButton(), Qt::LeftButton);
    ASSERT_TRUE(finishCalibration());

    ASSERT_TRUE(engine->lastError().has_value());
    // A mapping that fails the check is not put in force, though the error it was refused for
    // stays readable in lastError.
    EXPECT_FALSE(engine->mapping().has_value());
    // The lens switch was on: the advice is to enlarge the picture, not to switch the correction on.
    EXPECT_TRUE(panel->status()->text().startsWith("Kontrola dokładności nie przeszła: średnio "));
    EXPECT_TRUE(panel->status()->text().endsWith("Powiększ obraz ekranu w kadrze lub zmniejsz kąt ustawienia kamery."));
    EXPECT_EQ(panel->accuracy()->text(), accuracyLine(*engine->lastError(), false));
    EXPECT_TRUE(engine->lastError()->meanCentimeters.has_value());
    EXPECT_TRUE(panel->accuracy()->text().contains(" • średnio "));
    EXPECT_TRUE(panel->accuracy()->isVisible());
    EXPECT_GT(panel->accuracy()->y(), panel->status()->y());
}

TEST_F(CalibrationPanelTest, CalibrateShowsBothBoardsInTheLayerAndPutsTheMappingInForce) {
    CameraCalibrationPanel* panel = openPanel();
    QTest::mouseClick(panel->calibrateButton(), Qt::LeftButton);
    for (const auto& [letter, layout] : {std::pair{'A', &fittingBoardLayout()}, std::pair{'B', &checkBoardLayout()}}) {
        SCOPED_TRACE(letter);
        // The last letter of the tag tells the boards apart. letter is copied into a variable of
        // the lambda because C++17 lets no lambda capture a structured binding by name.
        ASSERT_TRUE(pumpEventsUntil(
            [&, letter = letter] { return engine->activeBoard() && engine->activeBoard()->tag.back() == letter; }));
        drainEvents();
        EXPECT_EQ(engine->activeBoard()->positions, *layout);
        EXPECT_TRUE(layer->surfaceShown());
        // Each marker's white square lies where the board places it, above the panel's dialog.
        const QImage shot = root->grab().toImage();
        for (const NormalisedPoint position : *layout) {
            // Aims four pixels inside the white square's upper left corner, which lies 72 pixels
            // left of and above the marker's position. A marker at (0.5, 0.5) is tested at x = 640
            // - 72 + 4 = 572 and y = 360 - 72 + 4 = 292.
            const QPoint corner(int(position.x * 1280 - 0.1 * 720 + 4), int(position.y * 720 - 0.1 * 720 + 4));
            EXPECT_EQ(shot.pixel(corner), qRgb(255, 255, 255)) << position.x << ", " << position.y;
        }
        scheduler.advance(std::chrono::milliseconds(700));
    }
    ASSERT_TRUE(finishCalibration());
    EXPECT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    ASSERT_TRUE(pumpEventsUntil([] { return std::filesystem::exists(CameraCalibration::profileFile()); }));
    root->dialogs()->close(panel);
    drainEvents();
    EXPECT_FALSE(layer->surfaceShown());
    EXPECT_TRUE(layer->darkeningShown());
}

TEST_F(CalibrationPanelTest, TheButtonsHandTheSwitchAndTheWidthToTheEngine) {
    CameraCalibrationPanel* panel = openPanel();
    host.detectionOverride = misreadCheckBoard;
    // Switched off, with a width that is none: the advice turns to the lens correction, no centimetres.
    QTest::mouseClick(panel->lensSwitch()->toggle(), Qt::LeftButton);
    EXPECT_FALSE(panel->lensCorrection());
    // 0 is refused by pictureWidthCentimeters, so the engine gets no width and can't turn pixels
    // into centimetres.
    panel->widthField()->setText("0");
    QTest::mouseClick(panel->calibrateButton(), Qt::LeftButton);
    ASSERT_TRUE(finishCalibration());
    EXPECT_TRUE(panel->status()->text().endsWith("Włącz korekcję obiektywu i powtórz pomiar."));
    EXPECT_FALSE(engine->lastError()->meanCentimeters.has_value());
    EXPECT_FALSE(panel->accuracy()->text().contains("cm"));
    // The switch and the field keep what the user set across the engine's notifications.
    EXPECT_FALSE(panel->lensSwitch()->isChecked());
    EXPECT_EQ(panel->widthField()->text(), "0");
}

TEST_F(CalibrationPanelTest, ReadingsThatAgreeOnlyWithTheLensCorrectionOfferItAndItsButtonRepeats) {
    // Bends the camera readings with a lens factor of 0.15, so a fit without correction can't
    // agree with them while one with it can. It is in place before the first measurement.
    host.cameraOf = [](NormalisedPoint screen) { return wideLensCamera(screen, 0.15); };
    CameraCalibrationPanel* panel = openPanel();
    EXPECT_FALSE(panel->lensAdviceButton()->isVisible());
    QTest::mouseClick(panel->lensSwitch()->toggle(), Qt::LeftButton);
    QTest::mouseClick(panel->calibrateButton(), Qt::LeftButton);
    ASSERT_TRUE(finishCalibration());
    EXPECT_EQ(panel->status()->text(), "Odczyty zgadzają się dopiero z korekcją obiektywu. "
                                       "Włącz korekcję obiektywu i powtórz pomiar.");
    ASSERT_TRUE(panel->lensAdviceButton()->isVisible());
    EXPECT_EQ(panel->lensAdviceButton()->text(), "WŁĄCZ KOREKCJĘ I POWTÓRZ");
    EXPECT_GT(panel->lensAdviceButton()->y(), panel->status()->y());

    // In English the message and the button follow the language.
    AppLanguage::choose("en");
    // The language change reaches the panel through the event loop; the message already shown has
    // to be translated, not only later ones.
    drainEvents();
    EXPECT_EQ(panel->status()->text(),
              "The readings agree only with lens correction. Turn on lens correction and repeat the measurement.");
    EXPECT_EQ(panel->lensAdviceButton()->text(), "TURN ON CORRECTION AND REPEAT");
    AppLanguage::choose("pl");
    drainEvents();

    // One press does two things: it turns the switch on and starts a new calibration, which hides
    // the advice at once, before that calibration has finished.
    QTest::mouseClick(panel->lensAdviceButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->lensSwitch()->isChecked());
    EXPECT_FALSE(panel->lensAdviceButton()->isVisible());
    ASSERT_TRUE(finishCalibration());
    ASSERT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    EXPECT_NE(engine->mapping()->radial, 0);
    EXPECT_FALSE(panel->lensAdviceButton()->isVisible());
}

TEST_F(CalibrationPanelTest, TheButtonsFollowTheEngineAndOnlyCancelActsWhileCalibrating) {
    CameraCalibrationPanel* panel = openPanel();
    // Nothing stored, no mapping.
    EXPECT_TRUE(panel->calibrateButton()->isEnabled());
    EXPECT_FALSE(panel->recheckButton()->isEnabled());
    EXPECT_FALSE(panel->testButton()->isEnabled());
    EXPECT_TRUE(panel->manualButton()->isEnabled());
    EXPECT_FALSE(panel->cancelButton()->isVisible());

    // Held detections stop the engine in the middle of a calibration, so the state of the buttons
    // can be looked at for as long as the test needs.
    host.holdDetections = true;
    QTest::mouseClick(panel->calibrateButton(), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return host.detectionWaiting(); }));
    for (QWidget* control : std::initializer_list<QWidget*>{panel->calibrateButton(), panel->recheckButton(),
                                                            panel->testButton(), panel->manualButton(),
                                                            panel->widthField(), panel->lensSwitch()}) {
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    }
    ASSERT_TRUE(panel->cancelButton()->isVisible());
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpEventsUntil([&] { return !engine->calibrating(); }));
    EXPECT_FALSE(panel->cancelButton()->isVisible());

    // A successful calibration stores a profile and puts a mapping in force.
    host.holdDetections = false;
    QTest::mouseClick(panel->calibrateButton(), Qt::LeftButton);
    ASSERT_TRUE(finishCalibration());
    ASSERT_TRUE(pumpEventsUntil([&] { return panel->recheckButton()->isEnabled(); }));
    EXPECT_TRUE(panel->testButton()->isEnabled());
    QTest::mouseClick(panel->testButton(), Qt::LeftButton);
    EXPECT_TRUE(engine->testMode());
}

TEST_F(CalibrationPanelTest, TheStoredProfileIsRecheckedOnTheCheckBoardAlone) {
    CameraCalibrationPanel* panel = openPanel();
    calibrateSuccessfully();
    ASSERT_TRUE(pumpEventsUntil([&] { return panel->recheckButton()->isEnabled(); }));
    // The calibration before has shown boards of its own, so the count starts here. One more call,
    // with a tag ending in B, proves that the fitting board was left out.
    const std::size_t before = host.callsOf("calibrationMarkers").size();
    QTest::mouseClick(panel->recheckButton(), Qt::LeftButton);
    ASSERT_TRUE(finishCalibration());
    EXPECT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    const auto boards = host.callsOf("calibrationMarkers");
    ASSERT_EQ(boards.size(), before + 1);
    EXPECT_EQ(boards.back().arguments.find("tag")->asText()->back(), 'B');
}

TEST_F(CalibrationPanelTest, TheFieldKeepsItsTextAndFocusWhileTheEngineNotifies) {
    CameraCalibrationPanel* panel = openPanel();
    panel->widthField()->setFocus();
    QTest::keyClicks(panel->widthField(), "250,5");
    // These calls make the engine notify the panel. A panel that rebuilt or refilled its field on
    // a notification would lose the focus or the typed text here.
    engine->resetTestHits();
    engine->setTestMarkerVisible(true);
    drainEvents();
    EXPECT_TRUE(panel->widthField()->hasFocus());
    EXPECT_EQ(panel->widthField()->text(), "250,5");
    EXPECT_EQ(panel->widthCm(), 250.5);
}

TEST_F(CalibrationPanelTest, APanelShownAgainStartsWithTheSwitchOnAndAnEmptyField) {
    CameraCalibrationPanel* panel = openPanel();
    panel->widthField()->setText("300");
    QTest::mouseClick(panel->lensSwitch()->toggle(), Qt::LeftButton);
    ASSERT_FALSE(panel->lensSwitch()->isChecked());
    root->dialogs()->close(panel);
    drainEvents();

    // Reopening must give a panel in its starting state, so neither the text nor the switch from
    // the first one may carry over; the old pointer is not used again.
    CameraCalibrationPanel* again = openPanel();
    EXPECT_TRUE(again->lensSwitch()->isChecked());
    EXPECT_TRUE(again->lensCorrection());
    EXPECT_TRUE(again->widthField()->text().isEmpty());
}

TEST_F(CalibrationPanelTest, ItsWidthFollowsTheWindowAndItsButtonsWrapWhenNarrow) {
    CameraCalibrationPanel* panel = openPanel();
    EXPECT_EQ(panel->width(), 1060);
    EXPECT_EQ(panel->widthField()->width(), 330);
    EXPECT_EQ(panel->calibrateButton()->y(), panel->manualButton()->y());
    root->resize(560, 900);
    drainEvents();
    // 512 is the window's 560 less 48. At that width the buttons no longer fit in one row, so the
    // manual button drops below the calibrate button.
    EXPECT_EQ(panel->width(), 512);
    EXPECT_GT(panel->manualButton()->y(), panel->calibrateButton()->y());
    // Every button still lies whole inside the card.
    for (QPushButton* button : {panel->calibrateButton(), panel->recheckButton(), panel->testButton(),
                                panel->manualButton()}) {
        // Maps each button into the panel's own coordinates, since its position is relative to its
        // direct parent, which need not be the panel.
        const QRect area(button->mapTo(panel, QPoint(0, 0)), button->size());
        EXPECT_TRUE(panel->rect().contains(area)) << button->text().toStdString();
    }
}

TEST_F(CalibrationPanelTest, EnglishTranslatesTheLabelsAndTheAccuracyLine) {
    // The language is chosen before the panel opens, so this covers labels made in English from
    // the start, where the lens advice test covers a switch while the panel is open.
    AppLanguage::choose("en");
    CameraCalibrationPanel* panel = openPanel();
    host.detectionOverride = misreadCheckBoard;
    QTest::mouseClick(panel->calibrateButton(), Qt::LeftButton);
    ASSERT_TRUE(finishCalibration());
    EXPECT_EQ(panel->calibrateButton()->text(), "CALIBRATE");
    EXPECT_EQ(panel->manualButton()->text(), "PICK POINTS MANUALLY");
    EXPECT_TRUE(panel->accuracy()->text().startsWith("Average error: "));
}

}  // namespace
}  // namespace tarvona::testing
