/*
 * Arranges the logo, the scenario selector and the buttons by hand, in one band for a wide window
 * and in two rows for a narrow one. The window's width picks the form, and changes of form, size,
 * labels or selector contents lead to the same full placement, computed afresh from size hints.
 * New input replaces the stored actions, while the selector is filled again only if what it shows
 * has changed. Button handlers look up their action at the moment of the click, so they need no
 * reconnecting.
 */
#include "app/main/stage_top_bar.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "app/calibration/calibration_status_badge.h"
#include "app/main/home_tool_button.h"
#include "app/main/scenario_selector.h"
#include "app/main/sight_logo_painter.h"
#include "app/main/stage_logo.h"
#include "app/ui/window_width.h"

namespace tarvona {

namespace {

constexpr int sideMargin = 18;
constexpr int narrowLogoWidth = 180;
constexpr int wideLogoWidth = 250;
constexpr int toolSpacing = 6;
constexpr int groupGap = 10;
constexpr int narrowTop = 12;
constexpr int rowGap = 8;
constexpr int wideToolsTop = 17;
constexpr int selectorKeptFree = 360;
constexpr int selectorClearance = 12;
// The selector's width below which the wide band narrows the logo instead.
constexpr int selectorShortest = 280;

// Places widgets left to right from x, each vertically centred on centreY, with
// spacing between them (a larger gap after the ones in wideGapAfter); gives the right edge.
int placeRow(const std::vector<QWidget*>& widgets, int x, int centreY, int spacing, const QWidget* wideGapAfter = nullptr) {
    for (QWidget* widget : widgets) {
        const QSize size = widget->sizeHint();
        widget->setGeometry(x, centreY - size.height() / 2, size.width(), size.height());
        // The gap is added after the last widget too and taken off in the return value. This holds
        // only while wideGapAfter is not the last widget, and rowWidth must count gaps the same
        // way for right-aligned rows to end at the margin.
        x += size.width() + (widget == wideGapAfter ? groupGap : spacing);
    }
    return x - spacing;
}

int rowWidth(const std::vector<QWidget*>& widgets, int spacing, const QWidget* wideGapAfter = nullptr) {
    int width = 0;
    for (QWidget* widget : widgets) width += widget->sizeHint().width() + (widget == wideGapAfter ? groupGap : spacing);
    // Without this case an empty row would have a negative width.
    return widgets.empty() ? 0 : width - spacing;
}

}  // namespace

StageTopBar::StageTopBar(QWidget* parent)
    : QWidget(parent),
      _logo(new StageLogo(this)),
      _selector(new ScenarioSelector(this)),
      _zoom(new HomeToolButton(HomeTool::targetZoom, ChromeButton::Look::icon, PaintedIcon::zoomIn, {},
                               QStringLiteral("Przybliż / oddal cele"), this)),
      _timer(new HomeToolButton(HomeTool::timerSettings, ChromeButton::Look::icon, PaintedIcon::tune, {},
                                QStringLiteral("Timer i widok"), this)),
      _laserIcon(new HomeToolButton(HomeTool::laserTuning, ChromeButton::Look::icon, PaintedIcon::flare, {},
                                    QStringLiteral("LASER — strojenie detekcji"), this)),
      _laserText(new HomeToolButton(HomeTool::laserTuning, ChromeButton::Look::text, PaintedIcon::flare,
                                    QStringLiteral("LASER"), QStringLiteral("LASER — strojenie detekcji"), this)),
      _history(new HomeToolButton(HomeTool::results, ChromeButton::Look::icon, PaintedIcon::history, {},
                                  QStringLiteral("Historia tej sceny"), this)),
      _info(new HudButton(QStringLiteral("INFO"), PaintedIcon::info, this)),
      _badge(new CalibrationStatusBadge(this)),
      _scenes(new HudButton(QStringLiteral("SCENY"), PaintedIcon::grid, this)),
      _panel(new HudButton(QStringLiteral("PANEL"), PaintedIcon::tune, this)) {
    setObjectName("stage-top-bar");
    _laserText->setColour(QColor::fromRgba(SightLogoPainter::gold));
    // The operations may rebuild the home, which hands this bar a new input: run copies.
    connect(_info, &QAbstractButton::clicked, this, [this] {
        if (const auto action = _input.onInfo) action();
    });
    connect(_scenes, &QAbstractButton::clicked, this, [this] {
        if (const auto action = _input.onScenes) action();
    });
    connect(_panel, &QAbstractButton::clicked, this, [this] {
        if (const auto action = _input.onPanel) action();
    });
    _badge->setOnPressed([this] {
        if (const auto action = _input.onCalibration) action();
    });
    // Together with the narrow height this puts the bar in its narrow form. It has to agree with
    // the initial value of _wide, because setWide returns early when the form is unchanged.
    _laserText->setVisible(false);
    setFixedHeight(narrowHeight);
    followWindowSize(this, [this](QSize window) { setWide(window.width() >= wideFromWindowWidth); });
}

void StageTopBar::setInput(StageTopBarInput input) {
    // Must be computed before the move below, since it compares the new input with the old. The
    // count makes the first input fill the selector even if it equals the default one.
    const bool shown = _builds > 0 && input.scenarioName == _input.scenarioName &&
                       input.selectedStageIndex == _input.selectedStageIndex && sameStages(input.stages, _input.stages);
    // Stored even when nothing visible changed, because the actions may be new.
    _input = std::move(input);
    if (shown) return;
    ++_builds;
    // The selector chooses through the action in force, like the buttons.
    // The selector chooses through the action in force, like the buttons; its
    // list may outlive the bar.
    QPointer<StageTopBar> bar(this);
    _selector->setStages(_input.scenarioName, _input.selectedStageIndex, _input.stages, [bar](std::int64_t index) {
        if (!bar) return;
        if (const auto action = bar->_input.onSelectScenario) action(index);
    });
    // The selector's size hint can change with its contents, and the wide form depends on it.
    relayout();
}

// Both laser buttons exist for the bar's whole life; placement uses the one that belongs to the
// current form.
HomeToolButton* StageTopBar::laserButton() const { return _wide ? _laserText : _laserIcon; }

void StageTopBar::setWide(bool wide) {
    if (wide == _wide) return;
    // Set before relayout, which reads it both for the form and, through laserButton, for the tool
    // to place.
    _wide = wide;
    _laserIcon->setVisible(!wide);
    _laserText->setVisible(wide);
    setFixedHeight(wide ? wideHeight : narrowHeight);
    relayout();
}

void StageTopBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool StageTopBar::event(QEvent* event) {
    // A label changed its width (another language): place everything again.
    if (event->type() == QEvent::LayoutRequest) relayout();
    return QWidget::event(event);
}

void StageTopBar::relayout() {
    const int w = width();
    std::vector<QWidget*> tools{_zoom, _timer, laserButton(), _history, _info, _badge};
    if (_wide) {
        const int centreY = wideHeight / 2;
        const int toolsWidth = rowWidth(tools, toolSpacing, _info);
        // The tools are right-aligned and settled first; the selector and the logo share what is
        // left.
        const int toolsLeft = w - sideMargin - toolsWidth;
        placeRow(tools, toolsLeft, wideToolsTop + HudButton::buttonHeight / 2, toolSpacing, _info);
        // Centred, as wide as its label with 360 px kept free on each side, and
        // never over the buttons beside it. Where the band is too short for that,
        // the logo gives up its texts before the selector gets narrower than it needs.
        const int buttonsWidth = rowWidth({_scenes, _panel}, groupGap);
        const int roomRight = toolsLeft - selectorClearance;
        // The width worth shrinking the logo for: the selector's own hint, but at most 280.
        const int wanted = std::min(_selector->sizeHint().width(), selectorShortest);
        const int leftEndWithLogo = sideMargin + wideLogoWidth + 14 + buttonsWidth;
        // How much the selector would lack beside a full logo. With w 1280, tools 500 and buttons
        // 200 wide and a hint of 300, roomRight is 750 and the buttons end at 482. That leaves 256
        // of the wanted 280, so 24 are missing and the logo shrinks from 250 to 226.
        const int shortBy = std::max(0, wanted - (roomRight - leftEndWithLogo - selectorClearance));
        // The logo gives up at most 208 pixels, down to the bare emblem. Beyond that the selector
        // itself gets narrower.
        const int logoWidth = std::max(StageLogo::emblemBox, wideLogoWidth - shortBy);
        _logo->setGeometry(sideMargin, centreY - StageLogo::emblemBox / 2, logoWidth, StageLogo::emblemBox);
        const int leftEnd = placeRow({_scenes, _panel}, sideMargin + logoWidth + 14, centreY, groupGap);
        const int roomLeft = leftEnd + selectorClearance;
        const int room = std::max(0, roomRight - roomLeft);
        // The free space on both sides takes 720 pixels, so a bar of 1600 allows 880. Below a
        // width of 1000 the floor of 280 applies instead.
        const int widest = std::max(w - 2 * selectorKeptFree, selectorShortest);
        const int selectorWidth = std::min({_selector->sizeHint().width(), room, widest});
        // Centres on the bar, then shifts to stay within the room. In the example above the
        // centred left edge of 500 moves to 470, where the 280 pixels just fit. The inner max
        // keeps the upper bound from falling below the lower one, which std::clamp requires.
        const int left = std::clamp(w / 2 - selectorWidth / 2, roomLeft, std::max(roomLeft, roomRight - selectorWidth));
        _selector->setGeometry(left, centreY - _selector->sizeHint().height() / 2, selectorWidth,
                               _selector->sizeHint().height());
        return;
    }
    const int firstRow = narrowTop + HudButton::buttonHeight / 2;
    // Centre of the second row: the top margin, one full button height and the gap, then half a
    // button.
    const int secondRow = narrowTop + HudButton::buttonHeight + rowGap + HudButton::buttonHeight / 2;
    _logo->setGeometry(sideMargin, firstRow - StageLogo::emblemBox / 2, narrowLogoWidth, StageLogo::emblemBox);
    placeRow(tools, w - sideMargin - rowWidth(tools, toolSpacing, _info), firstRow, toolSpacing, _info);
    const int buttonsLeft = w - sideMargin - rowWidth({_scenes, _panel}, groupGap);
    placeRow({_scenes, _panel}, buttonsLeft, secondRow, groupGap);
    // The selector takes all the space left of the buttons, and shrinks to zero rather than to a
    // negative width.
    const int selectorWidth = std::max(0, buttonsLeft - 12 - sideMargin);
    _selector->setGeometry(sideMargin, secondRow - _selector->sizeHint().height() / 2, selectorWidth,
                           _selector->sizeHint().height());
}

// The background is slightly translucent, more so towards the bottom, so what lies behind the bar
// shows through faintly.
void StageTopBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient fall(0, 0, 0, height());
    fall.setColorAt(0, QColor(4, 7, 9, 232));
    fall.setColorAt(1, QColor(4, 7, 9, 205));
    painter.fillRect(rect(), fall);
    QColor line = QColor::fromRgba(SightLogoPainter::gold);
    line.setAlpha(150);
    // Fills the last pixel row as a rectangle, which gives a sharp line without depending on pen
    // placement.
    painter.fillRect(QRect(0, height() - 1, width(), 1), line);
}

}  // namespace tarvona
