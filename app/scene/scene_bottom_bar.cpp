/*
 * Shows the state of a run along the bottom of the scene, either as one wrapping bar of controls
 * or as a dashboard with metrics, a progress strip and a ribbon of shot cards. The widgets are
 * built once, and showState() then runs on every model notification, leaving alone texts and
 * visibility that already match. Buttons change nothing themselves: they call the controller, and
 * the result comes back through showState(). They hold the controller by reference, so it must
 * outlive them.
 */
#include "app/scene/scene_bottom_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_label.h"
#include "app/ui/button_looks.h"
#include "app/ui/flow_layout.h"
#include "app/scene/reactive_scene_controller.h"
#include "app/scene/scene_buttons.h"
#include "app/scene/scene_shell_texts.h"

namespace tarvona {

namespace {

constexpr int panelPadding = 14;

// Notifications come often while a run goes on; an unchanged text asks for no new layout or
// repaint from here.
void setTextIfChanged(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}

void setVisibleIfChanged(QWidget* widget, bool visible) {
    // Asks for the widget's own state within its parent. isVisible() would be false for every
    // child while the bar itself is hidden.
    if (widget->isVisibleTo(widget->parentWidget()) != visible) widget->setVisible(visible);
}

void paintPanel(QWidget* widget) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
    painter.setBrush(QColor::fromRgba(scene_colours::panel));
    // A pen 1 px wide is centred on its path, so the half-pixel inset keeps the outline inside the
    // widget and on whole pixels.
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// "● DEMO" in amber or "● TRENING" in teal.
void showModeMarker(QLabel* marker, bool demonstration) {
    const QString word = demonstration ? QStringLiteral("DEMO") : QStringLiteral("TRENING");
    // The bullet stays outside the lookup, so the key for the translation is the bare word.
    setTextIfChanged(marker, QStringLiteral("● ") + localizedLiteral(marker, word));
    app_theme::setTextColour(marker, demonstration ? scene_colours::amber : scene_colours::teal);
}

void showModeSwitch(QPushButton* button, bool demonstration) {
    const QString polish = demonstration ? QStringLiteral("Przejdź do treningu") : QStringLiteral("Włącz pokaz");
    // The property keeps the untranslated text, because the label on the button has gone through
    // buttonLabel() and may differ from it. On the first call the property is unset and matches
    // nothing, so the label is set.
    if (button->property("polish") == polish) return;
    button->setProperty("polish", polish);
    button->setText(buttonLabel(button->parentWidget(), polish));
}

QPushButton* modeSwitchButton(ReactiveSceneController& controller, QWidget* parent) {
    // The text given here only lasts until showState() calls showModeSwitch() at the end of the
    // owner's constructor.
    QPushButton* button = sceneTextButton(QStringLiteral("Włącz pokaz"), ButtonLook::text, parent, [&controller] {
        // The mode is read at the press and not when the button is made, so one button switches
        // both ways. The new run starts unarmed.
        controller._reset({.arm = false, .demonstration = !controller.model().demonstration});
    });
    button->setObjectName(QStringLiteral("scene-mode-switch"));
    return button;
}

QPushButton* statisticsButton(ReactiveSceneController& controller, QWidget* parent) {
    return sceneTextButton(QStringLiteral("TIMER / SPLITY"), ButtonLook::outlined, parent,
                           [&controller] { controller._showStatistics(); }, PaintedIcon::stopwatch);
}

// One shot in the ribbon. Its texts are set in the constructor and do not change later, which lets
// the ribbon add cards without going over the old ones.
class ShotCard : public QFrame {
public:
    ShotCard(const ArenaShot& shot, std::function<void()> press, QWidget* parent)
        : QFrame(parent), _press(std::move(press)) {
        // The 8 px are the strip's margins of 4 px above and below the cards. The size must be set
        // before the timing is elided, which reads width().
        setFixedSize(SceneShotRibbon::cardWidth, SceneShotRibbon::height - 8);
        setCursor(Qt::PointingHandCursor);
        const ShotCardTexts texts = shotCardTexts(this, shot);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 4, 10, 4);
        column->setSpacing(2);
        auto* top = new QHBoxLayout;
        top->setSpacing(6);
        QLabel* number = sceneTextLine(13, scene_colours::text, QFont::Bold, this);
        number->setText(texts.number);
        QLabel* result = sceneTextLine(12, texts.miss ? scene_colours::amber : scene_colours::teal, QFont::Bold, this);
        result->setText(texts.result);
        top->addWidget(number);
        top->addStretch(1);
        top->addWidget(result);
        column->addLayout(top);
        _timing = sceneTextLine(12, scene_colours::muted, QFont::Normal, this);
        // The 20 px are the column's left and right margins. A timing that is too long ends in an
        // ellipsis on the card, while the tooltip and texts() keep it whole.
        _timing->setText(_timing->fontMetrics().elidedText(texts.timing, Qt::ElideRight, width() - 20));
        _timing->setToolTip(texts.timing);
        column->addWidget(_timing);
        _texts = texts.number + QLatin1Char(' ') + texts.result + QLatin1Char(' ') + texts.timing;
    }
    const QString& texts() const { return _texts; }

protected:
    // Acts on the press, not on the release. The base class is not called, as it would ignore the
    // event and pass it on to the ribbon behind.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && _press) _press();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 30), 1));
        painter.setBrush(QColor(255, 255, 255, 16));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    std::function<void()> _press;
    QLabel* _timing;
    QString _texts;
};

}  // namespace

