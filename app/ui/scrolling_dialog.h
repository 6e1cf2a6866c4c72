#pragma once

#include <QScrollArea>

namespace tarvona {

// A dialog whose only content scrolls vertically: as large as its content asks,
// and once the dialog layer bounds it to the window, the content scrolls inside
// it. The content keeps its own frame; the area around it is transparent.
// Main thread only.
class ScrollingDialog : public QScrollArea {
    Q_OBJECT
public:
    // Takes content.
    explicit ScrollingDialog(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
};

}  // namespace tarvona
