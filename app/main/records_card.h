#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace tarvona {

// The frame shared by the records cards of the history section: the home's
// framed box of a fixed width, its title in the accent colour (shown in the
// place's language) and a column for the card's content. Cards whose texts
// depend on the language show them again in showLanguage, which runs whenever
// the card is shown, moved or the language changes. Main thread only.
class RecordsCard : public QWidget {
    Q_OBJECT
public:
    RecordsCard(const QString& polishTitle, int width, QWidget* parent = nullptr);

    // The card's fixed width and the height its content needs at that width, so
    // that wrapping rows (chips, buttons, long texts) are not cut by layouts that
    // ask only for a size hint.
    QSize sizeHint() const override;

protected:
    QVBoxLayout* column() const { return _column; }
    // Puts widget at the right end of the title's row.
    void addToTitleRow(QWidget* widget);
    virtual void showLanguage() {}

    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* _column;
    QHBoxLayout* _titleRow;
};

}  // namespace tarvona
