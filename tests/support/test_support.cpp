#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <optional>

namespace tarvona::testing {

bool pumpEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeout.count()) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!done()) QThread::usleep(200);
    }
    return true;
}

void drainEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

FakeHost::FakeHost(const std::string& channel) : _channel(channel, ChannelSide::host) {
    _channel.setMethodCallHandler([this](const MethodCall& call, std::shared_ptr<MethodResult> result) {
        _calls.push_back(call);
        auto found = _answers.find(call.method);
        if (found == _answers.end()) {
            result->notImplemented();
            return;
        }
        const MethodResponse response = found->second(call);
        if (auto* value = std::get_if<ChannelValue>(&response)) {
            result->success(*value);
        } else if (auto* error = std::get_if<MethodError>(&response)) {
            result->error(error->code, error->message, error->details);
        } else {
            result->notImplemented();
        }
    });
}

void FakeHost::answer(const std::string& method, MethodResponse response) {
    _answers[method] = [response](const MethodCall&) { return response; };
}

void FakeHost::answer(const std::string& method, Answer answer) { _answers[method] = std::move(answer); }

std::vector<MethodCall> FakeHost::callsOf(const std::string& method) const {
    std::vector<MethodCall> matching;
    for (const auto& call : _calls) {
        if (call.method == method) matching.push_back(call);
    }
    return matching;
}

void FakeHost::callApplication(const std::string& method, const ChannelValue& arguments,
                               MethodResponseCallback onResponse) {
    _channel.invokeMethod(method, arguments, std::move(onResponse));
}

MethodResponse invokeAndWait(MethodChannel& channel, const std::string& method, const ChannelValue& arguments) {
    std::optional<MethodResponse> response;
    channel.invokeMethod(method, arguments, [&](MethodResponse r) { response = std::move(r); });
    pumpEventsUntil([&] { return response.has_value(); });
    return response ? *response : MethodResponse{MethodError{"timeout", "no answer", {}}};
}

}  // namespace tarvona::testing
