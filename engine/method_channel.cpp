/*
 * Carries method calls over a named channel of a BinaryMessenger. An outgoing call is encoded,
 * sent, and its reply decoded for the callback; an incoming one is decoded and given to the
 * handler with a MethodResult that sends the answer. MethodResult lets one answer through and
 * ignores later ones, so the error paths here can answer without checking whether the handler
 * already did.
 */
#include "engine/method_channel.h"

#include <exception>

namespace tarvona {

MethodResult::MethodResult(BinaryMessenger::ReplySender sender) : _sender(std::move(sender)) {}

MethodResult::~MethodResult() {
    // Runs when the last owner lets go of the result, so a handler that forgets to answer still
    // gives the caller an error.
    if (!_answered.load()) error("noReply", "handler dropped the call without an answer");
}

void MethodResult::send(ByteBuffer bytes) {
    // The exchange is atomic, so when two threads answer at once just one of them reaches the
    // sender.
    if (_answered.exchange(true)) return;
    _sender(std::move(bytes));
}

void MethodResult::success(const ChannelValue& value) { send(method_codec::encodeSuccess(value)); }

void MethodResult::error(const std::string& code, const std::string& message, const ChannelValue& details) {
    send(method_codec::encodeError(MethodError{code, message, details}));
}

void MethodResult::notImplemented() { send({}); }

MethodChannel::MethodChannel(std::string name, ChannelSide side, BinaryMessenger& messenger)
    : _name(std::move(name)), _side(side), _messenger(messenger) {}

MethodChannel::~MethodChannel() {
    // A channel that set no handler leaves the messenger alone, since its name may have a handler
    // from another channel object.
    if (_hasHandler) _messenger.setMessageHandler(_side, _name, {});
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
    _hasHandler = static_cast<bool>(handler);
    if (!handler) {
        _messenger.setMessageHandler(_side, _name, {});
        return;
    }
    _messenger.setMessageHandler(
        _side, _name, [handler = std::move(handler)](const ByteBuffer& message, BinaryMessenger::ReplySender reply) {
            // Shared, so a handler that keeps a copy can answer after it has returned.
            auto result = std::make_shared<MethodResult>(std::move(reply));
            std::string decodeError;
            auto call = method_codec::decodeCall(message, &decodeError);
            if (!call) {
                result->error("codec", decodeError);
                return;
            }
            try {
                handler(*call, result);
            } catch (const std::exception& e) {
                // Has no effect if the handler answered before it threw.
                result->error("exception", e.what());
            } catch (...) {
                result->error("exception", "unknown exception");
            }
        });
}

void MethodChannel::invokeMethod(const std::string& method, const ChannelValue& arguments,
                                 MethodResponseCallback onResponse) {
    _messenger.send(_side, _name, method_codec::encodeCall(MethodCall{method, arguments}),
                    [onResponse = std::move(onResponse)](std::optional<ByteBuffer> reply) {
                        if (!onResponse) return;
                        // No reply at all means Unavailable, whereas an empty one is decoded as
                        // NotImplemented.
                        if (!reply) {
                            onResponse(Unavailable{});
                            return;
                        }
                        onResponse(method_codec::decodeReply(*reply));
                    });
}

}  // namespace tarvona
