/*
 * Covers the parent with a dimming widget and centres a panel with two labels and two buttons in
 * it. No layout of the parent is involved: an event filter on the parent passes its resizes on to
 * coverParent, and event moves that filter along when the parent changes. The texts are translated
 * again on each show, new parent and language change. A click runs the callback given to the
 * constructor and does not hide or delete the prompt itself.
 */
#include "app/calibration/auto_calibration_prompt.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/frosted_panel.h"

namespace tarvona {

namespace {

constexpr QSize buttonSize(160, 54);
constexpr int buttonGap = 10;

// A centred label of a Polish text, shown by showTexts in the language in force.
QLabel* centredLabel(const QString& polish, int pixels, int weight, QRgb colour, QWidget* parent) {
    auto* label = new QLabel(polish, parent);
    // The Polish source is kept beside the text, because showTexts overwrites the text with a
    // translation and needs the source for the next language.
    label->setProperty("polish", polish);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(app_theme::pixelFont(label->font(), pixels, weight));
    app_theme::setTextColour(label, colour);
    return label;
}

}  // namespace

AutoCalibrationPrompt::AutoCalibrationPrompt(bool cameraReady, std::function<void()> onStart,
                                             std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent) {
    auto* content = new QWidget();
    _title = centredLabel(QStringLiteral("Kalibracja kamery"), 22, QFont::Black, 0xFFFFFFFF, content);
    // One clear action: the line says what the button does, and the button is not
    // the run's START, which the stage keeps out of sight under the offer.
    _line = centredLabel(cameraReady ? QStringLiteral("Kamera gotowa. Skalibruj ją przed treningiem.")
                                     : QStringLiteral("Wybierz kamerę"),
                         14, QFont::Bold, app_theme::onSurfaceMuted, content);
    _start = makeButton(QStringLiteral("KALIBRUJ"), ButtonLook::filled, content);
    _cancel = makeButton(QStringLiteral("ANULUJ"), ButtonLook::outlined, content);
    for (QPushButton* button : {_start, _cancel}) button->setFixedSize(buttonSize);
    _start->setEnabled(cameraReady);
    connect(_start, &QPushButton::clicked, this, [onStart = std::move(onStart)] {
        if (onStart) onStart();
    });
    connect(_cancel, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] {
        if (onCancel) onCancel();
    });

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(_title);
    column->addWidget(_line);
    column->addSpacing(10);
    column->addWidget(_start, 0, Qt::AlignHCenter);
    // The layout's own spacing of 8 counts here too, so a spacer of 10 - 8 = 2 gives the gap of 10
    // between the buttons.
    column->addSpacing(buttonGap - column->spacing());
    column->addWidget(_cancel, 0, Qt::AlignHCenter);

    auto* centre = new QVBoxLayout(this);
    centre->addStretch(1);
    centre->addWidget(new FrostedPanel(panelWidth, content, this), 0, Qt::AlignHCenter);
    centre->addStretch(1);
    // The base constructor has set the parent before this class's event override could take part,
    // so the filter and the first geometry are set by hand.
    if (parent) parent->installEventFilter(this);
    coverParent();
}

void AutoCalibrationPrompt::coverParent() {
    if (!parentWidget()) return;
    setGeometry(parentWidget()->rect());
    raise();
}

bool AutoCalibrationPrompt::event(QEvent* event) {
    // At this event parentWidget() is still the old parent, so the filter can be taken off it; at
    // ParentChange it is already the new one, or null.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget()) parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange) {
        if (parentWidget()) parentWidget()->installEventFilter(this);
        coverParent();
    }
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return QWidget::event(event);
}

bool AutoCalibrationPrompt::eventFilter(QObject* watched, QEvent* event) {
    // The base's result is returned, so the parent still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize) coverParent();
    return QWidget::eventFilter(watched, event);
}

void AutoCalibrationPrompt::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QWidget::changeEvent(event);
}

void AutoCalibrationPrompt::showTexts() {
    for (QLabel* label : {_title, _line}) label->setText(localizedLiteral(this, label->property("polish").toString()));
    showTranslatedLabels({_start, _cancel});
}

void AutoCalibrationPrompt::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An alpha of 102 out of 255 is 0.4.
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

}  // namespace tarvona
