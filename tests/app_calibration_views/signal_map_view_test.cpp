#include <gtest/gtest.h>

#include <limits>

#include "app/calibration/signal_map_view.h"

namespace tarvona::testing {
namespace {

// The view reads the host's figures with the shared finite-number reader: a value
// that is not finite counts as absent, as the host's -1 does, and is never taken
// as a candidate or a mask size.
TEST(SignalMapView, FiguresThatAreNotFiniteCountAsAbsent) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    SignalMapView view;
    view.follow(ChannelValue::map({{"candidateX", 0.25}, {"candidateY", 0.75}}), 480);
    EXPECT_EQ(view.candidateX(), 0.25);
    EXPECT_EQ(view.candidateY(), 0.75);

    view.follow(ChannelValue::map({{"candidateX", nan}, {"candidateY", infinity}}), 480);
    EXPECT_EQ(view.candidateX(), -1);
    EXPECT_EQ(view.candidateY(), -1);

    view.follow(ChannelValue::map({{"candidateX", -infinity}, {"candidateY", 0.5}}), 480);
    EXPECT_EQ(view.candidateX(), -1);
    EXPECT_EQ(view.candidateY(), 0.5);

    // A mask size that is not finite gives the default 192 × 108 map: 213 × 120.
    view.follow(ChannelValue::map({{"maskWidth", infinity}, {"maskHeight", 108}}), 480);
    EXPECT_EQ(view.sizeHint(), QSize(213, 120));
    view.follow(ChannelValue::map({{"maskWidth", 192}, {"maskHeight", nan}}), 480);
    EXPECT_EQ(view.sizeHint(), QSize(213, 120));
}

}  // namespace
}  // namespace tarvona::testing
