#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;

namespace tarvona {

// A row of joined segments of which exactly one is selected, each standing for a
// key. The labels are Polish texts shown through the string table; they follow
// language changes. chosen(key) is emitted when the user selects another segment,
// never for setSelected or a click on the segment already selected. Main thread only.
class SegmentedButtons : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedButtons(QWidget* parent = nullptr);

    // Appends a segment; the first one added is selected until another is.
    QAbstractButton* addSegment(const QString& key, const QString& polishLabel);
    QAbstractButton* segment(const QString& key) const;
    // The key of the selected segment; empty without segments.
    QString selected() const;
    // Selects the segment of key; an unknown key changes nothing.
    void setSelected(const QString& key);

Q_SIGNALS:
    void chosen(const QString& key);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showLabels();
    void markEdges();

    QButtonGroup* _group;
    QHBoxLayout* _row;
    QString _selected;
};

}  // namespace tarvona
