/*
 * Provides the widgets of the qualification screen: a darkening shade, the board, the top bar, the
 * briefing card and the control panel. All but the shade hold a reference to the screen, which
 * must outlive them, and keep no copy of the run's state. Control flows one way: a press calls a
 * method of the screen, and showState later reads the screen and its model again and updates
 * labels, visibility and enabled states. Each panel with a showState calls it at the end of its
 * constructor, once its widgets exist; after that it has to be called on every change. The control
 * panel also places its children by hand, since its rows depend on what is visible.
 */
#include "app/qualification/qualification_screen_panels.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/calibration/calibration_status_badge.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/qualification/core/qualification_screen_texts.h"
#include "app/qualification/fbi_qualification_screen.h"
#include "app/qualification/qualification_painter.h"
#include "app/scene/arena_history.h"
#include "app/scene/scene_buttons.h"
#include "app/training/timer_start.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/plain_scroll_area.h"

namespace tarvona {

namespace {

// Used by the briefing card's layout and by the control panel's own placement, which counts it on
// both sides: a panel 400 wide has 372 for its contents.
constexpr int panelPadding = 14;
constexpr int gap = 10;

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 40);"));
    return line;
}

// A radius of 3 is half the height of 6, which gives the bar round ends. The caller sets the
// range: 0 to 1000 for progress, 0 to 0 for a bar that only shows activity.
QProgressBar* thinBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setStyleSheet(QStringLiteral(
        "QProgressBar { background: rgba(255, 255, 255, 30); border: none; border-radius: 3px; }"
        "QProgressBar::chunk { background: #F2B04A; border-radius: 3px; }"));
    return bar;
}

QualificationSignal signalOf(TimerStartPhase phase) {
    switch (phase) {
        case TimerStartPhase::voice: return QualificationSignal::voice;
        case TimerStartPhase::waiting: return QualificationSignal::waiting;
        case TimerStartPhase::signaling: return QualificationSignal::signaling;
        // Phases outside the start signal all come out as none, which leaves the status text to
        // the run's own phase.
        default: return QualificationSignal::none;
    }
}

// Both endings offer the same next steps, a summary and a new run.
bool ended(QualificationPhase phase) {
    return phase == QualificationPhase::complete || phase == QualificationPhase::interrupted;
}

}  // namespace

// Shade -------------------------------------------------------------------------

QualificationShade::QualificationShade(QWidget* parent) : QWidget(parent) {
    // The shade covers what lies under it, so without this it would take the presses meant for
    // those widgets.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QualificationShade::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Dark at the top and bottom and clear between, so text there stays readable while the target
    // keeps its colours. On a height of 1000 the alpha falls from 170 to 0 at y 220, stays 0 to y
    // 700 and rises to 190 at the lower edge.
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, QColor(0, 0, 0, 170));
    shade.setColorAt(0.22, QColor(0, 0, 0, 0));
    shade.setColorAt(0.7, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 190));
    painter.fillRect(rect(), shade);
}

// Board -------------------------------------------------------------------------

QualificationBoardLayer::QualificationBoardLayer(const FbiQualificationScreen& screen,
                                                 std::function<void(QPointF)> onPress, QWidget* parent)
    : QWidget(parent), _screen(screen), _onPress(std::move(onPress)) {}

void QualificationBoardLayer::paintEvent(QPaintEvent*) {
    const QualificationModel* model = _screen.model();
    // Before there is a model the layer stays empty and the scene shows through.
    if (!model) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A new painter for each paint takes the board and shots as they are now, so a moved board or
    // a new hole needs only an update of this widget.
    QualificationTargetPainter(_screen.boardRect(), model->shots(), true).paint(painter, QSizeF(size()));
}

void QualificationBoardLayer::mousePressEvent(QMouseEvent* event) {
    // The position is in this layer's pixels, not in fractions of the board; the receiver has to
    // convert it.
    if (event->button() == Qt::LeftButton && _onPress) _onPress(event->position());
    // Accepted for other buttons and without a callback too, so no press on the layer goes on to
    // its parent.
    event->accept();
}

// Top bar -----------------------------------------------------------------------

