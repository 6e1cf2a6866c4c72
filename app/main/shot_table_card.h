#pragma once

#include <QWidget>
#include <vector>

#include "app/stage/core/shot_row.h"
#include "app/main/records_card.h"

namespace tarvona {

class TrText;

// One cell of the shot table, cut with an ellipsis when too long: a header cell
// (grey, heavier) or a body cell (lighter). Header cells and the zone's body
// cells show their Polish text in the place's language ("RUCHOMY" reads "MOVING"
// in English); the other body cells carry numbers, written with the decimal
// separator of the place's language.
class ShotTableText : public QWidget {
    Q_OBJECT
public:
    enum class Kind { header, translatedBody, body };

    ShotTableText(const QString& text, Kind kind, QWidget* parent = nullptr);
    // The text as shown at this place.
    QString text() const;

private:
    TrText* _shown;
};

// The header row: "#", "CZAS", "SPLIT", "STREFA", "PKT", "SRC".
class ShotTableHeader : public QWidget {
    Q_OBJECT
public:
    explicit ShotTableHeader(QWidget* parent = nullptr);
};

// One shot: number, time, split, zone, points and source.
class ShotTableRow : public QWidget {
    Q_OBJECT
public:
    explicit ShotTableRow(const ShotRow& shot, QWidget* parent = nullptr);
};

// The header and one 30-px row per shot in the given order, or a note when there
// is no shot. As wide as its place.
class ShotTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 30;

    explicit ShotTable(const std::vector<ShotRow>& shots, QWidget* parent = nullptr);

    std::vector<ShotTableRow*> rows() const { return _rows; }
    TrText* emptyNote() const { return _emptyNote; }

private:
    std::vector<ShotTableRow*> _rows;
    TrText* _emptyNote = nullptr;
};

// The shots of the running session, newest first, under "Tabela strzałów".
// A view without state, 345 px wide. Main thread only.
class ShotTableCard : public RecordsCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 345;

    explicit ShotTableCard(const std::vector<ShotRow>& shots, QWidget* parent = nullptr);
    ShotTable* table() const { return _table; }

private:
    ShotTable* _table;
};

}  // namespace tarvona
