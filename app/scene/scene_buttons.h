#pragma once

#include <QFont>
#include <QString>
#include <functional>

#include "app/ui/button_looks.h"
#include "app/ui/painted_icons.h"

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace tarvona {

class ReactiveSceneController;

// The chrome colours of the scene screen.
namespace scene_colours {
inline constexpr QRgb amber = 0xFFF2B04A;  // messages, the start line, misses, demonstration
inline constexpr QRgb teal = 0xFF49D1BF;   // hits, training, a finished run, lit segments
inline constexpr QRgb text = 0xFFE8EEF0;
inline constexpr QRgb muted = 0xFF9AA8B0;
inline constexpr QRgb panel = 0xD90B1216;  // rounded panels over the scene
}  // namespace scene_colours

// A plain-text line of the chrome: size in pixels, colour, weight and extra
// spacing between letters.
QLabel* sceneTextLine(int pixels, QRgb colour, QFont::Weight weight, QWidget* parent, double letterSpacing = 0);

// A round icon button of the scene's chrome with a tooltip, shown through the
// string table unless tooltipAsGiven; press runs on a click.
QToolButton* sceneIconButton(PaintedIcon icon, const QString& tooltip, QWidget* parent, std::function<void()> press,
                             bool tooltipAsGiven = false);
// A text button of the chrome, its Polish label shown through the string table,
// with an optional icon before it.
QPushButton* sceneTextButton(const QString& polish, ButtonLook look, QWidget* parent, std::function<void()> press,
                             std::optional<PaintedIcon> icon = std::nullopt);

// The START button: filled amber with a play icon, labelled by the state,
// registered under the controller's start key so that the laser can press it,
// disabled while the settings load. A press arms a training run.
QPushButton* sceneStartButton(ReactiveSceneController& controller, QWidget* parent);
// The pause button: a close icon ("Anuluj start") while the start sequence
// arms, else a play icon ("Wznów") while paused and a pause icon ("Pauza").
QToolButton* scenePauseButton(ReactiveSceneController& controller, QWidget* parent);
// Shows the START and pause buttons' state again.
void showStartButton(QPushButton* button, const ReactiveSceneController& controller);
void showPauseButton(QToolButton* button, const ReactiveSceneController& controller);

}  // namespace tarvona
