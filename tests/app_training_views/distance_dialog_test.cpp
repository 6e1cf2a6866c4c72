/*
 * Opens the distance calibration dialog on the test screen, types into its fields, presses its
 * buttons and looks at what reaches the callback. Applying valid values delivers changed settings,
 * a refused value leaves the dialog without a result and with an error text, and cancelling
 * delivers an empty result. Events are drained before results or layout are checked in most tests,
 * and a dialog that was refused is closed by hand before the next case opens another.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <utility>
#include <optional>

#include "app/training/distance_calibration.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona {
namespace {

using DistanceDialogTest = testing::TrainingRoot;

struct Opened {
    DistanceCalibrationDialog* dialog = nullptr;
    // Counting the calls separates a cancel, which is one call with an empty result, from no
    // answer at all.
    int results = 0;
    std::optional<TrainingTimerSettings> result;
};

std::unique_ptr<Opened> openOn(QWidget* screen, const TrainingTimerSettings& settings = {}) {
    // Kept on the heap because the callback holds its raw address, which must stay the same when
    // the pointer is returned.
    auto opened = std::make_unique<Opened>();
    opened->dialog = DistanceCalibrationDialog::open(screen, settings, screen,
                                                     [raw = opened.get()](std::optional<TrainingTimerSettings> value) {
                                                         ++raw->results;
                                                         raw->result = value;
                                                     });
    return opened;
}

TEST_F(DistanceDialogTest, FieldsStartWithTheShortestDecimalForms) {
    TrainingTimerSettings settings;
    settings.shooterDistanceMeters = 5;
    settings.imageWidthMeters = 2.4;
    auto opened = openOn(screen, settings);
    // A whole number still shows one decimal, and 2.4 appears without the extra digits of its
    // binary value.
    EXPECT_EQ(opened->dialog->distanceField()->text(), "5.0");
    EXPECT_EQ(opened->dialog->widthField()->text(), "2.4");
    EXPECT_EQ(opened->dialog->distanceError(), "");
}

// Where the window has room the card is as high as its content: both fields and
// the note show whole, nothing scrolls; a low window scrolls the column instead.
TEST_F(DistanceDialogTest, TheCardShowsItsWholeContentWhereTheWindowHasRoom) {
    for (const auto& [window, scrolls] : {std::pair{QSize(1280, 720), false}, {QSize(800, 480), false},
                                          {QSize(800, 260), true}}) {
        root->resize(window);
        auto opened = openOn(screen);
        DistanceCalibrationDialog* dialog = opened->dialog;
        // Lets the layout settle, as the sizes below are read from it.
        testing::drainEvents();
        QScrollArea* scroll = dialog->scrollArea();
        // A scroll bar whose maximum is above 0 has content that does not fit.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, scrolls) << window.height();
        EXPECT_LE(dialog->geometry().bottom(), window.height()) << window.height();
        if (!scrolls) {
            // geometry() is relative to the field's parent, so it is moved into the viewport's
            // coordinates before the two rectangles are compared.
            const QRect field = dialog->widthField()->geometry().translated(
                dialog->widthField()->parentWidget()->mapTo(scroll->viewport(), QPoint(0, 0)));
            EXPECT_TRUE(scroll->viewport()->rect().contains(field)) << window.height();
        }
        dialogs().close(dialog);
        testing::drainEvents();
    }
}

TEST_F(DistanceDialogTest, DistanceLimitsAreInclusiveAndACommaReadsAsAPoint) {
    struct Case {
        const char* typed;
        std::optional<double> accepted;
    };
    for (const Case& c : {Case{"7,5", 7.5}, Case{" 0.5 ", 0.5}, Case{"30", 30.0}, Case{"0.49", std::nullopt},
                          Case{"30.01", std::nullopt}, Case{"-5", std::nullopt}, Case{"1,2,3", std::nullopt}}) {
        auto opened = openOn(screen);
        opened->dialog->distanceField()->setText(QString::fromUtf8(c.typed));
        opened->dialog->applyButton()->click();
        testing::drainEvents();
        // An accepted value delivers exactly one result: the width keeps its default 3 and the
        // distance counts as calibrated.
        if (c.accepted) {
            ASSERT_EQ(opened->results, 1) << c.typed;
            ASSERT_TRUE(opened->result) << c.typed;
            EXPECT_DOUBLE_EQ(opened->result->shooterDistanceMeters, *c.accepted);
            EXPECT_DOUBLE_EQ(opened->result->imageWidthMeters, 3);
            EXPECT_TRUE(opened->result->distanceCalibrated);
        } else {
            // A refusal does not call back, and the untouched width field shows no error of its
            // own.
            EXPECT_EQ(opened->results, 0) << c.typed;
            EXPECT_EQ(opened->dialog->distanceError(), "Wpisz wartość od 0.5 do 30.0 m.") << c.typed;
            EXPECT_EQ(opened->dialog->widthError(), "");
            // The dialog is still open after a refusal, so it is closed here before the next case.
            dialogs().close(opened->dialog);
            testing::drainEvents();
        }
    }
}

TEST_F(DistanceDialogTest, UnreadableOrOutOfRangeWidthsAreRefusedWithTheirLimits) {
    // The limits are 0.3 and 20, so 0.29 and 20.5 fall just outside. The others are empty, are no
    // number, or have no finite value.
    for (const char* typed : {"", "   ", "abc", "inf", "nan", "1e999", "0.29", "20.5"}) {
        auto opened = openOn(screen);
        opened->dialog->widthField()->setText(QString::fromUtf8(typed));
        opened->dialog->applyButton()->click();
        testing::drainEvents();
        EXPECT_EQ(opened->results, 0) << typed;
        EXPECT_EQ(opened->dialog->widthError(), "Wpisz wartość od 0.3 do 20.0 m.") << typed;
        // The mark is set on the field at fault and not on its neighbour.
        EXPECT_TRUE(opened->dialog->widthField()->property("refused").toBool()) << typed;
        EXPECT_FALSE(opened->dialog->distanceField()->property("refused").toBool()) << typed;
        dialogs().close(opened->dialog);
        testing::drainEvents();
    }
}

TEST_F(DistanceDialogTest, TypingIsNeverCheckedBeforeApplying) {
    auto opened = openOn(screen);
    opened->dialog->distanceField()->setText("x");
    EXPECT_EQ(opened->dialog->distanceError(), "");
    // Both ways of changing the text leave it as typed: nothing is filtered and no error appears
    // until apply is pressed.
    opened->dialog->distanceField()->insert("yz");
    EXPECT_EQ(opened->dialog->distanceField()->text(), "xyz");
}

TEST_F(DistanceDialogTest, ErrorTextFollowsTheLanguage) {
    auto opened = openOn(screen);
    opened->dialog->distanceField()->setText("0");
    opened->dialog->applyButton()->click();
    // The error already on show changes its language without a second press of apply.
    useEnglish();
    EXPECT_EQ(opened->dialog->distanceError(), "Enter a value from 0.5 to 30.0 m.");
}

TEST_F(DistanceDialogTest, CancelGivesNothingOnce) {
    auto opened = openOn(screen);
    // 9 is a valid distance, so the empty result below comes from cancelling and not from a
    // refusal.
    opened->dialog->distanceField()->setText("9");
    opened->dialog->cancelButton()->click();
    testing::drainEvents();
    EXPECT_EQ(opened->results, 1);
    EXPECT_FALSE(opened->result);
    EXPECT_EQ(dialogs().count(), 0);
}

}  // namespace
}  // namespace tarvona
