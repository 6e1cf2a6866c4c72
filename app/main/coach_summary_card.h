#pragma once

#include <QWidget>

#include "app/stage/core/training_coach.h"
#include "app/main/records_card.h"

class QLabel;

namespace tarvona {

class ElidedLabel;
class TrText;

// One figure of the coach card: a label above its value, 112 px wide.
class CoachMetric : public QWidget {
    Q_OBJECT
public:
    static constexpr int tileWidth = 112;

    // label: Polish, shown in the place's language; value: shown as given.
    CoachMetric(const QString& label, const QString& value, QWidget* parent = nullptr);

    TrText* label() const { return _label; }
    ElidedLabel* value() const { return _value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TrText* _label;
    ElidedLabel* _value;
};

// The post-session coach card: four figures, at most four observations with a
// check mark, the group summary, the comparisons on one line and the
// recommendation. The analysis texts are shown as given (they are already in the
// chosen language). A view without state, 520 px wide. Main thread only.
class CoachSummaryCard : public RecordsCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 520;
    static constexpr int shownObservations = 4;

    explicit CoachSummaryCard(const SessionTrainingAnalysis& analysis, QWidget* parent = nullptr);

    std::vector<CoachMetric*> metrics() const { return _metrics; }
    std::vector<QLabel*> observations() const { return _observations; }
    ElidedLabel* comparisons() const { return _comparisons; }
    QLabel* recommendation() const { return _recommendation; }

protected:
    void showLanguage() override;

private:

    std::string _recommendationText;
    std::vector<CoachMetric*> _metrics;
    std::vector<QLabel*> _observations;
    ElidedLabel* _comparisons;
    QLabel* _recommendation;
};

}  // namespace tarvona
