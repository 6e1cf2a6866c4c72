#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace tarvona {

class ArenaModel;

// Where and how a game's text panel sits over its scene.
struct SceneTextPanelStyle {
    double fontSize = 11;      // "Arial", in pixels
    double lineHeight = 1.6;   // times the font size
    // The panel's right edge this far from the scene's right; none: as wide as its text.
    std::optional<int> rightInset{};
    // Presses on the panel reach the scene under it.
    bool pointerPasses = false;
    bool bold = false;  // else demi-bold
    // The lines are Polish status lines of the scene, shown through displayedReactiveStatus.
    bool statusLines = false;
};

// A warning under a panel's text, shown while text gives one: the Polish text
// through the string table in orange and, under it, a button that acts on it
// (its Polish label through the string table).
struct SceneTextPanelAlert {
    std::function<std::optional<QString>()> text;
    QString button;
    std::function<void()> press;
};

// The text panel of a game, laid over the whole scene as the game's overlay: a
// rounded, dark translucent panel 24 px from the left and 222 px from the top
// of the scene, showing text() (lines split at '\n'), asked again at every
// change of the model, and an optional alert under it. Outside the panel,
// presses always reach the scene.
// Main thread only.
class SceneTextPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int left = 24;
    static constexpr int top = 222;

    SceneTextPanel(ArenaModel& model, std::function<QString()> text, SceneTextPanelStyle style = {},
                   QWidget* parent = nullptr);

    // Shows the alert under the text while it gives one.
    void setAlert(SceneTextPanelAlert alert);

    // The lines as shown.
    const QString& text() const { return _text; }
    // The alert's text as shown; none while there is no alert.
    const std::optional<QString>& alertText() const { return _alertText; }
    // The alert's button; nullptr without an alert.
    QPushButton* alertButton() const { return _alertButton; }
    // The panel's rectangle in this widget.
    QRect panelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Shows the texts in the language of the panel's place, once it has one.
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void placeAlert();
    QFont font() const;
    int lineHeight() const;

    std::function<QString()> _textOf;
    SceneTextPanelStyle _style;
    QString _text;
    SceneTextPanelAlert _alert;
    std::optional<QString> _alertText;
    QPushButton* _alertButton = nullptr;
};

}  // namespace tarvona
