/*
 * Turns a list of sessions into a card of labelled sparklines, one row per measure. The card walks
 * the sessions from oldest to newest, gathers one number per session for each measure, and hands
 * each list to a row. The row drops values that are not finite before the sparkline's painter
 * takes the list, then reads that same list back to print its last entry. The number at the right
 * is therefore the end point of the line beside it.
 */
#include "app/main/progress_chart_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <tuple>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/stage/core/training_coach.h"
#include "app/ui/elided_label.h"
#include "app/ui/sparkline_painter.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

// The strip that the sparkline painter draws.
class SparklineView : public QWidget {
public:
    static constexpr int stripHeight = 28;

    // The painter takes over the list and keeps it for the widget's lifetime; new values need a
    // new widget. The class stands outside the unnamed namespace because the header declares it
    // for ProgressLine's member.
    SparklineView(std::vector<double> values, QWidget* parent) : QWidget(parent), _painter(std::move(values)) {
        setFixedHeight(stripHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    const SparklinePainter& painter() const { return _painter; }

protected:
    // The painter gets the widget's current size, so the line stretches with the row while its
    // height stays at 28.
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        _painter.paint(canvas, QSizeF(size()));
    }

private:
    SparklinePainter _painter;
};

namespace {

constexpr int labelColumn = 88;
constexpr int valueColumn = 54;
constexpr QRgb labelGrey = 0xFF9AA5AB;

// Drops NaN and both infinities and keeps the order: {0.5, NaN, 0.4} becomes {0.5, 0.4}.
std::vector<double> finiteOnly(std::vector<double> values) {
    std::erase_if(values, [](double v) { return !std::isfinite(v); });
    return values;
}

}  // namespace

ProgressLine::ProgressLine(const QString& label, std::vector<double> values, const QString& unit, QWidget* parent)
    : QWidget(parent),
      _label(new TrText(label, this)),
      _sparkline(new SparklineView(finiteOnly(std::move(values)), this)),
      _value(new ElidedLabel({}, this)) {
    _label->setFont(app_theme::pixelFont(_label->font(), 12, QFont::Normal));
    _label->setTextColor(QColor::fromRgba(labelGrey));
    _label->setOverflow(TextOverflow::Ellipsis);
    _label->setMaxLines(1);
    // A fixed label and value width makes the sparklines of all rows start and end at the same x.
    _label->setFixedWidth(labelColumn);
    _value->setFont(app_theme::pixelFont(_value->font(), 12, QFont::Bold));
    _value->setTextColor(Qt::white);
    _value->setAlignment(Qt::AlignRight);
    _value->setFixedWidth(valueColumn);
    // The parameter was moved into the sparkline above, so the list must be read back from there.
    // For {0.5, 0.4} and the unit "s" the text becomes "0.40s".
    const std::vector<double>& drawn = drawnValues();
    _value->setText(QString::fromStdString(fixedDecimalText(drawn.empty() ? 0.0 : drawn.back(), 2)) + unit);

    auto* parts = new QHBoxLayout(this);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(8);
    parts->addWidget(_label, 0, Qt::AlignVCenter);
    // The only part with a stretch, so it takes what is left: a 300-px row leaves 300 - 88 - 54 -
    // 2 * 8 = 142 px.
    parts->addWidget(_sparkline, 1);
    parts->addWidget(_value, 0, Qt::AlignVCenter);
}

// The reference points into the sparkline's painter and is valid only as long as this row lives.
const std::vector<double>& ProgressLine::drawnValues() const { return _sparkline->painter().values(); }

ProgressChartCard::ProgressChartCard(const std::vector<SessionRecord>& sessions, QWidget* parent)
    : RecordsCard(QStringLiteral("Postęp"), cardWidth, parent) {
    std::vector<double> points, firstShots, splits, hitFactors;
    // Sessions come newest first, so walking backwards puts the oldest at index 0: scores 80, 70,
    // 60 become 60, 70, 80, and the row shows 80.
    for (auto session = sessions.rbegin(); session != sessions.rend(); ++session) {
        points.push_back(session->score);
        firstShots.push_back(TrainingCoach::firstShot(session->shots));
        splits.push_back(TrainingCoach::averageSplit(session->shots));
        hitFactors.push_back(session->hitFactor());
    }
    // The braces need tuples of one type, which is why a measure without a unit passes an empty
    // QString. The order here is the order on the card and in lines().
    for (auto& [label, values, unit] : {std::tuple{QStringLiteral("Punkty"), points, QString()},
                                        std::tuple{QStringLiteral("Pierwszy"), firstShots, QStringLiteral("s")},
                                        std::tuple{QStringLiteral("Split"), splits, QStringLiteral("s")},
                                        std::tuple{QStringLiteral("Współczynnik"), hitFactors, QString()}}) {
        _lines.push_back(new ProgressLine(label, values, unit, this));
        column()->addWidget(_lines.back());
    }
}

}  // namespace tarvona
