#pragma once

#include <QFrame>
#include <vector>

#include "app/stage/core/session_record.h"
#include "app/stage/core/stage_configuration.h"

class QAbstractButton;
class QToolButton;

namespace tarvona {

class ElidedLabel;
class TrText;

// The stored runs of one stage, newest first: a header "HISTORIA • " and the
// stage's name, "Brak zapisanych sesji" when there are none, and one entry per
// run (its scenario, the local finishing time, the shots, the time and the
// status) that opens the run's result above the list. 800 × 650 at most.
// The stage's name is shown as displayedStageName shows it, in the language in
// force; names come from files and are shown as plain text. Main thread only.
class StageHistoryDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int widest = 800;
    static constexpr int tallest = 650;

    StageHistoryDialog(StageConfiguration stage, std::vector<SessionRecord> records, QWidget* parent = nullptr);

    QString headerText() const;
    // "Brak zapisanych sesji" as shown, nullptr with records.
    TrText* emptyText() const { return _empty; }
    int entryCount() const { return int(_entries.size()); }
    QAbstractButton* entry(int index) const;
    // The subtitle of an entry as shown.
    QString entrySubtitle(int index) const;
    QToolButton* closeButton() const { return _close; }

    // As large as it may be, within the window.
    QSize sizeHint() const override { return {widest, tallest}; }
    bool hasHeightForWidth() const override { return false; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Entry;
    void showTexts();

    StageConfiguration _stage;
    std::vector<SessionRecord> _records;
    ElidedLabel* _header;
    QToolButton* _close;
    TrText* _empty = nullptr;
    std::vector<Entry*> _entries;
};

}  // namespace tarvona
