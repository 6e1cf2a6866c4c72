/*
 * Runs a page with a moving test picture and keeps the engine told that it is open. The
 * constructor builds the widgets, raises the engine's flag and starts the motion; the destructor
 * cancels the timer and lowers the flag. setAnimating switches a periodic timer whose tick
 * computes the discs' place from the scheduler's clock and gives it to the canvas. showTexts sets
 * the button label and the canvas language, and runs again when the motion is switched, the
 * language changes or the page is shown.
 */
#include "app/calibration/laser_comparison_board.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/comparison_board_canvas.h"
#include "app/calibration/core/detector_comparison_geometry.h"
#include "app/calibration/training_projection_palette.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/painted_icons.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/qt_scheduler.h"

namespace tarvona {

namespace {

constexpr QRgb pageGround = 0xFF182025;
constexpr int titlePixels = 20;
constexpr int backIconSize = 24;
constexpr int instructionMargin = 12;

}  // namespace

LaserComparisonBoard::LaserComparisonBoard(QWidget* parent)
    : LaserComparisonBoard(CameraCalibration::instance(), QtScheduler::mainThread(), parent) {}

LaserComparisonBoard::LaserComparisonBoard(CameraCalibration& engine, QWidget* parent)
    : LaserComparisonBoard(engine, QtScheduler::mainThread(), parent) {}

LaserComparisonBoard::LaserComparisonBoard(CameraCalibration& engine, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), _engine(engine), _scheduler(scheduler) {
    setObjectName("LaserComparisonBoard");
    setAutoFillBackground(true);
    // The qualifier is needed: this class's own palette() returns the projection colour filter and
    // hides the one in QWidget.
    QPalette colours = QWidget::palette();
    colours.setColor(QPalette::Window, QColor::fromRgba(pageGround));
    colours.setColor(QPalette::WindowText, QColor::fromRgba(app_theme::onSurface));
    setPalette(colours);

    auto* bar = new QWidget(this);
    bar->setObjectName("comparisonTitleBar");
    bar->setAutoFillBackground(true);
    QPalette barColours = colours;
    barColours.setColor(QPalette::Window, QColor::fromRgba(app_theme::surface));
    bar->setPalette(barColours);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 6, 12, 6);
    barRow->setSpacing(12);
    _back = new QToolButton(bar);
    _back->setObjectName("backButton");
    _back->setIcon(paintedIcon(PaintedIcon::back, QColor::fromRgba(app_theme::onSurface), backIconSize));
    _back->setIconSize(QSize(backIconSize, backIconSize));
    _back->setCursor(Qt::PointingHandCursor);
    _back->setAutoRaise(true);
    _title = new TrText(QStringLiteral("Próba wspólna: kolory, jasność i ruch"), bar);
    QFont titleFont = _title->font();
    titleFont.setPixelSize(titlePixels);
    titleFont.setBold(true);
    _title->setFont(titleFont);
    _title->setMaxLines(1);
    _title->setOverflow(TextOverflow::Ellipsis);
    _motionButton = new QPushButton(bar);
    _motionButton->setObjectName("motionButton");
    _motionButton->setCursor(Qt::PointingHandCursor);
    _motionButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px 14px; font-weight: 600; }")
                                     .arg(QColor::fromRgba(app_theme::seed).name()));
    barRow->addWidget(_back);
    barRow->addWidget(_title, 1, Qt::AlignVCenter);
    barRow->addWidget(_motionButton);

    auto* instruction = new TrText(
        QStringLiteral("Najpierw obserwacja bez strzelania, potem policzone pojedyncze strzały. Plansza służy do "
                       "diagnostyki — nie zapisuje wyników treningu. Zdarzenia sprawdzamy w zapisie kamery."),
        this);

    // Only the filter goes into the page layout; the canvas is handed to it and shows through it.
    _canvas = new ComparisonBoardCanvas();
    _palette = new TrainingProjectionPalette(_canvas, engine, this);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(bar);
    auto* instructionBox = new QVBoxLayout();
    instructionBox->setContentsMargins(instructionMargin, instructionMargin, instructionMargin, instructionMargin);
    instructionBox->addWidget(instruction);
    page->addLayout(instructionBox);
    page->addWidget(_palette, 1);

    connect(_back, &QToolButton::clicked, this, [this] {
        // Pops only while this page is on top, so a click cannot remove another route; outside a
        // TarvonaSystemApp the button does nothing.
        if (TarvonaSystemApp* root = TarvonaSystemApp::of(this); root && root->routes()->top() == this) {
            root->routes()->pop();
        }
    });
    connect(_motionButton, &QPushButton::clicked, this, [this] { setAnimating(!_animating); });

    _engine.setComparisonBoardOpen(true);
    // Must follow the creation of the canvas and the button: setAnimating calls tick and
    // showTexts, which use both at once.
    setAnimating(true);
    showTexts();
}

LaserComparisonBoard::~LaserComparisonBoard() {
    // The timer's callback captures this, so it has to stop before the page is gone.
    _scheduler.cancel(_timer);
    _engine.setComparisonBoardOpen(false);
}

// Adds the time of finished runs to that of the current run. After a run of 3000 ms the result
// stays at 3000 during a stop of any length, and 500 ms into the next run it is 3500.
double LaserComparisonBoard::elapsedMs() const {
    auto elapsed = _elapsedBefore;
    if (_animating) elapsed += _scheduler.now() - _runStarted;
    return elapsed.count();
}

double LaserComparisonBoard::progress() const { return detector_comparison::comparisonMotion(elapsedMs()); }

void LaserComparisonBoard::setAnimating(bool animating) {
    // Starting twice would reset _runStarted, losing the time run so far, and overwrite the id of
    // a timer that is still going.
    if (animating == _animating) return;
    if (animating) {
        _runStarted = _scheduler.now();
        _animating = true;
        _timer = _scheduler.periodic(frameInterval, [this] { tick(); });
    } else {
        // The finished run is banked here and the flag cleared before the tick below, so elapsedMs
        // does not count that run twice.
        _elapsedBefore += _scheduler.now() - _runStarted;
        _animating = false;
        _scheduler.cancel(_timer);
        _timer = 0;
    }
    tick();
    showTexts();
}

// The place comes from the clock, not from a count of ticks, so late or skipped ticks make the
// motion coarser but not slower.
void LaserComparisonBoard::tick() { _canvas->setProgress(progress()); }

void LaserComparisonBoard::showTexts() {
    _motionButton->setText(
        localizedLiteral(this, _animating ? QStringLiteral("ZATRZYMAJ RUCH") : QStringLiteral("WŁĄCZ RUCH")));
    const AppLocalizations* localizations = AppLocalizations::maybeOf(this);
    _canvas->setEnglish(localizations && localizations->languageCode() == QLatin1String("en"));
}

void LaserComparisonBoard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QWidget::changeEvent(event);
}

void LaserComparisonBoard::showEvent(QShowEvent* event) {
    // A page made without a parent, as the experiment controls make it, had no app around it when
    // the constructor set the texts, so they are set again here.
    showTexts();
    QWidget::showEvent(event);
}

}  // namespace tarvona
