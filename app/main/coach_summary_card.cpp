/*
 * Builds the coach card once, from top to bottom, out of a finished session analysis. The
 * constructor creates the metric tiles, the observation rows, a divider, the group summary, the
 * joined comparisons and the recommendation, and adds each to the column inherited from
 * RecordsCard. The card keeps its own copy of the recommendation text, so showLanguage can rebuild
 * that line with a Polish or English lead without the analysis.
 */
#include "app/main/coach_summary_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/l10n/translated_literals.h"
#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/elided_label.h"
#include "app/ui/painted_icons.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr QRgb labelGrey = 0xFF9AA5AB;
constexpr QRgb checkGreen = 0xFF6FD08C;
// The top byte is the alpha: 0x1A is 26 of 255, about a tenth opaque. These values must go through
// QColor::fromRgba, as the plain QRgb constructor of QColor ignores alpha.
constexpr QRgb tileFill = 0x1AFFFFFF;
constexpr QRgb dividerColour = 0x553A4B55;
constexpr int checkSize = 16;

// The unit carries its own leading space where one is wanted: 80 with no decimals and "%" gives
// "80%", while the times pass " s".
QString figure(double value, int decimals, const char* unit) {
    return QString::fromStdString(fixedDecimalText(value, decimals)) + QString::fromUtf8(unit);
}

QLabel* analysisText(const std::string& text, QWidget* parent, QFont::Weight weight = QFont::Normal) {
    QLabel* label = app_theme::plainTextLine(13, parent, weight);
    label->setText(QString::fromStdString(text));
    return label;
}

}  // namespace

// With a tile width of 112 and side margins of 10, both texts have 92 px to fit in. The child
// widgets are owned by the tile through their parent.
CoachMetric::CoachMetric(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), _label(new TrText(label, this)), _value(new ElidedLabel(value, this)) {
    _label->setFont(app_theme::pixelFont(_label->font(), 11, QFont::Normal));
    _label->setTextColor(QColor::fromRgba(labelGrey));
    _label->setOverflow(TextOverflow::Ellipsis);
    _label->setMaxLines(1);
    _value->setFont(app_theme::pixelFont(_value->font(), 17, QFont::Bold));
    _value->setTextColor(Qt::white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(3);
    column->addWidget(_label);
    column->addWidget(_value);
    setFixedWidth(tileWidth);
}

void CoachMetric::paintEvent(QPaintEvent*) { app_theme::paintCard(this, QColor::fromRgba(tileFill), 8); }

// The initializers copy the recommendation text and create the two labels that the body fills in
// later.
CoachSummaryCard::CoachSummaryCard(const SessionTrainingAnalysis& analysis, QWidget* parent)
    : RecordsCard(QStringLiteral("Trener po sesji"), cardWidth, parent),
      _recommendationText(analysis.recommendation),
      _comparisons(new ElidedLabel({}, this)),
      _recommendation(app_theme::plainTextLine(13, this, QFont::Bold)) {
    QVBoxLayout* column = this->column();

    auto* tiles = new QHBoxLayout();
    tiles->setSpacing(8);
    // The order here is both the order on screen and the order of metrics(). Percentages are shown
    // whole and times with two decimals.
    for (const auto& [label, value] :
         {std::pair{QStringLiteral("Trafienia"), figure(analysis.hitPercent, 0, "%")},
          std::pair{QStringLiteral("Pierwszy"), figure(analysis.firstShotSeconds, 2, " s")},
          std::pair{QStringLiteral("Śr. split"), figure(analysis.averageSplitSeconds, 2, " s")},
          std::pair{QStringLiteral("Rozrzut"), figure(analysis.spreadPercent, 0, "%")}}) {
        _metrics.push_back(new CoachMetric(label, value, this));
        tiles->addWidget(_metrics.back());
    }
    // Four tiles and three gaps take 4 × 112 + 3 × 8 = 472 px; the stretch absorbs the rest of the
    // row and keeps the tiles to the left.
    tiles->addStretch(1);
    column->addLayout(tiles);

    // Six conclusions give four rows, two give two, and none gives no rows. The explicit type is
    // needed because the size and the limit are of different integer types.
    const std::size_t shown = std::min<std::size_t>(analysis.conclusions.size(), shownObservations);
    for (std::size_t i = 0; i < shown; ++i) {
        auto* row = new QHBoxLayout();
        row->setSpacing(8);
        auto* check = new QLabel(this);
        check->setPixmap(paintedIcon(PaintedIcon::check, QColor::fromRgba(checkGreen), checkSize).pixmap(checkSize));
        check->setFixedSize(checkSize, checkSize);
        row->addWidget(check, 0, Qt::AlignTop);
        _observations.push_back(analysisText(analysis.conclusions[i], this));
        // The stretch gives the text all the width left beside the fixed check mark.
        row->addWidget(_observations.back(), 1);
        column->addLayout(row);
    }

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    // HexArgb keeps the alpha in the style sheet, giving "#553a4b55"; the default name format
    // would drop it and draw the line opaque.
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(QColor::fromRgba(dividerColour).name(QColor::HexArgb)));
    column->addWidget(divider);
    QLabel* group = analysisText(analysis.groupSummary, this);
    app_theme::setTextColour(group, app_theme::onSurfaceMuted);
    column->addWidget(group);

    QString comparisons;
    for (const std::string& text : analysis.comparisons) {
        // The separator goes in only before a second or later text, so there is none at either end
        // and an empty list leaves the line empty.
        if (!comparisons.isEmpty()) comparisons += QStringLiteral("  |  ");
        comparisons += QString::fromStdString(text);
    }
    _comparisons->setText(comparisons);
    _comparisons->setFont(app_theme::pixelFont(_comparisons->font(), 12, QFont::Normal));
    _comparisons->setTextColor(QColor::fromRgba(labelGrey));
    column->addWidget(_comparisons);
    column->addWidget(_recommendation);
    // Called last, when the label and its text exist. The base constructor could not have reached
    // this override.
    showLanguage();
}

void CoachSummaryCard::showLanguage() {
    const char* lead = speaksPolish(this) ? "Rekomendacja" : "Recommendation";
    _recommendation->setText(QString::fromUtf8(lead) + QStringLiteral(": ") + QString::fromStdString(_recommendationText));
}

}  // namespace tarvona
