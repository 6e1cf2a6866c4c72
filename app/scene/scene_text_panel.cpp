/*
 * Shows a game's text and optional alert over the scene, and masks the widget to the panel so that
 * presses beside it reach the scene. Model changes, showing the widget and setAlert all lead to
 * refresh, which asks the callbacks, stores the resulting texts and lays out again when they
 * differ. The stored texts are what panelRect measures, and mask, button and painting all take
 * their place from it, so they agree as long as the texts are stored first.
 */
#include "app/scene/scene_text_panel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "app/l10n/status_translators.h"
#include "app/l10n/translated_literals.h"
#include "app/scene/arena_model.h"
#include "app/scene/scene_buttons.h"

namespace tarvona {

namespace {

constexpr int paddingX = 14;
constexpr int paddingY = 9;
constexpr int alertGap = 8;  // above the alert's text and above its button
constexpr double cornerRadius = 10;
constexpr QRgb alertColour = 0xFFFF9A3D;

}  // namespace

// The text callback is called before the constructor returns, so whatever it reads must already
// exist.
SceneTextPanel::SceneTextPanel(ArenaModel& model, std::function<QString()> text, SceneTextPanelStyle style,
                               QWidget* parent)
    : QWidget(parent), _textOf(std::move(text)), _style(style) {
    setObjectName(QStringLiteral("scene-text-panel"));
    // Qt then delivers no mouse events to the widget or its children, so this case does without
    // the mask.
    if (_style.pointerPasses) setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&model, &ArenaModel::changed, this, &SceneTextPanel::refresh);
    refresh();
}

void SceneTextPanel::setAlert(SceneTextPanelAlert alert) {
    _alert = std::move(alert);
    if (!_alertButton) {
        // The button is made once and kept for later alerts. Its handler looks up _alert at the
        // moment of the press, so it runs the current action.
        _alertButton = sceneTextButton(_alert.button, ButtonLook::filled, this, [this] {
            if (_alert.press) _alert.press();
        });
        _alertButton->setObjectName(QStringLiteral("scene-text-panel-action"));
        _alertButton->hide();
    }
    // Forgetting the shown text makes refresh see a change when the new alert gives the same
    // words, so the button still takes its new label and place.
    _alertText.reset();
    refresh();
}

QFont SceneTextPanel::font() const {
    QFont font(QStringLiteral("Arial"));
    // QFont does not accept a pixel size below 1.
    font.setPixelSize(std::max(1, int(std::lround(_style.fontSize))));
    font.setWeight(_style.bold ? QFont::Bold : QFont::DemiBold);
    return font;
}

// Rounded up to whole pixels: size 11 times 1.6 is 17.6, so 18.
int SceneTextPanel::lineHeight() const { return int(std::ceil(_style.fontSize * _style.lineHeight)); }

// Two lines at 18 px give 2 × 18 + 2 × 9 = 54 px; an alert adds a gap, a line, a gap and the
// button. An empty text still splits into one empty line. _alertButton can be used here because an
// alert text exists only after setAlert has made the button.
QRect SceneTextPanel::panelRect() const {
    const QStringList lines = _text.split(QLatin1Char('\n'));
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    int height = int(lines.size()) * lineHeight() + 2 * paddingY;
    if (_alertText) {
        const QSize button = _alertButton->sizeHint();
        widest = std::max({widest, metrics.horizontalAdvance(*_alertText), double(button.width())});
        height += alertGap + lineHeight() + alertGap + button.height();
    }
    // With an inset the width follows the scene, not the text: 800 px wide and inset 24 gives 800
    // − 24 − 24 = 752, and never less than 0.
    const int width = _style.rightInset ? std::max(0, this->width() - left - *_style.rightInset)
                                        : int(std::ceil(widest)) + 2 * paddingX;
    return {left, top, width, height};
}

void SceneTextPanel::refresh() {
    const QString raw = _textOf();
    const QString text = _style.statusLines ? displayedReactiveStatus(this, raw) : raw;
    std::optional<QString> alertText;
    if (_alert.text) {
        if (const std::optional<QString> polish = _alert.text()) alertText = localizedLiteral(this, *polish);
    }
    // The model may change far more often than the words do; equal texts skip layout, mask and
    // repaint.
    if (text == _text && alertText == _alertText) return;
    _text = text;
    _alertText = alertText;
    // Must follow the two assignments above, since panelRect measures the stored texts.
    placeAlert();
    if (!_style.pointerPasses) setMask(QRegion(panelRect()));
    update();
}

void SceneTextPanel::placeAlert() {
    if (!_alertButton) return;
    _alertButton->setVisible(_alertText.has_value());
    if (!_alertText) return;
    // The label goes in before sizeHint is asked, because the button's size depends on it.
    _alertButton->setText(localizedLiteral(this, _alert.button));
    const QRect panel = panelRect();
    const QSize size = _alertButton->sizeHint();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The button's lower edge
    // ends paddingY above the panel's.
    _alertButton->setGeometry(panel.left() + paddingX, panel.bottom() + 1 - paddingY - size.height(), size.width(),
                              size.height());
}

// With a right inset the panel's width changes although its texts do not, a case refresh would
// skip.
void SceneTextPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAlert();
    if (!_style.pointerPasses) setMask(QRegion(panelRect()));
}

void SceneTextPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void SceneTextPanel::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.setRenderHint(QPainter::Antialiasing);
    const QRect panel = panelRect();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(panel), cornerRadius, cornerRadius);
    canvas.fillPath(shape, QColor(8, 12, 16, 0xB8));
    canvas.setPen(QColor(0xEE, 0xF2, 0xF5));
    canvas.setFont(font());
    const double height = lineHeight();
    const double textWidth = panel.width() - 2 * paddingX;
    double y = panel.top() + paddingY;
    for (const QString& line : _text.split(QLatin1Char('\n'))) {
        // Lines are not wrapped, and drawText clips them to the box, so with a right inset a long
        // line is cut at the padding.
        canvas.drawText(QRectF(panel.left() + paddingX, y, textWidth, height), Qt::AlignVCenter | Qt::AlignLeft, line);
        y += height;
    }
    // y now stands just below the last text line. The button under the alert is a child widget and
    // paints itself.
    if (_alertText) {
        canvas.setPen(QColor::fromRgba(alertColour));
        canvas.drawText(QRectF(panel.left() + paddingX, y + alertGap, textWidth, height),
                        Qt::AlignVCenter | Qt::AlignLeft, *_alertText);
    }
}

}  // namespace tarvona
