/*
 * Stores the shared training settings as JSON, reads them back and answers questions about delays
 * and rounds. Reading goes through small helpers that treat an absent or null value as a request
 * for the fallback, pull numbers into range and throw on a wrong type; the panel layout and the
 * scene rounds are read more leniently. Changes never touch the object itself: copyWith and
 * withSceneRounds return altered copies.
 */
#include "app/training/core/timer_settings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tarvona {
namespace {

// The order must follow TrainingHudLayout, since the enum value is the index both when writing and
// when reading.
constexpr const char* hudNames[] = {"overlay", "bottom", "hidden"};

// The pointer refers into object and holds only while object lives unchanged.
const Json* present(const Json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

// A stored number: nothing when absent or not finite; the wrong type fails.
std::optional<double> number(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (!value) return std::nullopt;
    if (!value->is_number()) throw TimerSettingsFormatError{std::string("\"") + key + "\" is not a number"};
    const double x = value->get<double>();
    // A number that is not finite counts as absent, so the caller's fallback applies instead of a
    // clamped value.
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

double real(const Json& object, const char* key, double fallback, double low, double high) {
    const auto x = number(object, key);
    // Only a stored number is clamped; the fallback is returned as given. low must not exceed
    // high, as std::clamp requires.
    return x ? std::clamp(*x, low, high) : fallback;
}

bool flag(const Json& object, const char* key, bool fallback) {
    const Json* value = present(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) throw TimerSettingsFormatError{std::string("\"") + key + "\" is not a bool"};
    return value->get<bool>();
}

// An absent number is never within the range.
bool within(const std::optional<double>& x, double low, double high) { return x && *x >= low && *x <= high; }

}  // namespace

const char* trainingHudLayoutName(TrainingHudLayout layout) { return hudNames[static_cast<int>(layout)]; }

Json TrainingTimerSettings::toJson() const {
    Json rounds = Json::object();
    for (const auto& [key, value] : sceneRounds) rounds[key] = value;
    Json out = Json::object();
    out["version"] = 1;
    out["shooterDistanceMeters"] = shooterDistanceMeters;
    out["imageWidthMeters"] = imageWidthMeters;
    out["distanceCalibrated"] = distanceCalibrated;
    out["voice"] = voice;
    out["volume"] = volume;
    out["voiceVolume"] = voiceVolume;
    out["randomDelay"] = randomDelay;
    out["fixedDelay"] = fixedDelay;
    out["minimumDelay"] = minimumDelay;
    out["maximumDelay"] = maximumDelay;
    out["frequency"] = frequency;
    out["beepDuration"] = beepDuration;
    out["hud"] = trainingHudLayoutName(hud);
    out["recentShots"] = recentShots;
    out["shotSound"] = shotSound;
    out["shotVolume"] = shotVolume;
    out["sceneRounds"] = std::move(rounds);
    return out;
}

TrainingTimerSettings TrainingTimerSettings::fromJson(const Json& object) {
    if (!object.is_object()) throw TimerSettingsFormatError{"settings are not a JSON object"};
    TrainingTimerSettings s;
    // Distance and width are kept as stored, beside their clamped copies, because the calibration
    // flag below depends on the values before clamping.
    const auto storedDistance = number(object, "shooterDistanceMeters");
    const auto storedWidth = number(object, "imageWidthMeters");
    s.shooterDistanceMeters = storedDistance ? std::clamp(*storedDistance, 0.5, 30.0) : 3.0;
    s.imageWidthMeters = storedWidth ? std::clamp(*storedWidth, 0.3, 20.0) : 3.0;
    // A calibration holds only if both measures were stored and in range. A stored distance of 40
    // becomes 30, and the flag is then false even if the file says true.
    s.distanceCalibrated = flag(object, "distanceCalibrated", false) && within(storedDistance, 0.5, 30.0) &&
                           within(storedWidth, 0.3, 20.0);
    s.voice = flag(object, "voice", true);
    s.volume = real(object, "volume", 0.7, 0, 1);
    s.voiceVolume = real(object, "voiceVolume", 0.8, 0, 1);
    s.randomDelay = flag(object, "randomDelay", true);
    s.fixedDelay = real(object, "fixedDelay", 3, 0, 15);
    s.minimumDelay = real(object, "minimumDelay", 2, 0, 15);
    // minimumDelay must be read before this line, as it is the lower bound here. Stored bounds of
    // 6 and 4 become 6 and 6.
    s.maximumDelay = real(object, "maximumDelay", 4, s.minimumDelay, 15);
    s.frequency = real(object, "frequency", 3000, 2000, 4000);
    s.beepDuration = real(object, "beepDuration", 0.5, 0.2, 1);
    s.hud = TrainingHudLayout::overlay;
    // A layout of another type or with an unknown name leaves the overlay in place and does not
    // throw.
    if (const Json* hud = present(object, "hud"); hud && hud->is_string()) {
        for (int i = 0; i < 3; ++i) {
            if (hud->get<std::string>() == hudNames[i]) s.hud = static_cast<TrainingHudLayout>(i);
        }
    }
    s.recentShots = flag(object, "recentShots", true);
    s.shotSound = flag(object, "shotSound", true);
    s.shotVolume = real(object, "shotVolume", 0.7, 0, 1);
    if (const Json* rounds = present(object, "sceneRounds"); rounds && rounds->is_object()) {
        for (const auto& [key, value] : rounds->items()) {
            // Entries that do not fit are skipped one by one, so a single bad entry does not lose
            // the rest. Even 2.0 is skipped, because it is not a JSON integer.
            if (key.empty() || !value.is_number_integer()) continue;
            const auto n = value.get<std::int64_t>();
            // Out-of-range rounds are dropped, not clamped: a scene stored with 40 falls back to
            // the 1 of roundsFor. The test comes before the cast, so the value fits an int.
            if (n >= 1 && n <= 30) s.sceneRounds.emplace_back(key, static_cast<int>(n));
        }
    }
    return s;
}

TrainingTimerSettings TrainingTimerSettings::copyWith(const Changes& c) const {
    // The given values are taken as they are, without the clamping of fromJson; keeping them in
    // range is up to the caller.
    TrainingTimerSettings s = *this;
    s.shooterDistanceMeters = c.shooterDistanceMeters.value_or(s.shooterDistanceMeters);
    s.imageWidthMeters = c.imageWidthMeters.value_or(s.imageWidthMeters);
    s.distanceCalibrated = c.distanceCalibrated.value_or(s.distanceCalibrated);
    s.voice = c.voice.value_or(s.voice);
    s.volume = c.volume.value_or(s.volume);
    s.voiceVolume = c.voiceVolume.value_or(s.voiceVolume);
    s.randomDelay = c.randomDelay.value_or(s.randomDelay);
    s.fixedDelay = c.fixedDelay.value_or(s.fixedDelay);
    s.minimumDelay = c.minimumDelay.value_or(s.minimumDelay);
    s.maximumDelay = c.maximumDelay.value_or(s.maximumDelay);
    s.frequency = c.frequency.value_or(s.frequency);
    s.beepDuration = c.beepDuration.value_or(s.beepDuration);
    s.hud = c.hud.value_or(s.hud);
    s.recentShots = c.recentShots.value_or(s.recentShots);
    s.shotSound = c.shotSound.value_or(s.shotSound);
    s.shotVolume = c.shotVolume.value_or(s.shotVolume);
    // Replaces the whole list; rounds of scenes missing from the new list are not merged in.
    if (c.sceneRounds) s.sceneRounds = *c.sceneRounds;
    return s;
}

double TrainingTimerSettings::chooseDelay(SeededRandom& random) const {
    // A fixed delay takes no number from random, so the generator's sequence does not advance.
    if (!randomDelay) return fixedDelay;
    // The difference may be negative, which still lands between the bounds: with 6 and 4 a draw of
    // 0.5 gives 6 + 0.5 * (4 - 6) = 5.
    return minimumDelay + random.nextDouble() * (maximumDelay - minimumDelay);
}

int TrainingTimerSettings::roundsFor(const std::string& sceneKey) const {
    for (const auto& [key, rounds] : sceneRounds) {
        if (key == sceneKey) return rounds;
    }
    // A scene without an entry runs one round.
    return 1;
}

TrainingTimerSettings TrainingTimerSettings::withSceneRounds(const std::string& sceneKey, int rounds) const {
    TrainingTimerSettings s = *this;
    // The same limits that fromJson accepts, so the entry is not dropped on the next read: 0 is
    // stored as 1 and 45 as 30.
    const int clamped = std::clamp(rounds, 1, 30);
    for (auto& [key, value] : s.sceneRounds) {
        if (key == sceneKey) {
            // A known scene keeps its place in the list; a new one goes to the end.
            value = clamped;
            return s;
        }
    }
    s.sceneRounds.emplace_back(sceneKey, clamped);
    return s;
}

}  // namespace tarvona
