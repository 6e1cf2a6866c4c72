/*
 * Answers what a journey stages at a given time. Dividing the time by cycle gives the chapter and
 * the phase, the chapter picks the event, and the event picks the action and the text. start, end
 * and active mark the part of a chapter in which encounters may appear, and nextWindow finds the
 * next such part. cycle must stay above 0, since the others divide by it.
 */
#include "app/journeys/core/journey_director.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/core/checked_convert.h"

namespace tarvona {
namespace {

using A = EncounterAction;

// The motions of events 0, 1 and 2 by kind; the range's event 0 alternates
// between a popper and a peek.
constexpr std::array<std::array<EncounterAction, 3>, 6> actions{{
    {A::emerge, A::cross, A::peek},
    {A::cross, A::peek, A::emerge},
    {A::emerge, A::peek, A::cross},
    {A::cross, A::peek, A::retreat},
    {A::steel, A::turning, A::moving},
    {A::approach, A::retreat, A::cross},
}};

// Rows follow JourneyKind and columns the event number, because label indexes by both.
constexpr std::array<std::array<const char*, 3>, 6> eventTexts{{
    {"Brama hali", "Maszyna i para", "Wychylenia zza filarów"},
    {"Przeładunek / wózek", "Opuszczanie kontenera", "Otwarte drzwi kontenera"},
    {"Wysiadanie z auta", "Otwarty bagażnik", "Wyjazd z miejsca"},
    {"Przejście przez ulicę", "Postać w bramie", "Krótkie pojawienie i odwrót"},
    {"Popper uruchamia tarczę", "Tarcze obrotowe", "Tarcze w ruchu"},
    {"Rozwidlenie / obejście drzewa", "Przejście przy chacie", "Wiatr i przebiegnięcie"},
}};

constexpr const char* quietStretch = "Spokojny odcinek / kawiarnia";
constexpr const char* driveToPost = "Przejazd do stanowiska ";

}  // namespace

double JourneyDirector::driveTime() const {
    switch (kind) {
    case JourneyKind::factory:
        return 6;
    case JourneyKind::garage:
        return 5;
    case JourneyKind::range:
        return 4;
    case JourneyKind::port:
    case JourneyKind::night:
    case JourneyKind::storm:
        break;
    }
    return 0;
}

// With a reaction of 2 a factory chapter lasts 6 + 4 + 3 = 13 seconds. On stop-and-go journeys
// active then holds for 2 × reaction − 0.8 seconds, here 3.2, so a reaction below 0.4 leaves no
// window at all.
double JourneyDirector::cycle() const {
    if (stopAndGo()) return driveTime() + 2 * reaction + 3;
    return kind == JourneyKind::night ? 25 : 22;
}

std::int64_t JourneyDirector::chapter(double t) const { return clampTruncate<std::int64_t>(std::floor(t / cycle())); }

double JourneyDirector::phase(double t) const {
    const double length = cycle();
    const double p = t - std::floor(t / length) * length;
    // Rounding in t / length can put p a hair outside [0, length).
    if (p < 0) return 0;
    return p < length ? p : std::nextafter(length, 0.0);
}

double JourneyDirector::distance(double t, double speed) const {
    const double drive = driveTime();
    if (drive <= 0) return t * speed;
    const double x = std::clamp(phase(t) / drive, 0.0, 1.0);
    const double eased = x * x * (3 - 2 * x);
    // eased stays at 1 during the stand, so the distance does not jump when the next chapter
    // begins. In a factory with reaction 2 and speed 1.5, t = 16 is phase 3 of chapter 1: (1 +
    // 0.5) × 6 × 1.5 = 13.5 metres.
    return (std::floor(t / cycle()) + eased) * drive * speed;
}

bool JourneyDirector::stopped(double t) const { return stopAndGo() && phase(t) >= driveTime(); }

int JourneyDirector::event(double t) const {
    // Taking the remainders before adding keeps the sum small even for a chapter at the integer
    // limit. Variant 2 in chapter 4 gives (2 + 1) % 3 = 0; a negative time can give a negative
    // remainder, which the next line lifts by 3.
    const std::int64_t e = (static_cast<std::int64_t>(openingVariant % 3) + chapter(t) % 3) % 3;
    return static_cast<int>(e < 0 ? e + 3 : e);
}

double JourneyDirector::start(double t) const {
    const double chapterStart = std::floor(t / cycle()) * cycle();
    if (stopAndGo()) return chapterStart + driveTime() + 0.8;
    if (kind == JourneyKind::night) return chapterStart + 6 + 1.5 * event(t);
    return chapterStart + 2;
}

double JourneyDirector::end(double t) const { return (std::floor(t / cycle()) + 1) * cycle() - 1; }

bool JourneyDirector::active(double t) const { return t >= start(t) && t < end(t) - 2; }

double JourneyDirector::nextWindow(double t) const {
    if (t < start(t)) return start(t);
    if (active(t)) return t;
    // The extra 0.001 lands in the next chapter even if rounding puts the product just below its
    // boundary. On the port journey t = 20 is past the window's close at 19, so the answer is 24.
    return start((std::floor(t / cycle()) + 1) * cycle() + 0.001);
}

EncounterAction JourneyDirector::action(int ordinal, double t) const {
    const int e = event(t);
    if (kind == JourneyKind::range && e == 0) return ordinal % 2 != 0 ? A::steel : A::peek;
    return actions[static_cast<std::size_t>(kind)][static_cast<std::size_t>(e)];
}

std::string JourneyDirector::label(double t) const {
    if (stopAndGo() && !stopped(t)) return driveToPost + std::to_string(chapter(t) + 1);
    if (kind == JourneyKind::night && !active(t)) return quietStretch;
    return eventTexts[static_cast<std::size_t>(kind)][static_cast<std::size_t>(event(t))];
}

}  // namespace tarvona
