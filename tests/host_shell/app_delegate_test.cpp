/*
 * Checks that the delegate holds at most one display sleep inhibition at a time and gives back
 * just what it was granted. A fake inhibitor hands out a fixed cookie and writes each call into
 * counters owned by the test, which stay readable although the delegate owns the fake.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/shell/app_delegate.h"

namespace tarvona::host {
namespace {

// Counts what the desktop would have been asked.
class CountingInhibitor : public DisplaySleepInhibitor {
public:
    explicit CountingInhibitor(std::uint32_t cookie, int* inhibits, std::vector<std::uint32_t>* releases)
        : _cookie(cookie), _inhibits(inhibits), _releases(releases) {}
    std::uint32_t inhibit(const QString& reason) override {
        ++*_inhibits;
        EXPECT_EQ(reason, "TarvonaSystem active training session");
        // The cookie decides the case a test plays: 41 is a granted inhibition, 0 a refused one.
        return _cookie;
    }
    void release(std::uint32_t cookie) override { _releases->push_back(cookie); }

private:
    std::uint32_t _cookie;
    int* _inhibits;
    std::vector<std::uint32_t>* _releases;
};

TEST(AppDelegate, HoldsOneInhibitionFromLaunchUntilTermination) {
    int inhibits = 0;
    std::vector<std::uint32_t> releases;
    AppDelegate delegate(std::make_unique<CountingInhibitor>(41, &inhibits, &releases));
    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(delegate.displaySleepAssertionID(), 41u);
    delegate.preventDisplaySleep();  // a second request takes no second inhibition
    EXPECT_EQ(inhibits, 1);
    delegate.applicationWillTerminate();
    EXPECT_EQ(releases, std::vector<std::uint32_t>{41});
    EXPECT_EQ(delegate.displaySleepAssertionID(), 0u);
    // The ID is already 0 here, so a second termination must not release cookie 41 again.
    delegate.applicationWillTerminate();
    EXPECT_EQ(releases.size(), 1u);
}

TEST(AppDelegate, AFailedInhibitionIsNotReleasedAndIsTriedAgain) {
    int inhibits = 0;
    std::vector<std::uint32_t> releases;
    AppDelegate delegate(std::make_unique<CountingInhibitor>(0, &inhibits, &releases));
    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(delegate.displaySleepAssertionID(), 0u);
    delegate.preventDisplaySleep();
    // One attempt at launch and one from the explicit call: a cookie of 0 does not count as held.
    EXPECT_EQ(inhibits, 2);
    delegate.applicationWillTerminate();
    EXPECT_TRUE(releases.empty());
}

}  // namespace
}  // namespace tarvona::host
