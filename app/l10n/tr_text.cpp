/*
 * Wraps, measures and paints one translated text in a plain widget. A change of the Polish text,
 * the translation, the parent or the language goes through showAgain, which stores the rendered
 * string in _shown. shownLines breaks that string into lines for a given width, and sizeHint,
 * heightForWidth and paintEvent all take their lines from it and their line height from
 * lineHeight, so the height asked of a layout agrees with what is drawn. Wrapped lines are not
 * kept: each measurement and each paint lays the text out again.
 */
#include "app/l10n/tr_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/l10n/translated_literals.h"

namespace tarvona {

namespace {

// A laid-out line includes the separator or space it wrapped at, which would otherwise count
// towards the width measured in sizeHint.
QString withoutTrailingBreak(QString line) {
    while (!line.isEmpty() && (line.back() == QChar::LineSeparator || line.back() == QLatin1Char(' '))) line.chop(1);
    return line;
}

}  // namespace

TrText::TrText(QString polish, QWidget* parent)
    : QWidget(parent), _polish(std::move(polish)), _translation(&localizedLiteral) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    showAgain();
}

void TrText::setPolish(const QString& polish) {
    _polish = polish;
    showAgain();
}

void TrText::setTranslation(Translation translation) {
    // showAgain calls the pointer unchecked, so null is turned into the default here.
    if (!translation) translation = &localizedLiteral;
    _translation = translation;
    showAgain();
}

QString TrText::shownAsGiven(const QWidget*, const QString& text) { return text; }

void TrText::setTextColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

void TrText::setAlignment(Qt::Alignment horizontal) {
    // Vertical flags are dropped because paintEvent adds its own.
    _alignment = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

void TrText::setOverflow(TextOverflow overflow) {
    _overflow = overflow;
    update();
}

void TrText::setMaxLines(int maxLines) {
    _maxLines = std::max(0, maxLines);
    updateGeometry();
    update();
}

QStringList TrText::shownLines(int width) const {
    QString text = _shown;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1));
        // With _maxLines at 3, the line made while two are already in the list is the last; with 0
        // no line is.
        const bool last = _maxLines > 0 && lines.size() == _maxLines - 1;
        const bool textRemains = line.textStart() + line.textLength() < text.size();
        if (last && textRemains && _overflow == TextOverflow::Ellipsis) {
            // The rest of the paragraph, cut to the width with an ellipsis; the
            // ellipsis also marks paragraphs that follow.
            const QString rest = text.mid(line.textStart());
            // Without a further separator this is -1, and left(-1) returns the whole rest.
            const qsizetype lineBreak = rest.indexOf(QChar::LineSeparator);
            const QString paragraph = rest.left(lineBreak);
            const QString ellipsis(QChar(0x2026));
            lines << fontMetrics().elidedText(lineBreak < 0 ? paragraph : paragraph + ellipsis, Qt::ElideRight, width);
            break;
        }
        lines << withoutTrailingBreak(text.mid(line.textStart(), line.textLength()));
        if (last) break;
    }
    layout.endLayout();
    return lines;
}

void TrText::setLineHeight(double timesFontSize) {
    _lineHeight = timesFontSize;
    updateGeometry();
    update();
}

int TrText::lineHeight() const {
    // pixelSize() is -1 for a font set in points, so the font's height stands in. A 16 pixel font
    // with a factor of 1.5 gives lines of 24 pixels.
    const int pixels = font().pixelSize() > 0 ? font().pixelSize() : fontMetrics().height();
    return _lineHeight > 0 ? int(std::lround(pixels * _lineHeight)) : fontMetrics().lineSpacing();
}

int TrText::linesHeight(int lineCount) const { return std::max(lineCount, 1) * lineHeight(); }

QSize TrText::sizeHint() const {
    // At this width practically only the text's own breaks end a line, so the hint is as wide as
    // the longest paragraph.
    const QStringList lines = shownLines(QWIDGETSIZE_MAX);
    int width = 0;
    for (const QString& line : lines) width = std::max(width, fontMetrics().horizontalAdvance(line));
    return {width, linesHeight(static_cast<int>(lines.size()))};
}

QSize TrText::minimumSizeHint() const { return {0, linesHeight(1)}; }

int TrText::heightForWidth(int width) const { return linesHeight(static_cast<int>(shownLines(width).size())); }

bool TrText::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showAgain();
    return QWidget::event(event);
}

void TrText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showAgain();
    // A new font changes the line sizes but not the string, so showAgain would return early
    // without asking for a new layout.
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

void TrText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QStringList lines = shownLines(width());
    const int height = lineHeight();
    const Qt::Alignment vertical = _lineHeight > 0 ? Qt::AlignVCenter : Qt::AlignTop;
    int top = 0;
    for (const QString& line : lines) {
        painter.drawText(QRect(0, top, width(), height), static_cast<int>(_alignment | vertical), line);
        top += height;
    }
}

void TrText::showAgain() {
    const QString shown = _translation(this, _polish);
    // An unchanged text stops here, so merely showing the widget again causes no new layout pass.
    if (shown == _shown) return;
    _shown = shown;
    updateGeometry();
    update();
}

}  // namespace tarvona
