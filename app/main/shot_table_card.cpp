/*
 * Builds the shot table from the inside out: cells that wrap a translatable text, rows that place
 * six cells, a table that stacks the header over the rows, and a card around it. Header and shot
 * rows go through the same layout function, which is what keeps their columns aligned. A shot is
 * first turned into six strings, and the kind given to each cell then decides how its string is
 * rendered for the language. The widgets keep no shots, so new data needs a new table.
 */
#include "app/main/shot_table_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>

#include "app/l10n/number_rendering.h"
#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/stage/core/shot_table_cells.h"

namespace tarvona {

namespace {

constexpr QRgb headerGrey = 0xFF8C979D;
constexpr QRgb bodyText = 0xFFE3E8EA;
// Zero is a marker for the stretching column, not a width in pixels.
constexpr int zoneColumn = 0;  // the rest of the width

// The column widths in order: #, time, split, zone, points, source.
constexpr std::array<int, 6> columnWidths{30, 48, 48, zoneColumn, 42, 34};

// Lays out the six cells of a row at the table's column widths.
void layOutRow(QWidget* row, const std::array<ShotTableText*, 6>& cells) {
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The fixed columns take 30 + 48 + 48 + 42 + 34 = 202 px and the five gaps 20 px, so a row
        // 322 px wide leaves 100 px for the zone.
        if (columnWidths[i] == zoneColumn) {
            line->addWidget(cells[i], 1);
        } else {
            cells[i]->setFixedWidth(columnWidths[i]);
            line->addWidget(cells[i]);
        }
    }
    row->setFixedHeight(ShotTable::rowHeight);
}

}  // namespace

ShotTableText::ShotTableText(const QString& text, Kind kind, QWidget* parent)
    : QWidget(parent), _shown(new TrText(text, this)) {
    const bool header = kind == Kind::header;
    _shown->setFont(app_theme::pixelFont(this->font(), 12, header ? QFont::Bold : QFont::Normal));
    _shown->setTextColor(QColor::fromRgba(header ? headerGrey : bodyText));
    _shown->setOverflow(TextOverflow::Ellipsis);
    _shown->setMaxLines(1);
    // Numbers keep their value and take the view's decimal separator.
    if (kind == Kind::body) _shown->setTranslation(shownNumbers);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(_shown, 1, Qt::AlignVCenter);
}

QString ShotTableText::text() const { return _shown->text(); }

ShotTableHeader::ShotTableHeader(QWidget* parent) : QWidget(parent) {
    std::array<ShotTableText*, 6> cells{};
    // The titles are the Polish source texts, in the same order as columnWidths.
    const std::array<const char*, 6> titles{"#", "CZAS", "SPLIT", "STREFA", "PKT", "SRC"};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = new ShotTableText(QString::fromUtf8(titles[i]), ShotTableText::Kind::header, this);
    }
    layOutRow(this, cells);
}

ShotTableRow::ShotTableRow(const ShotRow& shot, QWidget* parent) : QWidget(parent) {
    const ShotTableCells values = shotTableCells(shot);
    std::array<ShotTableText*, 6> cells{};
    // Pointers into values, in column order; values has to live until the cells are made.
    const std::array<const std::string*, 6> texts{&values.number, &values.time,   &values.split,
                                                  &values.zone,   &values.points, &values.source};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The zone is recognised by its address and not by its content, so another cell that
        // happens to hold the same text is still treated as a number.
        const auto kind = texts[i] == &values.zone ? ShotTableText::Kind::translatedBody : ShotTableText::Kind::body;
        cells[i] = new ShotTableText(QString::fromStdString(*texts[i]), kind, this);
    }
    layOutRow(this, cells);
}

ShotTable::ShotTable(const std::vector<ShotRow>& shots, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ShotTableHeader(this));
    // The note is as high as a row, so an empty table is 60 px high with its header, the same as a
    // table with one shot.
    if (shots.empty()) {
        _emptyNote = app_theme::translatedText(QStringLiteral("Brak strzałów w bieżącej sesji"), 12,
                                               app_theme::onSurfaceMuted, this);
        _emptyNote->setFixedHeight(rowHeight);
        column->addWidget(_emptyNote);
    }
    // Rows are stacked in the order given, without sorting; whoever supplies the shots decides
    // which comes first.
    for (const ShotRow& shot : shots) {
        _rows.push_back(new ShotTableRow(shot, this));
        column->addWidget(_rows.back());
    }
}

ShotTableCard::ShotTableCard(const std::vector<ShotRow>& shots, QWidget* parent)
    : RecordsCard(QStringLiteral("Tabela strzałów"), cardWidth, parent), _table(new ShotTable(shots, this)) {
    column()->addWidget(_table);
}

}  // namespace tarvona
