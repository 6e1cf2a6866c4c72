/*
 * Lays out the run's controls in three groups that can wrap, and connects them to the input the
 * home supplies. setInput() stores the input and passes the running state and the start and stop
 * callbacks on to the control, while RESET looks up its callback at the moment of the click. The
 * control's key depends on the surrounding home screen, so the control is set up again when the
 * bar gets another parent.
 */
#include "app/main/portable_scene_control_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/flow_layout.h"
#include "app/main/home_tool_button.h"
#include "app/main/projection_control_button.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"

namespace tarvona {

namespace {

constexpr int paddingX = 16;
constexpr int paddingY = 10;
constexpr int groupGap = 12;
constexpr int lineGap = 8;
constexpr QRgb teal = 0xFF4FD1C5;

// Puts the members into a box of their own, so the flow layout wraps them as a unit. Adding them
// to the row also makes them children of the box, which is how the widgets created without a
// parent get an owner.
QWidget* group(std::initializer_list<QWidget*> members, int spacing, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (QWidget* member : members) row->addWidget(member, 0, Qt::AlignVCenter);
    return box;
}

}  // namespace

PortableSceneControlBar::PortableSceneControlBar(ProjectionControlButton* control, QWidget* parent)
    : QWidget(parent),
      _groups(new FlowLayout(this, groupGap, lineGap)),
      _caption(app_theme::translatedText(QStringLiteral("● TRENING"), 12, teal, nullptr, QFont::Black)),
      _runTimes(new HomeToolButton(HomeTool::currentRun, ChromeButton::Look::text, PaintedIcon::stopwatch,
                                   QStringLiteral("TIMER / SPLITY"), {})),
      _reset(new ChromeButton(ChromeButton::Look::text, PaintedIcon::restart, QStringLiteral("RESET"))),
      _control(control ? control : new ProjectionControlButton()) {
    setObjectName("portable-scene-controls");
    _caption->setMaxLines(1);
    _caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    _runTimes->setGlyphSize(17);
    _groups->setLines(FlowLayout::Lines::spread);
    _groups->setContentsMargins(paddingX, paddingY, paddingX, paddingY);
    _groups->addWidget(group({_caption}, 0, this));
    _groups->addWidget(group({_runTimes}, 6, this));
    _groups->addWidget(group({_reset, _control}, 8, this));
    connect(_reset, &QAbstractButton::clicked, this, [this] {
        // The callback is copied first, because it may lead to a setInput() that replaces _input
        // while the callback is still running.
        if (const auto reset = _input.onReset) reset();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PortableSceneControlBar::setInput(PortableSceneControlBarInput input) {
    _input = std::move(input);
    attachControl();
}

void PortableSceneControlBar::attachControl() {
    TrainerHome* home = TrainerHomeScreen::homeOf(this);
    // Hands over the address of the home's key, or null while the bar is not inside a home screen.
    _control->setState(_input.running, _input.onStart, _input.onStop, home ? &home->_shotControlKey : nullptr);
}

// Only the flow layout knows how many lines the groups need at a given width.
int PortableSceneControlBar::heightForWidth(int width) const { return _groups->heightForWidth(width); }

bool PortableSceneControlBar::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) attachControl();
    return QWidget::event(event);
}

void PortableSceneControlBar::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor(5, 9, 11, 200), 10, QColor(255, 255, 255, 36));
}

}  // namespace tarvona
