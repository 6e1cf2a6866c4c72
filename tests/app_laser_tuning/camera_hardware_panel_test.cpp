/*
 * Exercises the camera settings panel as a user would, with slider events, combo box signals and
 * key steps, against a fake USB camera. Each test creates a camera, connects it through the
 * fixture and opens the panel, whose section reads the controls on opening. User input goes from
 * an editor through the controller to the camera, and the reply comes back to the editors, so
 * tests wait for idle before comparing the two ends. The fake camera keeps a list of writes, which
 * shows what was sent and also what was not.
 */
#include "app/calibration/camera_hardware_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/l10n/tr_text.h"
#include "app/ui/collapsible_section.h"
#include "app/ui/switch_row.h"
#include "tests/app_laser_tuning/fake_usb_camera.h"
#include "tests/app_laser_tuning/tuning_panel_fixture.h"

namespace tarvona::testing {
namespace {

class CameraHardwarePanelTest : public TuningPanelFixture {
protected:
    // The panel with its section open and the camera's controls read.
    CameraHardwarePanel* openPanel() {
        auto* panel = show<CameraHardwarePanel>();
        // Opening the section starts a read, so editors may be missing or out of date until the
        // wait below has finished.
        panel->section()->setExpanded(true);
        EXPECT_TRUE(waitIdle());
        drainEvents();
        return panel;
    }
    // Counts calls since the camera was made, including those from connecting, so tests compare
    // against a count taken earlier.
    std::size_t callsOf(FakeUsbCamera& camera, const char* method) { return camera.host().callsOf(method).size(); }
};

TEST_F(CameraHardwarePanelTest, ManualExposureModeUnlocksTheExposureSlider) {
    FakeUsbCamera camera("cam-exposure");
    connectCamera("cam-exposure");
    CameraHardwarePanel* panel = openPanel();
    HardwareEditor* exposure = panel->editor("exposure");
    ASSERT_NE(exposure, nullptr);
    // The camera starts in automatic exposure, where the time cannot be set. The editor is still
    // shown, but disabled and with the reason.
    EXPECT_FALSE(exposure->slider()->isEnabled());
    EXPECT_TRUE(exposure->hint()->isVisible());
    EXPECT_EQ(exposure->hint()->text(), "Ręczny czas wymaga ręcznego trybu ekspozycji.");

    QComboBox* mode = panel->editor("exposureMode")->choice();
    // The item is found by its stored value, not by its label or place. The value is wrapped as
    // qlonglong to match the 64-bit control values, and findData returns -1 when there is no
    // match.
    const int manual = mode->findData(QVariant::fromValue<qlonglong>(1));
    ASSERT_GE(manual, 0);
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the signal
    // is sent by hand.
    Q_EMIT mode->activated(manual);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(camera.writes, std::vector<std::string>{"exposureMode"});
    // Keeping the editor object matters beyond speed: a drag in progress lives in it.
    EXPECT_EQ(panel->editor("exposure"), exposure);  // the same control keeps its editor
    EXPECT_TRUE(exposure->slider()->isEnabled());
    EXPECT_FALSE(exposure->hint()->isVisible());
}

TEST_F(CameraHardwarePanelTest, ControlsAreSplitBetweenTheMainListAndTheRest) {
    // Names the controls a camera offers and where each should appear: in the main list or in the
    // section for the others. The first case has nothing for the main list, the second nothing for
    // the others.
    struct Case {
        std::vector<FakeControl> controls;
        std::vector<QString> main;
        std::vector<QString> others;
    };
    const Case cases[] = {
        {{{.id = "brightness", .min = -64, .max = 64}, {.id = "contrast"}}, {}, {"brightness", "contrast"}},
        {FakeUsbCamera::standardControls(), {"exposureMode", "exposure", "gain", "zoom"}, {}},
        {{{.id = "gain"},
          {.id = "gamma"},
          {.id = "zoom", .min = 100, .max = 500, .geometry = true},
          {.id = "whiteBalanceAuto", .kind = "toggle", .max = 1}},
         {"gain", "zoom"},
         {"gamma", "whiteBalanceAuto"}},
    };
    int device = 0;
    for (const Case& c : cases) {
        // A new id for each case makes it a different camera, so settings stored for one case
        // cannot affect the next.
        const QString id = QString("cam-split-%1").arg(++device);
        SCOPED_TRACE(id.toStdString());
        // One set of values serves every case and covers controls that a given camera does not
        // offer.
        FakeUsbCamera camera(id.toStdString(), c.controls,
                             {{"brightness", 0},
                              {"contrast", 50},
                              {"gain", 10},
                              {"gamma", 5},
                              {"exposureMode", 2},
                              {"exposure", 156},
                              {"zoom", 100},
                              {"whiteBalanceAuto", 1}});
        connectCamera(id);
        CameraHardwarePanel* panel = openPanel();
        panel->otherControls()->setExpanded(true);
        // isVisibleTo asks whether the section would show if the panel did, so the answer does not
        // depend on the windows around it. With no other controls the section must be hidden.
        EXPECT_EQ(panel->otherControls()->isVisibleTo(panel), !c.others.empty());
        for (const QString& control : c.main) {
            ASSERT_NE(panel->editor(control), nullptr);
            EXPECT_FALSE(panel->otherControls()->isAncestorOf(panel->editor(control))) << control.toStdString();
        }
        for (const QString& control : c.others) {
            ASSERT_NE(panel->editor(control), nullptr);
            EXPECT_TRUE(panel->otherControls()->isAncestorOf(panel->editor(control))) << control.toStdString();
        }
        EXPECT_EQ(panel->section()->subtitle()->text(), "Kamera USB");
        EXPECT_TRUE(panel->note()->isVisible());
        // The page is closed while this camera still exists, because the camera goes out of scope
        // at the end of each turn of the loop.
        root->routes()->pop();
        drainEvents();
    }
}

TEST_F(CameraHardwarePanelTest, ACameraWithoutControlsShowsTheHostStatusAndOnlyTheReadButton) {
    // The empty list means a camera that answers but offers no controls, which differs from having
    // no camera at all.
    FakeUsbCamera camera("cam-bare", {});
    camera.status = "Ta kamera nie udostępnia regulacji USB.";
    connectCamera("cam-bare");
    CameraHardwarePanel* panel = openPanel();
    EXPECT_EQ(panel->section()->subtitle()->text(), "Ta kamera nie udostępnia regulacji USB.");
    EXPECT_TRUE(panel->readButton()->isVisible());
    EXPECT_TRUE(panel->readButton()->isEnabled());
    EXPECT_FALSE(panel->note()->isVisible());
    // The host's message already stands in the subtitle, so the separate status line stays hidden.
    // Reading again remains possible.
    EXPECT_FALSE(panel->status()->isVisible());
    EXPECT_FALSE(panel->otherControls()->isVisible());
    EXPECT_EQ(panel->editor("exposure"), nullptr);

    // Without a camera the button cannot read.
    controller().disconnect();
    // Checked without pumping events, so the panel has to follow the disconnect directly.
    EXPECT_FALSE(panel->readButton()->isEnabled());
    EXPECT_EQ(panel->section()->subtitle()->text(), "Wybierz działającą kamerę.");
}

TEST_F(CameraHardwarePanelTest, DraggingALogarithmicExposureShowsGridValuesAndWritesOnce) {
    // Manual mode is set from the start, so exposure can be dragged without a mode write. With
    // step 4 the grid is 3, 7, 11 and so on up to 2047, and the start value 159 lies on it.
    FakeUsbCamera camera(
        "cam-log",
        {{.id = "exposureMode", .kind = "choice", .min = 1, .max = 8, .options = {{1, "ręczny"}, {2, "auto"}}},
         {.id = "exposure", .min = 3, .max = 2047, .step = 4, .scale = "log", .unit = "exposure100us"}},
        {{"exposureMode", 1}, {"exposure", 159}});
    connectCamera("cam-log");
    CameraHardwarePanel* panel = openPanel();
    HardwareEditor* editor = panel->editor("exposure");
    ASSERT_NE(editor, nullptr);
    SteppedSlider* slider = editor->slider();
    ASSERT_TRUE(slider->isEnabled());
    // A copy, so the expected texts and positions do not depend on what happens to the editor
    // during the drag.
    const CameraHardwareControl control = editor->control();

    sliderEvent(slider, QEvent::MouseButtonPress, 0.2);
    // The positions are chosen to fall between grid points. At 0.5, for example, the logarithmic
    // middle is about 78.4 and the nearest grid value is 79.
    for (const double at : {0.27, 0.41, 0.5, 0.63, 0.72}) {
        SCOPED_TRACE(at);
        sliderEvent(slider, QEvent::MouseMove, at);
        ASSERT_TRUE(editor->draggedValue().has_value());
        const std::int64_t dragged = *editor->draggedValue();
        EXPECT_TRUE(control.accepts(dragged)) << dragged;
        EXPECT_EQ(editor->valueLine()->text(), "exposure: " + control.display(dragged));
        // The thumb stands at the grid value, not where the pointer is.
        EXPECT_EQ(slider->value(), slider->scale().positionOf(control.fraction(dragged)));
    }
    // Moving the thumb changes the display alone. Writing at each move would flood the camera with
    // values that the user merely passes through.
    EXPECT_TRUE(camera.writes.empty());
    // Read before the release, because the release clears the dragged value.
    const std::int64_t released = *editor->draggedValue();
    sliderEvent(slider, QEvent::MouseButtonRelease, 0.72);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(camera.writes, std::vector<std::string>{"exposure"});
    EXPECT_EQ(camera.values["exposure"], released);
    EXPECT_FALSE(editor->draggedValue().has_value());
    EXPECT_EQ(editor->valueLine()->text(), "exposure: " + control.display(released));
}

TEST_F(CameraHardwarePanelTest, AKeyStepWritesAtOnce) {
    FakeUsbCamera camera("cam-keys");
    connectCamera("cam-keys");
    CameraHardwarePanel* panel = openPanel();
    SteppedSlider* gain = panel->editor("gain")->slider();
    gain->setFocus();
    // A page step from the keyboard has no press and release around it, so there is no later
    // moment to wait for and the value is written at once.
    gain->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(camera.writes, std::vector<std::string>{"gain"});
    // The standard gain starts at 10. The test asks for an increase and leaves the size of the
    // page step open.
    EXPECT_GT(camera.values["gain"], 10);
}

TEST_F(CameraHardwarePanelTest, DuringACalibrationNothingCanBeChanged) {
    // One control of each kind, a slider, a switch and a choice, because each editor disables a
    // different widget.
    FakeUsbCamera camera("cam-calibrating",
                         {{.id = "gain"},
                          {.id = "whiteBalanceAuto", .kind = "toggle", .max = 1},
                          {.id = "powerLine", .kind = "choice", .max = 2, .options = {{0, "wyłączone"}, {1, "50 Hz"}}}},
                         {{"gain", 5}, {"whiteBalanceAuto", 1}, {"powerLine", 1}});
    connectCamera("cam-calibrating");
    CameraHardwarePanel* panel = openPanel();
    EXPECT_TRUE(panel->readButton()->isEnabled());
    EXPECT_TRUE(panel->editor("gain")->slider()->isEnabled());

    // Holding back the detections keeps the calibration running, so the checks below see the panel
    // in the middle of it.
    host.holdDetections = true;
    engine->calibrate();
    ASSERT_TRUE(engine->calibrating());
    EXPECT_FALSE(panel->readButton()->isEnabled());
    EXPECT_FALSE(panel->editor("gain")->slider()->isEnabled());
    EXPECT_FALSE(panel->editor("whiteBalanceAuto")->toggle()->isEnabled());
    EXPECT_FALSE(panel->editor("powerLine")->choice()->isEnabled());
    // Ends the held calibration before the local camera is destroyed.
    engine->cancel();
}

TEST_F(CameraHardwarePanelTest, ADragSurvivesAReplyForTheSameControlButNotASceneSwitch) {
    FakeUsbCamera camera("cam-drag");
    connectCamera("cam-drag");
    CameraHardwarePanel* panel = openPanel();
    HardwareEditor* gain = panel->editor("gain");
    // There is no release in this test, so the slider counts as held throughout.
    sliderEvent(gain->slider(), QEvent::MouseButtonPress, 0.1);
    sliderEvent(gain->slider(), QEvent::MouseMove, 0.8);
    const auto dragged = gain->draggedValue();
    ASSERT_TRUE(dragged.has_value());

    // A re-read answers while the slider is held: same camera, scene and control.
    controller().refresh();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(panel->editor("gain"), gain);
    // The reply carries the camera's old gain, which must not pull the thumb or the text away from
    // the user's hand.
    EXPECT_EQ(gain->draggedValue(), dragged);
    EXPECT_EQ(gain->valueLine()->text(), "gain: " + QString::number(*dragged));

    // Another scene: the editor is made anew and the drag is gone.
    controller().activateScene(QString("training:other"));
    ASSERT_TRUE(waitIdle());
    HardwareEditor* again = panel->editor("gain");
    ASSERT_NE(again, nullptr);
    // After the switch the old pointer serves for comparison alone and must not be dereferenced,
    // since its editor has been replaced.
    EXPECT_NE(again, gain);
    EXPECT_FALSE(again->draggedValue().has_value());
    // The drag dropped by the scene switch must not reach the camera, where it would change the
    // new scene.
    EXPECT_TRUE(camera.writes.empty());
}

TEST_F(CameraHardwarePanelTest, OpeningTheSectionReadsTheCameraUnlessARequestRuns) {
    FakeUsbCamera camera("cam-open");
    connectCamera("cam-open");
    auto* panel = show<CameraHardwarePanel>();
    // Connecting has already read the controls, so the expectations below are relative to this
    // count.
    const std::size_t before = callsOf(camera, "getControls");

    panel->section()->setExpanded(true);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(callsOf(camera, "getControls"), before + 1);
    panel->section()->setExpanded(false);
    drainEvents();
    // Closing the section reads nothing.
    EXPECT_EQ(callsOf(camera, "getControls"), before + 1);

    camera.host().setTiming("getControls", FakeHost::Timing::held);
    controller().refresh();
    // Waits until the request has reached the host and is held there, so the controller is surely
    // busy when the section opens again.
    ASSERT_TRUE(pumpEventsUntil([&] { return camera.host().held("getControls") == 1; }));
    panel->section()->setExpanded(true);
    drainEvents();
    EXPECT_EQ(camera.host().held("getControls"), 1u);
    // The two calls are the first opening and the refresh. The second opening adds none while the
    // refresh is unanswered.
    EXPECT_EQ(callsOf(camera, "getControls"), before + 2);
    // Lets the held reply go, so that the controller can become idle before the camera is
    // destroyed.
    camera.host().release();
    EXPECT_TRUE(waitIdle());
}

}  // namespace
}  // namespace tarvona::testing
