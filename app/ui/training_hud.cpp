/*
 * Shows a run's figures on a translucent panel: header, elapsed time, four value lines and, when
 * there are shot rows, a scrolling list below a divider. setFields compares new fields with the
 * old, rebuilds the layout and marks what changed as stale; paintEvent then repaints just that
 * part of a cached picture and copies the picture to the screen. The list is a child widget that
 * paints itself and is not in the picture. Panel height, painting and the time line's repaint band
 * use the same metrics and gaps, so these must change together.
 */
#include "app/ui/training_hud.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/l10n/number_rendering.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/canvas_blur.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

constexpr QRgb panelColour = 0x38000000;  // black at 22 %
constexpr double cornerRadius = 10;
constexpr QRgb lightText = 0xFFF3EEE4;
constexpr QRgb mutedText = 0xB3E6E0D4;
constexpr QRgb amber = TrainingHud::missColour;
constexpr QRgb dividerColour = 0x33FFFFFF;
constexpr QRgb scrollHandleColour = 0x5AFFFFFF;
// These four bound the list's height in listBoxHeight. A window 720 high leaves 720 - 240 = 480
// for the panel, of which 480 - 175 = 305 is the most the list may take.
constexpr int heightBelowList = 175;
constexpr int shortestList = 46;
constexpr int tallestList = 1500;
constexpr int screenMargin = 240;
constexpr const char* dash = "\u2014";

// A blur radius as the Gaussian's sigma.
constexpr double sigmaOfRadius(double radius) { return radius * 0.57735 + 0.5; }

// How far a text's shadows reach beyond its glyphs: the wide shadow's blur
// reaches three sigmas; the tight one lies a pixel lower.
double shadowReach() { return std::ceil(3 * sigmaOfRadius(5)) + 3; }

QFont hudFont(double pixels, QFont::Weight weight) { return app_theme::pixelFont(clampRound<int>(pixels), weight); }

// Times in the number form of the view's language.
QString seconds(const QWidget* context, double value) { return shownDecimal(context, value, 2) + QStringLiteral(" s"); }

// The run time in large figures, without its unit.
QString elapsedText(const QWidget* context, double value) { return shownDecimal(context, value, 2); }

// Sizes of the full and the compact panel.
struct Metrics {
    int padding;
    double timePixels;
    double labelPixels;
    double valuePixels;
    double lineHeight;
};

// The values fill Metrics in the order of its fields, so reordering the fields would swap sizes
// without a compile error.
Metrics metricsOf(bool compact) {
    return compact ? Metrics{10, 30, 10, 11, 17} : Metrics{14, 38, 11, 12, 19};
}

// These distances are used by panelHeight, timeLineBand and paintPanel, which add them up
// separately and must reach the same positions.
constexpr double headerHeight = 15;
constexpr double headerGap = 2;
constexpr double timeGap = 4;
constexpr double listGap = 8;

// Taken from the font in use rather than from its pixel size, so the lines below start clear of
// the figures' descent.
double timeLineHeight(const Metrics& metrics) {
    const QFontMetricsF font(hudFont(metrics.timePixels, QFont::Bold));
    return font.ascent() + font.descent();
}

}  // namespace

// Turns the text into an outline once, so the two blurred shadows and the fill share the same
// shapes. The fill comes last to lie on top of the shadows.
void paintShadowedText(QPainter& painter, const QString& text, const QFont& font, QPointF baseline,
                       const QColor& colour, TrainingHud::Shadows shadows) {
    if (text.isEmpty()) return;
    if (painter.hasClipping()) {
        // A text whose glyphs and shadows lie wholly outside the clip draws nothing there.
        const double room = shadowReach() + std::max(0, font.pixelSize()) / 4.0 + 2;
        // The margin allows for glyphs that reach past their measured box as well as for shadows:
        // an 11 pixel font gets 14 + 2.75 + 2 = 18.75 on each side. pixelSize() is -1 for a font
        // set in points, hence the floor of 0 above.
        const QRectF reach = QFontMetricsF(font).boundingRect(text).translated(baseline).adjusted(-room, -room, room, room);
        if (!reach.intersects(painter.clipBoundingRect())) return;
    }
    QPainterPath glyphs;
    glyphs.addText(baseline, font, text);
    if (shadows == TrainingHud::Shadows::drawn) {
        drawBlurredPath(painter, glyphs, QColor(0, 0, 0, 150), sigmaOfRadius(5));
        drawBlurredPath(painter, glyphs.translated(1, 1), QColor(0, 0, 0, 190), sigmaOfRadius(2));
    }
    painter.fillPath(glyphs, colour);
}

