// The channel's binary codec: a message, a call envelope and a reply envelope
// decode into a value or an error; a decoded value encodes to bytes that decode
// to the same encoding again.
#include <cstdlib>

#include "engine/message_codec.h"

using namespace tarvona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteBuffer bytes(data, data + size);
    const auto decoded = message_codec::decode(bytes);
    if (decoded.value) {
        const ByteBuffer encoded = message_codec::encode(*decoded.value);
        const auto again = message_codec::decode(encoded);
        if (!again.value || message_codec::encode(*again.value) != encoded) std::abort();
    }
    method_codec::decodeCall(bytes);
    method_codec::decodeReply(bytes);
    return 0;
}
