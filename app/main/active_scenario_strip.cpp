/*
 * Lays out a card for one stage and keeps its texts in the language of its place. The stage is
 * copied at construction and does not change afterwards, so showTexts only renders the same name
 * and button label again after a move, a show or a language change. The caption is a TrText and
 * follows the language by itself.
 */
#include "app/main/active_scenario_strip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/main/displayed_stage_texts.h"
#include "app/main/training_scenario_card.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/elided_label.h"
#include "app/ui/painted_icons.h"

namespace tarvona {

namespace {

// The leading byte is the alpha: 0xD9 is 217 of 255, about 85 % opaque, and 0x40 in the border is
// about 25 %.
constexpr QRgb stripFill = 0xD90E1417;
constexpr QRgb stripBorder = 0x40FFFFFF;

}  // namespace

// The members start without a parent; adding them to the row, which is installed on this widget,
// makes them its children and so ties their lifetime to it.
ActiveScenarioStrip::ActiveScenarioStrip(const StageConfiguration& stage, std::function<void()> open, QWidget* parent)
    : QWidget(parent),
      _stage(stage),
      _caption(app_theme::translatedText(QStringLiteral("AKTYWNA SCENA"), 12, app_theme::onSurfaceMuted, nullptr,
                                         QFont::Bold)),
      _name(new ElidedLabel()),
      _open(makeButton(QString::fromUtf8("OTWÓRZ SCENĘ"), ButtonLook::filled, nullptr)) {
    setObjectName("active-scenario-strip");
    auto* icon = new QLabel();
    icon->setPixmap(paintedIcon(PaintedIcon::playlist, QColor::fromRgba(TrainingScenarioCard::gold), 24).pixmap(24, 24));
    _caption->setMaxLines(1);
    _caption->setOverflow(TextOverflow::Ellipsis);
    _name->setFont(app_theme::pixelFont(_name->font(), 17, QFont::Bold));
    _name->setTextColor(QColor(Qt::white));
    _open->setIcon(paintedIcon(PaintedIcon::signIn, QColor::fromRgba(app_theme::onPrimary), 18));
    _open->setIconSize(QSize(18, 18));
    _open->setFixedHeight(42);
    // Without an action there is nothing to open: the button says so by being disabled.
    _open->setEnabled(bool(open));
    // The lambda takes open by move, so the check for an action above has to come first.
    connect(_open, &QPushButton::clicked, this, [open = std::move(open)] {
        // Opening rebuilds the centre, which may delete this strip: run a copy.
        const std::function<void()> action = open;
        if (action) action();
    });

    auto* texts = new QVBoxLayout();
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(_caption);
    texts->addWidget(_name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(12);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    // The texts hold the only stretch, so they take the spare width while the icon and the button
    // keep theirs.
    row->addLayout(texts, 1);
    row->addWidget(_open, 0, Qt::AlignVCenter);
    showTexts();
}

void ActiveScenarioStrip::showTexts() {
    _name->setText(displayedStageName(this, _stage));
    showTranslatedLabels({_open});
}

bool ActiveScenarioStrip::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return QWidget::event(event);
}

void ActiveScenarioStrip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QWidget::changeEvent(event);
}

void ActiveScenarioStrip::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(stripFill), 12, QColor::fromRgba(stripBorder));
}

}  // namespace tarvona
