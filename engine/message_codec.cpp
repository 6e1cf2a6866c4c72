/*
 * Turns channel values, method calls and replies into bytes and back. Writer appends a tag and a
 * payload per value, recursing into lists and maps, and Reader follows the same layout with a
 * bounds check before it takes bytes. The method codec puts several values, or a leading kind
 * byte, into one buffer through a single Writer or Reader, because alignment counts from the start
 * of that buffer. Malformed input raises DecodeError inside, which the decoding functions turn
 * into an error result.
 */
#include "engine/message_codec.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace tarvona {
namespace {

// These numbers are the wire format, so both sides must agree on them. Reader refuses a tag that
// has no entry here.
enum Tag : std::uint8_t {
    tagNull = 0,
    tagTrue = 1,
    tagFalse = 2,
    tagInt32 = 3,
    tagInt64 = 4,
    tagFloat64 = 6,
    tagString = 7,
    tagBytes = 8,
    tagList = 12,
    tagMap = 13,
};

// Bounds the recursion of Reader::value, so that a deeply nested message cannot use up the stack.
// The outermost value has depth 0, and depth 128 is still read.
constexpr int maxDepth = 128;

// Appends to a buffer it does not own, which must outlive it and should start empty, since align
// counts from the buffer's first byte.
class Writer {
public:
    explicit Writer(ByteBuffer& out) : _out(out) {}

    void byte(std::uint8_t b) { _out.push_back(b); }

    // Copies the value's bytes in the host's order, so the little-endian format relies on a
    // little-endian host. Going through memcpy avoids any demand on alignment.
    template <typename T>
    void raw(T value) {
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        _out.insert(_out.end(), bytes, bytes + sizeof(T));
    }

    // Writes a length in its shortest form: 253 is one byte, 254 is FE FE 00 and 300 is FE 2C 01.
    // The values 254 and 255 are markers in the first byte, so they cannot stand for a length
    // themselves.
    void size(std::size_t n) {
        if (n < 254) {
            byte(static_cast<std::uint8_t>(n));
        } else if (n <= 0xffff) {
            byte(254);
            raw(static_cast<std::uint16_t>(n));
        } else {
            if (n > 0xffffffffu) throw std::length_error("value too large for the message codec");
            byte(255);
            raw(static_cast<std::uint32_t>(n));
        }
    }

    void align(std::size_t alignment) {
        while (_out.size() % alignment != 0) byte(0);
    }

    void text(const std::string& s) {
        size(s.size());
        _out.insert(_out.end(), s.begin(), s.end());
    }

    void value(const ChannelValue& v) {
        switch (v.type()) {
        case ChannelValue::Type::null: byte(tagNull); break;
        case ChannelValue::Type::boolean: byte(*v.asBool() ? tagTrue : tagFalse); break;
        case ChannelValue::Type::integer: {
            const std::int64_t i = *v.asInt();
            // Integers that fit 32 bits take five bytes with the tag instead of nine. Reader
            // widens them again, so the caller sees no difference.
            if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()) {
                byte(tagInt32);
                raw(static_cast<std::int32_t>(i));
            } else {
                byte(tagInt64);
                raw(i);
            }
            break;
        }
        case ChannelValue::Type::real:
            byte(tagFloat64);
            // The padding comes after the tag. In a success reply the kind byte is at 0 and the
            // tag at 1, so six zero bytes follow and the number starts at 8.
            align(8);
            raw(*v.asNumber());
            break;
        case ChannelValue::Type::text:
            byte(tagString);
            text(*v.asText());
            break;
        case ChannelValue::Type::bytes: {
            byte(tagBytes);
            const auto& b = *v.asBytes();
            size(b.size());
            _out.insert(_out.end(), b.begin(), b.end());
            break;
        }
        case ChannelValue::Type::list:
            byte(tagList);
            size(v.asList()->size());
            for (const auto& item : *v.asList()) value(item);
            break;
        case ChannelValue::Type::map:
            byte(tagMap);
            size(v.asMap()->size());
            for (const auto& [k, item] : *v.asMap()) {
                // Keys carry a string tag like any text value, and Reader insists on it.
                byte(tagString);
                text(k);
                value(item);
            }
            break;
        }
    }

private:
    ByteBuffer& _out;
};

// Marks malformed input. The decoding functions catch only this type, so other exceptions, such as
// a failed allocation, pass through to their caller.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks a buffer it does not own from front to back; the buffer must stay alive and unchanged
// meanwhile. A failed read throws, and the decoding functions then give up the whole message.
class Reader {
public:
    explicit Reader(const ByteBuffer& in) : _in(in) {}

    bool atEnd() const { return _pos == _in.size(); }
    std::size_t remaining() const { return _in.size() - _pos; }

    std::uint8_t byte() {
        need(1);
        return _in[_pos++];
    }

    template <typename T>
    T raw() {
        need(sizeof(T));
        T value;
        std::memcpy(&value, _in.data() + _pos, sizeof(T));
        _pos += sizeof(T);
        return value;
    }

    // Reads what Writer::size wrote. The result is only a claim by the message, so callers check
    // it with need before they use it.
    std::size_t size() {
        const std::uint8_t first = byte();
        if (first < 254) return first;
        if (first == 254) return raw<std::uint16_t>();
        return raw<std::uint32_t>();
    }

    void align(std::size_t alignment) {
        // At position 2 with alignment 8 this gives 6; at position 8 the outer remainder turns 8
        // into 0. The skipped bytes are not looked at.
        const std::size_t pad = (alignment - _pos % alignment) % alignment;
        need(pad);
        _pos += pad;
    }

