// What the course screen shows: the range, the shade and the board under the
// top bar, the briefing card, the result panel and the control panel.

#include <QEvent>
#include <algorithm>

#include "app/calibration/training_projection_palette.h"
#include "app/qualification/fbi_qualification_screen.h"
#include "app/qualification/qualification_screen_panels.h"
#include "app/training/covered_picture_view.h"
#include "app/training/start_signal_flash.h"
#include "app/training/timer_start.h"
#include "app/ui/app_theme.h"
#include "app/ui/training_hud.h"

namespace tarvona {

namespace {

constexpr const char* rangePicture = "assets/images/fbi-qualification-range-v1.png";
constexpr int sideInset = 20;
// Starts 22 px under the 72 px top bar; with briefingBottom it leaves the card 856 px of a 1080 px
// high body.
constexpr int briefingTop = 94;
constexpr int briefingBottom = 130;
constexpr int hudOverlayTop = 90;
constexpr int hudBottomAbove = 125;
constexpr int panelBottom = 18;

// Removes a part of the chrome at once (a press may still be running in it) and deletes it later.
template <typename Part>
void discard(Part*& part) {
    // Null on the first build, and for a briefing or HUD that was not built.
    if (!part) return;
    part->hide();
    // Without a parent the part is no longer deleted together with the screen, so the deleteLater
    // below is what ends it, once control is back in the event loop.
    part->setParent(nullptr);
    part->deleteLater();
    // The parameter is a reference to the screen's own member, so the null checks in showState and
    // layOut skip the part until it is built again.
    part = nullptr;
}

// Which top bar a body width gets: the icon alone, the "LASER" text, or the text and the badge.
int widthClass(int width) {
    // 1050 gives 2, 1049 gives 1 and 999 gives 0; only a change of this number makes showState
    // rebuild the chrome for a new width.
    if (width >= FbiQualificationScreen::badgeFromWidth) return 2;
    return width >= FbiQualificationScreen::laserTextFromWidth ? 1 : 0;
}

// Collects the HUD's values from the run in one pass over its shots. A shot without points adds 0,
// and a shot counts as a hit when it has a target, whatever its points.
TrainingHudFields hudFields(const QualificationModel& model, const TrainingTimerSettings& settings,
                            double sceneHeight) {
    TrainingHudFields fields;
    fields.elapsed = model.clock();
    fields.availableHeight = sceneHeight - 220;
    const std::vector<ArenaShot>& shots = model.shots();
    int points = 0;
    int hits = 0;
    for (const ArenaShot& shot : shots) {
        points += shot.points.value_or(0);
        if (shot.target) ++hits;
    }
    // front and back need at least one shot; before the first one these two fields keep their
    // defaults.
    if (!shots.empty()) {
        fields.firstShot = shots.front().time;
        fields.lastSplit = shots.back().split;
    }
    fields.shotCount = int(shots.size());
    fields.countValue = QString::number(points) + QStringLiteral(" pkt");
    fields.countLabel = QStringLiteral("Strzały / punkty");
    // The double factor avoids integer division and the check avoids 0 / 0: 3 hits in 4 shots give
    // 75.
    fields.accuracy = shots.empty() ? 0 : 100.0 * hits / double(shots.size());
    if (settings.recentShots) {
        // Walked backwards, so the newest shot is the first row.
        for (auto shot = shots.rbegin(); shot != shots.rend(); ++shot) {
            fields.shotRows.push_back({shot->target.has_value(), shot->number, shot->split, shot->time});
        }
    }
    return fields;
}

}  // namespace

// Creates the lasting layers from back to front, since Qt stacks later siblings above earlier
// ones. buildChrome comes last because it and layOut use these layers without null checks.
void FbiQualificationScreen::buildLayers() {
    setObjectName(QStringLiteral("fbi-qualification-screen"));
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor::fromRgba(app_theme::background));
    setPalette(dark);
    _sceneKey.attach(this);
    _rangePalette = new TrainingProjectionPalette(new CoveredPictureView(rangePicture), this);
    _shade = new QualificationShade(this);
    _board = new QualificationBoardLayer(
        *this, [this](QPointF point) { _shoot(point, "mouse"); });
    _boardPalette = new TrainingProjectionPalette(_board, this);
    _startSignal = new StartSignalFlash(this);
    // Stays hidden until showState finds the start sequence showing its signal.
    _startSignal->hide();
    buildChrome();
}

