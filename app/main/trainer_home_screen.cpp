#include "app/main/trainer_home_screen.h"

#include <QEvent>
#include <QVBoxLayout>

#include "app/main/start_screen.h"
#include "app/main/trainer_home.h"

namespace tarvona {

TrainerHomeScreen::TrainerHomeScreen(Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), _home(new TrainerHome(scheduler, this)) {
    setObjectName("TrainerHomeScreen");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new StartScreen());
    connect(_home, &TrainerHome::changed, this, qOverload<>(&QWidget::update));
    if (parent) _home->startUp();
}

TrainerHomeScreen::~TrainerHomeScreen() { _home->dispose(); }

bool TrainerHomeScreen::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange && parentWidget()) _home->startUp();
    return QWidget::event(event);
}

}  // namespace tarvona
