#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/stage/core/session_record.h"
#include "app/main/records_card.h"

namespace tarvona {

class ElidedLabel;
class SparklineView;
class TrText;

// One measure of the progress card: its label in an 88-px column, a 28-px
// sparkline of the finite values filling the middle, and the newest finite value
// with two decimals and its unit in a 54-px column ("0.00" when none is left).
class ProgressLine : public QWidget {
    Q_OBJECT
public:
    // label: Polish, shown in the place's language; values: one for each
    // session, oldest first; unit: written straight after the number ("s").
    ProgressLine(const QString& label, std::vector<double> values, const QString& unit, QWidget* parent = nullptr);

    // The values drawn: those that are finite, in order.
    const std::vector<double>& drawnValues() const;
    TrText* label() const { return _label; }
    ElidedLabel* value() const { return _value; }

private:
    TrText* _label;
    SparklineView* _sparkline;
    ElidedLabel* _value;
};

// The progress of the newest home sessions: points, first shot, average split
// and hit factor, each as a line from the oldest session to the newest. A view
// without state, 345 px wide. Main thread only.
class ProgressChartCard : public RecordsCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 345;

    // sessions: newest first.
    explicit ProgressChartCard(const std::vector<SessionRecord>& sessions, QWidget* parent = nullptr);

    // The four lines in order: points, first shot, split, hit factor.
    std::vector<ProgressLine*> lines() const { return _lines; }

private:
    std::vector<ProgressLine*> _lines;
};

}  // namespace tarvona
