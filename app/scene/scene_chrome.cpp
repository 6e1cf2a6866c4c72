/*
 * Builds the fixed parts around the scene: the header row, the title block, the status lines and
 * the guide page. The header, title and guide take their texts from the scene's definition once,
 * in their constructors, while the status block starts empty and is filled by showState on later
 * updates. Header and guide buttons hand each press to the controller, except the back button,
 * which runs the caller's leave function. The controller is captured by reference and must outlive
 * these widgets.
 */
#include "app/scene/scene_chrome.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/l10n/session_translators.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/scene/reactive_scene_controller.h"
#include "app/scene/scene_buttons.h"
#include "app/scene/scene_shell_texts.h"

namespace tarvona {

namespace {

QLabel* line(const QString& text, int pixels, QRgb colour, QFont::Weight weight, QWidget* parent,
             double letterSpacing = 0) {
    QLabel* label = sceneTextLine(pixels, colour, weight, parent, letterSpacing);
    label->setText(text);
    return label;
}

// The definition's texts are std::string in UTF-8; fromStdString decodes them as such, so Polish
// letters survive.
QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Items are added left to right. The narrow form drops the product name, divider, scene label and
// category, tightens margins and spacing, and swaps the LASER text button for an icon.
SceneHeader::SceneHeader(ReactiveSceneController& controller, bool narrow, std::function<void()> leave,
                         QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("scene-header"));
    setFixedHeight(height);
    const ReactiveSceneDefinition& definition = controller.definition();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(narrow ? 12 : 20, 0, narrow ? 12 : 20, 0);
    row->setSpacing(narrow ? 6 : 10);

    // leave is moved into the button's handler and must not be used after this line.
    QToolButton* back = sceneIconButton(PaintedIcon::back, QStringLiteral("Wróć do centrum"), this, std::move(leave));
    back->setObjectName(QStringLiteral("scene-back"));
    row->addWidget(back);
    auto* emblem = new QLabel(this);
    emblem->setPixmap(paintedIcon(PaintedIcon::target, QColor::fromRgba(scene_colours::amber), 26).pixmap(26, 26));
    row->addWidget(emblem);
    if (!narrow) {
        auto* product = line(QStringLiteral("TarvonaSystem"), 16, scene_colours::text, QFont::Bold, this);
        product->setObjectName(QStringLiteral("scene-product"));
        row->addWidget(product);
        auto* divider = new QFrame(this);
        divider->setFixedSize(1, 22);
        divider->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 60);"));
        row->addWidget(divider);
        auto* label = line(localizedLiteral(this, fromUtf8(definition.sceneLabel())), 13, scene_colours::muted,
                           QFont::DemiBold, this, 1.5);
        label->setObjectName(QStringLiteral("scene-label"));
        row->addWidget(label);
    }
    // Takes up the spare width, which keeps the way back and the names at the left and the tools
    // at the right.
    row->addStretch(1);

