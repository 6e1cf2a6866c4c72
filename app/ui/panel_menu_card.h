#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QVBoxLayout;

namespace tarvona {

class ElidedLabel;
class TrText;

// One line of a menu card: a Polish label shown in the place's language and a
// value shown as it stands.
struct MenuCardRow {
    QString label;
    QString value;
    friend bool operator==(const MenuCardRow&, const MenuCardRow&) = default;
};

// A card of label and value lines in the home's framed box: as wide as asked,
// but never wider than the window less 144 px unless that leaves under 280 px.
// The title and labels follow the language; the values do not. Main thread only.
class PanelMenuCard : public QWidget {
    Q_OBJECT
public:
    PanelMenuCard(int width, const QString& title, QColor titleColor, std::vector<MenuCardRow> rows,
                  QWidget* parent = nullptr);

    void setRows(const std::vector<MenuCardRow>& rows);
    const std::vector<MenuCardRow>& rows() const { return _rows; }
    TrText* title() const { return _title; }
    // The label and value of the row at index, in the order given.
    TrText* rowLabel(int index) const;
    ElidedLabel* rowValue(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TrText* _title;
    QVBoxLayout* _lines;
    std::vector<MenuCardRow> _rows;
};

// One line of a settings card: the label in small grey type taking the free
// width and the value in small white bold type on the right, both in the place's
// language. A row that shows the program's version renders it through
// displayedAppVersion. Main thread only.
class MenuCardInfoRow : public QWidget {
    Q_OBJECT
public:
    MenuCardInfoRow(const QString& label, const QString& value, QWidget* parent = nullptr);

    void setValue(const QString& value);
    // Shows the value through rendering (localizedLiteral until set), for
    // values such as status lines that carry numbers.
    void setValueRendering(std::function<QString(const QWidget* context, const QString& text)> rendering);
    TrText* label() const { return _label; }
    // The value as shown at this place in the language in force.
    QString shownValue() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showValue();

    TrText* _label;
    QString _value;
    std::function<QString(const QWidget*, const QString&)> _rendering;
    ElidedLabel* _shownValue;
};

}  // namespace tarvona
