#pragma once

#include <QWidget>

#include "engine/core/scheduler.h"

namespace tarvona {

class TrainerHome;

// The trainer home's screen: the root's first screen, never popped, under every
// screen pushed later. It owns the home, starts it when it is first inserted
// under a parent and disposes it when the screen goes.
class TrainerHomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit TrainerHomeScreen(Scheduler& scheduler, QWidget* parent = nullptr);
    ~TrainerHomeScreen() override;

    TrainerHome& home() const { return *_home; }

protected:
    bool event(QEvent* event) override;

private:
    TrainerHome* _home;
};

}  // namespace tarvona
