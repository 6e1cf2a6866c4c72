#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "app/qualification/core/qualification_report_texts.h"
#include "app/scene/core/arena_session.h"
#include "app/ui/dialog_card.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace tarvona {

class CollapsibleSection;
class TrText;

// The summary of one qualification run, from the session its model's snapshot
// gave or the history read back: the points over the maximum, the verdict, the
// run's facts, the confirmation of the procedures the laser cannot see, and one
// row per stage that opens onto the stage's board with its holes and its shots.
// It writes nothing; the only thing it changes is the confirmation, and only
// when given onConfirm (redrawn first, then the callback with the new value).
// Stage rows and shot rows are shown as written; texts of the file as plain
// text. Everything below the header scrolls. Main thread only.
class QualificationReport : public DialogCard {
    Q_OBJECT
public:
    static constexpr int widest = 850;
    static constexpr int windowInset = 20;

    using Confirm = std::function<void(bool confirmed)>;

    explicit QualificationReport(ArenaSession session, Confirm onConfirm = {}, QWidget* parent = nullptr);

    const ArenaSession& session() const { return _session; }
    bool confirmed() const { return _confirmed; }
    QString totalText() const;
    QString verdictText() const;
    // The three fact lines: shots, stages and start; position; source.
    QStringList factLines() const;
    // nullptr for a practice run and a run that did not complete.
    QCheckBox* confirmBox() const { return _confirmBox; }
    // The unconfirmed note; nullptr for a practice run, hidden once confirmed.
    TrText* unconfirmedNote() const { return _note; }
    const std::vector<CollapsibleSection*>& stageRows() const { return _stageRows; }
    QToolButton* closeButton() const { return _close; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void addConfirmation(bool changeable);
    void addStageRows();
    void showTexts();
    void confirm(bool confirmed);

    ArenaSession _session;
    QualificationReportFacts _facts;
    Confirm _onConfirm;
    bool _confirmed;
    QToolButton* _close;
    QLabel* _total;
    QLabel* _verdict;
    std::vector<QLabel*> _factLines;
    QCheckBox* _confirmBox = nullptr;
    TrText* _note = nullptr;
    std::vector<CollapsibleSection*> _stageRows;
};

// Opens the report of session over the window of context, 850 wide at most and
// 20 from the window's edges; done runs once when it closes.
QualificationReport* showQualificationReport(QWidget* context, const ArenaSession& session,
                                             QualificationReport::Confirm onConfirm = {},
                                             std::function<void()> done = {});

}  // namespace tarvona
