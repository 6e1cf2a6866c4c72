/*
 * Shows a scene's instruction in a rounded box that folds down to its heading. The constructor
 * builds a column of heading, text and reminder inside a scroll area. Clicks on the heading and
 * crossings of the window height limit both end in setFolded, which switches the visible parts and
 * tells listeners through foldedChanged. Sizing runs through height-for-width: the box asks the
 * column's layout, which in turn asks the wrapped text.
 */
#include "app/training/scene_briefing.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/window_width.h"

namespace tarvona {

namespace {

constexpr int boxPadding = 16;
constexpr int columnGap = 10;
constexpr QRgb boxColour = 0xF00D1316;
constexpr QRgb borderColour = 0x33FFFFFF;
constexpr QRgb scrollHandleColour = 0x66FFFFFF;
constexpr QRgb headingColour = 0xFFE8BB69;
constexpr QRgb reminderColour = 0xFFF0D49A;
constexpr double lineHeightPercent = 145;

}  // namespace

// Plain text at a line height of 1.45, wrapped to the column's width.
class SceneBriefing::InstructionText : public QWidget {
public:
    InstructionText(const QString& text, QWidget* parent) : QWidget(parent) {
        setFont(app_theme::pixelFont(13));
        _document.setDocumentMargin(0);
        _document.setDefaultFont(font());
        // The text must be in place before the line height is merged, as the cursor formats the
        // blocks that exist at that moment.
        _document.setPlainText(text);
        QTextCursor cursor(&_document);
        cursor.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setLineHeight(lineHeightPercent, QTextBlockFormat::ProportionalHeight);
        cursor.mergeBlockFormat(format);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Measuring changes the document's wrap width, which is why the document is mutable and
        // paintEvent sets the width again before drawing. The lower bound of 1 matters because Qt
        // takes a negative text width as no wrapping.
        _document.setTextWidth(std::max(1, width));
        return int(std::ceil(_document.size().height()));
    }
    // At the width it has, once laid out: the column asks before it wraps.
    QSize sizeHint() const override {
        const int at = width() > 1 ? width() : 320;
        return {at, heightForWidth(at)};
    }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent*) override {
        _document.setTextWidth(std::max(1, width()));
        QPainter painter(this);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        context.palette.setColor(QPalette::Text, QColor::fromRgba(app_theme::onSurface));
        _document.documentLayout()->draw(&painter, context);
    }

private:
    mutable QTextDocument _document;
};

// The column starts without a parent; the scroll area takes ownership of it in setWidget.
SceneBriefing::SceneBriefing(QString instruction, QWidget* parent)
    : QFrame(parent), _instruction(std::move(instruction)), _scroll(new QScrollArea(this)), _column(new QWidget()) {
    setObjectName("SceneBriefing");
    _heading = new TrText(QStringLiteral("INSTRUKCJA • START RĘCZNY"), _column);
    _heading->setFont(app_theme::pixelFont(12, QFont::Bold));
    _heading->setTextColor(QColor::fromRgba(headingColour));
    _text = new InstructionText(_instruction, _column);
    _reminder = new TrText(QStringLiteral("Gdy będziesz gotowy, kliknij START w scenie lub traf w niego skalibrowanym "
                                          "laserem. Komenda i bip pojawią się dopiero wtedy."),
                           _column);
    _reminder->setFont(app_theme::pixelFont(12));
    _reminder->setTextColor(QColor::fromRgba(reminderColour));

    _fold = new QLabel(_column);
    _fold->setFont(app_theme::pixelFont(12, QFont::Bold));
    app_theme::setTextColour(_fold, headingColour);
    auto* headingRow = new QHBoxLayout();
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(8);
    headingRow->addWidget(_fold);
    headingRow->addWidget(_heading, 1);
    // Arrow and heading both pass their events to eventFilter, so either one folds the box.
    for (QWidget* part : {static_cast<QWidget*>(_fold), static_cast<QWidget*>(_heading)}) {
        part->setCursor(Qt::PointingHandCursor);
        part->installEventFilter(this);
    }

    auto* column = new QVBoxLayout(_column);
    column->setContentsMargins(boxPadding, boxPadding, boxPadding, boxPadding);
    column->setSpacing(columnGap);
    column->addLayout(headingRow);
    column->addWidget(_text);
    column->addWidget(_reminder);
    // Takes up spare height, so the parts stay together at the top.
    column->addStretch(1);

    _scroll->setWidget(_column);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->verticalScrollBar()->setStyleSheet(app_theme::thinScrollBarStyle(scrollHandleColour));
    _scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns background filling on for the widget it is given. Filled
    // backgrounds would hide the box drawn in paintEvent.
    _column->setAutoFillBackground(false);
    auto* box = new QVBoxLayout(this);
    // Leaves one pixel on each side for the border; heightForWidth counts on the same value.
    box->setContentsMargins(1, 1, 1, 1);
    box->addWidget(_scroll);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFolded(false);
    followWindowSize(this, [this](QSize window) {
        // Reduced to two states, so resizes on the same side of the limit compare equal and leave
        // the fold as it is.
        const int low = window.height() < foldBelowWindowHeight ? 1 : 0;
        if (low == _lowWindow) return;  // the shooter's own choice holds until the window crosses the line
        _lowWindow = low;
        setFolded(low == 1);
    });
}

void SceneBriefing::setFolded(bool folded) {
    // Compared before the field is overwritten. Setting the same state again still refreshes the
    // parts but sends no signal.
    const bool changed = folded != _folded;
    _folded = folded;
    _fold->setText(folded ? QStringLiteral("▸") : QStringLiteral("▾"));
    _text->setVisible(!folded);
    _reminder->setVisible(!folded);
    // Drops the sizes the layout has cached, so the next height is worked out from the parts now
    // visible.
    _column->layout()->invalidate();
    updateGeometry();
    // Sent last, so a listener that asks for sizes gets those of the new state.
    if (changed) Q_EMIT foldedChanged();
}

// Unfolded, the box takes the full width on offer. Folded, it needs its heading plus margins and
// 16 spare: an arrow of 10 and a heading of 200 give 16 + (10 + 8 + 200) + 16 + 16 = 266, or less
// if less is available. The 8 must match the heading row's spacing.
int SceneBriefing::preferredWidth(int available) const {
    if (!_folded) return available;
    const QMargins margins = _column->layout()->contentsMargins();
    const int heading = _fold->sizeHint().width() + 8 + _heading->sizeHint().width();
    return std::min(available, margins.left() + heading + margins.right() + 16);
}

bool SceneBriefing::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == _heading || watched == _fold) && event->type() == QEvent::MouseButtonRelease) {
        setFolded(!_folded);
        // Consumes the release; other events go on to the base class.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void SceneBriefing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(borderColour), 1));
    painter.setBrush(QColor::fromRgba(boxColour));
    // The inset of half a pixel puts the 1 pixel border on pixel centres, which keeps it sharp and
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

// The 2 stands for the one pixel margins on both sides: a width of 420 asks the column for its
// height at 418.
int SceneBriefing::heightForWidth(int width) const {
    return _column->layout()->totalHeightForWidth(std::max(1, width - 2)) + 2;
}

QSize SceneBriefing::sizeHint() const { return {420, heightForWidth(420)}; }

}  // namespace tarvona
