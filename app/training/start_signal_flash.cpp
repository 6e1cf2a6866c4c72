/*
 * Draws the visual start signal in proportion to the widget, within pixel limits for very small
 * and very large screens, and posts the sound-off notice on the notification bar of the root found
 * from a widget. The two share no state, and the flash works out its layout anew on every paint.
 */
#include "app/training/start_signal_flash.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/notification_bar.h"
#include "app/ui/tarvona_system_app.h"
#include "app/training/timer_start.h"

namespace tarvona {

StartSignalFlash::StartSignalFlash(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("start-signal-flash"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StartSignalFlash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor start = QColor::fromRgba(colour);
    // 1.8 % of the shorter side: 600 px gives a frame of 10.8, while 1080 px would give 19.4 and
    // is held at 16.
    const double frame = std::clamp(std::min(width(), height()) * 0.018, 6.0, 16.0);
    painter.setPen(QPen(start, frame));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on the line it draws, so the rectangle is inset by half the frame to keep
    // the outer half inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(frame / 2, frame / 2, -frame / 2, -frame / 2));

    // The word on a dark plate, so that it reads over any picture.
    QFont font = app_theme::pixelFont(std::clamp(int(height() * 0.16), 48, 180), QFont::Black);
    // The font has to be set before the word is measured, since the metrics are those of the
    // painter's current font.
    painter.setFont(font);
    const QString word = QStringLiteral("START");
    const QRectF text = painter.fontMetrics().boundingRect(word);
    const double pad = text.height() * 0.25;
    // Leaves two pads on each side of the word and one above and below.
    const QRectF plate(QPointF(0, 0), QSizeF(text.width() + 4 * pad, text.height() + 2 * pad));
    const QRectF placed = plate.translated(rect().center() - plate.center());
    QPainterPath path;
    path.addRoundedRect(placed, pad, pad);
    painter.fillPath(path, QColor(4, 12, 8, 200));
    painter.strokePath(path, QPen(start, 3));
    painter.setPen(start);
    painter.drawText(placed, Qt::AlignCenter, word);
}

void noticeSoundOffOnce(QWidget* context) {
    TarvonaSystemApp* root = TarvonaSystemApp::of(context);
    if (!root || !root->notifications()) return;
    NotificationBar* bar = root->notifications();
    // The text is translated in the context of the bar that shows it, not of the widget that
    // asked.
    bar->showOnce(QStringLiteral("sound-off"),
                  localizedLiteral(bar, QString::fromUtf8(TimerStartController::soundOffText)),
                  std::chrono::seconds(10));
}

}  // namespace tarvona
