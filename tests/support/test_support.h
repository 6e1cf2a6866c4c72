#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/method_channel.h"

namespace tarvona::testing {

// Runs the Qt event loop until done() holds or the timeout passes; returns done().
bool pumpEventsUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
// Runs the event loop until no posted event is left.
void drainEvents();

// Scripts the host's answers on a channel for application tests: each method
// answers with a fixed response or a function of the call; every call is recorded.
class FakeHost {
public:
    explicit FakeHost(const std::string& channel);

    using Answer = std::function<MethodResponse(const MethodCall& call)>;
    void answer(const std::string& method, MethodResponse response);
    void answer(const std::string& method, Answer answer);
    // Calls of methods without an answer get not-implemented.

    const std::vector<MethodCall>& calls() const { return _calls; }
    std::vector<MethodCall> callsOf(const std::string& method) const;

    // Sends a call from the host to the application on the same channel.
    void callApplication(const std::string& method, const ChannelValue& arguments = {},
                         MethodResponseCallback onResponse = {});

private:
    MethodChannel _channel;
    std::map<std::string, Answer> _answers;
    std::vector<MethodCall> _calls;
};

// Invokes a method and waits for its answer on the event loop.
MethodResponse invokeAndWait(MethodChannel& channel, const std::string& method, const ChannelValue& arguments = {});

}  // namespace tarvona::testing
