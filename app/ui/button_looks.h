#pragma once

#include <QString>
#include <initializer_list>

class QPushButton;
class QWidget;

namespace tarvona {

// The button looks of the cards: filled in the accent colour for the main
// action, outlined for further actions, bare text for minor ones, and filled
// green for an action that starts or uses a stage; each greys out when disabled.
enum class ButtonLook { filled, outlined, text, go };

// Styles button itself (a style sheet on a container would hide the root's
// palette from the texts inside it) and gives it a pointing-hand cursor.
void applyButtonLook(QPushButton* button, ButtonLook look);

// A button of the given look labelled with a Polish text; showTranslatedLabels
// shows that text in the language of the button's place.
QPushButton* makeButton(const QString& polish, ButtonLook look, QWidget* parent);
void showTranslatedLabels(std::initializer_list<QPushButton*> buttons);

}  // namespace tarvona
