#pragma once

#include <QWidget>

namespace tarvona {

// One line of plain text shown as given (no translation), cut with an ellipsis
// when it does not fit. The style is the widget's font and setTextColor.
// Main thread only.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(QString text = {}, QWidget* parent = nullptr);

    const QString& text() const { return _text; }
    void setText(const QString& text);
    void setTextColor(const QColor& color);
    void setAlignment(Qt::Alignment horizontal);
    // The text as painted at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    Qt::Alignment _alignment = Qt::AlignLeft;
};

}  // namespace tarvona
