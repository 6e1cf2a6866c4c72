#pragma once

#include <QWidget>

namespace tarvona {

// The first screen of the application: the product name on the range's dark
// background, shown until the trainer home takes its place.
class StartScreen : public QWidget {
    Q_OBJECT
public:
    explicit StartScreen(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvona
