#pragma once

#include <QWidget>
#include <vector>

#include "app/scene/core/arena_statistics_texts.h"

namespace tarvona {

// The split strip of a session: one bar 42 pixels wide per shot after the first,
// 8 pixels apart, its split above it and "n−1 → n" below; teal when the shot hit
// a target, amber when not. Hovering a bar tells "Strzał n−1 → n: split".
// 88 pixels high; as wide as its bars (it lies in a sideways scroll).
class SplitStripView : public QWidget {
    Q_OBJECT
public:
    static constexpr int stripHeight = 88;
    static constexpr int barWidth = 42;
    static constexpr int barGap = 8;
    static constexpr int labelHeight = 18;

    explicit SplitStripView(std::vector<SplitBar> bars, QWidget* parent = nullptr);

    const std::vector<SplitBar>& bars() const { return _bars; }
    // The bar's rectangle in the strip.
    QRect barRect(int index) const;
    // The hover text of the bar at a point, empty off the bars.
    QString toolTipAt(QPoint point) const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<SplitBar> _bars;
};

}  // namespace tarvona
