#pragma once

#include <QString>
#include <QWidget>

namespace tarvona {

// A small dark caption with the shooting distance, for example "7 m", in bold
// amber; the text is shown as the caller gives it. 108 x 32.
class DistanceBadge : public QWidget {
    Q_OBJECT
public:
    explicit DistanceBadge(const QString& text, QWidget* parent = nullptr);

    const QString& text() const { return _text; }
    QSize sizeHint() const override { return {108, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
};

}  // namespace tarvona
