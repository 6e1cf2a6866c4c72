#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "host/calibration/calibration_board_detection.h"
#include "host/calibration/calibration_markers.h"
#include "host/call_arguments.h"

namespace tarvona::host {
namespace {

// Every integer argument of the host's channels is read by one rule: an
// integer, or a real with a whole value that fits; anything else is absent.
// The table goes through the rule itself and through the camera-channel
// methods that answer at once, so that no method keeps a rule of its own.
TEST(CallArguments, EveryIntegerArgumentFollowsOneRule) {
    struct Form {
        const char* name;
        std::optional<ChannelValue> value;  // none: the key is absent
        std::optional<std::int64_t> integer;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Form forms[] = {
        {"integer", ChannelValue(9), 9},
        {"whole real", ChannelValue(9.0), 9},
        {"negative zero", ChannelValue(-0.0), 0},
        {"fraction", ChannelValue(9.5), std::nullopt},
        {"text", ChannelValue("9"), std::nullopt},
        {"boolean", ChannelValue(true), std::nullopt},
        {"null", ChannelValue(), std::nullopt},
        {"list", ChannelValue(ChannelValue::List{ChannelValue(9)}), std::nullopt},
        {"not a number", ChannelValue(nan), std::nullopt},
        {"infinity", ChannelValue(-infinity), std::nullopt},
        {"beyond 64 bits", ChannelValue(1e300), std::nullopt},
        {"absent", std::nullopt, std::nullopt},
    };
    for (const Form& form : forms) {
        ChannelValue::Map entries{{"tag", ChannelValue("TVS1")}};
        if (form.value) entries.emplace_back("count", *form.value);
        const ChannelValue arguments(entries);
        const bool accepted = form.integer.has_value();

        EXPECT_EQ(CallArguments(arguments).integer("count"), form.integer) << form.name;
        EXPECT_EQ(CallArguments(ChannelValue::map({{"camera", arguments}})).map("camera").integer("count"),
                  form.integer)
            << form.name;

        const auto board = boardRequestOf(arguments);
        // 0 lies outside the board's 5..16 markers.
        EXPECT_EQ(board.has_value(), accepted && *form.integer >= 5) << form.name;
        const MethodResponse markers = calibrationMarkersResponse(arguments);
        EXPECT_EQ(std::holds_alternative<ChannelValue>(markers), accepted && *form.integer >= 1) << form.name;
    }
}

TEST(CallArguments, ArgumentsThatAreNoMapReadAsAnEmptyMap) {
    for (const ChannelValue& arguments : {ChannelValue(), ChannelValue(5), ChannelValue("count")}) {
        const CallArguments read(arguments);
        EXPECT_EQ(read.integer("count"), std::nullopt);
        EXPECT_EQ(read.text("tag"), nullptr);
        EXPECT_EQ(read.map("camera").integer("width"), std::nullopt);
        EXPECT_EQ(argumentMap(arguments), ChannelValue(ChannelValue::Map{}));
    }
    const ChannelValue map = ChannelValue::map({{"count", 3}});
    EXPECT_EQ(argumentMap(map), map);
}

}  // namespace
}  // namespace tarvona::host
