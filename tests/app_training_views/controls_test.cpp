/*
 * Checks the small parts behind the training controls, from arithmetic to widgets. The first tests
 * cover reading a typed measurement and converting between real values and whole slider positions.
 * The later ones put a stepped slider, a range slider and segmented buttons on the test screen and
 * watch their signals. What the widgets share is that values set by code stay silent, while a
 * user's change is announced.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <limits>

#include "app/ui/segmented_buttons.h"
#include "app/training/core/measurement_text.h"
#include "app/ui/core/slider_scale.h"
#include "app/ui/range_slider.h"
#include "app/ui/stepped_slider.h"
#include "app/ui/slider_look.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(ReadMeasurement, TrimsAcceptsADecimalCommaAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    for (const Case& c : {Case{"7,5", 7.5}, Case{" \t2.4\n", 2.4}, Case{"\u00a05\u00a0", 5.0}, Case{"+3", 3.0},
                          Case{"-1", -1.0}, Case{".5", 0.5}, Case{"1e1", 10.0}, Case{"", std::nullopt},
                          Case{"abc", std::nullopt}, Case{"5 m", std::nullopt}, Case{"1,2,3", std::nullopt},
                          Case{"+-1", std::nullopt}, Case{"+", std::nullopt}, Case{"1e999", std::nullopt}}) {
        EXPECT_EQ(readMeasurement(c.text), c.value) << c.text;
    }
    // The words for infinity and NaN are read as numbers, so a caller that needs a finite value
    // must check for it. NaN is unequal to itself and could not be compared in the table above.
    EXPECT_TRUE(std::isinf(readMeasurement("inf").value_or(0)));
    EXPECT_TRUE(std::isnan(readMeasurement("nan").value_or(0)));
}

TEST(ReadMeasurement, WithinLimitsNeedsAFiniteNumberBetweenBothIncluded) {
    EXPECT_TRUE(measurementWithin("0.5", 0.5, 30));
    EXPECT_TRUE(measurementWithin("30,0", 0.5, 30));
    // "inf" and "nan" can be read but are refused here, just like text that is no number.
    for (const char* text : {"0.49999", "30.0001", "inf", "-inf", "nan", "", "x"}) {
        EXPECT_FALSE(measurementWithin(text, 0.5, 30)) << text;
    }
}

TEST(SliderScale, PositionsAreClampedAsRealsBeforeTheyBecomeIntegers) {
    // From 0 to 15 in 30 steps makes each step 0.5.
    const SliderScale delay{0, 15, 30};
    struct Case {
        double value;
        int position;
    };
    // Positions round to the nearest step: 3.2 is 6.4 steps and gives 6, 3.3 is 6.6 steps and
    // gives 7. A value like 1e300 does not fit an integer, so it has to be limited before the
    // conversion. NaN goes to the low end.
    for (const Case& c : {Case{3, 6}, Case{3.2, 6}, Case{3.3, 7}, Case{-4, 0}, Case{16, 30}, Case{nan, 0},
                          Case{infinity, 30}, Case{-infinity, 0}, Case{1e300, 30}}) {
        EXPECT_EQ(delay.positionOf(c.value), c.position) << c.value;
    }
    EXPECT_DOUBLE_EQ(delay.valueAt(7), 3.5);
    EXPECT_DOUBLE_EQ(delay.valueAt(30), 15);
    EXPECT_DOUBLE_EQ(delay.valueAt(99), 15);
    EXPECT_DOUBLE_EQ(delay.valueAt(-3), 0);
    // One step is 0.8 / 8 = 0.1, so position 4 is 0.2 + 0.4.
    EXPECT_DOUBLE_EQ((SliderScale{0.2, 1, 8}.valueAt(4)), 0.6);
}

using ControlsTest = testing::TrainingRoot;

TEST_F(ControlsTest, SteppedSliderReportsOnlyTheUsersMovesAndShowsItsBubbleWhileHeld) {
    auto* slider = new SteppedSlider({0, 1, 20}, screen);
    slider->setBubbleText([](double value) { return QString::number(value, 'f', 2); });
    slider->setGeometry(0, 0, 228, slider_look::height);
    slider->show();
    QSignalSpy moved(slider, &SteppedSlider::moved);
    // Steps of 0.05 put 0.7 at position 14, and setting it from code sends no signal.
    slider->setRealValue(0.7);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(slider->value(), 14);
    slider->setRealValue(nan);
    EXPECT_EQ(slider->value(), 0);
    // A press at the middle of the track moves the thumb there.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(114, 30));
    EXPECT_TRUE(slider->isSliderDown());
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(slider->bubbleText(), "0.50");
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(114, 30));
    EXPECT_FALSE(slider->isSliderDown());
    // One report for the press and release together; the two values set by code above added none.
    ASSERT_EQ(moved.count(), 1);
    EXPECT_DOUBLE_EQ(moved.front().front().toDouble(), 0.5);
}

TEST_F(ControlsTest, RangeSliderShowsAReversedRangeUntilAThumbMoves) {
    // 15 steps over 0 to 15 make a position equal to its value.
    auto* range = new RangeSlider({0, 15, 15}, screen);
    range->setGeometry(0, 0, 178, slider_look::height);
    range->show();
    QSignalSpy moved(range, &RangeSlider::moved);
    // The start lies above the end and is kept that way, because setting values must not alter
    // them or announce anything.
    range->setValues(6, 4);
    EXPECT_EQ(range->startPosition(), 6);
    EXPECT_EQ(range->endPosition(), 4);
    QImage picture(range->size(), QImage::Format_ARGB32_Premultiplied);
    range->render(&picture);  // draws without complaint
    EXPECT_EQ(moved.count(), 0);
    // The start thumb goes to 7 while the other stays at 4, and now the pair is put in order. The
    // signal carries the ordered values 4 and 7.
    range->moveThumb(RangeSlider::Thumb::start, 7);
    EXPECT_EQ(range->startPosition(), 4);
    EXPECT_EQ(range->endPosition(), 7);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.front().at(0).toDouble(), 4);
    EXPECT_EQ(moved.front().at(1).toDouble(), 7);
    // Out-of-range positions and values stop at the ends.
    range->moveThumb(RangeSlider::Thumb::end, 99);
    EXPECT_EQ(range->endPosition(), 15);
    range->setValues(-3, nan);
    EXPECT_EQ(range->startPosition(), 0);
    EXPECT_EQ(range->endPosition(), 0);
}

TEST_F(ControlsTest, RangeSliderPressTakesTheNearerThumb) {
    auto* range = new RangeSlider({0, 15, 15}, screen);
    range->setGeometry(0, 0, 178, slider_look::height);  // 10 px per step after the side padding
    range->show();
    range->setValues(2, 10);
    // Position 3 is one step from the thumb at 2 and seven from the one at 10, so the start thumb
    // moves.
    QTest::mouseClick(range, Qt::LeftButton, {}, QPoint(int(slider_look::thumbX(178, 3, 15)), 30));
    EXPECT_EQ(range->startPosition(), 3);
    EXPECT_EQ(range->endPosition(), 10);
    // Position 8 is five steps from the start at 3 and two from the end at 10, so the end thumb
    // moves.
    QTest::mouseClick(range, Qt::LeftButton, {}, QPoint(int(slider_look::thumbX(178, 8, 15)), 30));
    EXPECT_EQ(range->startPosition(), 3);
    EXPECT_EQ(range->endPosition(), 8);
}

TEST_F(ControlsTest, SegmentsAnnounceOnlyANewChoiceAndFollowTheLanguage) {
    auto* segments = new SegmentedButtons(screen);
    segments->addSegment("fixed", QStringLiteral("STAŁY CZAS"));
    segments->addSegment("random", QStringLiteral("LOSOWY ZAKRES"));
    segments->show();
    QSignalSpy chosen(segments, &SegmentedButtons::chosen);
    // The first segment added is selected without anyone choosing it.
    EXPECT_EQ(segments->selected(), "fixed");
    // Clicking the segment that is already selected is not a new choice, so nothing is announced.
    segments->segment("fixed")->click();
    EXPECT_EQ(chosen.count(), 0);
    segments->segment("random")->click();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toString(), "random");
    // Selecting from code moves the check mark but leaves the count of announcements at one.
    segments->setSelected("fixed");
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_TRUE(segments->segment("fixed")->isChecked());
    // An unknown id is ignored and the present selection stays.
    segments->setSelected("unknown");
    EXPECT_EQ(segments->selected(), "fixed");
    useEnglish();
    EXPECT_EQ(segments->segment("fixed")->text(), "FIXED TIME");
}

}  // namespace
}  // namespace tarvona