// The rows of the shot list, painted; one row per shot at a fixed height.
class TrainingHud::RowsView : public QWidget {
public:
    explicit RowsView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

    void setRows(std::vector<TrainingHudShot> rows, bool compact) {
        // Equal rows are common when only the time advances; returning here spares the list a
        // repaint.
        if (rows == _rows && compact == _compact) return;
        _rows = std::move(rows);
        _compact = compact;
        // The fixed height is what makes the scroll area scroll; the width comes from the
        // viewport.
        setFixedHeight(rowHeight * int(_rows.size()));
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFont numberFont = hudFont(10, QFont::Normal);
        const QFont textFont = hudFont(11, QFont::Normal);
        const QFont splitFont = hudFont(11, QFont::Bold);
        const QFontMetricsF splitMetrics(splitFont);
        // Paints just the rows the exposed rectangle touches: from 2.5 to 4.2 row heights that is
        // rows 2 to 4. bottom() is the last pixel inside, so a rectangle ending at a row's edge
        // does not include the next row. Without rows, last is -1 and the loop does not run.
        const int first = std::max(0, event->rect().top() / rowHeight);
        const int last = std::min(int(_rows.size()) - 1, event->rect().bottom() / rowHeight);
        const double timeX = _compact ? 30 : 36;
        for (int i = first; i <= last; ++i) {
            const TrainingHudRowTexts texts = rowTexts(this, _rows[std::size_t(i)]);
            const double baseline = i * rowHeight + 16;
            paintShadowedText(painter, texts.number, numberFont, {0, baseline}, QColor::fromRgba(mutedText),
                              Shadows::drawn);
            paintShadowedText(painter, texts.time, textFont, {timeX, baseline}, QColor::fromRgba(lightText),
                              Shadows::drawn);
            const double splitX = width() - 2 - splitMetrics.horizontalAdvance(texts.split);
            paintShadowedText(painter, texts.split, splitFont, {splitX, baseline}, texts.splitColour,
                              Shadows::drawn);
        }
    }

private:
    std::vector<TrainingHudShot> _rows;
    bool _compact = false;
};

TrainingHud::TrainingHud(TrainingHudFields fields, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFields(std::move(fields));
}

// Takes over new fields and repaints as little as it can: everything when the size or any field
// but the elapsed time differs, the time line when its shown text differs, otherwise nothing of
// the panel.
void TrainingHud::setFields(TrainingHudFields fields) {
    const TrainingHudFields before = std::exchange(_fields, std::move(fields));
    const QSize sizeBefore = size();
    if (_fields.shotRows.empty()) {
        // The rows view is the scroll area's child and goes with it, so both pointers are cleared.
        delete _list;
        _list = nullptr;
        _rows = nullptr;
    } else if (!_list) {
        _list = new QScrollArea(this);
        _list->setObjectName("training-all-shots");
        _list->setFrameShape(QFrame::NoFrame);
        _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        _list->setWidgetResizable(true);
        _list->viewport()->setAutoFillBackground(false);
        _list->verticalScrollBar()->setStyleSheet(app_theme::thinScrollBarStyle(scrollHandleColour));
        _rows = new RowsView(_list);
        _list->setWidget(_rows);
        // QScrollArea::setWidget turns the widget's background filling on, so it must be turned
        // off after that call for the panel to show through.
        _rows->setAutoFillBackground(false);
        // A child added to a parent already on screen stays hidden until shown.
        _list->show();
    }
    if (_rows) _rows->setRows(_fields.shotRows, _fields.compact);
    relayout();
    // The old fields with the new elapsed time: if they equal the new fields, nothing but the time
    // changed.
    TrainingHudFields sameTime = before;
    sameTime.elapsed = _fields.elapsed;
    if (size() != sizeBefore || !(sameTime == _fields)) {
        // Compares the texts, not the numbers: 12.341 and 12.343 both read 12.34 and need no
        // repaint.
        repaintPicture();
    } else if (elapsedText(this, before.elapsed) != elapsedText(this, _fields.elapsed)) {
        repaintPicture(timeLineBand());
    }
}

