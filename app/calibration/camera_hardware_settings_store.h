#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarvona {

// Control id to value, in order.
using CameraControlValues = std::vector<std::pair<std::string, std::int64_t>>;

// "camera_hardware_settings.json": per camera the values first seen (the
// baseline) and the values set per scene key. Every access is one read-modify-write
// on the file queue. A malformed file is never overwritten: every access fails
// until it is repaired or removed.
class CameraHardwareSettingsStore : public QObject {
    Q_OBJECT
public:
    // The values, or the failure text.
    using Result = std::variant<CameraControlValues, std::string>;

    explicit CameraHardwareSettingsStore(std::string file, QObject* parent = nullptr);
    // The user's file under "HOME" (else the current directory).
    static std::string localFile();

    const std::string& file() const { return _file; }

    // Records the camera's baseline on its first sight; gives the scene's stored
    // values, else the baseline.
    void settings(const std::string& deviceId, const std::optional<std::string>& sceneKey,
                  const CameraControlValues& current, std::function<void(Result)> done);
    // Stores a scene's values.
    void save(const std::string& deviceId, const std::string& sceneKey, const CameraControlValues& values,
              std::function<void(Result)> done = {});

private:
    std::string _file;
};

}  // namespace tarvona
