#pragma once

#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/calibration/camera_device_info.h"
#include "app/ui/painted_icons.h"

class QComboBox;
class QFrame;

namespace tarvona {

class TrText;

// A choice box of the camera card, 38 px high: a drop-down of the given texts
// (one line each, cut with an ellipsis) with one selected, or, with no texts, a
// framed Polish note in the language of its place. A choice of the user emits
// chosen with the chosen position; setting the choices emits nothing.
// Main thread only.
class CameraChoiceBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int height_px = 38;

    CameraChoiceBox(const QString& polishEmptyNote, QWidget* parent = nullptr);

    // The texts in list order and the position selected (clamped into the list).
    void setChoices(const QStringList& texts, std::size_t selected);
    QComboBox* dropDown() const { return _dropDown; }
    TrText* emptyNote() const { return _emptyNote; }

Q_SIGNALS:
    void chosen(std::int64_t position);

private:
    QComboBox* _dropDown;
    QFrame* _emptyBox;
    TrText* _emptyNote;
};

// The resolution and frame-rate choice of a camera: the formats' labels, or
// "Brak listy rozdzielczości/FPS" when the camera lists none. A choice calls
// onSelectFormat with its position. Main thread only.
class CameraFormatSelector : public CameraChoiceBox {
    Q_OBJECT
public:
    CameraFormatSelector(const std::vector<CameraFormatInfo>& formats, std::int64_t selectedIndex,
                         std::function<void(std::int64_t)> onSelectFormat, QWidget* parent = nullptr);

    void setFormats(const std::vector<CameraFormatInfo>& formats, std::int64_t selectedIndex);
};

// An outlined button 36 px high with a 16-px icon and a bold one-line Polish
// label shown in the language of its place; pressing calls onPressed.
// Main thread only.
class SmallConfigButton : public QPushButton {
    Q_OBJECT
public:
    SmallConfigButton(const QString& polishLabel, PaintedIcon icon, std::function<void()> onPressed,
                      QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
};

// What a camera preview shows in place of the picture: a 28-px icon above a
// Polish message in the language of its place, both centred. Main thread only.
class CameraPreviewPlaceholder : public QWidget {
    Q_OBJECT
public:
    CameraPreviewPlaceholder(PaintedIcon icon, const QString& polishMessage, QWidget* parent = nullptr);

    TrText* message() const { return _message; }

private:
    TrText* _message;
};

}  // namespace tarvona