    row->addWidget(sceneIconButton(PaintedIcon::zoomIn, QStringLiteral("Przybliż / oddal cele"), this,
                                   [&controller] { controller._showTargetScale(); }));
    // A definition without openSettings gets no session settings button at all, rather than a
    // disabled one.
    if (definition.openSettings()) {
        QToolButton* settings = sceneIconButton(PaintedIcon::tune, QStringLiteral("Ustawienia sesji"), this,
                                                [&controller] { controller._showSceneSettings(); });
        settings->setEnabled(!controller.loading());
        row->addWidget(settings);
    }
    QToolButton* timer = sceneIconButton(PaintedIcon::stopwatch, QStringLiteral("Timer i widok"), this,
                                         [&controller] { controller._showSettings(); });
    timer->setEnabled(!controller.loading());
    row->addWidget(timer);
    // Both forms call the same action and carry the same object name, so a lookup by name works in
    // either layout.
    if (narrow) {
        QToolButton* laser = sceneIconButton(PaintedIcon::laser, QStringLiteral("LASER — strojenie detekcji"), this,
                                             [&controller] { controller._toggleLaserTuning(); });
        laser->setObjectName(QStringLiteral("scene-laser"));
        row->addWidget(laser);
    } else {
        QPushButton* laser = sceneTextButton(QStringLiteral("LASER"), ButtonLook::outlined, this,
                                             [&controller] { controller._toggleLaserTuning(); });
        laser->setObjectName(QStringLiteral("scene-laser"));
        row->addWidget(laser);
    }
    row->addWidget(sceneIconButton(PaintedIcon::history, QStringLiteral("Historia treningów"), this,
                                   [&controller] { controller._showStatistics(true); }));
    if (!narrow) {
        auto* category = line(fromUtf8(definition.category()), 12, scene_colours::teal, QFont::Bold, this, 2);
        category->setObjectName(QStringLiteral("scene-category"));
        category->setContentsMargins(6, 0, 6, 0);
        row->addWidget(category);
    }
    // The icon shows the present state, the tooltip what a press will do: with sound on, a volume
    // icon and "Wycisz strzały".
    const bool shotSound = controller.timerSettings().shotSound;
    QToolButton* sound =
        sceneIconButton(shotSound ? PaintedIcon::volume : PaintedIcon::volumeOff,
                        shotSound ? QStringLiteral("Wycisz strzały") : QStringLiteral("Włącz dźwięki strzałów"), this,
                        [&controller] { controller.toggleShotSound(); });
    sound->setObjectName(QStringLiteral("scene-shot-sound"));
    row->addWidget(sound);
    row->addWidget(sceneIconButton(PaintedIcon::question, QStringLiteral("Jak korzystać"), this,
                                   [&controller] { controller.showGuide(); }));
}

void SceneHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(7, 11, 14, 214));
    // height without parentheses is the constant also given to setFixedHeight, not
    // QWidget::height(). The light line takes the lowest pixel row, inside the widget.
    painter.fillRect(QRect(0, height - 1, width(), 1), QColor(255, 255, 255, 30));
}

SceneTitleBlock::SceneTitleBlock(const ReactiveSceneController& controller, bool narrow, QWidget* parent)
    : QWidget(parent) {
    // Mouse events pass through the block and its labels to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const ReactiveSceneDefinition& definition = controller.definition();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(line(QStringLiteral("P R E C I S I O N   /   M O T I O N   /   R E A C T I O N"), 11,
                           scene_colours::muted, QFont::DemiBold, this));
    auto* title = line(localizedLiteral(this, fromUtf8(definition.title())), narrow ? 30 : 44, scene_colours::text,
                       QFont::Black, this);
    title->setObjectName(QStringLiteral("scene-title"));
    column->addWidget(title);
    column->addWidget(line(localizedLiteral(this, fromUtf8(definition.subtitle())), 14, scene_colours::muted,
                           QFont::Normal, this));
    // A soft dark halo keeps the lines readable over a light backdrop (snow, sky).
    auto* halo = new QGraphicsDropShadowEffect(this);
    halo->setBlurRadius(6);
    halo->setOffset(0, 1);
    halo->setColor(QColor(0, 0, 0, 255));
    // The effect is set on the block, so one halo covers all three lines; the widget takes
    // ownership of it.
    setGraphicsEffect(halo);
}

