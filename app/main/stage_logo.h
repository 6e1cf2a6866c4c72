#pragma once

#include <QWidget>

namespace tarvona {

class TrText;

// The logo block that heads the stage's top bar and the training centre: the
// sight emblem in its 42 × 42 box, then the title "TarvonaSystem" over the
// subtitle "symulator treningu strzeleckiego", both cut with an ellipsis when
// the block is narrow. Its owner gives it its width. Main thread only.
class StageLogo : public QWidget {
    Q_OBJECT
public:
    static constexpr int emblemBox = 42;
    static constexpr int emblemSize = 24;

    explicit StageLogo(QWidget* parent = nullptr);

    TrText* title() const { return _title; }
    TrText* subtitle() const { return _subtitle; }

private:
    class Emblem;
    TrText* _title;
    TrText* _subtitle;
};

}  // namespace tarvona