// Controls bar ------------------------------------------------------------------

SceneControlsBar::SceneControlsBar(ReactiveSceneController& controller, bool narrow, QWidget* parent)
    : QFrame(parent), _narrow(narrow) {
    setObjectName(QStringLiteral("scene-controls"));
    auto* flow = new FlowLayout(this, 12, 8);
    // Items that do not fit in a row move to the next, so the bar's height depends on its width;
    // see heightForWidth().
    flow->setLines(FlowLayout::Lines::spread);
    flow->setContentsMargins(panelPadding, 10, panelPadding, 10);
    _round = sceneTextLine(13, scene_colours::text, QFont::Bold, this, 1.5);
    _round->setObjectName(QStringLiteral("scene-round"));
    flow->addWidget(_round);
    _marker = sceneTextLine(13, scene_colours::teal, QFont::Bold, this, 1.5);
    _marker->setMinimumHeight(36);
    flow->addWidget(_marker);
    _modeSwitch = modeSwitchButton(controller, this);
    flow->addWidget(_modeSwitch);
    const ReactiveSceneDefinition& definition = controller.definition();
    // Scenes without the toggle leave both buttons null. They are made together, so showState()
    // tests only _static.
    if (definition.modeToggle()) {
        _static = sceneTextButton(QString::fromStdString(definition.staticLabel()), ButtonLook::outlined, this,
                                  [&controller] { controller._reset({.arm = false, .motion = false}); });
        _motion = sceneTextButton(QString::fromStdString(definition.motionLabel()), ButtonLook::outlined, this,
                                  [&controller] { controller._reset({.arm = false, .motion = true}); });
        _static->setObjectName(QStringLiteral("scene-mode-static"));
        _motion->setObjectName(QStringLiteral("scene-mode-motion"));
        flow->addWidget(_static);
        flow->addWidget(_motion);
    }
    flow->addWidget(statisticsButton(controller, this));
    flow->addWidget(sceneIconButton(PaintedIcon::history, QStringLiteral("Historia treningów"), this,
                                    [&controller] { controller._showStatistics(true); }));
    _pause = scenePauseButton(controller, this);
    flow->addWidget(_pause);
    _start = sceneStartButton(controller, this);
    flow->addWidget(_start);
    // A narrow screen builds no status block, so the start line gets its place in the bar.
    // Otherwise _startLine stays null.
    if (narrow) {
        _startLine = sceneTextLine(13, scene_colours::amber, QFont::Bold, this, 1.5);
        _startLine->setObjectName(QStringLiteral("scene-start-line"));
        _startLine->setMinimumHeight(36);
        flow->addWidget(_startLine);
    }
    _message = sceneTextLine(13, scene_colours::amber, QFont::DemiBold, this);
    _message->setObjectName(QStringLiteral("scene-controls-message"));
    _message->setMinimumHeight(36);
    flow->addWidget(_message);
    // The button starts without a caption: showState() writes the history's error on it, and a
    // press tries again.
    _retry = sceneTextButton({}, ButtonLook::outlined, this, [&controller] { controller.history().retry(); });
    _retry->setObjectName(QStringLiteral("scene-history-retry"));
    flow->addWidget(_retry);
    // Fills in everything left blank above, so the bar is complete before its first notification.
    showState(controller);
}

