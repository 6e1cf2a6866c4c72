#pragma once

#include <QString>
#include <QWidget>

namespace tarvona {

// A small dark caption with the shooting distance, for example "7 m", in bold
// amber; the text is shown as the caller gives it. 24 high and as wide as its
// text with a little room, so that it never dwarfs a small target.
class DistanceBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int plateHeight = 24;

    explicit DistanceBadge(const QString& text, QWidget* parent = nullptr);

    const QString& text() const { return _text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
};

}  // namespace tarvona
