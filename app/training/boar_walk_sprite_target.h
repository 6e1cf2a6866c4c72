#pragma once

#include <QImage>
#include <array>

#include "app/training/target_box_view.h"
#include "engine/core/scheduler.h"

namespace tarvona {

// A boar walking on the spot: one of the four frames of the walk sprite sheet over
// a soft ground shadow, the next frame every 170 ms while the view is on screen.
class BoarWalkSpriteTarget : public TargetBoxView {
    Q_OBJECT
public:
    static constexpr const char* spriteSheetSource = "assets/images/animals/boar-walk-spritesheet.png";
    static constexpr std::chrono::milliseconds frameInterval{170};

    explicit BoarWalkSpriteTarget(Scheduler& scheduler, QWidget* parent = nullptr);
    explicit BoarWalkSpriteTarget(QWidget* parent = nullptr);
    ~BoarWalkSpriteTarget() override;

    int frame() const { return _frame; }

protected:
    void paintBox(QPainter& canvas) const override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void stopTimer();

    Scheduler& _scheduler;
    std::array<QImage, 4> _frames;
    int _frame = 0;
    Scheduler::TimerId _timer = 0;
};

}  // namespace tarvona
