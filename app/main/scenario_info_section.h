#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QVBoxLayout;

namespace tarvona {

struct StageConfiguration;
class TrText;

// One section of the scenario information: its title through the string table
// in capitals, then its lines one under another, each through display, in a
// full-width framed box. The lines come from stages, files and the user and are
// shown as plain text. Main thread only.
class ScenarioInfoSection : public QWidget {
    Q_OBJECT
public:
    ScenarioInfoSection(const QString& title, const std::vector<std::string>& lines, bool translate,
                        QWidget* parent = nullptr);

    // Shows these lines (nothing changes when they are the lines shown).
    void setLines(const std::vector<std::string>& lines);
    TrText* title() const { return _title; }
    // The lines as shown at this place in the language in force.
    QStringList shownLines() const;

    // One task or settings line at the place context: unchanged when not
    // translated; translated as a whole when the string table has it, else
    // "Opis sceny" alone before the untranslated description, else the parts
    // before and after the first ": " each on their own (the part after through
    // displayedTrainingStatus, since it may carry a number), else the line as one key.
    static QString display(const QWidget* context, const std::string& line, bool translate);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TrText* _title;
    QVBoxLayout* _lines;
    bool _translate;
    std::vector<std::string> _given;
};

// The stage's task lines as shown at the place context (a built-in stage's
// description as displayedStageDescription shows it).
QStringList shownTaskLines(const QWidget* context, const StageConfiguration& stage);

// The briefing's text: the task lines, one under another (a built-in stage's
// description as displayedStageDescription shows it), and the line with the time
// limit and the shot limit.
QString briefingText(const QWidget* context, const StageConfiguration& stage);

}  // namespace tarvona