// Can be called at any time after construction, as it holds no history of calls: each part is set
// from the controller's present state.
void SceneControlsBar::showState(const ReactiveSceneController& controller) {
    const ArenaModel& model = controller.model();
    const QString round = sceneRoundLabel(this, controller);
    setTextIfChanged(_round, round);
    setVisibleIfChanged(_round, !round.isEmpty());
    showModeMarker(_marker, model.demonstration);
    showModeSwitch(_modeSwitch, model.demonstration);
    // Applying a look is left out while the mode stands. The property is unset at first and equals
    // neither true nor false, so the first call always applies it. The two buttons change
    // together, so one is enough to test.
    if (_static && _static->property("highlighted") != !model.motion) {
        _static->setProperty("highlighted", !model.motion);
        _motion->setProperty("highlighted", model.motion);
        // The filled button names the mode in force: with motion off the static one is filled and
        // the moving one outlined.
        applyButtonLook(_static, model.motion ? ButtonLook::outlined : ButtonLook::filled);
        applyButtonLook(_motion, model.motion ? ButtonLook::filled : ButtonLook::outlined);
    }
    showPauseButton(_pause, controller);
    showStartButton(_start, controller);
    if (_startLine) {
        const QString line = sceneStartLine(this, controller);
        setTextIfChanged(_startLine, line);
        setVisibleIfChanged(_startLine, !line.isEmpty());
    }
    const auto& message = controller.message();
    // The text is emptied along with hiding the line. Visibility follows from whether a message is
    // set, not from its text.
    setTextIfChanged(_message, message ? localizedLiteral(this, QString::fromStdString(*message)) : QString());
    setVisibleIfChanged(_message, message.has_value());
    const auto& error = controller.history().error();
    // The error doubles as the button's caption, so the button shows only while there is something
    // to retry.
    const QString errorText = error ? localizedLiteral(this, QString::fromStdString(*error)) : QString();
    if (_retry->text() != errorText) _retry->setText(errorText);
    setVisibleIfChanged(_retry, error.has_value());
}

// The more rows the flow needs at this width, the taller the bar. The screen's layOut() uses this
// to keep the bar's bottom edge in place.
int SceneControlsBar::heightForWidth(int width) const { return layout()->heightForWidth(width); }

QSize SceneControlsBar::sizeHint() const { return layout()->sizeHint(); }

void SceneControlsBar::paintEvent(QPaintEvent*) { paintPanel(this); }

// Progress strip ------------------------------------------------------------------

SceneProgressStrip::SceneProgressStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("scene-progress"));
    setFixedHeight(3);
}

// Works out either one fraction or a row of lit and unlit segments, and repaints only when that
// differs from what is drawn. The form not in use is reset to 0 or to an empty list, so a switch
// between the two is noticed as well.
void SceneProgressStrip::showState(const ReactiveSceneController& controller) {
    const ArenaModel& model = controller.model();
    const bool continuous = model.continuousProgress();
    // Values outside the range end at 0 or 1, but a NaN passes through clamp() unchanged and is
    // dealt with below.
    const double fraction = continuous ? std::clamp(model.progressFraction(), 0.0, 1.0) : 0;
    std::vector<bool> segments;
    if (!continuous) {
        // A negative count would turn into a huge size in resize(), and the upper limit bounds the
        // work per notification.
        const int count = std::clamp(model.goalCount(), 0, 500);
        const bool byHits = model.scoringMode() == "hit";
        const int progress = model.progress();
        segments.resize(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            // By hits each segment stands for one plate, in any order: hits on plates 0 and 3 of 5
            // light the first and the fourth. Otherwise the first ones light up, so a progress of
            // 2 out of 5 lights two from the left. The check against plateCount keeps the index
            // within hitTimes when the goal is larger.
            segments[std::size_t(i)] =
                byHits ? i < ArenaModel::plateCount && model.hitTimes[std::size_t(i)].has_value() : i < progress;
        }
    }
    // A NaN equals nothing and would repaint each time, so while the form stays continuous it
    // counts as no change and the last good fraction remains.
    if (continuous == _continuous && (fraction == _fraction || !std::isfinite(fraction)) && segments == _segments) {
        return;
    }
    _continuous = continuous;
    // Reached with a NaN only when the form or the segments changed as well; the bar then starts
    // empty.
    _fraction = std::isfinite(fraction) ? fraction : 0;
    _segments = std::move(segments);
    update();
}

void SceneProgressStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor unlit(255, 255, 255, 36), lit = QColor::fromRgba(scene_colours::teal);
    if (_continuous) {
        painter.fillRect(rect(), unlit);
        // The lit part is drawn over the unlit bar: a fraction of 0.25 on 600 px lights the left
        // 150 px.
        painter.fillRect(QRectF(0, 0, width() * _fraction, height()), lit);
        return;
    }
    const int count = int(_segments.size());
    // Nothing to draw without a goal, and the division below needs at least one segment.
    if (count == 0) return;
    // The gaps are taken off first: 5 segments on 600 px are (600 - 20) / 5 = 116 px wide and
    // start at 0, 121, 242, 363 and 484.
    const double gap = 5, segment = (width() - gap * (count - 1)) / count;
    for (int i = 0; i < count; ++i) {
        // With many segments the gaps alone can be wider than the strip, which makes the segment
        // negative; its width is then taken as 0.
        painter.fillRect(QRectF(i * (segment + gap), 0, std::max(0.0, segment), height()),
                         _segments[std::size_t(i)] ? lit : unlit);
    }
}

// Shot ribbon ---------------------------------------------------------------------

SceneShotRibbon::SceneShotRibbon(ReactiveSceneController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("scene-ribbon"));
    setFixedHeight(height);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    // The placeholder and the scroll area share one stack; showState() shows the first without
    // shots and the second with them.
    _placeholder = sceneTextLine(13, scene_colours::muted, QFont::DemiBold, this, 1);
    _placeholder->setText(
        localizedLiteral(this, QStringLiteral("STRZAŁY  •  po pierwszym strzale pojawią się czasy i splity")));
    _placeholder->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    stack->addWidget(_placeholder);
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is hidden but still works: showState() moves it to bring the newest card into view.
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _strip = new QWidget;
    _strip->setStyleSheet(QStringLiteral("background: transparent;"));
    _cards = new QHBoxLayout(_strip);
    _cards->setContentsMargins(0, 4, 0, 4);
    _cards->setSpacing(7);
    // This stretch stays at index 0 and pushes a few cards to the right edge. The loops over the
    // cards therefore start at 1.
    _cards->addStretch(1);
    _scroll->setWidget(_strip);
    // Lets the strip grow to the width of the view, without which the stretch would have no room
    // to fill.
    _scroll->setWidgetResizable(true);
    stack->addWidget(_scroll);
    _scroll->hide();
    // Sets the first state, including cards for shots already fired when the ribbon is built in
    // the middle of a run.
    showState(controller);
}

void SceneShotRibbon::showState(const ReactiveSceneController& controller) {
    const ArenaModel& model = controller.model();
    // Cards do not change once made, so the same session with the same number of shots needs no
    // work.
    if (model.sessionId == _shownSession && model.shots.size() == _shownShots) return;
    // A new session, or fewer shots than cards, means that the cards no longer match the list, so
    // all go and the count starts again from 0.
    if (model.sessionId != _shownSession || model.shots.size() < _shownShots) {
        while (_cards->count() > 1) delete _cards->takeAt(1)->widget();
        _shownShots = 0;
    }
    _shownSession = model.sessionId;
    // Adds only what is missing: with 3 cards shown and 5 shots in the model, the cards for
    // indexes 3 and 4 are made.
    for (std::size_t i = _shownShots; i < model.shots.size(); ++i) {
        _cards->addWidget(new ShotCard(model.shots[i], [this] { _controller._showStatistics(); }, _strip));
    }
    _shownShots = model.shots.size();
    _placeholder->setVisible(_shownShots == 0);
    _scroll->setVisible(_shownShots > 0);
    if (_shownShots > 0) {
        _strip->adjustSize();
        QScrollBar* bar = _scroll->horizontalScrollBar();
        // The scroll range grows only when the area is laid out again, after this call, so the
        // jump to the newest card waits for the next range change and then lets go of the signal.
        connect(bar, &QScrollBar::rangeChanged, bar, [bar](int, int max) { bar->setValue(max); },
                Qt::SingleShotConnection);
        // Covers a range that is already up to date, for which no signal would come.
        bar->setValue(bar->maximum());
    }
}

QStringList SceneShotRibbon::cardTexts() const {
    QStringList texts;
    for (int i = 1; i < _cards->count(); ++i) {
        // ShotCard has no Q_OBJECT, so qobject_cast cannot be used on it. The texts come out
        // oldest first, in the order of the cards.
        if (auto* card = dynamic_cast<ShotCard*>(_cards->itemAt(i)->widget())) texts.append(card->texts());
    }
    return texts;
}

// Dashboard -----------------------------------------------------------------------

