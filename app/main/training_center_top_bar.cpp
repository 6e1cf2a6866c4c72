/*
 * Draws the centre's top strip: three status pills and a row of four buttons. A pill takes its
 * Polish value through setValue(), shows it translated, and reports a changed width to the layout
 * around it. The buttons are connected once and look their action up when clicked, so setActions()
 * can replace the actions at any time. arrange() runs on each resize and switches between one row
 * with everything in it and a compact form, in which the camera and display pills are hidden and
 * the buttons stand in a second row.
 */
#include "app/main/training_center_top_bar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/l10n/status_translators.h"
#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"

namespace tarvona {

namespace {

constexpr int iconSize = 18;
constexpr int buttonHeight = 42;
constexpr int buttonGap = 8;
constexpr int sideMargin = 24;
// The colours are ARGB with the opacity in front: 0xB3 is about 70 %, 0x33 is 20 %.
constexpr QRgb pillFill = 0xB3101A1E;
constexpr QRgb pillBorder = 0x33FFFFFF;
constexpr QRgb stripFill = app_theme::background;
constexpr QRgb grey = 0xFFA7B1B6;

struct ActionButton {
    const char* label;
    PaintedIcon icon;
};
// The order is tied to the list of actions in the bar's constructor, which is read with the same
// index: KALIBRACJA, at index 2, runs openSettings.
constexpr ActionButton actionButtons[] = {
    {"PANEL", PaintedIcon::tune},
    {"BUDOWANIE", PaintedIcon::construction},
    {"KALIBRACJA", PaintedIcon::focus},
    {"HISTORIA", PaintedIcon::history},
};

}  // namespace

TrainingStatusPill::TrainingStatusPill(PaintedIcon icon, const QString& label, QColor iconColour, QWidget* parent)
    : QWidget(parent),
      _icon(icon),
      _iconColour(iconColour),
      _label(app_theme::translatedText(label, 11, grey, this, QFont::Bold)),
      _value(app_theme::translatedText(QString(), 12, app_theme::onSurface, this, QFont::Bold)) {
    // The value is a status line, so it is shown through displayedNativeStatus; the label above it
    // keeps the usual translation.
    _value->setTranslation(displayedNativeStatus);
    for (TrText* line : {_label, _value}) {
        line->setMaxLines(1);
        line->setOverflow(TextOverflow::Ellipsis);
    }
    setFixedHeight(height);
    setMaximumWidth(widest);
    setMinimumWidth(96);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* lines = new QVBoxLayout();
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    lines->addStretch(1);
    lines->addWidget(_label);
    lines->addWidget(_value);
    lines->addStretch(1);
    auto* row = new QHBoxLayout(this);
    // The left margin leaves room for the icon, which is painted and not laid out: 12 before it,
    // 18 for the icon and 10 after it, 40 in all.
    row->setContentsMargins(12 + iconSize + 10, 0, 14, 0);
    row->addLayout(lines);
}

// The wider of the two lines decides. With margins of 40 and 14 and 2 to spare, a text 70 wide
// asks for 126, while one 20 wide would give 76 and is raised to the minimum of 96. Nothing goes
// beyond widest, where the lines end in an ellipsis.
QSize TrainingStatusPill::sizeHint() const {
    const QMargins margins = layout()->contentsMargins();
    const int text = std::max(QFontMetrics(_label->font()).horizontalAdvance(_label->text()),
                              QFontMetrics(_value->font()).horizontalAdvance(_value->text()));
    return {std::clamp(margins.left() + text + margins.right() + 2, minimumWidth(), widest), height};
}

void TrainingStatusPill::setValue(const QString& polish) {
    _value->setPolish(polish);
    // The size hint is worked out from the text, so the layout has to ask for it again.
    updateGeometry();
}

bool TrainingStatusPill::event(QEvent* event) {
    // A text shown anew (another language, say) may want another width.
    if (event->type() == QEvent::LayoutRequest) updateGeometry();
    return QWidget::event(event);
}

void TrainingStatusPill::setIcon(PaintedIcon icon, QColor colour) {
    _icon = icon;
    _iconColour = colour;
    update();
}

void TrainingStatusPill::paintEvent(QPaintEvent*) {
    // Half the height as the corner radius gives the pill fully round ends.
    app_theme::paintCard(this, QColor::fromRgba(pillFill), height / 2.0, QColor::fromRgba(pillBorder));
    QPainter painter(this);
    drawPaintedIcon(painter, _icon, 12, (height - iconSize) / 2.0, iconSize, _iconColour);
}

TrainingCenterTopBar::TrainingCenterTopBar(QWidget* parent)
    : QWidget(parent),
      _camera(new TrainingStatusPill(PaintedIcon::videoCamera, QStringLiteral("KAMERA"), QColor::fromRgba(grey), this)),
      _display(new TrainingStatusPill(PaintedIcon::monitor, QStringLiteral("EKRAN"), QColor::fromRgba(grey), this)),
      _calibration(new TrainingStatusPill(PaintedIcon::focus, QStringLiteral("KALIBRACJA"), QColor::fromRgba(gold), this)),
      _buttonRow(new QWidget(this)) {
    setObjectName("TrainingCenterTopBar");
    auto* buttons = new QHBoxLayout(_buttonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(buttonGap);
    for (int i = 0; i < 4; ++i) {
        QPushButton* button = makeButton(QString::fromUtf8(actionButtons[i].label), ButtonLook::filled, _buttonRow);
        button->setIcon(paintedIcon(actionButtons[i].icon, QColor::fromRgba(app_theme::onPrimary), iconSize));
        button->setIconSize(QSize(iconSize, iconSize));
        button->setFixedHeight(buttonHeight);
        buttons->addWidget(button);
        _buttons[i] = button;
        // The action captures the button's index, not a callback, so it finds whatever
        // setActions() stored last.
        connect(button, &QPushButton::clicked, this, [this, i] {
            const std::function<void()>* actions[] = {&_actions.openPanel, &_actions.openBuilder,
                                                      &_actions.openSettings, &_actions.openHistory};
            // The action rebuilds the home: run a copy that outlives this bar's actions.
            const std::function<void()> action = *actions[i];
            if (action) action();
        });
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sideMargin, 11, sideMargin, 12);
    column->setSpacing(8);
    _firstRow = new QHBoxLayout();
    _firstRow->setSpacing(10);
    _secondRow = new QHBoxLayout();
    _secondRow->setSpacing(10);
    column->addLayout(_firstRow);
    column->addLayout(_secondRow);
    _firstRow->addWidget(_camera);
    _firstRow->addWidget(_display);
    _firstRow->addWidget(_calibration);
    _firstRow->addStretch(1);
    _firstRow->addWidget(_buttonRow);
    // Until the first real statuses arrive, the pills have empty values and the calibration counts
    // as required. arrange() comes last because it moves widgets between the two rows made above.
    setStatuses(QString(), QString(), false);
    arrange();
}

void TrainingCenterTopBar::setStatuses(const QString& cameraStatus, const QString& displayStatus,
                                       bool calibrationReady) {
    _camera->setValue(cameraStatus);
    _display->setValue(displayStatus);
    _calibration->setValue(calibrationReady ? QStringLiteral("gotowa") : QStringLiteral("wymagana"));
    _calibration->setIcon(calibrationReady ? PaintedIcon::verified : PaintedIcon::focus,
                          QColor::fromRgba(calibrationReady ? green : gold));
}

void TrainingCenterTopBar::setActions(Actions actions) { _actions = std::move(actions); }

bool TrainingCenterTopBar::event(QEvent* event) {
    // The labels were set when the buttons were made, possibly before the bar stood under its
    // final parent, so they are translated again once it is moved or shown.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) translateButtons();
    return QWidget::event(event);
}

void TrainingCenterTopBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) translateButtons();
    QWidget::changeEvent(event);
}

void TrainingCenterTopBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(stripFill));
    // A gold line one pixel high along the lower edge, slightly see-through over the fill.
    QColor line = QColor::fromRgba(gold);
    line.setAlpha(200);
    painter.fillRect(QRect(0, height() - 1, width(), 1), line);
}

void TrainingCenterTopBar::resizeEvent(QResizeEvent* event) {
    arrange();
    QWidget::resizeEvent(event);
}

void TrainingCenterTopBar::arrange() {
    const bool wide = width() >= wideFrom;
    // Set before the early return, so the height is right even if the form stays the same. Called
    // from a resize, this can cause another one; that second pass finds the form unchanged and
    // ends there.
    setFixedHeight(wide ? wideHeight : compactHeight);
    if (wide == _wide) return;
    _wide = wide;
    _camera->setVisible(wide);
    _display->setVisible(wide);
    while (QLayoutItem* item = _secondRow->takeAt(0)) delete item;  // the button row itself stays
    // The button row may stand in either row at this point; removing it from a layout that does
    // not hold it does no harm.
    _firstRow->removeWidget(_buttonRow);
    if (wide) {
        // Added after the stretch that the constructor put into the first row, so the buttons
        // stand at the right edge.
        _firstRow->addWidget(_buttonRow);
    } else {
        _secondRow->addWidget(_buttonRow);
        _secondRow->addStretch(1);
    }
}

void TrainingCenterTopBar::translateButtons() {
    for (QPushButton* button : _buttons) showTranslatedLabels({button});
}

}  // namespace tarvona