// Calling update() alone would show the old picture again, so the area is first added to the stale
// region. Several calls before the next paint add up, and paintEvent clears the region.
void TrainingHud::repaintPicture(std::optional<QRect> part) {
    _staleInPicture += part.value_or(rect());
    if (part) {
        update(*part);
    } else {
        update();
    }
}

// The strip holding the large figures, their unit and the shadows of both. In the full panel the
// line starts at 14 + 15 + 2 = 31 and the shadows reach 14 pixels, so the strip starts at 17. It
// is rounded outwards to whole pixels and cut to the widget.
QRect TrainingHud::timeLineBand() const {
    const Metrics metrics = metricsOf(_fields.compact);
    const double top = metrics.padding + headerHeight + headerGap;
    const double shadow = shadowReach();
    return QRectF(0, top - shadow, width(), timeLineHeight(metrics) + 2 * shadow).toAlignedRect() & rect();
}

int TrainingHud::padding() const { return metricsOf(_fields.compact).padding; }

// The list is as high as its rows until it meets the limit, then it scrolls. A missing or
// non-finite available height falls back to the window's height less a margin. The limit stays
// between 46 and 1500: an available height of 200 would leave 25 and gives 46.
int TrainingHud::listBoxHeight(int rows) const {
    double available = 0;
    if (_fields.availableHeight && std::isfinite(*_fields.availableHeight)) {
        available = *_fields.availableHeight;
    } else {
        available = window()->height() - screenMargin;
    }
    const double limit = std::clamp(available - heightBelowList, double(shortestList), double(tallestList));
    const double wanted = double(rowHeight) * std::max(0, rows);
    return clampRound<int>(std::clamp(wanted, 0.0, limit));
}

int TrainingHud::panelHeight() const {
    const Metrics metrics = metricsOf(_fields.compact);
    // The 4 is the number of lines valueLines returns; a line added there needs the same change
    // here. The terms follow the order in which paintPanel moves down the panel.
    double height = metrics.padding + headerHeight + headerGap + timeLineHeight(metrics) + timeGap +
                    4 * metrics.lineHeight + metrics.padding;
    // The divider takes 1 pixel between two gaps of 8, so the list costs 17 pixels besides its own
    // height.
    if (_list) height += listGap + 1 + listGap + listBoxHeight(int(_fields.shotRows.size()));
    return int(std::ceil(height));
}

void TrainingHud::relayout() {
    const int panelWidth = _fields.compact ? compactWidth : fullWidth;
    // The size is set first because the list below is placed from the bottom edge through
    // height().
    setFixedSize(panelWidth, panelHeight());
    if (!_list) return;
    const int inner = padding();
    const int box = listBoxHeight(int(_fields.shotRows.size()));
    _list->setGeometry(inner, height() - inner - box, panelWidth - 2 * inner, box);
}

