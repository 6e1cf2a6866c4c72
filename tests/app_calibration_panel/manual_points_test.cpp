/*
 * Checks the dialog in which the user presses the marker centres on a camera snapshot, first alone
 * and then as the panel offers it to the engine. ManualPointsTest opens the dialog directly and
 * keeps its answer; the later tests start a manual calibration from the panel, which asks for
 * points twice when it runs through, once for each board. Pressed positions travel back as
 * coordinates from 0 to 1 within the drawn snapshot. Every calibration started here is brought to
 * its end with finishCalibration before the test returns.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/calibration/core/calibration_board.h"
#include "tests/app_calibration_panel/panel_fixture.h"

namespace tarvona::testing {
namespace {

// A picking dialog opened straight on the root's dialog layer, with its result kept.
class ManualPointsTest : public PanelFixture {
protected:
    // Dialogs still open deliver their result while the root goes, before the results do.
    ~ManualPointsTest() override { root.reset(); }

    ManualPointsDialog* open(int markers, QSize snapshotSize) {
        // The four bytes are no complete picture, so the dialog has only the size given beside
        // them to lay out the picture area. The marker count decides how many presses it takes.
        auto* dialog = new ManualPointsDialog(ChannelValue::Bytes{0x89, 'P', 'N', 'G'}, markers, snapshotSize);
        root->dialogs()->open<std::vector<NormalisedPoint>>(
            dialog, nullptr, [this](std::optional<std::vector<NormalisedPoint>> points) {
                // Counting the answers tells a dialog that is still open, with results at 0, from
                // one that was cancelled, with results at 1 and no points.
                ++results;
                result = std::move(points);
            },
            DialogOptions{.dismiss = DialogDismiss::onlyByDialog});
        drainEvents();
        return dialog;
    }
    void pressCentre(ManualPointsDialog& dialog) {
        pressAt(dialog.picture(), dialog.picture()->pictureRect().center());
    }

    int results = 0;
    std::optional<std::vector<NormalisedPoint>> result;
};

TEST_F(ManualPointsTest, NinePressesEnableConfirmAndUndoTakesTheLastBack) {
    ManualPointsDialog* dialog = open(9, QSize(1280, 720));
    EXPECT_EQ(dialog->instruction()->text(),
              "Kliknij środek znacznika 1/9 w obrazie kamery (kolejno od lewej, rzędami).");
    EXPECT_FALSE(dialog->undoButton()->isEnabled());
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(dialog->confirmButton()->isEnabled());
        pressCameraPoint(*dialog, {0.1 + 0.08 * i, 0.2 + 0.05 * i});
    }
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    EXPECT_EQ(dialog->instruction()->text(), "Wszystkie punkty wskazane.");
    pressCentre(*dialog);
    EXPECT_EQ(dialog->points().size(), 9u);

    QTest::mouseClick(dialog->undoButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->points().size(), 8u);
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    EXPECT_EQ(dialog->instruction()->text(),
              "Kliknij środek znacznika 9/9 w obrazie kamery (kolejno od lewej, rzędami).");
    // Takes the place of the undone (0.74, 0.6), so a last point of 0.9 in the result shows that
    // undo really removed the old one.
    pressCameraPoint(*dialog, {0.9, 0.8});
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(root->dialogs()->count(), 0);
    ASSERT_EQ(results, 1);
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 9u);
    EXPECT_NEAR(result->front().x, 0.1, 1e-9);
    EXPECT_NEAR(result->front().y, 0.2, 1e-9);
    EXPECT_NEAR(result->back().x, 0.9, 1e-9);
}

TEST_F(ManualPointsTest, APressAtThePicturesCentreGivesTheCentreWhateverTheScale) {
    for (const QSize window : {QSize(1920, 1080), QSize(900, 500)}) {
        SCOPED_TRACE(window.width());
        root->resize(window);
        drainEvents();
        ManualPointsDialog* dialog = open(9, QSize(1280, 720));
        // The dialog leaves 60 pixels of the window free up to a height of 760: a window 1080 high
        // gives 760, and one 500 high gives 440.
        EXPECT_EQ(dialog->height(), std::min(window.height() - 60, 760));
        pressCentre(*dialog);
        ASSERT_EQ(dialog->points().size(), 1u);
        EXPECT_DOUBLE_EQ(dialog->points()[0].x, 0.5);
        EXPECT_DOUBLE_EQ(dialog->points()[0].y, 0.5);
        // A press beside the drawn snapshot adds nothing.
        pressAt(dialog->picture(), QPointF(dialog->picture()->pictureRect().right() + 2, 5));
        EXPECT_EQ(dialog->points().size(), 1u);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        drainEvents();
    }
}

TEST_F(ManualPointsTest, ASnapshotWithoutASideTakesNoPressAndOnlyCancelEndsIt) {
    ManualPointsDialog* dialog = open(9, QSize(0, 720));
    // A zero width leaves no area to draw in or to scale by, so no press can be turned into a
    // point and confirm stays out of reach.
    EXPECT_TRUE(dialog->picture()->pictureRect().isEmpty());
    pressCentre(*dialog);
    pressAt(dialog->picture(), QPointF(10, 10));
    EXPECT_TRUE(dialog->points().empty());
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    // A click beside the dialog and Escape leave it open.
    QTest::mouseClick(root->dialogs(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::keyClick(dialog, Qt::Key_Escape);
    drainEvents();
    // No answer yet: DialogDismiss::onlyByDialog keeps outside clicks and Escape from ending the
    // picking.
    EXPECT_EQ(results, 0);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(result.has_value());
}

TEST_F(ManualPointsTest, ThePickedPointsAreDrawnAsGreenCrosses) {
    ManualPointsDialog* dialog = open(9, QSize(1280, 720));
    pressCentre(*dialog);
    const QImage shot = dialog->picture()->grab().toImage();
    const QPoint centre = dialog->picture()->pictureRect().center().toPoint();
    const QRgb middle = shot.pixel(centre);
    EXPECT_GT(qGreen(middle), 200);
    EXPECT_LT(qRed(middle), 120);
    // Nothing green a cross's size away.
    const double scale = dialog->picture()->pictureRect().width() / 1280;
    // Looks just past the arm of the cross, whose reach is taken in snapshot pixels and scaled
    // like the picture: at a scale of 0.5 the offset is 7 + 2 = 9.
    const QRgb beside = shot.pixel(centre + QPoint(int(14 * scale) + 2, 0));
    EXPECT_LT(qGreen(beside), 100);
}

// The picker the panel hands to the engine.
using PickerTest = PanelFixture;

TEST_F(PickerTest, AManualCalibrationWithPressesAtTheMarkersSucceeds) {
    CameraCalibrationPanel* panel = openPanel();
    QTest::mouseClick(panel->manualButton(), Qt::LeftButton);
    for (const auto* layout : {&fittingBoardLayout(), &checkBoardLayout()}) {
        ManualPointsDialog* dialog = pickingDialog();
        ASSERT_NE(dialog, nullptr) << engine->statusText().toStdString();
        EXPECT_FALSE(engine->activeBoard().has_value());  // taken down for the snapshot
        // cameraOf gives where the fake camera sees a screen position, so the presses are what
        // exact detection would report and the fit must pass the check.
        for (const NormalisedPoint position : *layout) pressCameraPoint(*dialog, host.cameraOf(position));
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        drainEvents();
    }
    ASSERT_TRUE(finishCalibration());
    EXPECT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    EXPECT_EQ(host.callsOf("cameraSnapshot").size(), 2u);
    const auto boards = host.callsOf("calibrationMarkers");
    ASSERT_EQ(boards.size(), 2u);
    // Manual picking marks its boards M and N, where automatic detection uses A and B, so the tags
    // show which way was taken.
    EXPECT_EQ(boards[0].arguments.find("tag")->asText()->back(), 'M');
    EXPECT_EQ(boards[1].arguments.find("tag")->asText()->back(), 'N');
}

TEST_F(PickerTest, CancelEndsTheCalibrationWithItsMessage) {
    CameraCalibrationPanel* panel = openPanel();
    QTest::mouseClick(panel->manualButton(), Qt::LeftButton);
    ManualPointsDialog* dialog = pickingDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(finishCalibration());
    EXPECT_EQ(engine->statusText(), "Przerwano ręczne wskazywanie");
    EXPECT_EQ(panel->status()->text(), "Przerwano ręczne wskazywanie");
    EXPECT_FALSE(engine->mapping().has_value());
}

TEST_F(PickerTest, ACameraWithoutAPictureSizeOnlyLetsTheUserCancel) {
    // Set before the calibration starts, because the snapshot's size comes from this description
    // of the camera; a width of 0 leaves the dialog without a picture area.
    host.metaOf = [](char) { return ChannelValue::map({{"deviceId", "cam-1"}, {"width", 0}, {"height", 720}}); };
    CameraCalibrationPanel* panel = openPanel();
    QTest::mouseClick(panel->manualButton(), Qt::LeftButton);
    ManualPointsDialog* dialog = pickingDialog();
    ASSERT_NE(dialog, nullptr);
    pressAt(dialog->picture(), QPointF(dialog->picture()->width() / 2.0, dialog->picture()->height() / 2.0));
    EXPECT_TRUE(dialog->points().empty());
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(finishCalibration());
    EXPECT_EQ(engine->statusText(), "Przerwano ręczne wskazywanie");
}

TEST_F(PickerTest, APanelThatIsGoneAnswersAtOnceWithNothing) {
    CameraCalibrationPanel* panel = openPanel();
    host.holdDetections = true;
    // The panel leaves while the engine waits for the snapshot of board M.
    host.setTiming("cameraSnapshot", FakeHost::Timing::held);
    QTest::mouseClick(panel->manualButton(), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return host.held("cameraSnapshot") == 1; }));
    root->dialogs()->close(panel);
    drainEvents();
    // The snapshot arrives when the panel is gone. The picker has to notice that, open no dialog
    // and answer with no points, which the engine treats like a cancel.
    host.release("cameraSnapshot");
    ASSERT_TRUE(finishCalibration());
    EXPECT_EQ(engine->statusText(), "Przerwano ręczne wskazywanie");
    EXPECT_EQ(root->dialogs()->count(), 0);
}

TEST_F(PickerTest, ThePickingInstructionIsEnglishInEnglish) {
    AppLanguage::choose("en");
    CameraCalibrationPanel* panel = openPanel();
    QTest::mouseClick(panel->manualButton(), Qt::LeftButton);
    ManualPointsDialog* dialog = pickingDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->instruction()->text(),
              "Click the center of marker 1/9 in the camera picture (from the left, row by row).");
    EXPECT_EQ(dialog->confirmButton()->text(), "CONFIRM");
    // Cancels so that the calibration ends inside the test and doesn't wait for points that nobody
    // will press.
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(finishCalibration());
}

}  // namespace
}  // namespace tarvona::testing