QualificationTopBar::QualificationTopBar(FbiQualificationScreen& screen, int bodyWidth, QWidget* parent)
    : QWidget(parent), _screen(screen) {
    setObjectName(QStringLiteral("qualification-top-bar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 20, 0);
    row->setSpacing(gap);
    _back = sceneIconButton(PaintedIcon::back, QStringLiteral("Wróć do scen"), this, [&screen] { screen.leave(); });
    _back->setObjectName(QStringLiteral("qualification-back"));
    row->addWidget(_back);
    auto* title = sceneTextLine(18, scene_colours::text, QFont::Bold, this, 1.2);
    title->setText(localizedLiteral(this, QStringLiteral("FBI QUALIFICATION  /  2019")));
    row->addWidget(title);
    _round = sceneTextLine(14, scene_colours::amber, QFont::DemiBold, this);
    row->addWidget(_round);
    row->addStretch(1);
    // The width is looked at only here, during construction. A bar resized across this limit keeps
    // its choice until a new one is built, and _badge has to be checked before use.
    if (bodyWidth >= FbiQualificationScreen::badgeFromWidth) {
        _badge = new CalibrationStatusBadge(this);
        row->addWidget(_badge);
    }
    _calibrate = sceneIconButton(PaintedIcon::ruler, QStringLiteral("Kalibracja odległości"), this,
                                 [&screen] { screen._calibrate(); });
    _zoom = sceneIconButton(PaintedIcon::zoomIn, QStringLiteral("Przybliż / oddal cele"), this,
                            [&screen] { screen._zoom(); });
    _settings = sceneIconButton(PaintedIcon::tune, QStringLiteral("Timer i widok"), this,
                                [&screen] { screen._settings(); });
    row->addWidget(_calibrate);
    row->addWidget(_zoom);
    row->addWidget(_settings);
    // Exactly one of the two laser buttons is created: the one with text where there is room,
    // otherwise the icon. Both do the same.
    if (bodyWidth >= FbiQualificationScreen::laserTextFromWidth) {
        _laserText = sceneTextButton(QStringLiteral("LASER"), ButtonLook::outlined, this,
                                     [&screen] { screen._toggleLaserTuning(); }, PaintedIcon::flare);
        row->addWidget(_laserText);
    } else {
        _laserIcon = sceneIconButton(PaintedIcon::flare, QStringLiteral("LASER — strojenie detekcji"), this,
                                     [&screen] { screen._toggleLaserTuning(); });
        row->addWidget(_laserIcon);
    }
    _history = sceneIconButton(PaintedIcon::history, QStringLiteral("Historia tej sceny"), this,
                               [&screen] { screen._history(); });
    row->addWidget(_history);
    // Last, because showState uses the round label and the four tool buttons without checking
    // them.
    showState();
}

void QualificationTopBar::showState() {
    const int rounds = _screen.rounds();
    // A single round needs no counter, so its label is hidden and its text left alone.
    _round->setVisible(rounds > 1);
    if (rounds > 1) _round->setText(fromUtf8(qualificationRoundText(_screen.round(), rounds, !speaksPolish(this))));
    const bool idle = !_screen.locked() && !_screen.loading();
    // These four would change the view or open something over a run, so they wait until nothing is
    // locked or loading. The back and laser buttons are left out and stay usable throughout.
    for (QToolButton* button : {_calibrate, _zoom, _settings, _history}) button->setEnabled(idle);
}

void QualificationTopBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Translucent, so the scene remains visible behind the bar; the line below it is drawn on the
    // last pixel row, inside the widget.
    painter.fillRect(rect(), QColor(7, 11, 13, 190));
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(255, 255, 255, 28));
}

// Briefing card -----------------------------------------------------------------