std::vector<TrainingHud::ValueLine> TrainingHud::valueLines() const {
    const AppLocalizations* texts = AppLocalizations::maybeOf(this);
    const bool english = texts && texts->languageCode() == QLatin1String("en");
    QString countValue = _fields.countValue;
    // The count value arrives as finished text with a Polish unit, so its last 4 characters are
    // exchanged for English: "90 pkt" becomes "90 pts". Without localizations the text stays as it
    // is.
    if (english && countValue.endsWith(QStringLiteral(" pkt"))) {
        countValue = countValue.left(countValue.size() - 4) + QStringLiteral(" pts");
    }
    const QString none = QString::fromUtf8(dash);
    // Values not yet known show a dash; accuracy does so until the first shot, so that no shots do
    // not read as 0 %.
    return {
        {localizedLiteral(this, QStringLiteral("Pierwszy strzał")),
         _fields.firstShot ? seconds(this, *_fields.firstShot) : none},
        {localizedLiteral(this, _fields.countLabel), QString::number(_fields.shotCount) + QStringLiteral(" / ") + countValue},
        {localizedLiteral(this, QStringLiteral("Ostatni split")),
         _fields.lastSplit ? seconds(this, *_fields.lastSplit) : none},
        {localizedLiteral(this, QStringLiteral("Celność")),
         _fields.shotCount == 0 ? none : QString::number(_fields.accuracy, 'f', 0) + QLatin1Char('%')},
    };
}

QString TrainingHud::modeText() const {
    return localizedLiteral(this, _fields.demo ? QStringLiteral("DEMO") : QStringLiteral("TRENING"));
}

// Shot 7 reads #07, while 123 keeps its three digits. A shot without a split reads START, and the
// split's colour tells hit from miss.
TrainingHudRowTexts TrainingHud::rowTexts(const QWidget* context, const TrainingHudShot& shot) {
    TrainingHudRowTexts texts;
    texts.number = QLatin1Char('#') + QString::number(shot.number).rightJustified(2, QLatin1Char('0'));
    texts.time = seconds(context, shot.time);
    texts.split = shot.split ? QLatin1Char('+') + shownDecimal(context, *shot.split, 2) : QStringLiteral("START");
    texts.splitColour = QColor::fromRgba(shot.hit ? hitColour : missColour);
    return texts;
}

// Draws the whole panel at every call; the painter's clip, set by paintEvent, limits what lands on
// the picture and lets paintShadowedText skip texts outside it.
void TrainingHud::paintPanel(QPainter& painter, Shadows shadows) const {
    const Metrics metrics = metricsOf(_fields.compact);
    const double inner = metrics.padding;
    const double right = width() - inner;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(panelColour));
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);

    // Header: the panel's name at the left, the kind of run at the right.
    QFont title = hudFont(10, QFont::ExtraBold);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    const double headerBaseline = inner + 11;
    paintShadowedText(painter, localizedLiteral(this, QStringLiteral("WYNIK")), title, {inner, headerBaseline},
                      QColor::fromRgba(amber), shadows);
    const QFont mode = hudFont(9, QFont::Normal);
    const QString modeWord = modeText();
    paintShadowedText(painter, modeWord, mode, {right - QFontMetricsF(mode).horizontalAdvance(modeWord), headerBaseline},
                      QColor::fromRgba(mutedText), shadows);

    // The run time in large figures, followed by its unit.
    const QFont timeFont = hudFont(metrics.timePixels, QFont::Bold);
    const QFontMetricsF timeMetrics(timeFont);
    const double timeTop = inner + headerHeight + headerGap;
    const double timeBaseline = timeTop + timeMetrics.ascent();
    const QString elapsed = elapsedText(this, _fields.elapsed);
    paintShadowedText(painter, elapsed, timeFont, {inner, timeBaseline}, QColor::fromRgba(lightText), shadows);
    // The unit is a text of its own, in smaller type on the same baseline. It starts where the
    // figures end, and its leading space makes the gap.
    paintShadowedText(painter, QStringLiteral(" s"), hudFont(13, QFont::Normal),
                      {inner + timeMetrics.horizontalAdvance(elapsed), timeBaseline}, QColor::fromRgba(mutedText),
                      shadows);

    // The value lines: the label cut to the room its value leaves.
    const QFont labelFont = hudFont(metrics.labelPixels, QFont::Normal);
    const QFont valueFont = hudFont(metrics.valuePixels, QFont::Bold);
    const QFontMetricsF labelMetrics(labelFont);
    const QFontMetricsF valueMetrics(valueFont);
    double lineTop = timeTop + timeLineHeight(metrics) + timeGap;
    for (const ValueLine& line : valueLines()) {
        // Centres the value's font in the line: with a line height of 19, an ascent of 11 and a
        // descent of 3 the baseline lies 13.5 down, leaving 2.5 above and below. The label shares
        // this baseline.
        const double baseline = lineTop + (metrics.lineHeight + valueMetrics.ascent() - valueMetrics.descent()) / 2;
        const double valueWidth = valueMetrics.horizontalAdvance(line.value);
        // The value is shown whole and the label gives way, with 8 pixels between them; a value
        // wider than the line leaves the label no room rather than a negative one.
        const double labelRoom = std::max(0.0, right - inner - valueWidth - 8);
        const QString label = labelMetrics.elidedText(line.label, Qt::ElideRight, labelRoom);
        paintShadowedText(painter, label, labelFont, {inner, baseline}, QColor::fromRgba(mutedText), shadows);
        paintShadowedText(painter, line.value, valueFont, {right - valueWidth, baseline}, QColor::fromRgba(lightText),
                          shadows);
        lineTop += metrics.lineHeight;
    }

    if (_list) {
        const double dividerY = lineTop + listGap;
        painter.fillRect(QRectF(inner, dividerY, right - inner, 1), QColor::fromRgba(dividerColour));
    }
}

