/*
 * Sends method calls to the camera host over one process-wide channel and turns each response into
 * a CameraChannelReply. The three public invoke variants differ only in the reply type they pass
 * to the shared invoke, which fills in either a value or a failure. A failure names the method
 * and, for a host error, carries its code and message, from which description builds a Polish
 * text.
 */
#include "app/calibration/platform_camera_channel.h"

namespace tarvona {

QString CameraChannelFailure::description() const {
    const QString name = QString::fromStdString(method);
    switch (kind) {
    case Kind::notImplemented:
        return QStringLiteral("host nie obsługuje metody \"%1\"").arg(name);
    case Kind::hostError: {
        QString text = QStringLiteral("błąd hosta %1").arg(QString::fromStdString(code));
        // Code "E1" with message "busy" reads "błąd hosta E1: busy"; without a message the text
        // ends after the code.
        if (!message.empty()) text += QStringLiteral(": ") + QString::fromStdString(message);
        return text;
    }
    case Kind::unexpectedReply:
        return QStringLiteral("nieoczekiwana odpowiedź hosta na \"%1\"").arg(name);
    }
    // Reached only if kind holds none of the values handled above.
    return {};
}

PlatformCameraChannel& PlatformCameraChannel::instance() {
    static PlatformCameraChannel* channel = new PlatformCameraChannel();  // lives as long as the process
    return *channel;
}

PlatformCameraChannel::PlatformCameraChannel() : _channel(channelName, ChannelSide::application) {}

void PlatformCameraChannel::invokeMethod(const std::string& method, const ChannelValue& arguments,
                                         CameraChannelCallback onReply) {
    invoke(method, arguments, ChannelValue::Type::null, std::move(onReply));
}

void PlatformCameraChannel::invokeMapMethod(const std::string& method, const ChannelValue& arguments,
                                            CameraChannelCallback onReply) {
    // A null reply also passes this check, so onReply must be ready for a null value as well as a
    // map; the list variant behaves the same way.
    invoke(method, arguments, ChannelValue::Type::map, std::move(onReply));
}

void PlatformCameraChannel::invokeListMethod(const std::string& method, const ChannelValue& arguments,
                                             CameraChannelCallback onReply) {
    invoke(method, arguments, ChannelValue::Type::list, std::move(onReply));
}

void PlatformCameraChannel::setMethodCallHandler(MethodCallHandler handler) {
    _channel.setMethodCallHandler(std::move(handler));
}

// expected null means any reply is accepted.
void PlatformCameraChannel::invoke(const std::string& method, const ChannelValue& arguments,
                                   ChannelValue::Type expected, CameraChannelCallback onReply) {
    // The method name is copied into the callback, because the caller's reference may be gone by
    // the time the host answers.
    _channel.invokeMethod(method, arguments, [method, expected, onReply = std::move(onReply)](MethodResponse response) {
        // Without a callback the response is dropped, failures included.
        if (!onReply) return;
        using Kind = CameraChannelFailure::Kind;
        CameraChannelReply reply;
        if (auto* value = std::get_if<ChannelValue>(&response)) {
            // With map expected, a list becomes unexpectedReply, while a map or null goes through
            // as the value.
            if (expected != ChannelValue::Type::null && !value->isNull() && value->type() != expected) {
                reply.failure = CameraChannelFailure{Kind::unexpectedReply, method, {}, {}};
            } else {
                reply.value = std::move(*value);
            }
        } else if (auto* error = std::get_if<MethodError>(&response)) {
            reply.failure = CameraChannelFailure{Kind::hostError, method, error->code, error->message};
        } else {
            // Not implemented, and a channel nobody handles: both mean the host lacks the feature.
            reply.failure = CameraChannelFailure{Kind::notImplemented, method, {}, {}};
        }
        // One call for each response, after exactly one of the branches above has filled the
        // reply.
        onReply(std::move(reply));
    });
}

}  // namespace tarvona
