#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/binary_messenger.h"
#include "engine/message_codec.h"

namespace tarvona {

// The answer to one method call. Thread safe: the first of success, error or
// notImplemented counts; later calls are ignored. A result dropped without an
// answer replies the error "noReply", so a caller never waits forever.
class MethodResult {
public:
    explicit MethodResult(BinaryMessenger::ReplySender sender);
    ~MethodResult();
    MethodResult(const MethodResult&) = delete;
    MethodResult& operator=(const MethodResult&) = delete;

    void success(const ChannelValue& value = {});
    void error(const std::string& code, const std::string& message = {}, const ChannelValue& details = {});
    void notImplemented();
    bool answered() const { return _answered.load(); }

private:
    void send(ByteBuffer bytes);

    BinaryMessenger::ReplySender _sender;
    std::atomic<bool> _answered{false};
};

using MethodCallHandler = std::function<void(const MethodCall& call, std::shared_ptr<MethodResult> result)>;
using MethodResponseCallback = std::function<void(MethodResponse response)>;

// One side's end of a named channel of method calls: its handler answers calls
// from the other side, and invokeMethod calls the other side's handler.
class MethodChannel {
public:
    MethodChannel(std::string name, ChannelSide side, BinaryMessenger& messenger = BinaryMessenger::instance());
    ~MethodChannel();
    MethodChannel(const MethodChannel&) = delete;
    MethodChannel& operator=(const MethodChannel&) = delete;

    const std::string& name() const { return _name; }

    // Main thread only. The handler runs on the main thread; an exception it throws
    // becomes the error reply with code "exception". An empty handler removes it.
    void setMethodCallHandler(MethodCallHandler handler);

    // Thread safe. onResponse runs on the main thread with a value, an error,
    // NotImplemented, or Unavailable when nobody handles the channel.
    void invokeMethod(const std::string& method, const ChannelValue& arguments = {},
                      MethodResponseCallback onResponse = {});

private:
    std::string _name;
    ChannelSide _side;
    BinaryMessenger& _messenger;
    bool _hasHandler = false;
};

}  // namespace tarvona
