#pragma once

#include <QWidget>
#include <vector>

#include "app/stage/core/session_record.h"
#include "app/main/records_card.h"

namespace tarvona {

class ElidedLabel;
class TrText;

// The local ranking: each shooter's best home session, best first, at most six,
// each with its place, the shooter's name and the score with the hit factor; a
// note when there is none. A view without state, 345 px wide. Main thread only.
class LocalRankingCard : public RecordsCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 345;
    static constexpr int shownPlaces = 6;

    // sessions: newest first.
    explicit LocalRankingCard(const std::vector<SessionRecord>& sessions, QWidget* parent = nullptr);

    struct Row {
        ElidedLabel* place;
        ElidedLabel* shooter;
        ElidedLabel* result;
    };
    const std::vector<Row>& rows() const { return _rows; }
    // The note shown without results, nullptr when there are some.
    TrText* emptyNote() const { return _emptyNote; }

protected:
    void showLanguage() override;

private:

    std::vector<SessionRecord> _ranking;
    std::vector<Row> _rows;
    TrText* _emptyNote = nullptr;
};

}  // namespace tarvona
