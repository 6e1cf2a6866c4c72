/*
 * Builds the widgets a camera card is assembled from: a choice box that swaps a drop-down for a
 * framed note when its list is empty, a format selector on top of it, an icon button and a preview
 * placeholder. Lists flow from setFormats through setChoices into the drop-down. A user's pick
 * returns through chosen to the callback given at construction, while selections made by code stay
 * silent. The button refreshes its own label when its language or place may have changed, whereas
 * the notes leave that to TrText.
 */
#include "app/calibration/camera_card_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/dialog_card.h"

namespace tarvona {

namespace {

// One text size for both the drop-down and the note, so swapping them does not change the look of
// the line.
constexpr int choicePixels = 13;
constexpr int buttonHeight = 36;
constexpr int buttonIcon = 16;
constexpr int placeholderIcon = 28;
constexpr int arrowRoom = 28;  // the room at the right of a drop-down that its arrow takes

// A drop-down whose shown choice is cut with an ellipsis instead of widening
// the box or being clipped.
class ElidingDropDown : public QComboBox {
public:
    // This policy bases the size hint on the minimum contents length instead of the longest item,
    // so a long camera name cannot push the card wider.
    explicit ElidingDropDown(QWidget* parent) : QComboBox(parent) {
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(4);
    }

protected:
    // Frame and label are drawn in separate steps so that the text can be shortened in between.
    // Only the local style option is changed; the items keep their full text, which setChoices
    // compares against.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        // A chevron pointing down in the free room at the right.
        const QPointF centre(width() - arrowRoom / 2.0, height() / 2.0);
        // In a box 200 wide and 38 high the centre is (186, 19), so the stroke runs from (181.5,
        // 17) down to (186, 21.5) and up to (190.5, 17), inside the 28 pixels kept free of text.
        QPainterPath chevron;
        chevron.moveTo(centre + QPointF(-4.5, -2));
        chevron.lineTo(centre + QPointF(0, 2.5));
        chevron.lineTo(centre + QPointF(4.5, -2));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(app_theme::onSurfaceMuted), 1.6, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.drawPath(chevron);
    }
};

// The frame that stands where a drop-down would when there is nothing to choose.
class EmptyChoiceFrame : public QFrame {
public:
    explicit EmptyChoiceFrame(QWidget* parent) : QFrame(parent) {}

protected:
    // Replaces QFrame's painting entirely, so a frame shape set on this widget would not be drawn.
    void paintEvent(QPaintEvent*) override {
        app_theme::paintCard(this, QColor::fromRgba(app_theme::background), 8,
                             QColor::fromRgba(app_theme::surfaceHigh));
    }
};

}  // namespace

// _emptyBox has to exist before _emptyNote, which is created as its child; the declaration order
// in the class ensures this.
CameraChoiceBox::CameraChoiceBox(const QString& polishEmptyNote, QWidget* parent)
    : QWidget(parent),
      _dropDown(new ElidingDropDown(this)),
      _emptyBox(new EmptyChoiceFrame(this)),
      _emptyNote(new TrText(polishEmptyNote, _emptyBox)) {
    setFixedHeight(height_px);
    // This must come before the next statement, which reads the style sheet back and appends to
    // it. Both %1 marks there become 28, the same room paintEvent centres its chevron in.
    DialogCard::styleField(_dropDown);
    // The arrow sits inside the rounded field instead of on a square button over its corner.
    _dropDown->setStyleSheet(_dropDown->styleSheet() +
                             QStringLiteral("QComboBox { padding-right: %1px; }"
                                            "QComboBox::drop-down { subcontrol-origin: border;"
                                            " subcontrol-position: center right; width: %1px; border: none; }")
                                 .arg(arrowRoom));
    _dropDown->setFont(app_theme::pixelFont(choicePixels));
    _dropDown->setFixedHeight(height_px);
    // Qt emits activated for the user's picks and not for setCurrentIndex, which is what keeps
    // setChoices silent. Picking the entry already selected emits it as well, so chosen can repeat
    // a position.
    connect(_dropDown, &QComboBox::activated, this, [this](int position) {
        if (position >= 0) Q_EMIT chosen(position);
    });

    _emptyNote->setFont(app_theme::pixelFont(choicePixels));
    _emptyNote->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    _emptyNote->setOverflow(TextOverflow::Ellipsis);
    _emptyNote->setMaxLines(1);
    auto* note = new QVBoxLayout(_emptyBox);
    note->setContentsMargins(11, 0, 11, 0);
    note->addWidget(_emptyNote, 0, Qt::AlignVCenter);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(_dropDown);
    box->addWidget(_emptyBox);
    // Begins with the note showing; a list replaces it at the next call.
    setChoices({}, 0);
}

