/*
 * Pins down the rules for detection settings: how JSON becomes a settings object, how it is
 * written back, which built-in set a scene gets, and when the shared runtime tells its listeners
 * of a change. Settings are handled through shared pointers to const objects, so many checks here
 * compare identity and not contents. The runtime is a single instance that outlives each test, so
 * the test that uses it sets a known state first and puts the indoor set back at the end.
 */
#include <gtest/gtest.h>

#include "app/calibration/core/laser_detection_settings.h"
#include "app/calibration/laser_detection_runtime.h"

namespace tarvona {
namespace {

std::shared_ptr<const LaserDetectionSettings> read(const char* text) {
    return LaserDetectionSettings::fromJson(Json::parse(text));
}

// A name that is present and not null decides alone: blank text or the number 5 gives the default
// name, even with a usable profileName beside it. Only a missing or null name lets profileName
// count.
TEST(LaserDetectionSettings, NameRule) {
    EXPECT_EQ(read("{}")->profileName, "Czerwony laser / indoor");
    EXPECT_EQ(read(R"({"name": "  ", "profileName": "Mój"})")->profileName, "Czerwony laser / indoor");
    EXPECT_EQ(read(R"({"profileName": "  Mój laser "})")->profileName, "Mój laser");
    EXPECT_EQ(read(R"({"name": null, "profileName": "Drugi"})")->profileName, "Drugi");
    EXPECT_EQ(read(R"({"name": 5, "profileName": "Drugi"})")->profileName, "Czerwony laser / indoor");
    // White space is the one Unicode rule of the whole application: no-break spaces are no name.
    EXPECT_EQ(read("{\"name\": \"\u00a0\u202f\u3000\"}")->profileName, "Czerwony laser / indoor");
    // The same white space is trimmed from the ends of a real name.
    EXPECT_EQ(read("{\"name\": \"\u00a0Mój\u00a0\"}")->profileName, "Mój");
}

TEST(LaserDetectionSettings, NumbersAreClampedOrDefaultedWithoutRounding) {
    // 120 drops to the limit 95, 2.4 rises to 3, 500 drops to 450 and 1e9 to 9000. The text "58"
    // is read as a number, true is not and gives the default 14, and 12.5 stays a fraction because
    // it is within range.
    const auto s = read(R"({"redThreshold": 120, "sensitivity": "58", "minArea": 2.4, "debounceMs": 500,
                            "maxArea": 1e9, "brightRiseMinimum": true, "sceneRedPixelLimit": 12.5})");
    EXPECT_EQ(s->redThreshold, 95);
    EXPECT_EQ(s->sensitivity, 58);
    EXPECT_EQ(s->minArea, 3);
    EXPECT_EQ(s->debounceMs, 450);
    EXPECT_EQ(s->maxArea, 9000);
    EXPECT_EQ(s->brightRiseMinimum, 14);
    EXPECT_EQ(s->sceneRedPixelLimit, 12.5);
    EXPECT_EQ(read(R"({"redThreshold": "72"})")->redThreshold, 72);
}

TEST(LaserDetectionSettings, ToJsonRoundsInFieldOrder) {
    // Fractions live in the object and are rounded only on writing: 72.5 becomes 73 and 3.4
    // becomes 3. Comparing the compact text also fixes the order of the keys.
    const auto s = LaserDetectionSettings::indoor()->copyWith({.redThreshold = 72.5, .minArea = 3.4});
    EXPECT_EQ(compactJson(s->toJson()),
              R"({"name":"Czerwony laser / indoor","redThreshold":73,"sensitivity":58,"brightRiseMinimum":14,)"
              R"("brightChromaRiseMinimum":8,"sceneRedPixelLimit":9,"minArea":3,"maxArea":4200,"debounceMs":160})");
}

TEST(LaserDetectionSettings, BuiltInSetsAreSharedObjects) {
    EXPECT_EQ(LaserDetectionSettings::defaultsForScene(std::string("training:precision_lab_sessions"))->profileName,
              "Precision Lab / sprawdzone");
    // Comparing shared pointers checks for the very same object, which the runtime relies on to
    // tell a change from a repeat.
    EXPECT_EQ(LaserDetectionSettings::defaultsForScene(std::string("training:steel_arena_sessions")),
              LaserDetectionSettings::indoor());
    EXPECT_EQ(LaserDetectionSettings::defaultsForScene(std::nullopt), LaserDetectionSettings::indoor());
    EXPECT_EQ(LaserDetectionSettings::outdoor()->maxArea, 3600);
    EXPECT_EQ(LaserDetectionSettings::brightProjector()->debounceMs, 220);
}

TEST(LaserColorSample, Labels) {
    struct Case {
        LaserColorSample sample;
        const char* rgb;
        const char* hsv;
    };
    // For 240/60/90 the spread is 180, so the hue is 60 * (60 - 90) / 180 = -10, shown as 350, the
    // saturation 180/240 = 75 and the value 240/255 = 94. For 255/0/1 the hue of about 359.8
    // rounds to 360 and is not wrapped to 0. The all-zero sample gives dashes instead of numbers.
    const std::vector<Case> cases = {
        {{0, 0, 0, 0}, "RGB -/-/-", "HSV -/-/-"},
        {{255, 40, 40, 1.5}, "RGB 255/40/40", "HSV 0/84/100"},
        {{240, 60, 90, 1.5}, "RGB 240/60/90", "HSV 350/75/94"},
        {{128, 128, 128, 1.5}, "RGB 128/128/128", "HSV 0/0/50"},
        {{255, 0, 1, 1.5}, "RGB 255/0/1", "HSV 360/100/100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.sample.rgbLabel(), c.rgb);
        EXPECT_EQ(c.sample.hsvLabel(), c.hsv);
    }
}

TEST(LaserDetectionRuntime, NotifiesOnANewObjectNotOnEqualContents) {
    auto& runtime = LaserDetectionRuntime::instance();
    runtime.setSettings(LaserDetectionSettings::indoor());  // an earlier test may have left the outdoor preset
    int notified = 0;
    auto connection = QObject::connect(&runtime, &LaserDetectionRuntime::settingsChanged, [&] { notified++; });
    runtime.setSettings(LaserDetectionSettings::outdoor());
    // The same object again is no change, so the count stays at 1.
    runtime.setSettings(LaserDetectionSettings::outdoor());
    EXPECT_EQ(notified, 1);
    // An empty copyWith gives equal contents in a new object, and that alone is enough to notify.
    runtime.setSettings(LaserDetectionSettings::outdoor()->copyWith({}));
    EXPECT_EQ(notified, 2);
    runtime.setSettings(LaserDetectionSettings::indoor());
    // The slot refers to the local counter, so it must be cut off before the test returns; the
    // runtime lives on.
    QObject::disconnect(connection);
}

}  // namespace
}  // namespace tarvona
