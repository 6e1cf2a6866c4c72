#include "app/scene/scene_text_panel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "app/scene/arena_model.h"

namespace tarvona {

namespace {

constexpr int paddingX = 14;
constexpr int paddingY = 9;
constexpr double cornerRadius = 10;

}  // namespace

SceneTextPanel::SceneTextPanel(ArenaModel& model, std::function<QString()> text, SceneTextPanelStyle style,
                               QWidget* parent)
    : QWidget(parent), _textOf(std::move(text)), _style(style) {
    setObjectName(QStringLiteral("scene-text-panel"));
    if (_style.pointerPasses) setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&model, &ArenaModel::changed, this, &SceneTextPanel::refresh);
    _text = _textOf();
}

QFont SceneTextPanel::font() const {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, int(std::lround(_style.fontSize))));
    font.setWeight(QFont::DemiBold);
    return font;
}

QRect SceneTextPanel::panelRect() const {
    const QStringList lines = _text.split(QLatin1Char('\n'));
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int lineHeight = int(std::ceil(_style.fontSize * _style.lineHeight));
    const int height = int(lines.size()) * lineHeight + 2 * paddingY;
    const int width = _style.rightInset ? std::max(0, this->width() - left - *_style.rightInset)
                                        : int(std::ceil(widest)) + 2 * paddingX;
    return {left, top, width, height};
}

void SceneTextPanel::refresh() {
    const QString text = _textOf();
    if (text == _text) return;
    _text = text;
    if (!_style.pointerPasses) setMask(QRegion(panelRect()));
    update();
}

void SceneTextPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!_style.pointerPasses) setMask(QRegion(panelRect()));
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
    const double lineHeight = std::ceil(_style.fontSize * _style.lineHeight);
    double y = panel.top() + paddingY;
    for (const QString& line : _text.split(QLatin1Char('\n'))) {
        canvas.drawText(QRectF(panel.left() + paddingX, y, panel.width() - 2 * paddingX, lineHeight),
                        Qt::AlignVCenter | Qt::AlignLeft, line);
        y += lineHeight;
    }
}

}  // namespace tarvona
