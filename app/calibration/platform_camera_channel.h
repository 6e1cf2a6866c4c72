#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "engine/method_channel.h"

namespace tarvona {

// Why a call on the camera channel failed.
struct CameraChannelFailure {
    enum class Kind {
        notImplemented,   // no handler on the host side, or the method is unknown there
        hostError,        // the host answered with an error code and message
        unexpectedReply,  // the reply has another shape than the call expects
    };
    Kind kind = Kind::notImplemented;
    std::string method;
    std::string code;
    std::string message;

    // A short Polish description for status lines.
    QString description() const;
};

// The host's reply to one call: a value (null when the host replied nothing) or a failure.
struct CameraChannelReply {
    ChannelValue value;
    std::optional<CameraChannelFailure> failure;

    bool failed() const { return failure.has_value(); }
};

using CameraChannelCallback = std::function<void(CameraChannelReply reply)>;

// The application's one handle on "tarvona_system/camera". Each call is forwarded
// unchanged, without retry or time-out; the callback runs on the main thread.
class PlatformCameraChannel {
public:
    static constexpr const char* channelName = "tarvona_system/camera";

    // The process-wide wrapper, created on first use.
    static PlatformCameraChannel& instance();

    PlatformCameraChannel(const PlatformCameraChannel&) = delete;
    PlatformCameraChannel& operator=(const PlatformCameraChannel&) = delete;

    // Thread safe. Completes with whatever the host replied.
    void invokeMethod(const std::string& method, const ChannelValue& arguments = {},
                      CameraChannelCallback onReply = {});
    // Thread safe. Completes with a map or null; any other reply is an unexpected-reply failure.
    void invokeMapMethod(const std::string& method, const ChannelValue& arguments = {},
                         CameraChannelCallback onReply = {});
    // Thread safe. Completes with a list or null; any other reply is an unexpected-reply failure.
    void invokeListMethod(const std::string& method, const ChannelValue& arguments = {},
                          CameraChannelCallback onReply = {});

    // Main thread only. Installs the handler of the host's calls on this channel;
    // a later installation replaces the earlier one.
    void setMethodCallHandler(MethodCallHandler handler);

private:
    PlatformCameraChannel();
    void invoke(const std::string& method, const ChannelValue& arguments, ChannelValue::Type expected,
                CameraChannelCallback onReply);

    MethodChannel _channel;
};

}  // namespace tarvona