QualificationBriefingCard::QualificationBriefingCard(FbiQualificationScreen& screen, QWidget* parent)
    : QFrame(parent), _screen(screen) {
    setObjectName(QStringLiteral("qualification-briefing"));
    // Gets its parent from the scroll area below, which lets the card's text scroll when the
    // window is too low for it.
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(panelPadding, panelPadding, panelPadding, panelPadding);
    column->setSpacing(8);
    column->addWidget(app_theme::translatedText(QStringLiteral("PROGRAM KWALIFIKACYJNY"), 11, scene_colours::amber,
                                                content, QFont::Bold));
    _series = sceneTextLine(24, scene_colours::text, QFont::Black, content);
    _distance = sceneTextLine(14, scene_colours::teal, QFont::DemiBold, content);
    _rounds = sceneTextLine(13, scene_colours::muted, QFont::Normal, content);
    _instruction = sceneTextLine(13, scene_colours::text, QFont::Normal, content);
    _points = sceneTextLine(22, scene_colours::text, QFont::Bold, content);
    // These texts can be longer than the card is wide; the series and points lines stay on one
    // line.
    for (QLabel* label : {_distance, _rounds, _instruction}) label->setWordWrap(true);
    column->addWidget(_series);
    column->addWidget(_distance);
    column->addWidget(_rounds);
    column->addWidget(divider(content));
    column->addWidget(_instruction);
    column->addWidget(_points);
    _thresholds = app_theme::translatedText(QStringLiteral("Progi: 80 / 90 pkt"), 12, scene_colours::muted, content);
    column->addWidget(_thresholds);
    _progress = thinBar(content);
    // A thousand steps let the bar move smoothly, where a range in whole seconds would make it
    // jump.
    _progress->setRange(0, 1000);
    column->addWidget(_progress);
    _practiceDivider = divider(content);
    column->addWidget(_practiceDivider);
    _practice = new QComboBox(content);
    _practice->setObjectName(QStringLiteral("qualification-practice"));
    // Without focus the box cannot take key presses away from the screen after it was used.
    _practice->setFocusPolicy(Qt::NoFocus);
    // The item data carries the choice and not the position in the list: -1 stands for the full
    // exam, 0 to 9 for a stage. The label counts from one, so stage 3 reads "Trening serii 4".
    _practice->addItem(localizedLiteral(this, QStringLiteral("Pełny egzamin")), -1);
    for (int stage = 0; stage < 10; ++stage) {
        _practice->addItem(QStringLiteral("Trening serii ") + QString::number(stage + 1), stage);
    }
    _practice->setStyleSheet(QStringLiteral(
        "QComboBox { background: rgba(255, 255, 255, 16); color: #E8EEF0; border: 1px solid rgba(255, 255, 255, 50);"
        " border-radius: 8px; padding: 6px 10px; font-size: 13px; }"
        "QComboBox QAbstractItemView { background: #12191C; color: #E8EEF0; selection-background-color: #D5A241;"
        " selection-color: #2A1C00; }"));
    // The activated signal comes only from a user's choice. showState can therefore set the index
    // to follow the screen without calling choosePractice again.
    connect(_practice, &QComboBox::activated, this, [this](int index) {
        _screen.choosePractice(_practice->itemData(index).toInt());
    });
    column->addWidget(_practice);
    _laserNote = sceneTextLine(12, scene_colours::muted, QFont::Normal, content);
    _laserNote->setWordWrap(true);
    // Chosen once, as the card is built; showState does not touch it.
    _laserNote->setText(screen.calibrationReady() ? QStringLiteral("Laser aktywny • traf w START, aby rozpocząć serię")
                                                  : QStringLiteral("Test myszą • laser wymaga kalibracji kamery"));
    column->addWidget(_laserNote);
    auto* note = app_theme::translatedText(
        QStringLiteral("QIT-99 • 2 pkt w pełnym obrysie. Prostokąty wewnętrzne nie dają premii. Dolne pole "
                       "przerywane: 0 pkt."),
        12, scene_colours::muted, content);
    column->addWidget(note);
    // Keeps the texts together at the top when the card is taller than they are.
    column->addStretch(1);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(plainScrollArea(content, Qt::Vertical, this));
    setStyleSheet(QStringLiteral("QFrame#qualification-briefing { background: rgba(11, 18, 22, 217);"
                                 " border: 1px solid rgba(255, 255, 255, 30); border-radius: 14px; }"));
    showState();
}

