/*
 * Turns sport settings into JSON and back. Writing copies the nine fields as they are; reading
 * checks each value before it is stored, so a caller gets either complete settings within their
 * bounds or an error. Both sides use the same key words, so a renamed key must change in both.
 */
#include "app/sport_scenes/core/sport_settings.h"

#include <algorithm>
#include <vector>

#include "app/stage/core/json_numbers.h"
#include "app/training/core/settings_reader.h"

namespace tarvona {

Json SportSettings::toJson() const {
    Json json = Json::object();
    json["speed"] = speed;
    json["size"] = size;
    json["limit"] = limit;
    json["delayMin"] = delayMin;
    json["delayMax"] = delayMax;
    json["exposure"] = exposure;
    json["randomOrder"] = randomOrder;
    json["order"] = order;
    json["difficulty"] = difficulty;
    return json;
}

SportSettings SportSettings::fromJson(const Json& map) {
    const SettingsReader read(map, "Nieprawidłowe ustawienia");
    SportSettings settings;
    settings.speed = read.number("speed", 0.5, 2);
    settings.size = read.number("size", 0.5, 2);
    settings.limit = read.number("limit", 10, 600);
    settings.delayMin = read.number("delayMin", 0, 5);
    settings.delayMax = read.number("delayMax", 0, 5);
    settings.exposure = read.number("exposure", 0.5, 8);
    // Each delay can be within 0..5 and the pair still be reversed; the pendulum's random delay is
    // drawn between the two.
    read.require(settings.delayMin <= settings.delayMax);
    settings.randomOrder = read.boolean("randomOrder");
    settings.difficulty = std::string(sportDifficultyNames[read.oneOf("difficulty", sportDifficultyNames)]);

    const Json& order = read.at("order");
    read.require(order.is_array());
    std::vector<std::int64_t> indexes;
    for (const Json& element : order) {
        const auto index = jsonInteger(element);
        read.require(index.has_value());
        indexes.push_back(*index);
    }
    // A second reader over the same map, only to report faults of the order list with their own
    // message.
    const SettingsReader orderRule(map, "Kolejność: każda liczba 1–6 dokładnie raz");
    orderRule.require(indexes.size() == settings.order.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        orderRule.require(indexes[i] >= 0 && indexes[i] <= 5);
        // With six entries, all within 0..5 and none repeated, the list must be a full
        // permutation.
        orderRule.require(std::count(indexes.begin(), indexes.end(), indexes[i]) == 1);
        settings.order[i] = static_cast<int>(indexes[i]);
    }
    return settings;
}

}  // namespace tarvona
