#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/message_codec.h"

namespace tarvona {

// The two ends of every channel: a message sent from one side is delivered to
// the handler that the other side set on the channel of that name.
enum class ChannelSide { host, application };

// The process-wide messenger between the host and the application library.
// Every message and every reply is delivered on the Qt main thread, whatever
// thread sends it, in the order sent.
class BinaryMessenger {
public:
    // Called once on the main thread with the reply bytes, or with nothing when
    // no handler is set on the channel.
    using ReplyCallback = std::function<void(std::optional<ByteBuffer>)>;
    // Thread safe: answers one message; the first call counts, later ones are ignored.
    using ReplySender = std::function<void(ByteBuffer)>;
    using MessageHandler = std::function<void(const ByteBuffer& message, ReplySender reply)>;

    static BinaryMessenger& instance();

    // Main thread only: handles messages that reach side on channel. An empty
    // handler removes it.
    void setMessageHandler(ChannelSide side, const std::string& channel, MessageHandler handler);

    // Thread safe, non-blocking: sends from side `from` to the other side.
    void send(ChannelSide from, const std::string& channel, ByteBuffer message, ReplyCallback reply = {});

private:
    using Key = std::pair<ChannelSide, std::string>;
    void deliver(const Key& to, const ByteBuffer& message, ReplyCallback reply);

    std::map<Key, MessageHandler> _handlers;  // main thread only
};

}  // namespace tarvona
