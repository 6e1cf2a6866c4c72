/*
 * Factories for the scene's labels and buttons, the START and pause buttons being special cases of
 * the two general ones. A press only calls into the controller; how START and pause look comes
 * from reading the controller in their show functions. Each of those two factories runs its show
 * function once before returning, and a caller repeats it after a state change. The click handlers
 * keep a reference to the controller, so it must outlive the buttons.
 */
#include "app/scene/scene_buttons.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_label.h"
#include "app/ui/button_looks.h"
#include "app/scene/reactive_scene_controller.h"
#include "app/scene/scene_shell_texts.h"

namespace tarvona {

namespace {

// The style sheet in sceneIconButton has a border radius of 20 px, half this side, which makes the
// button a circle; change both together.
constexpr int iconButtonSide = 40;
constexpr int iconSide = 20;

// Draws the icon only when it changes: the pause button follows every frame.
void setIconAndTip(QToolButton* button, PaintedIcon icon, const QString& tooltip, bool asGiven) {
    // The key is the icon plus the source text, before translation, both kept as dynamic
    // properties on the button itself.
    if (button->property("iconShown") == int(icon) && button->property("tooltipPolish") == tooltip) return;
    button->setProperty("iconShown", int(icon));
    button->setIcon(paintedIcon(icon, QColor::fromRgba(scene_colours::text), iconSide));
    button->setToolTip(asGiven ? tooltip : localizedLiteral(button->parentWidget(), tooltip));
    button->setProperty("tooltipPolish", tooltip);
}

}  // namespace

QLabel* sceneTextLine(int pixels, QRgb colour, QFont::Weight weight, QWidget* parent, double letterSpacing) {
    auto* label = new QLabel(parent);
    // Without this a QLabel guesses the format, and a text that looks like HTML would be rendered
    // as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = app_theme::pixelFont(pixels, weight);
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    label->setFont(font);
    app_theme::setTextColour(label, colour);
    return label;
}

QToolButton* sceneIconButton(PaintedIcon icon, const QString& tooltip, QWidget* parent, std::function<void()> press,
                             bool tooltipAsGiven) {
    auto* button = new QToolButton(parent);
    button->setFixedSize(iconButtonSide, iconButtonSide);
    button->setIconSize(QSize(iconSide, iconSide));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);  // Space and R stay the screen's
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { background: rgba(255, 255, 255, 14); border: 1px solid rgba(255, 255, 255, 28);"
        " border-radius: 20px; }"
        "QToolButton:hover { background: rgba(242, 176, 74, 46); }"
        "QToolButton:disabled { background: rgba(255, 255, 255, 6); }"));
    setIconAndTip(button, icon, tooltip, tooltipAsGiven);
    // An empty press leaves the button unconnected, since calling an empty std::function throws.
    // The button is also the context object, so the connection ends with it.
    if (press) QObject::connect(button, &QToolButton::clicked, button, [press = std::move(press)] { press(); });
    return button;
}

QPushButton* sceneTextButton(const QString& polish, ButtonLook look, QWidget* parent, std::function<void()> press,
                             std::optional<PaintedIcon> icon) {
    QPushButton* button = makeButton(polish, look, parent);
    button->setFocusPolicy(Qt::NoFocus);  // Space and R stay the screen's
    button->setText(buttonLabel(parent, polish));
    if (icon) {
        // A dark icon stands out on the filled look, an amber one on the other looks.
        const QRgb colour = look == ButtonLook::filled ? 0xFF2A1C00 : 0xFFD5A241;
        button->setIcon(paintedIcon(*icon, QColor::fromRgba(colour), 16));
        button->setIconSize(QSize(16, 16));
    }
    if (press) QObject::connect(button, &QPushButton::clicked, button, [press = std::move(press)] { press(); });
    return button;
}

QPushButton* sceneStartButton(ReactiveSceneController& controller, QWidget* parent) {
    QPushButton* button = sceneTextButton(startButtonLabel(controller), ButtonLook::filled, parent,
                                          [&controller] { controller.pressStart(); }, PaintedIcon::play);
    button->setObjectName(QStringLiteral("scene-start"));
    controller.startKey().attach(button);
    // Sets the enabled state too, so a button built while the settings load starts disabled.
    showStartButton(button, controller);
    return button;
}

void showStartButton(QPushButton* button, const ReactiveSceneController& controller) {
    const QString label = startButtonLabel(controller);
    // The source label is stored along with the translated text, so the property and the visible
    // label change together.
    button->setProperty("polish", label);
    button->setText(buttonLabel(button->parentWidget(), label));
    button->setEnabled(!controller.loading());
}

QToolButton* scenePauseButton(ReactiveSceneController& controller, QWidget* parent) {
    // The handler is the same for all three looks: a press on the close icon also goes to
    // _togglePause.
    QToolButton* button = sceneIconButton(PaintedIcon::pause, QStringLiteral("Pauza"), parent,
                                          [&controller] { controller._togglePause(); });
    button->setObjectName(QStringLiteral("scene-pause"));
    showPauseButton(button, controller);
    return button;
}

void showPauseButton(QToolButton* button, const ReactiveSceneController& controller) {
    // Arming is tested before paused, so when both hold the button offers to cancel the start.
    if (startSequenceArming(controller)) {
        setIconAndTip(button, PaintedIcon::close, QStringLiteral("Anuluj start"), false);
    } else if (controller.model().paused) {
        setIconAndTip(button, PaintedIcon::play, QStringLiteral("Wznów"), false);
    } else {
        setIconAndTip(button, PaintedIcon::pause, QStringLiteral("Pauza"), false);
    }
}

}  // namespace tarvona
