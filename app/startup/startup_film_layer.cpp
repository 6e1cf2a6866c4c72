/*
 * Draws the film and its two buttons over the splash's content and turns input into skip and mute
 * requests. The splash owns the state: this widget reads time, opacities and mute from it when it
 * refreshes or paints. Painting first covers the content with the background colour, then draws a
 * kept frame at the film's opacity. That frame is made again when its key changes or after
 * forgetFrame.
 */
#include "app/startup/startup_film_layer.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "app/l10n/app_language.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_label.h"
#include "app/ui/button_looks.h"
#include "app/ui/painted_icons.h"
#include "app/startup/startup_intro.h"
#include "app/training/target_picture.h"

namespace tarvona {
namespace {

constexpr const char* controlStyle =
    "QPushButton { color: white; background: rgba(3, 8, 10, 150); border: 1px solid rgba(255, 255, 255, 46);"
    " border-radius: 19px; padding: 0 16px; min-height: 38px; font-weight: 700; }"
    "QPushButton:hover { background: rgba(3, 8, 10, 200); border-color: rgba(228, 184, 103, 150); }";

QPushButton* controlButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setStyleSheet(QString::fromUtf8(controlStyle));
    button->setFont(app_theme::pixelFont(14, QFont::Bold));
    button->setCursor(Qt::PointingHandCursor);
    // Space belongs to the skip: no button may take the focus from the film.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// The controls widget is the parent of the effect and both buttons, so its member must stay
// declared before theirs.
StartupFilmLayer::StartupFilmLayer(AppStartupSplash& splash)
    : QWidget(&splash), _splash(splash), _controls(new QWidget(this)),
      _controlsOpacity(new QGraphicsOpacityEffect(_controls)), _mute(controlButton(_controls)),
      _skip(controlButton(_controls)) {
    setObjectName("StartupFilm");
    setAccessibleName(QStringLiteral("Startup film"));
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(_controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(_mute);
    row->addWidget(_skip);
    _mute->setObjectName("StartupFilmMute");
    _mute->setFixedWidth(38);
    // A later rule for the same selector wins, so this drops the shared padding, which would take
    // 32 of the 38 px from a 19 px icon.
    _mute->setStyleSheet(_mute->styleSheet() + QStringLiteral("QPushButton { padding: 0; }"));
    _mute->setIconSize(QSize(19, 19));
    _skip->setObjectName("StartupFilmSkip");
    _skip->setIcon(paintedIcon(PaintedIcon::skipNext, Qt::white, 20));
    _skip->setIconSize(QSize(20, 20));
    // Kept as the source text, from which showControls makes the label anew in the current
    // language.
    _skip->setProperty("polish", QStringLiteral("Pomiń"));
    _controls->setGraphicsEffect(_controlsOpacity);
    connect(_mute, &QPushButton::clicked, this, [this] { _splash._toggleMute(); });
    connect(_skip, &QPushButton::clicked, this, [this] { _splash._skip(); });
    showControls();
    refresh();
}

void StartupFilmLayer::showControls() {
    _skip->setText(buttonLabel(this, _skip->property("polish").toString()));
    const bool muted = _splash.introMuted();
    _mute->setIcon(paintedIcon(muted ? PaintedIcon::volumeOff : PaintedIcon::volume, Qt::white, 19));
    _mute->setToolTip(localizedLiteral(this, muted ? QStringLiteral("Włącz dźwięk intro") : QStringLiteral("Wycisz intro")));
    // A new language can change the label's width, so the row is measured and placed again.
    _controls->adjustSize();
    placeControls();
}

void StartupFilmLayer::refresh() {
    const double opacity = _splash.filmOpacity();
    _controlsOpacity->setOpacity(opacity);
    // At full opacity the effect is switched off, so the buttons paint directly instead of through
    // an off-screen picture.
    _controlsOpacity->setEnabled(opacity < 1);
    // While the content is wholly hidden nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent, _splash.contentOpacity() <= 0);
    update();
}

void StartupFilmLayer::forgetFrame() {
    // The default key has time -1, which the film's clock does not reach, so the next frame call
    // paints anew. This is needed for changes the key does not hold, such as reduced motion or
    // newly loaded plates.
    _frameKey = {};
    update();
}

const QImage& StartupFilmLayer::frame() {
    const qreal ratio = std::max<qreal>(1, devicePixelRatioF());
    // The key counts device pixels: 1280 x 720 at a ratio of 1.5 gives 1920 x 1080. After a skip
    // the shown time stands still, so the fade can reuse one frame.
    const FrameKey key{_splash.shownFilmTime(), (QSizeF(size()) * ratio).toSize(),
                       AppLanguage::selected().languageCode()};
    if (key == _frameKey && !_frame.isNull()) return _frame;
    _frame = QImage(key.pixels, QImage::Format_ARGB32_Premultiplied);
    _frame.setDevicePixelRatio(ratio);
    QPainter painter(&_frame);
    CinematicIntroFrame::Input input;
    input.filmTime_s = key.time_s;
    input.reducedMotion = _splash.reducedMotion();
    input.shooter = loadedAssetPicture(CinematicIntroFrame::shooterPlate);
    input.steel = loadedAssetPicture(CinematicIntroFrame::steelPlate);
    input.logo = _splash.logo();
    input.context = this;
    CinematicIntroFrame::paint(painter, QSizeF(size()), input);
    _frameKey = key;
    return _frame;
}

void StartupFilmLayer::paintEvent(QPaintEvent*) {
    if (size().isEmpty()) return;
    QPainter painter(this);
    const double hidden = 1 - _splash.contentOpacity();
    if (hidden > 0) {
        // The content is faded by covering it: at a content opacity of 0.3 the background gets
        // alpha 0.7.
        QColor background = QColor::fromRgba(CinematicIntroFrame::background);
        background.setAlphaF(float(std::clamp(hidden, 0.0, 1.0)));
        painter.fillRect(rect(), background);
    }
    const double opacity = _splash.filmOpacity();
    if (opacity <= 0) return;
    painter.setOpacity(std::min(1.0, opacity));
    painter.drawImage(QPointF(0, 0), frame());
}

void StartupFilmLayer::resizeEvent(QResizeEvent*) { placeControls(); }

// Made before it lay under the root's language, the layer shows its texts again when shown.
void StartupFilmLayer::showEvent(QShowEvent* event) {
    showControls();
    QWidget::showEvent(event);
}

void StartupFilmLayer::placeControls() {
    const QSize hint = _controls->sizeHint();
    // Pinned to the top right: a width of 1000 and a hint of 160 put the left edge at 822.
    _controls->setGeometry(width() - hint.width() - controlsMargin, controlsMargin, hint.width(), hint.height());
}

void StartupFilmLayer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        showControls();
        forgetFrame();
    }
    QWidget::changeEvent(event);
}

void StartupFilmLayer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Space) {
        _splash._skip();
        event->accept();
        return;
    }
    // Other keys go on to the parent widget.
    event->ignore();
}

// The content beneath takes no press while the film lies over it.
void StartupFilmLayer::mousePressEvent(QMouseEvent* event) { event->accept(); }
void StartupFilmLayer::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void StartupFilmLayer::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void StartupFilmLayer::wheelEvent(QWheelEvent* event) { event->accept(); }

// Claiming that the focus has moved keeps Tab from handing it to the content beneath.
bool StartupFilmLayer::focusNextPrevChild(bool) { return true; }

}  // namespace tarvona
