#pragma once

#include <QPointer>
#include <functional>
#include <optional>

#include "app/ui/dialog_card.h"
#include "app/training/core/timer_settings.h"

class QLabel;
class QLineEdit;

namespace tarvona {

// Takes the measured distance from the shooter to the screen and the width of
// the whole shown picture, which fix the real size of the targets. The fields are
// checked only when the user applies them, so typing is never blocked; a field
// outside its limits shows them. Main thread only.
class DistanceCalibrationDialog : public DialogCard {
    Q_OBJECT
public:
    static constexpr double distanceLow = 0.5;
    static constexpr double distanceHigh = 30;
    static constexpr double widthLow = 0.3;
    static constexpr double widthHigh = 20;

    using Done = std::function<void(std::optional<TrainingTimerSettings>)>;

    explicit DistanceCalibrationDialog(const TrainingTimerSettings& settings, QWidget* parent = nullptr);

    // Opens the dialog over the window of context. done gets the settings with the
    // two measurements and the distance marked as calibrated, or nothing when the
    // dialog is cancelled or dismissed; it runs once, and not after opener is gone.
    static DistanceCalibrationDialog* open(QWidget* context, const TrainingTimerSettings& settings, QObject* opener,
                                           Done done);

    QLineEdit* distanceField() const { return _distance; }
    QLineEdit* widthField() const { return _width; }
    // The error under each field; empty while the field is not refused.
    QString distanceError() const;
    QString widthError() const;
    QAbstractButton* applyButton() const { return _apply; }
    QAbstractButton* cancelButton() const { return _cancel; }

    // Checks both fields and shows their errors; the measured settings when both are valid.
    std::optional<TrainingTimerSettings> validated();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Field {
        QLineEdit* edit;
        QLabel* error;
        double low;
        double high;
    };
    QLineEdit* addField(const QString& polishLabel, double value, QLabel*& error);
    bool check(const Field& field);
    QString limitsText(double low, double high) const;

    TrainingTimerSettings _settings;
    QLineEdit* _distance;
    QLineEdit* _width;
    QLabel* _distanceError;
    QLabel* _widthError;
    QAbstractButton* _apply;
    QAbstractButton* _cancel;
};

// The text of a number in its shortest decimal form, ".0" kept on whole numbers.
QString shortestDecimal(double x);

}  // namespace tarvona
