#pragma once

#include <QString>
#include <string>

class QWidget;

namespace tarvona {

struct StageConfiguration;

// The scenario information as the projection stage shows it.
class ScenarioInfoSection {
public:
    // One task or settings line at the place context: unchanged when not
    // translated; translated as a whole when the string table has it, else
    // "Opis sceny" alone before the untranslated description, else the parts
    // before and after the first ": " each on their own (the part after through
    // displayedTrainingStatus, since it may carry a number), else the line as one key.
    static QString display(const QWidget* context, const std::string& line, bool translate);
};

// The briefing's text: the task lines, one under another (a built-in stage's
// description as displayedStageDescription shows it), and the line with the time
// limit and the shot limit.
QString briefingText(const QWidget* context, const StageConfiguration& stage);

}  // namespace tarvona