SceneDashboard::SceneDashboard(ReactiveSceneController& controller, bool narrow, QWidget* parent)
    : QWidget(parent), _controller(controller), _narrow(narrow) {
    setObjectName(QStringLiteral("scene-dashboard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // Paints the frame behind the metrics, the buttons and the progress strip; the ribbon and the
    // bottom row stand outside it.
    class Panel : public QFrame {
    public:
        using QFrame::QFrame;

    protected:
        void paintEvent(QPaintEvent*) override { paintPanel(this); }
    };
    auto* panel = new Panel(this);
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(panelPadding + 4, 12, panelPadding + 4, 12);
    inside->setSpacing(10);
    auto* metrics = new QHBoxLayout;
    metrics->setSpacing(narrow ? 18 : 36);
    // The order matters: showState() writes to the metrics by index. The one left out on narrow
    // screens comes last, so the others keep their numbers.
    addMetric(metrics, QStringLiteral("CZAS SERII"), QStringLiteral("s"));
    // The caption is read once and a new one needs a new dashboard. The unit starts empty because
    // showState() puts the goal there.
    addMetric(metrics, QString::fromStdString(controller.model().progressLabel()), {});
    addMetric(metrics, QStringLiteral("CELNOŚĆ"), QStringLiteral("%"));
    if (!narrow) addMetric(metrics, QStringLiteral("OSTATNI SPLIT"), QStringLiteral("s"));
    metrics->addStretch(1);
    _pause = scenePauseButton(controller, panel);
    _start = sceneStartButton(controller, panel);
    // Narrow screens get the buttons in a row of their own below the metrics; otherwise they end
    // the metrics row, pushed right by its stretch.
    if (narrow) {
        inside->addLayout(metrics);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(_pause);
        buttons->addWidget(_start);
        inside->addLayout(buttons);
    } else {
        metrics->addWidget(_pause, 0, Qt::AlignVCenter);
        metrics->addWidget(_start, 0, Qt::AlignVCenter);
        inside->addLayout(metrics);
    }
    _strip = new SceneProgressStrip(panel);
    inside->addWidget(_strip);
    column->addWidget(panel);

    // Read only here: the ribbon pointer stays null when the setting is off, and a changed setting
    // shows once the dashboard is rebuilt.
    if (controller.timerSettings().recentShots) {
        _ribbon = new SceneShotRibbon(controller, this);
        column->addWidget(_ribbon);
    }

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    _marker = sceneTextLine(13, scene_colours::teal, QFont::Bold, this, 1.5);
    row->addWidget(_marker);
    _modeSwitch = modeSwitchButton(controller, this);
    row->addWidget(_modeSwitch);
    // One button turns the motion on or off, depending on the model at the moment of the press.
    // Its tooltip, set in showState(), names what the press will bring.
    _motionSwitch = sceneIconButton(PaintedIcon::sway, {}, this, [&controller] {
        controller._reset({.arm = false, .motion = !controller.model().motion});
    });
    _motionSwitch->setObjectName(QStringLiteral("scene-motion-switch"));
    row->addWidget(_motionSwitch);
    row->addStretch(1);
    row->addWidget(statisticsButton(controller, this));
    // On a narrow screen this button is left out; the save indicator beside it opens the history
    // too.
    if (!narrow) {
        _history = sceneTextButton(QStringLiteral("HISTORIA"), ButtonLook::text, this,
                                   [&controller] { controller._showStatistics(true); });
        _history->setObjectName(QStringLiteral("scene-history"));
        row->addWidget(_history);
    }
    // The meaning of a press is settled when it happens: with a save error it tries again,
    // otherwise it opens the history.
    _save = sceneIconButton(PaintedIcon::save, {}, this, [this] {
        if (_controller.history().error()) {
            _controller.history().retry();
        } else {
            _controller._showStatistics(true);
        }
    }, true);
    _save->setObjectName(QStringLiteral("scene-save-indicator"));
    row->addWidget(_save);
    column->addLayout(row);
    showState(controller);
}

// Builds a caption above a value with its unit and appends it to _metrics, so the order of the
// calls fixes the indexes. The returned copy points to the same labels.
SceneDashboard::Metric SceneDashboard::addMetric(QHBoxLayout* row, const QString& caption, const QString& unit) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    // The labels start as children of the dashboard and move to the panel when the constructor
    // adds the metrics row to the panel's layout.
    Metric metric{sceneTextLine(11, scene_colours::muted, QFont::Bold, this, 1.5),
                  sceneTextLine(_narrow ? 24 : 30, scene_colours::text, QFont::Bold, this),
                  sceneTextLine(14, scene_colours::muted, QFont::DemiBold, this)};
    // The caption is looked up for translation, while the unit is shown as given.
    metric.caption->setText(localizedLiteral(this, caption));
    metric.unit->setText(unit);
    column->addWidget(metric.caption);
    auto* value = new QHBoxLayout;
    value->setSpacing(5);
    // Value and unit differ in size, 30 against 14 on a wide screen, so they are lined up on the
    // baseline and not at the centre.
    value->addWidget(metric.value, 0, Qt::AlignBaseline);
    value->addWidget(metric.unit, 0, Qt::AlignBaseline);
    value->addStretch(1);
    column->addLayout(value);
    row->addLayout(column);
    _metrics.push_back(metric);
    return metric;
}

// Follows the order set by the constructor's addMetric() calls and expects at least three metrics.
void SceneDashboard::showState(const ReactiveSceneController& controller) {
    const ArenaModel& model = controller.model();
    // Empty without shots and also when the last shot has no split; both show the mark for a
    // missing value.
    const std::optional<double> lastSplit = model.shots.empty() ? std::nullopt : model.shots.back().split;
    setTextIfChanged(_metrics[0].value, twoDecimals(model.elapsed()));
    setTextIfChanged(_metrics[1].value, QString::fromStdString(model.progressValueLabel()));
    setTextIfChanged(_metrics[1].unit, QString::fromStdString(model.progressGoalLabel()));
    // Without shots there is no accuracy to speak of, so the mark appears instead of a number.
    // Otherwise it is rounded to whole percent: 66.7 shows as 67.
    setTextIfChanged(_metrics[2].value, model.shots.empty() ? QString::fromUtf8(missingValue)
                                                            : QString::number(model.accuracy(), 'f', 0));
    // Narrow dashboards have three metrics, so index 3 may not exist.
    if (_metrics.size() > 3) {
        setTextIfChanged(_metrics[3].value, lastSplit ? twoDecimals(*lastSplit) : QString::fromUtf8(missingValue));
    }
    showPauseButton(_pause, controller);
    showStartButton(_start, controller);
    _strip->showState(controller);
    if (_ribbon) _ribbon->showState(controller);
    showModeMarker(_marker, model.demonstration);
    showModeSwitch(_modeSwitch, model.demonstration);
    // Names the mode a press leads to, not the present one: while the targets move, the tip offers
    // static ones.
    const QString motionTip = model.motion ? localizedLiteral(this, QStringLiteral("Cele statyczne"))
                                           : localizedLiteral(this, QString::fromStdString(controller.definition().motionLabel()));
    if (_motionSwitch->toolTip() != motionTip) _motionSwitch->setToolTip(motionTip);
    showSaveIndicator(controller);
}

// An error goes before a running save, and a running save before the idle state, so a failure
// stays visible while another save is under way.
void SceneDashboard::showSaveIndicator(const ReactiveSceneController& controller) {
    const ArenaHistory& history = controller.history();
    PaintedIcon icon = PaintedIcon::save;
    QString tip = QStringLiteral("Automatyczny zapis treningów");
    if (history.error()) {
        icon = PaintedIcon::warning;
        // The error text itself becomes the tip, which tells why before a press tries again.
        tip = QString::fromStdString(*history.error());
    } else if (history.saving()) {
        icon = PaintedIcon::sync;
        tip = QStringLiteral("Zapisywanie…");
    }
    // Translated once for all three cases, the stored error included.
    tip = localizedLiteral(this, tip);
    // The icon is remembered as a number in a property, since a QIcon cannot be compared. The tip
    // is tested too, because two errors share the same icon. The property is unset at first, so
    // the first call sets both.
    if (_save->property("iconShown") == int(icon) && _save->toolTip() == tip) return;
    _save->setProperty("iconShown", int(icon));
    _save->setIcon(paintedIcon(icon, QColor::fromRgba(history.error() ? scene_colours::amber : scene_colours::text), 20));
    _save->setToolTip(tip);
}

// Gives the captions as shown, translated and in index order: three on a narrow dashboard, four
// otherwise.
QStringList SceneDashboard::metricCaptions() const {
    QStringList captions;
    for (const Metric& metric : _metrics) captions.append(metric.caption->text());
    return captions;
}

QString SceneDashboard::metricValue(int index) const {
    // An index outside the list gives an empty string, such as 3 on a narrow dashboard.
    return index >= 0 && index < int(_metrics.size()) ? _metrics[std::size_t(index)].value->text() : QString();
}

}  // namespace tarvona
