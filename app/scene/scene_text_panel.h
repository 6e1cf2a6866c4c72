#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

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
};

// The text panel of a game, laid over the whole scene as the game's overlay: a
// rounded, dark translucent panel 24 px from the left and 222 px from the top
// of the scene, showing text() (lines split at '\n'), asked again at every
// change of the model. Outside the panel, presses always reach the scene.
// Main thread only.
class SceneTextPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int left = 24;
    static constexpr int top = 222;

    SceneTextPanel(ArenaModel& model, std::function<QString()> text, SceneTextPanelStyle style = {},
                   QWidget* parent = nullptr);

    const QString& text() const { return _text; }
    // The panel's rectangle in this widget.
    QRect panelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QFont font() const;

    std::function<QString()> _textOf;
    SceneTextPanelStyle _style;
    QString _text;
};

}  // namespace tarvona
