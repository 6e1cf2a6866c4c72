/*
 * Routes messages between the two sides by turning each send and each reply into a main-thread
 * task. A send is keyed by the receiving side and the channel, and deliver looks the handler up
 * only when its task runs, so a handler set in the meantime still gets the message. The handler
 * map has no lock and relies on staying on that thread.
 */
#include "engine/binary_messenger.h"

#include <atomic>
#include <exception>
#include <memory>

#include "engine/core/log.h"
#include "engine/main_thread.h"

namespace tarvona {

BinaryMessenger& BinaryMessenger::instance() {
    static BinaryMessenger messenger;
    return messenger;
}

void BinaryMessenger::setMessageHandler(ChannelSide side, const std::string& channel, MessageHandler handler) {
    if (handler) {
        _handlers[Key{side, channel}] = std::move(handler);
    } else {
        _handlers.erase(Key{side, channel});
    }
}

void BinaryMessenger::send(ChannelSide from, const std::string& channel, ByteBuffer message, ReplyCallback reply) {
    const ChannelSide to = from == ChannelSide::host ? ChannelSide::application : ChannelSide::host;
    postToMainThread([this, key = Key{to, channel}, message = std::move(message), reply = std::move(reply)]() mutable {
        deliver(key, message, std::move(reply));
    });
}

namespace {

// Logs a std::exception from the callback instead of letting it leave the main-thread task.
void runReply(const BinaryMessenger::ReplyCallback& reply, std::optional<ByteBuffer> bytes) {
    if (!reply) return;
    try {
        reply(std::move(bytes));
    } catch (const std::exception& e) {
        logLine(std::string("reply callback failed: ") + e.what());
    }
}

}  // namespace

void BinaryMessenger::deliver(const Key& to, const ByteBuffer& message, ReplyCallback reply) {
    auto found = _handlers.find(to);
    if (found == _handlers.end()) {
        postToMainThread([reply = std::move(reply)] { runReply(reply, std::nullopt); });
        return;
    }
    // Every copy of the sender shares this flag and the callback, so the handler may pass copies
    // to other threads.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    auto sharedReply = std::make_shared<ReplyCallback>(std::move(reply));
    ReplySender sender = [answered, sharedReply](ByteBuffer bytes) {
        // exchange returns the old value, so of two simultaneous answers exactly one sees false
        // and goes on.
        if (answered->exchange(true)) return;
        postToMainThread([sharedReply, bytes = std::move(bytes)]() mutable { runReply(*sharedReply, std::move(bytes)); });
    };
    // Copy the handler: it may replace itself while it runs.
    MessageHandler handler = found->second;
    try {
        handler(message, sender);
    } catch (const std::exception& e) {
        logLine("handler of " + to.second + " failed: " + e.what());
    }
}

}  // namespace tarvona
