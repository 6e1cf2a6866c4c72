#pragma once

#include <QLayout>
#include <QList>

namespace tarvona {

// Lays its items out left to right and starts a new line when the next item
// does not fit the width; lines are as high as their tallest item. Hidden
// widgets take no place. Its height follows the width (heightForWidth), so a
// row of buttons in a narrow card wraps onto further lines instead of being cut.
class FlowLayout : public QLayout {
public:
    // How the items of one line share its width.
    enum class Lines {
        packed,  // from the left, top-aligned
        spread,  // the free width spread between the items, each centred in the line's height
        centred,  // from the left, each centred in the line's height
    };

    explicit FlowLayout(QWidget* parent = nullptr, int horizontalSpacing = 8, int verticalSpacing = 8);

    void setLines(Lines lines) { _lines = lines; }
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in rect (only measures when place is false); returns the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> _items;
    int _horizontalSpacing;
    int _verticalSpacing;
    Lines _lines = Lines::packed;
};

}  // namespace tarvona