void QualificationBriefingCard::showState() {
    const QualificationModel* model = _screen.model();
    // Without a model the earlier texts and visibility stay as they are.
    if (!model) return;
    const bool english = !speaksPolish(this);
    const QualificationStage& stage = model->stage();
    _series->setText(fromUtf8(qualificationSeriesText(model->currentIndex(), english)));
    _distance->setText(fromUtf8(qualificationDistanceText(stage.distanceLabel(), _screen.targetScale(), english)));
    _rounds->setText(fromUtf8(qualificationRoundsText(stage.rounds, stage.limit, english)));
    _instruction->setText(fromUtf8(stage.instruction));
    _points->setText(QString::number(model->totalPoints()) + QStringLiteral(" / ") +
                     QString::number(model->maximumPoints()) + QStringLiteral(" pkt"));
    // The thresholds apply to the points of a full exam, not to a single practised stage.
    _thresholds->setVisible(!model->practice());
    const bool running = model->phase() == QualificationPhase::running;
    _progress->setVisible(running);
    // A limit of 0 would divide by zero, so the bar then keeps its last value. With a limit of 6
    // and a clock of 1.5 the value is 250; a clock past the limit is held at 1000.
    if (running && stage.limit > 0) {
        _progress->setValue(int(std::clamp(model->clock() / stage.limit, 0.0, 1.0) * 1000));
    }
    // The stage can be changed only between runs. The box is hidden, not just disabled, once a run
    // is locked or a start signal is under way.
    const bool choosing = !_screen.locked() && !_screen.busySignal();
    _practiceDivider->setVisible(choosing);
    _practice->setVisible(choosing);
    // No practice stage becomes -1, the data of the full exam's item. findData also returns -1,
    // but as an index meaning not found, and then the selection is left alone.
    const int selected = _practice->findData(_screen.practiceStage().value_or(-1));
    if (selected >= 0 && _practice->currentIndex() != selected) _practice->setCurrentIndex(selected);
}

// Control panel -----------------------------------------------------------------

QualificationControlPanel::QualificationControlPanel(FbiQualificationScreen& screen, QWidget* parent)
    : QFrame(parent), _screen(screen) {
    setObjectName(QStringLiteral("qualification-controls"));
    setStyleSheet(QStringLiteral("QFrame#qualification-controls { background: rgba(11, 18, 22, 217);"
                                 " border: 1px solid rgba(255, 255, 255, 30); border-radius: 14px; }"));
    _status = sceneTextLine(17, scene_colours::text, QFont::Bold, this, 0.6);
    _status->setObjectName(QStringLiteral("qualification-status"));
    _cancelSignal = sceneTextButton(QStringLiteral("ANULUJ SYGNAŁ"), ButtonLook::outlined, this,
                                    [&screen] { screen.cancelSignal(); });
    _stop = sceneTextButton(QStringLiteral("PRZERWIJ PRZEBIEG"), ButtonLook::outlined, this,
                            [&screen] { screen._stop(); });
    _startButton = sceneTextButton(QStringLiteral("START SERII"), ButtonLook::filled, this,
                                   [&screen] { screen._start(); }, PaintedIcon::play);
    _startButton->setObjectName(QStringLiteral("qualification-start"));
    screen.startKey().attach(_startButton);
    _nextButton = sceneTextButton(QStringLiteral("NASTĘPNA SERIA"), ButtonLook::filled, this,
                                  [&screen] { screen._next(); });
    _nextButton->setObjectName(QStringLiteral("qualification-next"));
    screen.nextKey().attach(_nextButton);
    // The snapshot is taken at the press, so the report shows the run as it stands then. The model
    // is checked because the screen may have none.
    _summary = sceneTextButton(QStringLiteral("PODSUMOWANIE"), ButtonLook::outlined, this, [&screen] {
        if (screen.model()) screen._report(screen.model()->snapshot(), true);
    });
    // Shown as written in both languages.
    _newRun = makeButton(QString(), ButtonLook::filled, this);
    _newRun->setFocusPolicy(Qt::NoFocus);
    connect(_newRun, &QPushButton::clicked, this, [&screen] { screen.newRun(); });
    _calibrationNote = app_theme::translatedText(
        QStringLiteral("Przed pierwszym startem podaj odległość strzelca i szerokość obrazu."), 12,
        scene_colours::muted, this);
    _fitNote = app_theme::translatedText(
        QStringLiteral("Tarcza w prawidłowej skali nie mieści się w polu sceny. Powiększ projekcję lub przybliż "
                       "stanowisko do ekranu i zaktualizuj pomiary."),
        12, scene_colours::amber, this);
    _errorNote = sceneTextLine(12, scene_colours::amber, QFont::DemiBold, this);
    _errorNote->setWordWrap(true);
    // A note that is also a button: it shows the history's error, and pressing it tries again.
    _historyError = makeButton(QString(), ButtonLook::text, this);
    _historyError->setFocusPolicy(Qt::NoFocus);
    connect(_historyError, &QPushButton::clicked, this, [&screen] { screen.history().retry(); });
    _loadingIndicator = thinBar(this);
    // Equal limits make Qt show a busy bar, since how long loading takes is not known.
    _loadingIndicator->setRange(0, 0);
    _loadingIndicator->setFixedWidth(220);
    showState();
}

