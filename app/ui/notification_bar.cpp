/*
 * Shows one message at a time in a rounded bar, with an optional action button and a close button.
 * Showing a message replaces the text, the callback and the timer together; the timeout and both
 * buttons lead to the same dismissal, which clears the callback. Both paths emit changed once the
 * new state is in place.
 */
#include "app/ui/notification_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include "app/ui/app_theme.h"

namespace tarvona {

NotificationBar::NotificationBar(QWidget* parent)
    : QWidget(parent), _label(new QLabel(this)), _action(new QPushButton(this)), _close(new QPushButton("✕", this)),
      _timer(new QTimer(this)) {
    _label->setTextFormat(Qt::PlainText);
    _label->setWordWrap(true);
    // The mask drops alpha and the padding keeps six digits: 0xFF00AB12 gives 00ab12, not ab12.
    _label->setStyleSheet(QString("color: #%1;").arg(app_theme::onSurface & 0xFFFFFF, 6, 16, QChar('0')));
    _action->setFlat(true);
    _action->setCursor(Qt::PointingHandCursor);
    _action->setStyleSheet(QString("color: #%1; font-weight: bold; border: none; padding: 4px 10px;")
                               .arg(app_theme::seed & 0xFFFFFF, 6, 16, QChar('0')));
    _close->setFlat(true);
    _close->setCursor(Qt::PointingHandCursor);
    _close->setStyleSheet("border: none; padding: 4px 8px;");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 10, 10, 10);
    layout->addWidget(_label, 1);
    layout->addWidget(_action);
    layout->addWidget(_close);
    _timer->setSingleShot(true);
    connect(_timer, &QTimer::timeout, this, &NotificationBar::dismiss);
    connect(_close, &QPushButton::clicked, this, &NotificationBar::dismiss);
    connect(_action, &QPushButton::clicked, this, [this] {
        // Taken out first, since dismiss clears the stored callback; run last, so that it may show
        // a new message without having it hidden again.
        auto action = std::move(_onAction);
        dismiss();
        if (action) action();
    });
    QWidget::hide();
}

void NotificationBar::show(const QString& text, std::chrono::milliseconds duration, const QString& actionLabel,
                           std::function<void()> action) {
    _label->setText(text);
    _onAction = std::move(action);
    _action->setText(actionLabel);
    _action->setVisible(!actionLabel.isEmpty());
    // An earlier message's timer must not end this one.
    _timer->stop();
    if (duration.count() > 0) _timer->start(duration);
    QWidget::show();
    raise();
    Q_EMIT changed();
}

void NotificationBar::showOnce(const QString& key, const QString& text, std::chrono::milliseconds duration) {
    if (_shownOnce.contains(key)) return;
    _shownOnce.insert(key);
    show(text, duration);
}

void NotificationBar::dismiss() {
    _timer->stop();
    _onAction = nullptr;
    QWidget::hide();
    Q_EMIT changed();
}

// Also empty while the bar's window is hidden.
QString NotificationBar::text() const { return isVisible() ? _label->text() : QString(); }

void NotificationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the 1-px border on whole pixels.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(path, QColor::fromRgba(app_theme::surfaceHigh));
    painter.setPen(QColor(255, 255, 255, 28));
    painter.drawPath(path);
}

}  // namespace tarvona
