#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/calibration/camera_hardware_control.h"
#include "app/calibration/camera_hardware_settings_store.h"
#include "engine/method_channel.h"

namespace tarvona {

// The selected camera's USB picture controls: every request to the host runs one
// after another, stale requests are dropped by generation, what the user sets is
// remembered per scene and restored when the camera starts or the scene changes.
// Main thread only.
class CameraHardwareController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* channelName = "tarvona_system/camera_controls";

    static CameraHardwareController& instance();
    // A controller on its own settings file; geometryChanged runs when a zoom changed.
    CameraHardwareController(std::string settingsFile, std::function<void()> geometryChanged,
                             QObject* parent = nullptr);
    ~CameraHardwareController() override;

    const std::optional<QString>& deviceId() const { return _deviceId; }
    const std::optional<QString>& connectedDeviceId() const { return _connectedDeviceId; }
    const QString& deviceLabel() const { return _deviceLabel; }
    const std::optional<QString>& sceneKey() const { return _sceneKey; }
    const QString& status() const { return _status; }
    bool busy() const { return _busy; }
    const std::vector<CameraHardwareControl>& controls() const { return _controls; }
    std::int64_t generation() const { return _generation; }
    const CameraHardwareSettingsStore& store() const { return *_store; }

    void preparingCamera(const QString& deviceId, const QString& label);
    void connect(const QString& deviceId, const QString& label, bool force, std::function<void()> done = {});
    void disconnect(const std::optional<QString>& expectedDevice = std::nullopt,
                    const std::optional<QString>& reason = std::nullopt);
    void activateScene(const std::optional<QString>& key, std::function<void()> done = {});
    void refresh(std::function<void()> done = {});
    void setValue(const QString& controlId, std::int64_t value, std::function<void()> done = {});

    bool canWrite(const CameraHardwareControl& control) const;
    std::map<QString, CameraHardwareControl> byId() const;

Q_SIGNALS:
    void changed();

private:
    struct Request;
    using Step = std::function<void()>;

    void enqueue(bool restore, std::optional<std::pair<QString, std::int64_t>> write, std::function<void()> done);
    void runNext();
    void run(const std::shared_ptr<Request>& request);
    void finish(const std::shared_ptr<Request>& request);
    void fail(const std::shared_ptr<Request>& request, const std::optional<QString>& reason, bool unavailable);
    // Calls the host and accepts its reply; next runs only when the request is still current and the reply was accepted.
    void callHost(const std::shared_ptr<Request>& request, const std::string& method, const ChannelValue& arguments,
                  Step next);
    std::optional<QString> accept(const std::shared_ptr<Request>& request, const ChannelValue& reply);
    void restore(const std::shared_ptr<Request>& request);
    void restoreNext(const std::shared_ptr<Request>& request, std::shared_ptr<CameraControlValues> pending);
    void afterWrite(const std::shared_ptr<Request>& request);
    CameraControlValues remembered() const;
    const CameraHardwareControl* find(const QString& id) const;
    bool current(const std::shared_ptr<Request>& request) const;

    std::optional<QString> _deviceId;
    std::optional<QString> _connectedDeviceId;
    QString _deviceLabel;
    std::optional<QString> _sceneKey;
    QString _status = "Wybierz kamerę.";
    bool _busy = false;
    std::vector<CameraHardwareControl> _controls;
    std::int64_t _generation = 0;
    std::deque<std::shared_ptr<Request>> _queue;
    bool _running = false;
    CameraHardwareSettingsStore* _store;
    MethodChannel _channel{channelName, ChannelSide::application};
    std::function<void()> _geometryChanged;
};

}  // namespace tarvona