// The order here is the order from left to right on the panel.
std::vector<QPushButton*> QualificationControlPanel::shownButtons() const {
    std::vector<QPushButton*> shown;
    for (QPushButton* button : {_cancelSignal, _stop, _startButton, _nextButton, _summary, _newRun}) {
        // isHidden tells what showState decided for the button itself. isVisible would also be
        // false while the panel or a parent is not yet shown, and the height would then be
        // measured without buttons.
        if (!button->isHidden()) shown.push_back(button);
    }
    return shown;
}

std::vector<QWidget*> QualificationControlPanel::shownNoteWidgets() const {
    std::vector<QWidget*> shown;
    // The notes have different types, so the list names their common base; its order is the order
    // from top to bottom.
    for (QWidget* note : std::initializer_list<QWidget*>{_calibrationNote, _fitNote, _errorNote, _historyError}) {
        if (!note->isHidden()) shown.push_back(note);
    }
    return shown;
}

std::vector<QString> QualificationControlPanel::shownNotes() const {
    std::vector<QString> texts;
    for (QWidget* note : shownNoteWidgets()) {
        // QWidget has no text of its own, so each note is read through the type it was created as.
        if (auto* translated = qobject_cast<TrText*>(note)) texts.push_back(translated->text());
        if (auto* label = qobject_cast<QLabel*>(note)) texts.push_back(label->text());
        if (auto* button = qobject_cast<QPushButton*>(note)) texts.push_back(button->text());
    }
    return texts;
}

void QualificationControlPanel::showState() {
    // A screen without a model counts as loading, which hides the status, the run's buttons and
    // the hints on calibration and fit below.
    const bool loading = _screen.loading() || !_screen.model();
    _loadingIndicator->setVisible(loading);
    _status->setVisible(!loading);
    const QualificationModel* model = _screen.model();
    const TimerStartController& start = _screen.startController();
    const bool busy = _screen.busySignal();
    // The fallback only gives the conditions below a value; with no model, loading already hides
    // the buttons that depend on it.
    const QualificationPhase phase = model ? model->phase() : QualificationPhase::briefing;
    if (model) {
        const QualificationStage& stage = model->stage();
        const auto& records = model->stageRecords();
        _status->setText(fromUtf8(qualificationStatusText(
            {.signal = signalOf(start.phase()),
             .phase = phase,
             .moving = _screen.moving(),
             .clock = model->clock(),
             .limit = stage.limit,
             .lastRecordPoints = records.empty() ? 0 : records.back().value("points", 0),
             .outcome = model->outcome(),
             .distanceLabel = stage.distanceLabel()})));
    }
    // The two buttons follow different states, the signal and the lock, so they can be shown
    // together while a signal sounds in a locked run.
    _cancelSignal->setVisible(!loading && busy);
    _stop->setVisible(!loading && _screen.locked());
    _startButton->setVisible(!loading && phase == QualificationPhase::briefing && !busy);
    const TrainingTimerSettings& settings = _screen.settings();
    // A board that does not fit blocks the start only once the distance is calibrated, because
    // before that its size is not yet to scale. A board that is still moving blocks it in either
    // case.
    _startButton->setEnabled(!_screen.moving() && !(settings.distanceCalibrated && !_screen.fits()));
    _nextButton->setVisible(!loading && phase == QualificationPhase::review);
    _summary->setVisible(!loading && ended(phase));
    _newRun->setVisible(!loading && ended(phase));
    if (model) _newRun->setText(model->practice() ? QStringLiteral("POWTÓRZ SERIĘ") : QStringLiteral("NOWY EGZAMIN"));

    _calibrationNote->setVisible(!loading && !settings.distanceCalibrated);
    // Opposite to the note above in its calibration test, so at most one of the two is shown.
    _fitNote->setVisible(!loading && settings.distanceCalibrated && !_screen.fits());
    // An error of the screen takes precedence over a message of the start controller; only one of
    // them fits the label.
    const std::optional<std::string>& message = _screen.error() ? _screen.error() : start.message();
    _errorNote->setVisible(message.has_value());
    if (message) _errorNote->setText(fromUtf8(*message));
    const std::optional<std::string>& historyError = _screen.history().error();
    _historyError->setVisible(historyError.has_value());
    if (historyError) _historyError->setText(fromUtf8(*historyError));
    // Has to be last: the placement depends on which widgets are shown and on the size hints of
    // their new texts.
    place(width(), true);
}