void TrainingHud::paintEvent(QPaintEvent*) {
    const double ratio = devicePixelRatioF();
    // Rounded up so that a fractional ratio loses no edge: 101 pixels at 1.5 need 152.
    const QSize device(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (_picture.size() != device || _picture.devicePixelRatio() != ratio) {
        _picture = QImage(device, QImage::Format_ARGB32_Premultiplied);
        _picture.setDevicePixelRatio(ratio);
        // A new QImage has undefined contents, so all of it must be painted before it is shown.
        _staleInPicture = rect();
    }
    if (!_staleInPicture.isEmpty()) {
        // The stale part is cleared and the whole panel painted within it; every
        // text lands on the picture as it does in a full paint.
        QPainter picture(&_picture);
        picture.setClipRegion(_staleInPicture);
        // Source mode replaces the old pixels with transparent ones; drawing transparent over them
        // would change nothing, and the translucent panel would grow darker with each repaint. The
        // mode is set back before the panel is drawn.
        picture.setCompositionMode(QPainter::CompositionMode_Source);
        picture.fillRect(rect(), Qt::transparent);
        picture.setCompositionMode(QPainter::CompositionMode_SourceOver);
        paintPanel(picture, Shadows::drawn);
        _staleInPicture = QRegion();
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), _picture);
}

bool TrainingHud::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::ParentChange:
            // Both events can mean another window, whose height the list may depend on, so the
            // filter moves first and the layout follows.
            followWindow();
            relayout();
            break;
        case QEvent::LanguageChange:
            // The cached picture holds translated texts and would keep the old language.
            repaintPicture();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

// The window's event is observed and passed on, not consumed.
bool TrainingHud::eventFilter(QObject* watched, QEvent* event) {
    // Without a given height, the list follows the window's height.
    if (watched == _watchedWindow && event->type() == QEvent::Resize) relayout();
    return QWidget::eventFilter(watched, event);
}

void TrainingHud::followWindow() {
    // A panel that is itself the window watches nothing, as there is no outer window to follow.
    QWidget* window = this->window() == this ? nullptr : this->window();
    if (window == _watchedWindow) return;
    // Without this the former window's resizes would go on causing layouts here.
    if (_watchedWindow) _watchedWindow->removeEventFilter(this);
    _watchedWindow = window;
    if (window) window->installEventFilter(this);
}

}  // namespace tarvona
