/*
 * Stands in for a camera at the far end of the control channel, so panel code can read and write
 * camera controls without hardware. The constructor registers two handlers on an owned fake host:
 * a read returns the full control list, and a write first stores the value and logs the control,
 * then returns the same kind of list. Both replies are built afresh from the public members, so a
 * test can change a value, a control, the status or the device name between calls, and the next
 * reply shows it.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/calibration/camera_hardware_controller.h"
#include "tests/support/fake_host.h"

namespace tarvona::testing {

// One control as the host describes it; its value comes from the camera's values.
struct FakeControl {
    std::string id = {};
    std::string kind = "range";
    std::int64_t min = 0;
    std::int64_t max = 100;
    std::int64_t step = 1;
    bool geometry = false;
    std::string scale = {};  // "log" or empty
    std::string unit = {};
    // Value and label pairs for a choice; when empty, the reply has no options key at all.
    std::vector<std::pair<std::int64_t, std::string>> options = {};
};

// A camera behind the control channel: answers reads and writes from its
// controls and values, and records every write.
class FakeUsbCamera {
public:
    // Exposure mode (1 manual, 2 automatic), exposure, gain and the zoom.
    static std::vector<FakeControl> standardControls() {
        // The range runs from 1 to 8 though only 1 and 2 are offered as options, so the two need
        // not agree.
        return {{.id = "exposureMode", .kind = "choice", .min = 1, .max = 8, .options = {{1, "ręczny"}, {2, "auto"}}},
                {.id = "exposure", .min = 1, .max = 5000},
                {.id = "gain"},
                {.id = "zoom", .min = 100, .max = 500, .geometry = true}};
    }

    // A control without an entry in the values is allowed; the first reply gives it 0.
    explicit FakeUsbCamera(std::string deviceId, std::vector<FakeControl> controls = standardControls(),
                           std::map<std::string, std::int64_t> values = {{"exposureMode", 2},
                                                                         {"exposure", 156},
                                                                         {"gain", 10},
                                                                         {"zoom", 100}})
        : values(std::move(values)), controls(std::move(controls)), _deviceId(std::move(deviceId)) {
        // Both handlers hold this, so the camera must stay at one address while the host can still
        // call them.
        _host.answer("getControls", [this](const MethodCall& call) { return reply(call); });
        _host.answer("setControl", [this](const MethodCall& call) {
            // Both arguments are dereferenced unchecked: a write must carry a text controlId and
            // an integer value.
            const std::string id = *call.arguments.find("controlId")->asText();
            // The member is named through this because the constructor's parameter has the same
            // name and was already moved from. The value is stored as sent, without clamping to
            // min and max.
            this->values[id] = *call.arguments.find("value")->asInt();
            // Ids are kept in order of arrival, repeats included; the written values are not
            // logged.
            writes.push_back(id);
            return reply(call);
        });
    }

    std::map<std::string, std::int64_t> values;
    std::vector<FakeControl> controls;
    std::vector<std::string> writes;
    std::string replyDevice;  // when set, replies name this device
    std::string status;       // the reply's status text
    FakeHost& host() { return _host; }

private:
    MethodResponse reply(const MethodCall&) {
        ChannelValue::List list;
        for (const FakeControl& control : controls) {
            // Indexing the values inserts a 0 for an id that is not there yet, so a reply can add
            // entries to the public map.
            auto map = ChannelValue::map({{"id", control.id},
                                          {"label", control.id},
                                          {"kind", control.kind},
                                          {"value", values[control.id]},
                                          {"min", control.min},
                                          {"max", control.max},
                                          {"step", control.step},
                                          {"writable", true},
                                          {"geometry", control.geometry}});
            if (!control.scale.empty()) map.set("scale", control.scale);
            if (!control.unit.empty()) map.set("unit", control.unit);
            if (!control.options.empty()) {
                ChannelValue::List options;
                for (const auto& [value, label] : control.options) {
                    options.push_back(ChannelValue::map({{"value", value}, {"label", label}}));
                }
                map.set("options", std::move(options));
            }
            list.push_back(std::move(map));
        }
        return ChannelValue::map({{"ok", true},
                                  {"deviceId", replyDevice.empty() ? _deviceId : replyDevice},
                                  {"controls", std::move(list)},
                                  {"status", status}});
    }

    std::string _deviceId;
    // Declared last, so it is destroyed first, before the values and controls its handlers read.
    FakeHost _host{CameraHardwareController::channelName};
};

}  // namespace tarvona::testing
