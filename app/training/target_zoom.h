#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/file_store.h"

namespace tarvona {

class TimerSettingsStore;

// One target scale per scene key (0.5..1.5), kept in "target_zoom.json". Several
// stores may share one file; each save re-reads the file first, and saves run one
// after another on the file queue, so one screen's save never drops another's key.
class TargetZoomStore : public QObject {
    Q_OBJECT
public:
    using Scales = std::vector<std::pair<std::string, double>>;

    explicit TargetZoomStore(std::string file, QObject* parent = nullptr);
    // The store beside the timer settings file, used by the scenario screens.
    static std::unique_ptr<TargetZoomStore> forTimer(const TimerSettingsStore& timerStore, QObject* parent = nullptr);

    const std::string& file() const { return _file; }
    const Scales& scales() const { return _scales; }

    // The cached scale of sceneKey, 1 when absent; never touches the file.
    double value(const std::string& sceneKey) const;
    // 1 when x is not finite, else x clamped to 0.5..1.5.
    static double normalize(double x);

    // Main thread only. A missing file leaves the scales as they are; an unreadable
    // or malformed file fails and leaves them too.
    void load(std::function<void(WriteOutcome)> done = {});
    // Main thread only. Completes when the file holds the new value.
    void save(const std::string& sceneKey, double scale, std::function<void(WriteOutcome)> done = {});

private:
    std::string _file;
    Scales _scales;
};

}  // namespace tarvona
