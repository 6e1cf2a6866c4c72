/*
 * Turns a list of sessions into a short ranking with one row of three labels per place. The
 * constructor ranks and trims the records once and lays out the rows; showLanguage() then fills in
 * the names and results. It can run again after a language change without rebuilding a row,
 * because the ranked records are kept beside the labels.
 */
#include "app/main/local_ranking_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/l10n/translated_literals.h"
#include "app/l10n/tr_text.h"
#include "app/training/shooter_name_text.h"
#include "app/ui/app_theme.h"
#include "app/stage/core/local_ranking.h"
#include "app/ui/elided_label.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr int placeColumn = 28;
constexpr QRgb placeGold = 0xFFD5A241;

// The label starts empty; its text is set later, the place in the constructor and the other two
// cells in showLanguage().
ElidedLabel* cell(QWidget* parent, QFont::Weight weight, QColor colour) {
    auto* label = new ElidedLabel({}, parent);
    label->setFont(app_theme::pixelFont(label->font(), 13, weight));
    label->setTextColor(colour);
    return label;
}

}  // namespace

LocalRankingCard::LocalRankingCard(const std::vector<SessionRecord>& sessions, QWidget* parent)
    : RecordsCard(QStringLiteral("Ranking lokalny"), cardWidth, parent), _ranking(localRanking(sessions)) {
    // The list is only ever cut, never padded: resize() on a shorter one would append blank
    // records that show up as rows.
    if (_ranking.size() > std::size_t(shownPlaces)) _ranking.resize(shownPlaces);
    QVBoxLayout* column = this->column();
    if (_ranking.empty()) {
        _emptyNote = app_theme::translatedText(QStringLiteral("Brak zapisanych wyników."), 13,
                                               app_theme::onSurfaceMuted, this);
        column->addWidget(_emptyNote);
    }
    // Rows are added in ranking order, so _rows[i] belongs to _ranking[i]; showLanguage() depends
    // on this pairing.
    for (std::size_t i = 0; i < _ranking.size(); ++i) {
        // The initialisers follow the field order of Row: place, shooter, result.
        Row row{cell(this, QFont::Black, QColor::fromRgba(placeGold)), cell(this, QFont::Bold, Qt::white),
                cell(this, QFont::Normal, QColor::fromRgba(app_theme::onSurfaceMuted))};
        row.place->setText(QStringLiteral("#%1").arg(i + 1));
        row.place->setFixedWidth(placeColumn);
        row.result->setAlignment(Qt::AlignRight);
        auto* line = new QHBoxLayout();
        line->setSpacing(8);
        line->addWidget(row.place);
        // The name takes the width left over by the place and the result, so a long name is the
        // one to be shortened.
        line->addWidget(row.shooter, 1);
        line->addWidget(row.result);
        column->addLayout(line);
        _rows.push_back(row);
    }
    // Must come after the rows exist, because it writes into their labels. A call from the base
    // constructor would not reach this override.
    showLanguage();
}

void LocalRankingCard::showLanguage() {
    // The units follow the language: a Polish abbreviation has no place in English.
    const bool polish = speaksPolish(this);
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const SessionRecord& record = _ranking[i];
        _rows[i].shooter->setText(displayedShooterName(this, record.shooterName));
        // A score of 87 reads "87 pkt / wsp. " in Polish and "87 pts / HF " in English, followed
        // by the hit factor.
        _rows[i].result->setText(QString::number(record.score) +
                                 QString::fromUtf8(polish ? " pkt / wsp. " : " pts / HF ") +
                                 QString::fromStdString(fixedDecimalText(record.hitFactor(), 2)));
    }
}

}  // namespace tarvona