// Runs the same steps as the real placement without moving anything, so the height it gives agrees
// with what place later uses.
int QualificationControlPanel::heightForWidth(int width) const { return place(width, false); }

void QualificationControlPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A new width can move the buttons under the status or wrap the notes differently, so
    // everything is placed again.
    place(width(), true);
}

// Walks down the panel with y and returns the height needed; children move only when apply is set.
// Everything that changes y must stay outside the apply checks, or the measured height and the
// real one would differ.
int QualificationControlPanel::place(int width, bool apply) const {
    // Never negative, even for a panel narrower than its own padding.
    const int inner = std::max(0, width - 2 * panelPadding);
    int y = panelPadding;
    if (!_loadingIndicator->isHidden()) {
        if (apply) _loadingIndicator->move((width - _loadingIndicator->width()) / 2, y + 12);
        // While loading the bar stands alone in a strip of 30, with 12 above and below its 6
        // pixels, and the panel is 58 high. Buttons and notes are not placed at all.
        return y + 30 + panelPadding;
    }
    const std::vector<QPushButton*> buttons = shownButtons();
    int buttonsWidth = 0;
    int buttonHeight = 0;
    for (QPushButton* button : buttons) {
        // The gap is added only from the second button on: widths of 100 and 120 make 230, not
        // 240.
        buttonsWidth += button->sizeHint().width() + (buttonsWidth > 0 ? gap : 0);
        buttonHeight = std::max(buttonHeight, button->sizeHint().height());
    }
    const int statusWidth = _status->sizeHint().width();
    const int statusHeight = _status->sizeHint().height();
    // A status of 200 with buttons of 230 needs 450 with two gaps. A panel 700 wide has 672 and
    // keeps one line; at 400 it has 372, and the buttons go below the status.
    const bool oneLine = statusWidth + 2 * gap + buttonsWidth <= inner;
    const int lineHeight = std::max(statusHeight, buttonHeight);
    int buttonsTop = y;
    // Lines the buttons up with the right edge: for an inner width of 672 and buttons of 230 they
    // start at 456 and end at 686, which leaves the padding of 14. The two-line case starts at the
    // left instead.
    int x = panelPadding + inner - buttonsWidth;
    if (oneLine) {
        if (apply) _status->setGeometry(panelPadding, y + (lineHeight - statusHeight) / 2, statusWidth, statusHeight);
        y += lineHeight;
    } else {
        if (apply) _status->setGeometry(panelPadding, y, inner, statusHeight);
        y += statusHeight + gap;
        // Taken before y moves past the first row of buttons, as y has to end below them for the
        // notes.
        buttonsTop = y;
        x = panelPadding;
        y += buttonHeight;
    }
    // Buttons that do not fit one line go on to the next.
    for (QPushButton* button : buttons) {
        const QSize hint = button->sizeHint();
        // With an inner width of 372 the right edge is 386. After a button of 200, x is 224, so
        // one of 180 would end at 404 and wraps. The test on x keeps a button wider than the whole
        // row from leaving an empty row before it; it is cut to the inner width below.
        if (!oneLine && x > panelPadding && x + hint.width() > panelPadding + inner) {
            x = panelPadding;
            buttonsTop += buttonHeight + gap;
            // y grows along with the buttons' top, otherwise the notes would be laid over the
            // added row.
            y += buttonHeight + gap;
        }
        if (apply) button->setGeometry(x, buttonsTop + (oneLine ? (lineHeight - hint.height()) / 2 : 0),
                                       std::min(hint.width(), inner), hint.height());
        x += hint.width() + gap;
    }
    for (QWidget* note : shownNoteWidgets()) {
        y += 8;
        // A wrapped note gets taller as the panel gets narrower, so its height is asked for at
        // this width; the size hint serves those whose height does not depend on it.
        const int height = note->hasHeightForWidth() ? note->heightForWidth(inner) : note->sizeHint().height();
        // The history button keeps its natural width, so that only its own text reacts to a press;
        // the other notes need the full width to wrap in.
        if (apply) note->setGeometry(panelPadding, y, qobject_cast<QPushButton*>(note) ? std::min(inner, note->sizeHint().width()) : inner, height);
        y += height;
    }
    return y + panelPadding;
}

}  // namespace tarvona