// Replaces the top bar, briefing, HUD and control panel as a whole, while the layers behind them
// stay. Without a run the briefing and HUD remain null and the board is hidden.
void FbiQualificationScreen::buildChrome() {
    discard(_topBar);
    discard(_briefing);
    discard(_hud);
    discard(_panel);
    // These three values record what the parts are built for. showState compares them with the
    // present state, so one left stale would cause a rebuild on every call or miss a needed one.
    _builtWidthClass = widthClass(width());
    _builtHud = _state.settings.hud;
    _builtWithModel = _state.model != nullptr;
    _boardPalette->setVisible(_builtWithModel);
    _topBar = new QualificationTopBar(*this, width(), this);
    if (_builtWithModel) {
        _briefing = new QualificationBriefingCard(*this, this);
        if (_builtHud != TrainingHudLayout::hidden) _hud = new TrainingHud({}, this);
    }
    _panel = new QualificationControlPanel(*this, this);
    // Children added to a parent that is already visible stay hidden until shown, and raising them
    // puts them above the start signal layer created earlier.
    for (QWidget* part : std::initializer_list<QWidget*>{_topBar, _briefing, _hud, _panel}) {
        if (!part) continue;
        part->raise();
        part->show();
    }
    layOut();
}

// Brings the whole view up to the present state and may be called at any time: it does nothing
// before the chrome exists or once the screen has closed.
void FbiQualificationScreen::showState() {
    if (!_open || !_topBar) return;
    // Going from 1049 to 1050 px rebuilds the chrome, going from 1050 to 1200 px does not. A
    // rebuild must come before the updates below, which then reach the new parts.
    if (_builtWidthClass != widthClass(width()) || _builtHud != _state.settings.hud ||
        _builtWithModel != (_state.model != nullptr)) {
        buildChrome();
    }
    _topBar->showState();
    if (_briefing) _briefing->showState();
    if (_hud && _state.model) _hud->setFields(hudFields(*_state.model, _state.settings, _state.sceneSize.height()));
    _panel->showState();
    _board->update();
    // Without sound the start signal is shown over the scene, and the shooter is told once why.
    const TimerStartController& start = startController();
    if (start.soundOff()) noticeSoundOffOnce(this);
    // isVisibleTo ignores whether the screen itself is shown, so the comparison also holds while
    // the screen is hidden.
    if (_startSignal->isVisibleTo(this) != start.showingSignal()) _startSignal->setVisible(start.showingSignal());
    // A rebuild has raised the chrome's parts, so the signal is lifted over them again.
    _startSignal->raise();
    // Placed last because the HUD's size and the panel's height are read there, after both have
    // received their new contents.
    layOut();
}

void FbiQualificationScreen::layOut() {
    if (!_topBar) return;
    const int w = width(), h = height();
    _rangePalette->setGeometry(rect());
    _shade->setGeometry(rect());
    _boardPalette->setGeometry(rect());
    _topBar->setGeometry(0, 0, w, topBarHeight);
    if (_briefing) {
        // On a body lower than 224 px the height stops at 0 instead of turning negative.
        _briefing->setGeometry(sideInset, briefingTop, QualificationBriefingCard::cardWidth,
                               std::max(0, h - briefingTop - briefingBottom));
    }
    if (_hud) {
        // The bottom layout measures from the HUD's own height: a 200 px HUD in a 1080 px body
        // starts at 1080 - 125 - 200 = 755.
        const int top = _builtHud == TrainingHudLayout::bottom ? h - hudBottomAbove - _hud->height() : hudOverlayTop;
        _hud->move(w - sideInset - _hud->width(), top);
    }
    const int panelWidth = std::max(0, w - 2 * sideInset);
    // The panel's height follows from its width, 1240 px in a 1280 px body; its lower edge stays
    // 18 px above the bottom and it grows upwards.
    const int panelHeight = _panel->heightForWidth(panelWidth);
    const QRect panel(sideInset, h - panelBottom - panelHeight, panelWidth, panelHeight);
    if (_panel->geometry() != panel) _panel->setGeometry(panel);
    _startSignal->setGeometry(rect());
}

bool FbiQualificationScreen::event(QEvent* event) {
    // Translated texts follow the language of the place the screen lies in. Read before the
    // event is handled: a deferred delete ends the screen.
    const bool retranslate = event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange;
    const bool handled = QWidget::event(event);
    // The order of the test matters: after a deferred delete the members are gone, but the local
    // retranslate is false then, so _open is not read.
    if (retranslate && _open) buildChrome();
    return handled;
}

}  // namespace tarvona
