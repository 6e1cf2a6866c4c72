#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/scheduler.h"

class QShortcut;

namespace tarvona {

class SceneLightGuard;

// Keeps the scene-light guard supplied with what the application shows: while
// capture is enabled it renders the source widget (the root, with every screen,
// dialog and the calibration layer's own drawing) every 50 ms into an RGBA image
// whose longer side is 512 pixels and offers it to the guard. It also binds
// Ctrl + Shift + D, on any screen, to the diagnostics recording.
//
// The layer itself draws nothing and lets every pointer event through. Main thread only.
class SceneReferenceLayer : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds interval{50};
    static constexpr int longerSide = 512;

    SceneReferenceLayer(QWidget* source, SceneLightGuard& guard, Scheduler& scheduler, QWidget* parent = nullptr);
    // The process-wide guard and the main-thread scheduler.
    explicit SceneReferenceLayer(QWidget* source, QWidget* parent = nullptr);
    ~SceneReferenceLayer() override;

    // True exactly while a screen mapping is in force and no calibration runs.
    // Every change empties the guard, so frames of another mapping never mix.
    void setCaptureEnabled(bool enabled);
    bool captureEnabled() const { return _captureEnabled; }

    void setOnRecordDiagnostics(std::function<void()> onRecordDiagnostics);

    // One reference picture: RGBA pixels, rows from the top.
    struct Picture {
        std::shared_ptr<std::vector<std::uint8_t>> pixels;
        int width = 0;
        int height = 0;
    };
    // Renders source (whose size must be positive) at the ratio that makes the
    // picture's longer side 512 pixels; nothing when rendering fails.
    static std::optional<Picture> render(QWidget& source);

private:
    void capture();

    QPointer<QWidget> _source;
    SceneLightGuard& _guard;
    Scheduler& _scheduler;
    Scheduler::TimerId _timer = 0;
    bool _captureEnabled = false;
    std::function<void()> _onRecordDiagnostics;
    QShortcut* _recordShortcut;
};

}  // namespace tarvona
