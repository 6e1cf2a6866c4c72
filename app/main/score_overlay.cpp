/*
 * Lays out a run's result as one of two views, an error-limit box or a training panel with a
 * wrapped footer, and fixes its own size to the view shown. showInput does the whole job: it reads
 * _input, _compact and _rowsFit, picks the view, fills its texts and measures the layout. A new
 * input, a change of window size, a new parent and a language change all end in a call to it, so
 * the input and the flags have to be stored before it runs. Hits and misses are tallied from the
 * shots on each call and are not stored.
 */
#include "app/main/score_overlay.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/l10n/status_translators.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/main/sight_logo_painter.h"
#include "app/ui/window_width.h"
#include "app/ui/training_hud.h"

namespace tarvona {

namespace {

constexpr int boxPadding = 14;
constexpr int footerPixels = 13;
// Enough for the longest status of a run: a status is never cut short.
constexpr int footerLines = 6;

// Wrapping is off, so each label adds one line of text to the box's height, however narrow the box
// is.
QLabel* boxLine(int pixels, QFont::Weight weight, QRgb colour, QWidget* parent) {
    QLabel* line = app_theme::plainTextLine(pixels, parent, weight);
    line->setWordWrap(false);
    app_theme::setTextColour(line, colour);
    return line;
}

}  // namespace

// White text with the result panel's dark shadows, wrapped at the widget's
// width over as many lines as it needs (cut with an ellipsis only past six).
class ShadowedLines : public QWidget {
public:
    explicit ShadowedLines(QWidget* parent) : QWidget(parent) {
        // Measuring in lines() and drawing in paintEvent both use the widget's own font, so the
        // breaks found are the breaks drawn.
        setFont(app_theme::pixelFont(font(), footerPixels, QFont::DemiBold));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // The height comes from wrapping at the present width, so the width has to be set before the
    // text. The 4 extra pixels are the 2 that paintEvent leaves above the first line and 2 below
    // the last: three lines of 16 pixels give 52.
    void setText(const QString& text) {
        _text = text;
        setFixedHeight(std::max<int>(1, int(lines().size())) * lineHeight() + 4);
        update();
    }
    const QString& text() const { return _text; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFontMetricsF metrics(font());
        double baseline = 2 + metrics.ascent();
        for (const QString& line : lines()) {
            paintShadowedText(painter, line, font(), {0, baseline}, Qt::white, TrainingHud::Shadows::drawn);
            baseline += lineHeight();
        }
    }

private:
    int lineHeight() const { return QFontMetrics(font()).lineSpacing(); }
    QStringList lines() const {
        QTextLayout layout(_text, font());
        QStringList result;
        // At least one pixel, so that a widget without a width can still be wrapped.
        const int room = std::max(1, width());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            // With five lines stored, the sixth takes all the text that remains, not just its own
            // share, and elides it. It therefore ends in an ellipsis only if the rest is too wide
            // for one line.
            if (result.size() == footerLines - 1) {
                result << QFontMetrics(font()).elidedText(_text.mid(line.textStart()), Qt::ElideRight, room);
                break;
            }
            result << _text.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        return result;
    }
    QString _text;
};

ScoreOverlay::ScoreOverlay(QWidget* parent)
    : QWidget(parent),
      _errorBox(new QWidget(this)),
      _hud(new TrainingHud({}, this)),
      _footer(new ShadowedLines(this)) {
    setObjectName("score-overlay");
    _errorBox->setObjectName("score-overlay-errors");
    _errorBox->setAttribute(Qt::WA_StyledBackground);
    // The rule names the box by its object name, so the labels inside it do not get a border and
    // background of their own.
    _errorBox->setStyleSheet(QStringLiteral("#score-overlay-errors { background: rgba(5, 9, 11, 205);"
                                            " border: 1px solid rgba(255, 255, 255, 28); border-radius: 12px; }"));
    _errorTitle = boxLine(11, QFont::Black, SightLogoPainter::gold, _errorBox);
    _errorHits = boxLine(34, QFont::Black, 0xFFFFFFFF, _errorBox);
    _errorScore = boxLine(16, QFont::Bold, 0xFFFFFFFF, _errorBox);
    _errorCount = boxLine(14, QFont::DemiBold, app_theme::onSurface, _errorBox);
    _errorStatus = boxLine(13, QFont::Normal, app_theme::onSurfaceMuted, _errorBox);
    auto* box = new QVBoxLayout(_errorBox);
    box->setContentsMargins(boxPadding, boxPadding, boxPadding, boxPadding);
    box->setSpacing(2);
    for (QLabel* line : {_errorTitle, _errorHits, _errorScore, _errorCount, _errorStatus}) box->addWidget(line);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(_errorBox);
    column->addWidget(_hud, 0, Qt::AlignRight);
    column->addWidget(_footer);
    column->addStretch(1);

    setFixedWidth(fullWidth);
    // Gives the overlay a size from the default input before the window's size is known; _builds
    // stays 0.
    showInput();
    // Both flags are set before showInput reads them. A window 650 high is compact but still lists
    // shot rows; one 590 high is compact and lists none.
    followWindowSize(this, [this](QSize window) {
        _rowsFit = window.height() >= rowsFromWindowHeight;
        setCompact(window.height() < compactBelowWindowHeight);
        showInput();
    });
}

void ScoreOverlay::setInput(ScoreOverlayInput input) {
    // The first input is taken even if it equals the default one already held, so that it counts
    // in _builds; after that an equal input costs no rebuild.
    if (_builds > 0 && input == _input) return;
    _input = std::move(input);
    ++_builds;
    showInput();
}

// Stores the flag and no more; the width changes when showInput runs next.
void ScoreOverlay::setCompact(bool compact) { _compact = compact; }

int ScoreOverlay::hits() const { return tallyShots(_input.shots).hits; }

int ScoreOverlay::misses() const { return tallyShots(_input.shots).errors(); }

// These read the labels as last filled. showInput leaves the box's labels alone while the panel is
// shown, so they may still hold the texts of an earlier input.
QString ScoreOverlay::errorTitle() const { return _errorTitle->text(); }
QString ScoreOverlay::errorHits() const { return _errorHits->text(); }
QString ScoreOverlay::errorScore() const { return _errorScore->text(); }
QString ScoreOverlay::errorCount() const { return _errorCount->text(); }
QString ScoreOverlay::errorStatus() const { return _errorStatus->text(); }
// isVisibleTo asks whether the panel would show once the overlay does, so the answer holds before
// the overlay itself is on screen.
TrainingHud* ScoreOverlay::hud() const { return _hud->isVisibleTo(this) ? _hud : nullptr; }
QString ScoreOverlay::hudFooter() const { return _footer->text(); }

void ScoreOverlay::showInput() {
    const int width = _compact ? compactWidth : fullWidth;
    setFixedWidth(width);
    // A hidden layout wins over an error limit, and at most one of the two views is shown. A limit
    // of 0 is still a limit, since only negative values mean none.
    const bool hidden = _input.timerSettings.hud == TrainingHudLayout::hidden;
    const bool errorLimit = !hidden && _input.maxErrors >= 0;
    const bool panel = !hidden && !errorLimit;
    _errorBox->setVisible(errorLimit);
    _hud->setVisible(panel);
    _footer->setVisible(panel);
    const QString status = displayedTrainingStatus(this, _input.statusText);

    if (errorLimit) {
        _errorBox->setFixedWidth(width);
        const bool dotTorture = _input.stageName.startsWith(QStringLiteral("Dot Torture"));
        _errorTitle->setText(localizedLiteral(this, dotTorture ? QStringLiteral("DOT TORTURE • WYNIK")
                                                               : QStringLiteral("WYNIK • CELNOŚĆ")));
        _errorHits->setText(QStringLiteral("%1 / %2").arg(hits()).arg(_input.shotLimit));
        _errorScore->setText(QString::number(_input.score) + QLatin1Char(' ') +
                             localizedLiteral(this, QStringLiteral("pkt")));
        _errorCount->setText(localizedLiteral(this, QStringLiteral("Błędy")) +
                             QStringLiteral(": %1 / %2").arg(misses()).arg(_input.maxErrors));
        _errorStatus->setText(status);
    }
    if (panel) {
        TrainingHudFields fields;
        fields.elapsed = _input.elapsed;
        const auto& shots = _input.shots;  // newest first
        // The list runs newest first, so back() is the first shot and front() the latest. A single
        // shot has no split to report, and lastSplit then keeps its default.
        if (!shots.empty()) fields.firstShot = shots.back().time;
        if (shots.size() >= 2) fields.lastSplit = shots.front().split;
        fields.shotCount = int(shots.size());
        fields.countValue = QString::number(hits());
        fields.countLabel = QStringLiteral("Strzały / trafienia");
        fields.accuracy = tallyShots(shots).accuracyPercent();
        fields.compact = _compact;
        if (_input.timerSettings.recentShots && _rowsFit) {
            for (const ShotRow& shot : shots) {
                TrainingHudShot row;
                row.hit = countsAsHit(shot);
                row.number = shot.number;
                row.time = shot.time;
                // Shot number 1 has no shot before it, so its row is left without a split.
                if (shot.number != 1) row.split = shot.split;
                fields.shotRows.push_back(row);
            }
        }
        _hud->setFields(std::move(fields));
        // The width goes first because the footer's setText wraps at it to find its height.
        _footer->setFixedWidth(width);
        _footer->setText(QString::number(_input.score) + QLatin1Char(' ') + localizedLiteral(this, QStringLiteral("pkt")) +
                         QStringLiteral(" · ") + status);
    }
    // Showing, hiding and refilling children changes the room they need; dropping the layout's
    // cached sizes makes sizeHint measure the present view.
    layout()->invalidate();
    setFixedHeight(layout()->sizeHint().height());
}

bool ScoreOverlay::event(QEvent* event) {
    // The status and the unit follow the place's language.
    if (event->type() == QEvent::ParentChange) showInput();
    return QWidget::event(event);
}

void ScoreOverlay::changeEvent(QEvent* event) {
    // The texts are translated at the moment they are set, so a new language means setting them
    // again.
    if (event->type() == QEvent::LanguageChange) showInput();
    QWidget::changeEvent(event);
}

}  // namespace tarvona
