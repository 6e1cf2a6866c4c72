/*
 * Writes channel values as text for people to read and picks checked numbers out of channel maps.
 * Lists and maps are written by calling channelText() again for each item. The number readers
 * share numberAt() and leave the checks to the overloads in the engine's finite number header.
 */
#include "app/calibration/channel_text.h"

#include <QStringList>

#include "engine/core/decimal_text.h"
#include "engine/core/finite_number.h"

namespace tarvona {

// Takes a pointer so that the result of a map lookup can be passed on directly, with null for an
// absent key.
QString channelText(const ChannelValue* value) {
    if (!value) return QStringLiteral("null");
    switch (value->type()) {
    case ChannelValue::Type::null:
        return QStringLiteral("null");
    case ChannelValue::Type::boolean:
        return *value->asBool() ? QStringLiteral("true") : QStringLiteral("false");
    case ChannelValue::Type::integer:
        return QString::number(*value->asInt());
    case ChannelValue::Type::real:
        return QString::fromStdString(shortestDecimalText(*value->asNumber()));
    case ChannelValue::Type::text:
        return QString::fromStdString(*value->asText());
    case ChannelValue::Type::bytes: {
        QStringList items;
        for (std::uint8_t byte : *value->asBytes()) items << QString::number(byte);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case ChannelValue::Type::list: {
        QStringList items;
        // Items are joined without quotes or escapes, so a list of "a" and "b" and a list of the
        // one text "a, b" both read "[a, b]"; the text cannot be parsed back reliably.
        for (const ChannelValue& item : *value->asList()) items << channelText(&item);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case ChannelValue::Type::map: {
        QStringList entries;
        for (const auto& [key, item] : *value->asMap()) {
            entries << QString::fromStdString(key) + QStringLiteral(": ") + channelText(&item);
        }
        return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    }
    return {};
}

QString channelText(const ChannelValue& map, const char* key) { return channelText(map.find(key)); }

namespace {

// Folds an absent key and a value that is not a number into one empty result.
std::optional<double> numberAt(const ChannelValue& map, const char* key) {
    const ChannelValue* value = map.find(key);
    return value ? value->asNumber() : std::nullopt;
}

}  // namespace

std::optional<double> finiteNumber(const ChannelValue& map, const char* key) {
    // Calls the overload that takes an optional number, not this function again.
    return finiteNumber(numberAt(map, key));
}

std::optional<int> finiteInteger(const ChannelValue& map, const char* key) {
    return finiteInteger<int>(numberAt(map, key));
}

}  // namespace tarvona