    std::string text() {
        const std::size_t n = size();
        need(n);
        std::string s(reinterpret_cast<const char*>(_in.data() + _pos), n);
        _pos += n;
        return s;
    }

    ChannelValue value(int depth) {
        if (depth > maxDepth) throw DecodeError("nesting too deep");
        const std::uint8_t tag = byte();
        switch (tag) {
        case tagNull: return ChannelValue{};
        case tagTrue: return ChannelValue{true};
        case tagFalse: return ChannelValue{false};
        case tagInt32: return ChannelValue{std::int64_t{raw<std::int32_t>()}};
        case tagInt64: return ChannelValue{raw<std::int64_t>()};
        case tagFloat64:
            align(8);
            return ChannelValue{raw<double>()};
        case tagString: return ChannelValue{text()};
        case tagBytes: {
            const std::size_t n = size();
            need(n);
            ChannelValue::Bytes b(_in.begin() + static_cast<std::ptrdiff_t>(_pos),
                                  _in.begin() + static_cast<std::ptrdiff_t>(_pos + n));
            _pos += n;
            return ChannelValue{std::move(b)};
        }
        case tagList: {
            const std::size_t n = size();
            // Checked before reserve, so that a short message claiming a huge count cannot cause a
            // huge allocation.
            need(n);  // every element takes at least one byte
            ChannelValue::List items;
            items.reserve(n);
            for (std::size_t i = 0; i < n; ++i) items.push_back(value(depth + 1));
            return ChannelValue{std::move(items)};
        }
        case tagMap: {
            const std::size_t n = size();
            // An entry has at least a key tag and a key size before its value, so a count needing
            // more than the remaining bytes is refused before the loop.
            need(n * 2);
            ChannelValue result{ChannelValue::Map{}};
            for (std::size_t i = 0; i < n; ++i) {
                if (byte() != tagString) throw DecodeError("map key is not text");
                std::string key = text();
                result.set(std::move(key), value(depth + 1));
            }
            return result;
        }
        default: throw DecodeError("unknown value type " + std::to_string(tag));
        }
    }

private:
    void need(std::size_t n) const {
        // Compares with what is left instead of adding n to the position, so a large n cannot
        // overflow the sum.
        if (n > remaining()) throw DecodeError("message truncated");
    }

    const ByteBuffer& _in;
    std::size_t _pos = 0;
};

}  // namespace

namespace message_codec {

// Throws std::length_error when a text, byte buffer, list or map is longer than 32 bits can count.
ByteBuffer encode(const ChannelValue& value) {
    ByteBuffer out;
    Writer(out).value(value);
    return out;
}

DecodeResult decode(const ByteBuffer& bytes) {
    try {
        Reader reader(bytes);
        ChannelValue v = reader.value(0);
        if (!reader.atEnd()) return {std::nullopt, "trailing bytes after value"};
        return {std::move(v), {}};
    } catch (const DecodeError& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace message_codec

namespace method_codec {

// The name and the arguments follow each other as two complete values with no count or separator;
// decodeCall reads them in the same order.
ByteBuffer encodeCall(const MethodCall& call) {
    ByteBuffer out;
    Writer w(out);
    w.value(ChannelValue{call.method});
    w.value(call.arguments);
    return out;
}

std::optional<MethodCall> decodeCall(const ByteBuffer& bytes, std::string* error) {
    try {
        Reader r(bytes);
        ChannelValue method = r.value(0);
        if (!method.isText()) throw DecodeError("method name is not text");
        ChannelValue args = r.value(0);
        if (!r.atEnd()) throw DecodeError("trailing bytes after call");
        return MethodCall{*method.asText(), std::move(args)};
    } catch (const DecodeError& e) {
        // Set only on failure; a successful call leaves the caller's text as it was.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

ByteBuffer encodeSuccess(const ChannelValue& value) {
    ByteBuffer out;
    Writer w(out);
    w.byte(0);
    w.value(value);
    return out;
}

ByteBuffer encodeError(const MethodError& error) {
    ByteBuffer out;
    Writer w(out);
    w.byte(1);
    w.value(ChannelValue{error.code});
    // An empty message travels as null, and decodeReply turns null back into an empty text.
    w.value(error.message.empty() ? ChannelValue{} : ChannelValue{error.message});
    w.value(error.details);
    return out;
}

MethodResponse decodeReply(const ByteBuffer& bytes) {
    // Both reply envelopes begin with a kind byte, so an empty buffer cannot be confused with
    // either.
    if (bytes.empty()) return NotImplemented{};
    try {
        Reader r(bytes);
        const std::uint8_t kind = r.byte();
        if (kind == 0) {
            ChannelValue v = r.value(0);
            if (!r.atEnd()) throw DecodeError("trailing bytes after reply");
            return v;
        }
        if (kind == 1) {
            ChannelValue code = r.value(0);
            ChannelValue message = r.value(0);
            ChannelValue details = r.value(0);
            if (!r.atEnd()) throw DecodeError("trailing bytes after error reply");
            if (!code.isText() || !(message.isText() || message.isNull())) throw DecodeError("bad error envelope");
            return MethodError{*code.asText(), message.isText() ? *message.asText() : std::string{}, std::move(details)};
        }
        throw DecodeError("unknown reply envelope");
    } catch (const DecodeError& e) {
        // A malformed reply reaches the caller as an ordinary error with the code "codec", so
        // callers need no separate path for it.
        return MethodError{"codec", e.what(), {}};
    }
}

}  // namespace method_codec

}  // namespace tarvona
