#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tarvona {

// One value carried over a method channel: null, bool, 64-bit integer, double,
// UTF-8 text, bytes, list, or a map with text keys kept in insertion order.
class ChannelValue {
public:
    using Bytes = std::vector<std::uint8_t>;
    using List = std::vector<ChannelValue>;
    using Map = std::vector<std::pair<std::string, ChannelValue>>;

    enum class Type { null, boolean, integer, real, text, bytes, list, map };

    ChannelValue() = default;
    ChannelValue(std::nullptr_t) {}
    ChannelValue(bool value) : _value(value) {}
    ChannelValue(int value) : _value(std::int64_t{value}) {}
    ChannelValue(std::int64_t value) : _value(value) {}
    ChannelValue(double value) : _value(value) {}
    ChannelValue(const char* value) : _value(std::string(value)) {}
    ChannelValue(std::string value) : _value(std::move(value)) {}
    ChannelValue(std::string_view value) : _value(std::string(value)) {}
    ChannelValue(Bytes value) : _value(std::move(value)) {}
    ChannelValue(List value) : _value(std::move(value)) {}
    ChannelValue(Map value) : _value(std::move(value)) {}

    // Builds a map from key/value pairs; a repeated key keeps its last value.
    static ChannelValue map(std::initializer_list<std::pair<std::string, ChannelValue>> entries);

    Type type() const { return static_cast<Type>(_value.index()); }
    bool isNull() const { return type() == Type::null; }
    bool isBool() const { return type() == Type::boolean; }
    bool isInt() const { return type() == Type::integer; }
    bool isReal() const { return type() == Type::real; }
    bool isNumber() const { return isInt() || isReal(); }
    bool isText() const { return type() == Type::text; }
    bool isBytes() const { return type() == Type::bytes; }
    bool isList() const { return type() == Type::list; }
    bool isMap() const { return type() == Type::map; }

    // Typed reads that give nothing when the value has another kind.
    std::optional<bool> asBool() const;
    std::optional<std::int64_t> asInt() const;
    // An integer or a double as a double.
    std::optional<double> asNumber() const;
    const std::string* asText() const;
    const Bytes* asBytes() const;
    const List* asList() const;
    const Map* asMap() const;
    List* asList();
    Map* asMap();

    // Map access: the value under key, or nullptr when this is not a map or has no such key.
    const ChannelValue* find(std::string_view key) const;
    // Sets key in a map (turning a null value into an empty map); replaces an existing key in place.
    ChannelValue& set(std::string key, ChannelValue value);
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    bool operator==(const ChannelValue& other) const = default;

    // A short readable form for logs and test failures.
    std::string debugString() const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, List, Map> _value;
};

}  // namespace tarvona