SceneStatusBlock::SceneStatusBlock(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("scene-status"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    _headline = line({}, 12, scene_colours::amber, QFont::Bold, this, 3);
    _detail = line({}, 14, scene_colours::text, QFont::Normal, this);
    for (QLabel* label : {_headline, _detail}) {
        label->setAlignment(Qt::AlignHCenter);
        // Wrapping makes the height of each line depend on the width the block is given.
        label->setWordWrap(true);
        column->addWidget(label);
    }
}

void SceneStatusBlock::paintEvent(QPaintEvent*) {
    // A soft shade behind the lines, so that they read over any part of a scene.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // For a block of 800 by 100 px: halfWidth is min(400, 340) = 340 and halfHeight 50 + 6 = 56.
    // The extra 6 px reach past the widget and are clipped, so some shade remains at the top and
    // bottom edges.
    const double halfWidth = std::min(width() / 2.0, 340.0), halfHeight = height() / 2.0 + 6;
    // A zero width would make the scale below divide by zero.
    if (!(halfWidth > 0 && halfHeight > 0)) return;
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Moving the origin to the centre first lets the scaling squash around it. With the numbers
    // above, y shrinks by 56 / 340, so the circle of radius 340 comes out as an ellipse 340 by 56
    // from the centre, its gradient squashed alike.
    painter.translate(centre);
    painter.scale(1, halfHeight / halfWidth);
    QRadialGradient shade(QPointF(0, 0), halfWidth);
    shade.setColorAt(0, QColor(4, 8, 10, 150));
    // Stays fairly dark up to 60 % of the radius, 204 of 340 px, then fades to nothing at the rim.
    shade.setColorAt(0.6, QColor(4, 8, 10, 110));
    shade.setColorAt(1, QColor(4, 8, 10, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(QPointF(0, 0), halfWidth, halfWidth);
}

// Compares before writing, so a call with an unchanged state sets no label and causes no new
// layout or repaint.
void SceneStatusBlock::showState(const ReactiveSceneController& controller) {
    const SceneStatusHeadline headline = sceneStatusHeadline(this, controller);
    // The finished flag is compared as well as the text, because size and colour depend on it even
    // when the words stay the same.
    if (_headline->text() != headline.text || _headline->property("finished") != headline.finished) {
        _headline->setProperty("finished", headline.finished);
        // Starts from the label's own font, so the bold weight and the 3 px letter spacing from
        // the constructor are kept; only the size changes.
        QFont font = _headline->font();
        font.setPixelSize(headline.finished ? 28 : 12);
        _headline->setFont(font);
        app_theme::setTextColour(_headline, headline.finished ? scene_colours::teal : scene_colours::amber);
        _headline->setText(headline.text);
    }
    const QString detail = sceneStatusDetail(this, controller);
    if (_detail->text() != detail) _detail->setText(detail);
}

SceneGuide::SceneGuide(ReactiveSceneController& controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("scene-guide"));
    const ReactiveSceneDefinition& definition = controller.definition();
    // The column is a plain child with no layout on the guide itself; resizeEvent gives it its
    // place and size.
    _column = new QWidget(this);
    auto* inner = new QVBoxLayout(_column);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(18);
    auto* title = line(localizedLiteral(this, QString::fromStdString(definition.title())), 30, scene_colours::amber,
                       QFont::Black, _column);
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    inner->addWidget(title);
    // Wrapped text gives the layout a height that depends on width, which resizeEvent relies on
    // when it asks for totalHeightForWidth.
    auto* text = line(displayedReactiveGuide(this, definition), 16, scene_colours::text, QFont::Normal, _column);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("scene-guide-text"));
    inner->addWidget(text);
    QPushButton* back = sceneTextButton(QStringLiteral("WRÓĆ DO ARENY"), ButtonLook::filled, _column,
                                        [&controller] { controller.hideGuide(); });
    back->setObjectName(QStringLiteral("scene-guide-back"));
    inner->addWidget(back, 0, Qt::AlignHCenter);
}

// The column, at most 480 px wide, centred; as high as its lines at that width.
void SceneGuide::resizeEvent(QResizeEvent* event) {
    // Leaves 24 px free on each side: a width of 400 gives a column of 352 at x = 24, a width of
    // 1000 gives 480 at x = 260. Below 48 px the column width is held at 0 instead of going
    // negative.
    const int columnWidth = std::max(0, std::min(480, width() - 48));
    // The height is capped in the same way: in a guide 700 px high the column gets at most 652,
    // however much its lines ask for.
    const int columnHeight = std::min(_column->layout()->totalHeightForWidth(columnWidth), std::max(0, height() - 48));
    _column->setGeometry((width() - columnWidth) / 2, (height() - columnHeight) / 2, columnWidth, columnHeight);
    QWidget::resizeEvent(event);
}

void SceneGuide::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Nearly opaque, so the scene behind shows only faintly through the guide.
    painter.fillRect(rect(), QColor(5, 8, 10, 240));
}

}  // namespace tarvona
