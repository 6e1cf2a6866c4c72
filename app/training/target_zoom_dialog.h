#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/dialog_card.h"

class QLabel;

namespace tarvona {

class SteppedSlider;
class TargetZoomStore;
class TrText;

// Sets the scale of one scene's targets between 50 % and 150 % and stores it at
// once. Every change passes TargetZoomStore::normalize, so the buttons stop at
// the ends. The buttons step between the slider's positions (5 % apart), so
// that the way back to 100 % is exactly 1 however it was reached. While it saves, its controls are disabled and Escape is refused; a
// click outside never closes it. Main thread only.
class TargetZoomDialog : public DialogCard {
    Q_OBJECT
public:
    static constexpr const char* failureText = "Nie udało się zapisać skali. Spróbuj ponownie.";

    TargetZoomDialog(TargetZoomStore& store, std::string sceneKey, double currentScale, bool qualification,
                     QWidget* parent = nullptr);

    double scale() const { return _scale; }
    void setScale(double scale);
    // Moves the scale by whole slider positions from the one nearest to it.
    void stepScale(int positions);
    bool isSaving() const { return _saving; }
    // The status line; empty when there is none.
    QString statusText() const;
    // Stores the scale; the dialog closes with it once the file holds it.
    void apply();

    QAbstractButton* zoomOutButton() const { return _zoomOut; }
    QAbstractButton* zoomInButton() const { return _zoomIn; }
    QAbstractButton* resetButton() const { return _reset; }
    QAbstractButton* applyButton() const { return _apply; }
    QAbstractButton* cancelButton() const { return _cancel; }
    SteppedSlider* slider() const { return _slider; }
    QString sizeLine() const;
    // The note of the qualification course; nullptr for other callers.
    TrText* qualificationNote() const { return _qualificationNote; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showState();

    TargetZoomStore& _store;
    std::string _sceneKey;
    double _scale;
    bool _saving = false;
    QString _status;  // Polish
    QLabel* _sizeLine;
    QAbstractButton* _zoomOut;
    SteppedSlider* _slider;
    QAbstractButton* _zoomIn;
    QAbstractButton* _reset;
    TrText* _qualificationNote = nullptr;
    QLabel* _statusLine;
    QAbstractButton* _cancel;
    QAbstractButton* _apply;
};

// Opens the target-size dialog of sceneKey over the window of context. done gets
// the stored scale, or nothing when the dialog is cancelled; it runs once, and
// not after context is gone. qualification adds the note of the qualification course.
TargetZoomDialog* showTargetZoom(QWidget* context, const std::string& sceneKey, TargetZoomStore& store,
                                 double currentScale, std::function<void(std::optional<double>)> done,
                                 bool qualification = false);

}  // namespace tarvona
