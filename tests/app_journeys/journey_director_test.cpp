/*
 * Checks the timetable of a journey: where the walker is, which event a chapter holds, and when
 * its encounter window is open. Each director is built from a kind, an opening variant and a
 * reaction time, then asked about moments in seconds, in whatever order the test likes. Times
 * count from the start of the journey, not of the chapter, so later chapters are reached by adding
 * whole cycles. Expected values are written out as literals or small sums, which ties these tests
 * to the exact timings of each kind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/journeys/core/journey_director.h"
#include "app/journeys/core/journey_kind.h"

namespace tarvona {
namespace {

using K = JourneyKind;
using A = EncounterAction;

TEST(JourneyKinds, DescribeTheirPicturesFloorsAndBystanders) {
    struct Case {
        JourneyKind kind;
        const char* displayName;
        const char* floor;
        bool civilians;
    };
    // Floor and bystanders are spelled out per kind because neither follows from the name: three
    // kinds share the concrete floor. The key, backdrop and cover do follow from it and are built
    // in the loop.
    const std::vector<Case> cases{
        {K::factory, "Opuszczona fabryka", "assets/images/journey-concrete-floor-v1.png", false},
        {K::port, "Port kontenerowy", "assets/images/journey-concrete-floor-v1.png", true},
        {K::garage, "Parking podziemny", "assets/images/journey-concrete-floor-v1.png", true},
        {K::night, "Miasteczko po zmroku", "assets/images/journey-paving-floor-v1.png", true},
        {K::range, "Tor terenowy — spacer", "assets/images/patrol-soil-v1.png", false},
        {K::storm, "Las po burzy", "assets/images/patrol-floor-v2.png", false},
    };
    for (const Case& c : cases) {
        const std::string name(journeyKindName(c.kind));
        SCOPED_TRACE(name);
        const JourneyDescription d = JourneyDescription::of(c.kind);
        EXPECT_EQ(journeyDisplayName(c.kind), c.displayName);
        EXPECT_EQ(d.key, "journey_" + name);
        EXPECT_EQ(d.backdrop, "assets/images/journey-" + name + "-backdrop-v1.png");
        EXPECT_EQ(d.cover, "assets/images/journey-" + name + "-cover-v1.png");
        EXPECT_EQ(d.floor, c.floor);
        EXPECT_EQ(d.civilians, c.civilians);
    }
    // The loop builds its expected paths from journeyKindName itself, so a changed name would only
    // show if the paths did not change with it. This literal pins one spelling.
    EXPECT_EQ(journeyKindName(K::storm), "storm");
    EXPECT_EQ(encounterActionLabel(A::approach), "Podejście");
    EXPECT_EQ(encounterActionLabel(A::moving), "Ruchoma tarcza");
}

// Factory at the smallest reaction the walk settings allow: a 6 s drive, a
// 17 s chapter, the window from 0.8 s after the stop until 3 s before the end.
TEST(JourneyDirector, FactoryDrivesEasingThenStandsAtItsPost) {
    const JourneyDirector director(K::factory, 0, 4);
    const double speed = 1.5;
    EXPECT_EQ(director.cycle(), 17);
    // The easing is symmetric: halfway through the 6 s drive the distance equals that of a steady
    // walk, 3 × 1.5 = 4.5, although at 1 s it still lags behind 1.5.
    EXPECT_DOUBLE_EQ(director.distance(3, speed), 3 * speed) << "half-way through the drive";
    EXPECT_LT(director.distance(1, speed), 1 * speed) << "easing in";
    // From the stop onwards the distance stays at 6 × 1.5 = 9 up to the last moment of the
    // chapter.
    for (const double t : {6.0, 10.0, 16.99}) {
        EXPECT_DOUBLE_EQ(director.distance(t, speed), 6 * speed) << t;
        EXPECT_TRUE(director.stopped(t)) << t;
    }
    EXPECT_FALSE(director.stopped(5.99));
    // Chapters are half-open: 17 already belongs to chapter 1. Its drive adds another 9 by 17 + 6
    // = 23, giving 12 × 1.5 = 18 in all.
    EXPECT_FALSE(director.stopped(17)) << "the second drive";
    EXPECT_EQ(director.chapter(17), 1);
    EXPECT_GT(director.distance(18, speed), 6 * speed);
    EXPECT_DOUBLE_EQ(director.distance(23, speed), 12 * speed);

    // The window opens at 6 + 0.8 and closes at 17 - 3 = 14, yet end(0) is 16. So end() is not the
    // moment active() turns false, and one cannot stand in for the other.
    EXPECT_DOUBLE_EQ(director.start(0), 6.8);
    EXPECT_DOUBLE_EQ(director.end(0), 16);
    EXPECT_FALSE(director.active(6.79));
    EXPECT_TRUE(director.active(6.8));
    EXPECT_TRUE(director.active(13.99));
    EXPECT_FALSE(director.active(14));
    // While driving, the label names the post ahead, counted from 1; once stopped, it names the
    // event.
    EXPECT_EQ(director.label(3), "Przejazd do stanowiska 1");
    EXPECT_EQ(director.label(20), "Przejazd do stanowiska 2");
    EXPECT_EQ(director.label(8), "Brama hali");
}

TEST(JourneyDirector, ChapterLengthFollowsKindAndReaction) {
    struct Case {
        JourneyKind kind;
        double reaction;
        double cycle;
    };
    // Pairs of rows show whether the reaction counts. The factory's 17 s at 4 and 23 s at 7 grow
    // by 2 s per second of reaction, as do the range's 16 s at 4.5 and 21 s at 7, while the night
    // stays at 25 s for both 7 and 12.
    for (const Case& c : std::vector<Case>{{K::factory, 7, 23},
                                           {K::garage, 7, 22},
                                           {K::range, 7, 21},
                                           {K::range, 4.5, 16},
                                           {K::night, 7, 25},
                                           {K::night, 12, 25},
                                           {K::port, 7, 22},
                                           {K::storm, 4, 22}}) {
        const JourneyDirector director(c.kind, 0, c.reaction);
        EXPECT_DOUBLE_EQ(director.cycle(), c.cycle) << journeyKindName(c.kind) << " " << c.reaction;
    }
}

// The walking journeys never stop: the port's label is its event at all times
// and its window opens 2 s into a chapter and closes 3 s before its end.
TEST(JourneyDirector, PortWalksOnWithAWindowInEveryChapter) {
    const JourneyDirector director(K::port, 1, 7);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const double begin = 22.0 * c;
        // start() takes any moment of a chapter and returns an absolute time: asked at 32 s, in
        // the second chapter, it gives 22 + 2 = 24.
        EXPECT_DOUBLE_EQ(director.start(begin + 10), begin + 2);
        EXPECT_FALSE(director.active(begin + 1.99));
        EXPECT_TRUE(director.active(begin + 2));
        EXPECT_TRUE(director.active(begin + 18.99));
        EXPECT_FALSE(director.active(begin + 19));
        for (const double p : {0.0, 1.0, 20.0}) {
            EXPECT_FALSE(director.stopped(begin + p));
            // Distance is plain time × speed across chapter borders, with none of the factory's
            // easing.
            EXPECT_DOUBLE_EQ(director.distance(begin + p, 2), (begin + p) * 2);
        }
    }
    EXPECT_EQ(director.label(0.5), "Opuszczanie kontenera");
    EXPECT_EQ(director.label(21), "Opuszczanie kontenera") << "after the window too";
    EXPECT_EQ(director.label(22.5), "Otwarte drzwi kontenera");
}

// The night's window opens later for each event and closes 22 s into the
// chapter; outside it the label is the quiet stretch.
TEST(JourneyDirector, NightOpensItsWindowByEventAndIsQuietOutside) {
    const JourneyDirector director(K::night, 0, 7);
    struct Case {
        int chapter;
        int event;
        double opens;
        const char* label;
    };
    // The opening moves by 1.5 s per event: 6, 7.5, then 9 s. With variant 0, chapter and event
    // numbers coincide in these three chapters.
    for (const Case& c : std::vector<Case>{{0, 0, 6, "Przejście przez ulicę"},
                                           {1, 1, 7.5, "Postać w bramie"},
                                           {2, 2, 9, "Krótkie pojawienie i odwrót"}}) {
        SCOPED_TRACE(c.chapter);
        const double begin = 25.0 * c.chapter;
        EXPECT_EQ(director.event(begin + 1), c.event);
        EXPECT_DOUBLE_EQ(director.start(begin), begin + c.opens);
        EXPECT_FALSE(director.active(begin + c.opens - 0.01));
        EXPECT_TRUE(director.active(begin + c.opens));
        EXPECT_TRUE(director.active(begin + 21.99));
        EXPECT_FALSE(director.active(begin + 22));
        EXPECT_EQ(director.label(begin + c.opens - 0.01), "Spokojny odcinek / kawiarnia");
        EXPECT_EQ(director.label(begin + c.opens + 1), c.label);
        EXPECT_EQ(director.label(begin + 23), "Spokojny odcinek / kawiarnia");
    }
}

TEST(JourneyDirector, EventsRotateFromTheOpeningVariant) {
    const JourneyDirector director(K::garage, 2, 4);  // cycle 16
    std::vector<int> events;
    // Sampling 8 s into each 16 s chapter keeps clear of the borders. The event is (variant +
    // chapter) mod 3, so variant 2 gives 2, 0, 1, 2.
    for (int c = 0; c < 4; ++c) events.push_back(director.event(16.0 * c + 8));
    EXPECT_EQ(events, (std::vector<int>{2, 0, 1, 2}));
    // Times before the start must still give a usable event. Counting chapters by floor, -40 falls
    // in chapter -3, and (2 - 3) % 3 is -1 in C++, so a bare remainder would leave the range 0 to
    // 2.
    for (const double t : {-1.0, -16.5, -40.0}) {
        const int e = director.event(t);
        EXPECT_TRUE(e >= 0 && e <= 2) << t;
    }
}

TEST(JourneyDirector, NextWindowWaitsForTheWindowOrTheNextChapter) {
    const JourneyDirector factory(K::factory, 0, 4);  // windows 6.8–14, 23.8–31
    EXPECT_DOUBLE_EQ(factory.nextWindow(2), 6.8);
    EXPECT_DOUBLE_EQ(factory.nextWindow(9.5), 9.5) << "inside a window";
    // The closing moment is already outside, so 14 leads to the next chapter's opening, 17 + 6.8.
    EXPECT_DOUBLE_EQ(factory.nextWindow(14), 23.8) << "after it";
    EXPECT_DOUBLE_EQ(factory.nextWindow(16.9), 23.8);
    // The night's next window opens by the next chapter's event: 25 + 7.5.
    const JourneyDirector night(K::night, 0, 7);
    // Using the current chapter's event here would give 25 + 6 = 31 instead.
    EXPECT_DOUBLE_EQ(night.nextWindow(22.5), 32.5);
}

TEST(JourneyDirector, ActionsFollowKindAndEvent) {
    struct Case {
        JourneyKind kind;
        std::vector<EncounterAction> byEvent;
    };
    for (const Case& c : std::vector<Case>{{K::factory, {A::emerge, A::cross, A::peek}},
                                           {K::port, {A::cross, A::peek, A::emerge}},
                                           {K::garage, {A::emerge, A::peek, A::cross}},
                                           {K::night, {A::cross, A::peek, A::retreat}},
                                           {K::storm, {A::approach, A::retreat, A::cross}}}) {
        for (int variant = 0; variant < 3; ++variant) {
            const JourneyDirector director(c.kind, variant, 7);
            // Half a second in, the journey is still in its first chapter, where the event equals
            // the opening variant, so the variant can index byEvent.
            EXPECT_EQ(director.action(1, 0.5), c.byEvent[variant]) << journeyKindName(c.kind) << " " << variant;
        }
    }
    // The range stands apart from the table because its action also depends on the first argument:
    // with variant 0, 1 and 3 give steel but 2 gives peek.
    const JourneyDirector range(K::range, 0, 7);
    EXPECT_EQ(range.action(1, 10), A::steel);
    EXPECT_EQ(range.action(2, 10), A::peek);
    EXPECT_EQ(range.action(3, 10), A::steel);
    EXPECT_EQ(JourneyDirector(K::range, 1, 7).action(1, 10), A::turning);
    EXPECT_EQ(JourneyDirector(K::range, 2, 7).action(2, 10), A::moving);
}

}  // namespace
}  // namespace tarvona
