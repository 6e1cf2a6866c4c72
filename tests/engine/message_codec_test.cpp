/*
 * Checks that channel values, method calls and replies survive encoding to bytes and decoding
 * again, and that bad bytes come back as an error instead of a value. Value tests go through
 * roundTrip, which encodes and decodes in one step. The malformed inputs are written by hand,
 * since the encoder would not produce them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/message_codec.h"

namespace tarvona {
namespace {

// A failed decode is recorded without stopping the test. The "<failed>" string then stands in, so
// the caller's comparison fails too instead of reading an empty optional.
ChannelValue roundTrip(const ChannelValue& value) {
    auto decoded = message_codec::decode(message_codec::encode(value));
    EXPECT_TRUE(decoded.value.has_value()) << decoded.error;
    return decoded.value.value_or(ChannelValue{"<failed>"});
}

// The integers sit on both sides of the 32-bit edge: -2147483648 still fits, 2147483648 is one too
// large. The strings of 300 and 70000 bytes are longer than an 8-bit and a 16-bit count can hold.
TEST(MessageCodec, EveryKindRoundTrips) {
    const std::vector<ChannelValue> values = {
        ChannelValue{},
        ChannelValue{true},
        ChannelValue{false},
        ChannelValue{0},
        ChannelValue{std::int64_t{-2147483648LL}},
        ChannelValue{std::int64_t{2147483648LL}},
        ChannelValue{std::numeric_limits<std::int64_t>::min()},
        ChannelValue{5.0},
        ChannelValue{-0.125},
        ChannelValue{std::string("zażółć gęślą jaźń")},
        ChannelValue{std::string(300, 'x')},
        ChannelValue{std::string(70000, 'y')},
        ChannelValue{ChannelValue::Bytes{0, 1, 2, 255}},
        ChannelValue{ChannelValue::List{1, "dwa", 3.5, ChannelValue{}}},
        ChannelValue::map({{"zeta", 1}, {"alpha", ChannelValue::map({{"x", 0.5}, {"y", 0.25}})}}),
    };
    for (const auto& value : values) EXPECT_EQ(roundTrip(value), value) << value.debugString();
}

// "b" is put in before "a", so a map that sorted its keys would fail the check on the first entry.
TEST(MessageCodec, KeepsIntegerAndRealApartAndMapOrder) {
    const auto value = roundTrip(ChannelValue::map({{"b", 5}, {"a", 5.0}}));
    ASSERT_TRUE(value.isMap());
    EXPECT_EQ(value.asMap()->at(0).first, "b");
    EXPECT_TRUE(value.find("b")->isInt());
    EXPECT_TRUE(value.find("a")->isReal());
}

// NaN is not equal to itself, so it can't join the table of round trips, which compares with ==.
TEST(MessageCodec, NanSurvives) {
    const auto value = roundTrip(ChannelValue{std::nan("")});
    ASSERT_TRUE(value.isReal());
    EXPECT_TRUE(std::isnan(*value.asNumber()));
}

TEST(MessageCodec, RejectsMalformedInput) {
    struct Case {
        const char* name;
        ByteBuffer bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"unknown type", {99}},
        {"truncated int32", {3, 1, 2}},
        {"truncated int64", {4, 1, 2, 3, 4}},
        {"truncated double", {6, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
        {"string longer than input", {7, 10, 'a', 'b'}},
        {"wide size truncated", {7, 254, 1}},
        {"huge 32-bit size", {8, 255, 0xff, 0xff, 0xff, 0x7f}},
        {"list count past end", {12, 200, 0}},
        {"map with integer key", {13, 1, 3, 1, 0, 0, 0, 0}},
        {"map missing value", {13, 1, 7, 1, 'k'}},
        {"trailing bytes", {0, 0}},
    };
    for (const auto& c : cases) {
        auto decoded = message_codec::decode(c.bytes);
        EXPECT_FALSE(decoded.value.has_value()) << c.name;
        EXPECT_FALSE(decoded.error.empty()) << c.name;
    }
}

// The 100000 bytes make 50000 nested lists, so the decoder has to stop at a depth limit before its
// recursion could use up the stack.
TEST(MessageCodec, RejectsNestingBeyondLimitWithoutCrashing) {
    ByteBuffer deep(100000, 12);  // lists of one list of one list ...
    for (std::size_t i = 1; i < deep.size(); i += 2) deep[i] = 1;
    auto decoded = message_codec::decode(deep);
    EXPECT_FALSE(decoded.value.has_value());
}

TEST(MethodCodec, CallAndRepliesRoundTrip) {
    const MethodCall call{"configureLaserDetector", ChannelValue::map({{"fps", 30}})};
    auto decoded = method_codec::decodeCall(method_codec::encodeCall(call));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->method, call.method);
    EXPECT_EQ(decoded->arguments, call.arguments);

    EXPECT_EQ(method_codec::decodeReply(method_codec::encodeSuccess(ChannelValue{true})),
              MethodResponse{ChannelValue{true}});
    const MethodError error{"busy", "Zapis już trwa", ChannelValue{}};
    EXPECT_EQ(method_codec::decodeReply(method_codec::encodeError(error)), MethodResponse{error});
    // An empty reply stands for a method that is not implemented, while a reply that can't be
    // decoded becomes a MethodError.
    EXPECT_EQ(method_codec::decodeReply({}), MethodResponse{NotImplemented{}});
    EXPECT_TRUE(std::holds_alternative<MethodError>(method_codec::decodeReply({7, 1})));
}

}  // namespace
}  // namespace tarvona
