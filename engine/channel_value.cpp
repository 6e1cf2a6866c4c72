/*
 * Reads, edits and prints a variant that holds one channel value. The typed reads use std::get_if,
 * so a value of another kind gives nothing or nullptr instead of an exception. Maps are plain
 * vectors of pairs: find and set scan them from the front, and set avoids duplicates by replacing
 * the first match.
 */
#include "engine/channel_value.h"

#include <sstream>

namespace tarvona {

// Goes through set, so a:1, b:2, a:3 becomes a:3, b:2: the repeated key keeps its first position.
// No entries give an empty map, not null.
ChannelValue ChannelValue::map(std::initializer_list<std::pair<std::string, ChannelValue>> entries) {
    ChannelValue result{Map{}};
    for (const auto& [key, value] : entries) result.set(key, value);
    return result;
}

std::optional<bool> ChannelValue::asBool() const {
    if (auto p = std::get_if<bool>(&_value)) return *p;
    return std::nullopt;
}

// Does not convert: a double 2.0 gives nothing here, though asNumber reads it.
std::optional<std::int64_t> ChannelValue::asInt() const {
    if (auto p = std::get_if<std::int64_t>(&_value)) return *p;
    return std::nullopt;
}

std::optional<double> ChannelValue::asNumber() const {
    // Integers beyond 2^53 in magnitude may be rounded by this conversion.
    if (auto p = std::get_if<std::int64_t>(&_value)) return static_cast<double>(*p);
    if (auto p = std::get_if<double>(&_value)) return *p;
    return std::nullopt;
}

const std::string* ChannelValue::asText() const { return std::get_if<std::string>(&_value); }
const ChannelValue::Bytes* ChannelValue::asBytes() const { return std::get_if<Bytes>(&_value); }
const ChannelValue::List* ChannelValue::asList() const { return std::get_if<List>(&_value); }
const ChannelValue::Map* ChannelValue::asMap() const { return std::get_if<Map>(&_value); }
ChannelValue::List* ChannelValue::asList() { return std::get_if<List>(&_value); }
ChannelValue::Map* ChannelValue::asMap() { return std::get_if<Map>(&_value); }

const ChannelValue* ChannelValue::find(std::string_view key) const {
    const Map* entries = asMap();
    if (!entries) return nullptr;
    for (const auto& [k, v] : *entries) {
        // The pointer leads into the map's vector, so a later set that appends a key can
        // invalidate it.
        if (k == key) return &v;
    }
    return nullptr;
}

ChannelValue& ChannelValue::set(std::string key, ChannelValue value) {
    if (isNull()) _value = Map{};
    // Throws std::bad_variant_access when the value is neither null nor a map.
    Map& entries = std::get<Map>(_value);
    for (auto& [k, v] : entries) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
    return *this;
}

std::string ChannelValue::debugString() const {
    std::ostringstream out;
    // Type lists its kinds in the order of the variant's alternatives, so each case can
    // dereference its matching read unchecked. Reordering one without the other would break this.
    switch (type()) {
    case Type::null: out << "null"; break;
    case Type::boolean: out << (*asBool() ? "true" : "false"); break;
    case Type::integer: out << *asInt(); break;
    case Type::real: out << *asNumber(); break;
    case Type::text: out << '"' << *asText() << '"'; break;
    case Type::bytes: out << "<" << asBytes()->size() << " bytes>"; break;
    case Type::list: {
        out << '[';
        bool first = true;
        for (const auto& item : *asList()) {
            out << (first ? "" : ", ") << item.debugString();
            first = false;
        }
        out << ']';
        break;
    }
    case Type::map: {
        out << '{';
        bool first = true;
        for (const auto& [k, v] : *asMap()) {
            out << (first ? "" : ", ") << '"' << k << "\": " << v.debugString();
            first = false;
        }
        out << '}';
        break;
    }
    }
    return out.str();
}

}  // namespace tarvona
