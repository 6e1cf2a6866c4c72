/*
 * Records the calls arriving on one channel and replies to them from a table of servers keyed by
 * method name. Both forms of answer() end in serve(), so fixed, computed and self-served replies
 * share one path. handle() picks the moment of the reply from the method's schedule, and respond()
 * looks the server up only then.
 */
#include "tests/support/fake_host.h"

#include <QTimer>
#include <algorithm>

namespace tarvona::testing {

FakeHost::FakeHost(const std::string& channel) : _channel(channel, ChannelSide::host) {
    _channel.setMethodCallHandler(
        [this](const MethodCall& call, std::shared_ptr<MethodResult> result) { handle(call, std::move(result)); });
}

// The handler captures `this`, so it is removed before the members it uses are destroyed.
FakeHost::~FakeHost() { _channel.setMethodCallHandler({}); }

void FakeHost::answer(const std::string& method, MethodResponse response) {
    answer(method, [response](const MethodCall&) { return response; });
}

void FakeHost::answer(const std::string& method, Answer answer) {
    serve(method, [answer = std::move(answer)](const MethodCall& call, const std::shared_ptr<MethodResult>& result) {
        send(result, answer(call));
    });
}

// The last registration for a name wins, which is how a test overrides a reply set up by a derived
// fake.
void FakeHost::serve(const std::string& method, Server server) { _servers[method] = std::move(server); }

void FakeHost::send(const std::shared_ptr<MethodResult>& result, const MethodResponse& response) {
    if (auto* value = std::get_if<ChannelValue>(&response)) {
        result->success(*value);
    } else if (auto* error = std::get_if<MethodError>(&response)) {
        result->error(error->code, error->message, error->details);
    } else {
        result->notImplemented();
    }
}

void FakeHost::setTiming(const std::string& method, Timing timing, std::chrono::milliseconds delay) {
    _schedules[method] = Schedule{timing, delay};
}

std::size_t FakeHost::held(const std::string& method) const {
    return static_cast<std::size_t>(std::count_if(_held.begin(), _held.end(), [&](const Pending& pending) {
        return method.empty() || pending.call.method == method;
    }));
}

void FakeHost::release(const std::string& method) {
    // The calls are sorted out before the first reply, because a reply may bring in a new held
    // call while `_held` is being walked. With calls a, b, a held, releasing a answers the first
    // and third and keeps b.
    std::vector<Pending> releasing;
    std::vector<Pending> staying;
    for (auto& pending : _held) {
        (method.empty() || pending.call.method == method ? releasing : staying).push_back(std::move(pending));
    }
    _held = std::move(staying);
    for (const auto& pending : releasing) respond(pending);
}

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

void FakeHost::handle(const MethodCall& call, std::shared_ptr<MethodResult> result) {
    // Recorded before the lookup, so calls without a server are listed too.
    _calls.push_back(call);
    if (!_servers.count(call.method)) return result->notImplemented();
    Pending pending{call, std::move(result)};
    // A method without a schedule gets the default entry, atOnce. Later changes of timing do not
    // move calls already held.
    const Schedule schedule = _schedules[call.method];
    switch (schedule.timing) {
    case Timing::atOnce:
        respond(pending);
        break;
    case Timing::held:
        _held.push_back(std::move(pending));
        break;
    case Timing::late:
        // The timer is bound to `_lateAnswers`, so destroying that object cancels it before `this`
        // could be used.
        QTimer::singleShot(schedule.delay, _lateAnswers.get(), [this, pending] { respond(pending); });
        break;
    case Timing::never:
        _neverAnswered.push_back(std::move(pending.result));
        break;
    }
}

void FakeHost::respond(const Pending& pending) {
    auto found = _servers.find(pending.call.method);
    if (found == _servers.end()) return pending.result->notImplemented();
    found->second(pending.call, pending.result);
}

}  // namespace tarvona::testing
