#pragma once

#include <QFrame>

#include "app/ui/button_looks.h"

class QAbstractButton;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tarvona {

class TrText;

// The card of a modal dialog: a header row with the title, a column that
// scrolls when the window is too low for it, and a row of actions at the
// bottom. Its size hint is the whole content at the card's width, so the
// dialog layer shows it whole where there is room and lets the column scroll
// where there is not; a change of the content's height lays it out again.
// Buttons made by button() carry the dialog's look. Main thread only.
class DialogCard : public QFrame {
    Q_OBJECT
public:
    DialogCard(const QString& polishTitle, int cardWidth, QWidget* parent = nullptr);

    TrText* title() const { return _title; }
    // The header row: widgets added here lie at the right of the title.
    QHBoxLayout* header() const { return _header; }
    // The scrolling column of the content.
    QVBoxLayout* column() const { return _column; }
    QScrollArea* scrollArea() const { return _scroll; }
    // The actions at the bottom; a stretch added first aligns them to the right.
    QHBoxLayout* actions() const { return _actions; }

    // A button of the cards' look whose Polish label follows the language.
    static QPushButton* button(const QString& polishLabel, ButtonLook look, QWidget* parent);
    // Shows a new Polish label on a button made by button().
    static void setButtonLabel(QAbstractButton* button, const QString& polishLabel);

    // Gives a line edit or a drop-down the dialog's look.
    static void styleField(QWidget* field);
    // Outlines a styled field in the error colour while its value is refused.
    static void markRefused(QWidget* field, bool refused);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showButtonLabels();

    int _cardWidth;
    TrText* _title;
    QHBoxLayout* _header;
    QScrollArea* _scroll;
    QWidget* _content;
    QVBoxLayout* _column;
    QHBoxLayout* _actions;
};

}  // namespace tarvona
