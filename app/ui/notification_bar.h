#pragma once

#include <QSet>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace tarvona {

// One message at the bottom of the window, shown for a while or until dismissed,
// with an optional action button (for example "PONÓW").
class NotificationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultDuration{4000};

    explicit NotificationBar(QWidget* parent = nullptr);

    // Replaces any shown message. A zero duration keeps it until dismissed.
    void show(const QString& text, std::chrono::milliseconds duration = defaultDuration,
              const QString& actionLabel = {}, std::function<void()> action = {});
    // Shows the message unless a message of the same key has been shown by this bar before.
    void showOnce(const QString& key, const QString& text, std::chrono::milliseconds duration = defaultDuration);
    void dismiss();
    QString text() const;
    bool isShowing() const { return isVisible(); }

Q_SIGNALS:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _label;
    QPushButton* _action;
    QPushButton* _close;
    QTimer* _timer;
    std::function<void()> _onAction;
    QSet<QString> _shownOnce;
};

}  // namespace tarvona
