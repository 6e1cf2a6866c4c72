#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/method_channel.h"

namespace tarvona::testing {

// Scripts the host's side of one channel for application tests: each method
// answers with a fixed response or a function of the call; every call is
// recorded. By default a method answers at once; a test may hold its answers
// until it releases them, let them come late, or never answer.
class FakeHost {
public:
    explicit FakeHost(const std::string& channel);
    virtual ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    using Answer = std::function<MethodResponse(const MethodCall& call)>;
    void answer(const std::string& method, MethodResponse response);
    void answer(const std::string& method, Answer answer);
    // Calls of methods without an answer get not-implemented at once.

    enum class Timing {
        atOnce,
        held,   // waits until release()
        late,   // comes after the given delay, on the event loop
        never,  // never comes (the reply is dropped when the fake goes away)
    };
    void setTiming(const std::string& method, Timing timing,
                   std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Held answers of method (of every method when empty) still waiting.
    std::size_t held(const std::string& method = {}) const;
    // Answers the held calls of method (every method when empty) in call order,
    // with the answer as scripted now.
    void release(const std::string& method = {});

    const std::vector<MethodCall>& calls() const { return _calls; }
    std::vector<MethodCall> callsOf(const std::string& method) const;

    // Sends a call from the host to the application on the same channel.
    void callApplication(const std::string& method, const ChannelValue& arguments = {},
                         MethodResponseCallback onResponse = {});

protected:
    // A method served by the fake's own logic, which answers through result.
    using Server = std::function<void(const MethodCall& call, const std::shared_ptr<MethodResult>& result)>;
    void serve(const std::string& method, Server server);
    static void send(const std::shared_ptr<MethodResult>& result, const MethodResponse& response);

private:
    struct Pending {
        MethodCall call;
        std::shared_ptr<MethodResult> result;
    };
    struct Schedule {
        Timing timing = Timing::atOnce;
        std::chrono::milliseconds delay{0};
    };
    void handle(const MethodCall& call, std::shared_ptr<MethodResult> result);
    void respond(const Pending& pending);

    MethodChannel _channel;
    std::map<std::string, Server> _servers;
    std::map<std::string, Schedule> _schedules;
    std::vector<MethodCall> _calls;
    std::vector<Pending> _held;
    std::vector<std::shared_ptr<MethodResult>> _neverAnswered;
    std::unique_ptr<QObject> _lateAnswers = std::make_unique<QObject>();  // late answers die with the fake
};

}  // namespace tarvona::testing