void CameraChoiceBox::setChoices(const QStringList& texts, std::size_t selected) {
    QStringList listed;
    // The current texts are read back from the drop-down itself, so no second copy of the list has
    // to be kept in step.
    for (int i = 0; i < _dropDown->count(); ++i) listed.append(_dropDown->itemText(i));
    // An unchanged list is left alone, so that a rebuild keeps an open list as it is.
    if (listed != texts) {
        _dropDown->clear();
        for (int i = 0; i < texts.size(); ++i) _dropDown->addItem(texts[i], i);
    }
    // Runs for an unchanged list too, because the selection may have moved on its own. With three
    // texts, a selected value of 7 ends at position 2; an empty list has no valid position and is
    // skipped.
    if (!texts.isEmpty()) {
        _dropDown->setCurrentIndex(static_cast<int>(clampedSelection(static_cast<std::int64_t>(selected),
                                                                     static_cast<std::size_t>(texts.size()))));
    }
    // Exactly one of the two is visible, and the layout gives a hidden widget no space, so the box
    // looks the same size either way.
    _dropDown->setVisible(!texts.isEmpty());
    _emptyBox->setVisible(texts.isEmpty());
}

// The base class starts with an empty list and setFormats fills it at the end. Connecting first is
// harmless, since filling emits nothing. An empty callback is accepted and picks are then ignored.
CameraFormatSelector::CameraFormatSelector(const std::vector<CameraFormatInfo>& formats, std::int64_t selectedIndex,
                                           std::function<void(std::int64_t)> onSelectFormat, QWidget* parent)
    : CameraChoiceBox(QStringLiteral("Brak listy rozdzielczości/FPS"), parent) {
    connect(this, &CameraChoiceBox::chosen, this, [onSelectFormat = std::move(onSelectFormat)](std::int64_t position) {
        if (onSelectFormat) onSelectFormat(position);
    });
    setFormats(formats, selectedIndex);
}

// Labels keep the order of formats, so the position handed to the callback can index the caller's
// own vector.
void CameraFormatSelector::setFormats(const std::vector<CameraFormatInfo>& formats, std::int64_t selectedIndex) {
    QStringList labels;
    for (const CameraFormatInfo& format : formats) labels.append(QString::fromStdString(format.label));
    setChoices(labels, clampedSelection(selectedIndex, formats.size()));
}

SmallConfigButton::SmallConfigButton(const QString& polishLabel, PaintedIcon icon, std::function<void()> onPressed,
                                     QWidget* parent)
    : QPushButton(polishLabel, parent) {
    // Keeps the Polish source on the button, separate from the visible text that event and
    // changeEvent refresh.
    setProperty("polish", polishLabel);
    applyButtonLook(this, ButtonLook::outlined);
    setFont(app_theme::pixelFont(13, QFont::Bold));
    setFixedHeight(buttonHeight);
    setIcon(paintedIcon(icon, QColor::fromRgba(app_theme::seed), buttonIcon));
    setIconSize(QSize(buttonIcon, buttonIcon));
    // The callback is moved into the connection and lives as long as the button; an empty one
    // makes a click do nothing.
    connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed) onPressed();
    });
}

// The label's language depends on where the button sits, so it is refreshed when the button gets a
// new parent or is shown. The base class must still receive the event, or normal button handling
// would stop.
bool SmallConfigButton::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTranslatedLabels({this});
    return QPushButton::event(event);
}

// Covers a language switch while the button stays in place, which brings neither of the events
// handled above.
void SmallConfigButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTranslatedLabels({this});
    QPushButton::changeEvent(event);
}

CameraPreviewPlaceholder::CameraPreviewPlaceholder(PaintedIcon icon, const QString& polishMessage, QWidget* parent)
    : QWidget(parent), _message(new TrText(polishMessage, this)) {
    const QColor muted = QColor::fromRgba(app_theme::onSurfaceMuted);
    auto* picture = new QLabel(this);
    picture->setPixmap(paintedIcon(icon, muted, placeholderIcon).pixmap(placeholderIcon, placeholderIcon));
    picture->setAlignment(Qt::AlignCenter);
    _message->setFont(app_theme::pixelFont(13));
    _message->setTextColor(muted);
    _message->setAlignment(Qt::AlignHCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(8);
    // Equal stretches here and after the message share the spare height, keeping icon and text
    // together in the middle.
    column->addStretch(1);
    column->addWidget(picture);
    column->addWidget(_message);
    column->addStretch(1);
}

}  // namespace tarvona
