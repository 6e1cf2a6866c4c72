/*
 * Groups short tests for unrelated helpers: number conversion, decimal text, seeded random
 * numbers, a scheduler driven by hand, library loading and asset paths. The tests share no state
 * of their own. The loader and asset tests also depend on the build, which must put libengine.so,
 * libApp.so and the assets folder in binaryFolder().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/checked_convert.h"
#include "engine/core/decimal_text.h"
#include "engine/core/scheduler.h"
#include "engine/core/seeded_random.h"
#include "engine/library_loader.h"
#include "engine/asset_path.h"

namespace tarvona {
namespace {

TEST(CheckedConvert, RefusesOrClampsInsteadOfUndefinedBehaviour) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(checkedTruncate<int>(2.9), 2);
    EXPECT_EQ(checkedTruncate<int>(-2.9), -2);
    EXPECT_FALSE(checkedTruncate<int>(std::nan("")));
    EXPECT_FALSE(checkedTruncate<int>(inf));
    EXPECT_FALSE(checkedTruncate<int>(2147483648.0));
    EXPECT_EQ(checkedTruncate<int>(-2147483648.0), std::numeric_limits<int>::min());
    EXPECT_FALSE(checkedTruncate<std::uint8_t>(-1.0));
    // The int64 limit is about 9.22e18, so this is finite yet too large.
    EXPECT_FALSE(checkedTruncate<std::int64_t>(9.3e18));
    EXPECT_EQ(clampRound<int>(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(clampRound<int>(-inf), std::numeric_limits<int>::min());
    EXPECT_EQ(clampRound<int>(std::nan(""), 7), 7);
    // Halves go away from zero, 2.5 to 3 and -2.5 to -3, not to the even neighbour.
    EXPECT_EQ(clampRound<int>(2.5), 3);
    EXPECT_EQ(clampRound<int>(-2.5), -3);
}

TEST(ShortestDecimalText, ReadsBackTheSameNumberAndKeepsAPointOnWholeNumbers) {
    struct Case {
        double value;
        const char* text;
    };
    // The text has as few digits as still read back to the same double: 0.1 needs one, while
    // 0.30000000000000004 needs all seventeen to stay apart from 0.3.
    for (const Case& c : {Case{5, "5.0"}, Case{2.4, "2.4"}, Case{0.1, "0.1"}, Case{-0.5, "-0.5"}, Case{30, "30.0"},
                          Case{1e21, "1e+21"}, Case{0.30000000000000004, "0.30000000000000004"},
                          Case{std::numeric_limits<double>::quiet_NaN(), "NaN"},
                          Case{std::numeric_limits<double>::infinity(), "Infinity"},
                          Case{-std::numeric_limits<double>::infinity(), "-Infinity"}}) {
        EXPECT_EQ(shortestDecimalText(c.value), c.text);
    }
}

TEST(FixedDecimalText, RoundsToTheGivenDecimalsWithAPointInEveryLocale) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding goes by the stored binary value: 1.005 and 2.675 are stored slightly low and round
    // down, and 0.125 is an exact tie that goes to the even digit, 0.12. The empty text marks
    // 1e300, which is checked by its length instead.
    for (const Case& c : {Case{12.5, 2, "12.50"}, Case{0, 2, "0.00"}, Case{-5, 0, "-5"}, Case{1.005, 2, "1.00"},
                          Case{2.675, 2, "2.67"}, Case{0.125, 2, "0.12"}, Case{84.6, 0, "85"}, Case{1e300, 2, ""},
                          Case{-0.004, 2, "-0.00"}, Case{std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
                          Case{inf, 2, "Infinity"}, Case{-inf, 0, "-Infinity"}}) {
        const std::string text = fixedDecimalText(c.value, c.decimals);
        if (*c.text == 0) {
            // The largest numbers keep every digit before the point.
            EXPECT_EQ(text.size(), 301u + 3u) << c.value;
            EXPECT_EQ(text.substr(text.size() - 3), ".00");
        } else {
            EXPECT_EQ(text, c.text) << c.value << " " << c.decimals;
        }
    }
    // The largest double is about 1.8e308, so 309 digits, the point and two decimals make 312
    // characters.
    EXPECT_EQ(fixedDecimalText(std::numeric_limits<double>::max(), 2).size(), 309u + 3u);
}

TEST(SeededRandom, SameSeedSameSequenceAndRangesHold) {
    SeededRandom a(427), b(427);
    for (int i = 0; i < 1000; ++i) {
        // Both generators must get the same calls in the same order, since a draw moves the
        // sequence on.
        const double x = a.nextDouble();
        EXPECT_EQ(x, b.nextDouble());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        const auto n = a.nextInRange(-3, 3);
        EXPECT_EQ(n, b.nextInRange(-3, 3));
        EXPECT_GE(n, -3);
        EXPECT_LE(n, 3);
    }
    // mt19937_64 is fully specified: the first output for seed 5489 is fixed.
    SeededRandom standard(5489);
    // nextBits has to pass on the engine's raw output; a different seeding or an extra mixing step
    // would change this number.
    EXPECT_EQ(standard.nextBits(), 14514284786278117030ULL);
}

TEST(ManualScheduler, RunsTimersInTimeOrderOnlyWhenAdvanced) {
    ManualScheduler scheduler;
    std::vector<std::string> fired;
    const auto start = scheduler.now();
    scheduler.singleShot(std::chrono::milliseconds(10000), [&] { fired.push_back("par"); });
    const auto tick = scheduler.periodic(std::chrono::milliseconds(4000), [&] { fired.push_back("tick"); });
    const auto cancelled = scheduler.singleShot(std::chrono::milliseconds(5000), [&] { fired.push_back("never"); });
    scheduler.cancel(cancelled);
    // Ticks fall at 4000 and 8000; the next is due at 12000, and the shot at 10000 is still 1 ms
    // away. The cancelled shot would have fired at 5000.
    scheduler.advance(std::chrono::milliseconds(9999));
    EXPECT_EQ(fired, (std::vector<std::string>{"tick", "tick"}));
    scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(fired.back(), "par");
    scheduler.cancel(tick);
    scheduler.advance(std::chrono::milliseconds(60000));
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(scheduler.now() - start, std::chrono::milliseconds(70000));
}

TEST(ManualScheduler, TheLongestDelaysWaitWithoutOverflowingTheClock) {
    ManualScheduler scheduler;
    int fired = 0;
    // Adding the longest delay to a clock time must not wrap round, or the timer would look
    // overdue and fire.
    scheduler.singleShot(std::chrono::milliseconds::max(), [&] { ++fired; });
    scheduler.periodic(std::chrono::milliseconds::max(), [&] { ++fired; });
    scheduler.singleShot(std::chrono::milliseconds::min(), [&] { ++fired; });  // at once
    scheduler.advance(std::chrono::hours(24 * 365 * 50));
    EXPECT_EQ(fired, 1);
}

TEST(LibraryLoader, MissingLibraryAndMissingEntryGiveOneClearLine) {
    const auto missing = loadApplicationLibrary((binaryFolder() / "no-such-library.so").string());
    EXPECT_EQ(missing.entry, nullptr);
    EXPECT_NE(missing.error.find("cannot load"), std::string::npos);
    EXPECT_EQ(missing.error.find('\n'), std::string::npos);

    // This library is there but lacks the entry, so the error must differ from the one for a
    // missing file.
    const auto noEntry = loadApplicationLibrary((binaryFolder() / "libengine.so").string());
    EXPECT_EQ(noEntry.entry, nullptr);
    EXPECT_NE(noEntry.error.find("has no entry"), std::string::npos);

    const auto app = loadApplicationLibrary((binaryFolder() / "libApp.so").string());
    EXPECT_NE(app.entry, nullptr) << app.error;
}

TEST(AssetPath, ResolvesBesideTheLibraries) {
    EXPECT_EQ(assetPath("assets/images/x.png"), binaryFolder() / "assets/images/x.png");
    EXPECT_TRUE(std::filesystem::is_directory(binaryFolder() / "assets"));
    // An absolute path comes back as given, not placed under the library folder.
    EXPECT_EQ(assetPath("/home/user/picture.png"), std::filesystem::path("/home/user/picture.png"));
}

}  // namespace
}  // namespace tarvona
