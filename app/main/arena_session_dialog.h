#pragma once

#include <QFrame>
#include <functional>
#include <memory>

#include "app/scene/core/arena_session.h"

class QToolButton;

namespace tarvona {

class ArenaSessionDetails;
class ElidedLabel;

// A stored scene session opened from the records: the scene's name in bold and
// a close button ("Zamknij szczegóły") above the session's details, neither
// live nor a demonstration. 1050 pixels wide and 85 % of the window's height.
// Names come from files and are shown as plain text. Main thread only.
class ArenaSessionDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int widest = 1050;
    static constexpr double heightShare = 0.85;

    explicit ArenaSessionDialog(std::shared_ptr<const ArenaSession> session, QWidget* parent = nullptr);

    ArenaSessionDetails* details() const { return _details; }
    QToolButton* closeButton() const { return _close; }
    QString titleText() const;

    // As high as its share of the window, whatever its content.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedLabel* _title;
    QToolButton* _close;
    ArenaSessionDetails* _details;
};

// Opens the dialog of session over the window of context; done runs once when it closes.
ArenaSessionDialog* showArenaSession(QWidget* context, std::shared_ptr<const ArenaSession> session,
                                     std::function<void()> done = {});

}  // namespace tarvona
