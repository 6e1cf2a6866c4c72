/*
 * Assembles a catalogue card from child widgets that it stacks and places by hand, since the card
 * has no layout of its own. The constructor creates the children and keeps a copy of the record,
 * from which showFigures writes the figure texts. These texts are written again on a new parent,
 * on show and on a language change, so no translated text has to be stored. resizeEvent reserves
 * the lower part first, gives the picture the height that is left, and then raises the children in
 * the order in which they must cover each other.
 */
#include "app/main/training_scenario_card.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/main/mini_meta.h"
#include "app/main/scenario_mark_toggle.h"
#include "app/main/stage_background_image.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/stage/core/scenario_card_figures.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/flow_layout.h"
#include "app/ui/painted_icons.h"
#include "app/ui/painted_overlay.h"
#include "engine/core/letter_case.h"

namespace tarvona {

namespace {

constexpr int edge = 14;
constexpr int buttonHeight = 42;
constexpr int figureGap = 8;
constexpr int starSize = 22;
// Distance from the card's right edge to the star's right edge, which leaves the corner to the
// review mark.
constexpr int starFromRight = 54;
constexpr double radius = 12;
constexpr QRgb cardFill = 0xF00E1417;
constexpr QRgb quietBorder = 0x40FFFFFF;

// The darkening of the picture towards its bottom, where the texts stand.
void paintPictureShade(QPainter& painter, const QRect& area) {
    // The gradient runs from 0 to the area's height in the painter's coordinates, so it fits an
    // area whose top is at 0. Black grows from alpha 40 at the top through 60 just above the
    // middle to 215 at the bottom, which keeps white text readable on a bright picture.
    QLinearGradient shade(0, 0, 0, area.height());
    shade.setColorAt(0, QColor(0, 0, 0, 40));
    shade.setColorAt(0.45, QColor(0, 0, 0, 60));
    shade.setColorAt(1, QColor(0, 0, 0, 215));
    painter.fillRect(area, shade);
}

// The card's frame, above everything on the card: gold and 1.4 wide when the
// card is selected, thin and grey otherwise.
PaintedOverlay::Paint cardFrame(bool selected) {
    // The flag is captured by value because the overlay calls this function long after cardFrame
    // has returned.
    return [selected](QPainter& painter, const QRect& area) {
        const double width = selected ? 1.4 : 1;
        painter.setPen(QPen(QColor::fromRgba(selected ? TrainingScenarioCard::gold : quietBorder), width));
        painter.setBrush(Qt::NoBrush);
        const double inset = 1 + width / 2;
        painter.drawRoundedRect(QRectF(area).adjusted(inset, inset, -inset, -inset), radius, radius);
    };
}

}  // namespace

ScenarioCategoryBadge::ScenarioCategoryBadge(QString polishWord, QWidget* parent)
    : QWidget(parent), _polishWord(std::move(polishWord)) {
    // Clicks on the badge fall through to what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(app_theme::pixelFont(font(), 12, QFont::Black));
}

QString ScenarioCategoryBadge::shownWord() const { return localizedLiteral(this, _polishWord); }

QSize ScenarioCategoryBadge::sizeHint() const {
    // Measured from the word in the language in force, so the result changes with the language. A
    // word 60 px wide gives 80 by 28.
    return {QFontMetrics(font()).horizontalAdvance(shownWord()) + 2 * padding, height};
}

void ScenarioCategoryBadge::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // A layout would need the new size hint and the word must be repainted.
        // TrainingScenarioCard places its badge by hand and so resizes it in its own changeEvent.
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

void ScenarioCategoryBadge::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(TrainingScenarioCard::gold), height / 2.0);
    QPainter painter(this);
    painter.setPen(QColor::fromRgba(app_theme::onPrimary));
    painter.drawText(rect(), Qt::AlignCenter, shownWord());
}

// The initialisers follow the order in which the members are declared, and that order matters:
// _figureRow must exist before the four figures that take it as their parent. A given picture
// becomes the card's child and is deleted with it.
TrainingScenarioCard::TrainingScenarioCard(QWidget* picture, const StageConfiguration& record, bool marked,
                                           std::function<void()> mark, const StageBackground& background,
                                           const std::vector<TargetTypeDefinition>& targetTypes, bool selected,
                                           std::function<void()> open, QWidget* parent)
    : QWidget(parent),
      _record(record),
      _selected(selected),
      _marked(marked),
      _picture(picture ? picture : new StageBackgroundImage(background)),
      _shade(new PaintedOverlay(paintPictureShade, this)),
      _frame(new PaintedOverlay(cardFrame(selected), this)),
      _markToggle(new ScenarioMarkToggle(marked, std::move(mark), this)),
      _name(app_theme::translatedText(QString::fromStdString(record.name), 21, 0xFFFFFFFF, this, QFont::Black)),
      _description(app_theme::translatedText(QString::fromStdString(record.description), 13, 0xFFD6DDE0, this)),
      _figureRow(new QWidget(this)),
      _figures{new MiniMeta(PaintedIcon::pointer, {}, _figureRow), new MiniMeta(PaintedIcon::stopwatch, {}, _figureRow),
               new MiniMeta(PaintedIcon::flame, {}, _figureRow), new MiniMeta(PaintedIcon::focus, {}, _figureRow)},
      _open(makeButton(QStringLiteral("OTWÓRZ SCENĘ"), ButtonLook::filled, this)) {
    setObjectName("TrainingScenarioCard");
    _picture->setParent(this);
    // setParent puts the picture above the children created before it, so it has to be lowered or
    // it would hide the shade and the texts.
    _picture->lower();
    // The chosen type is copied, so the list need not outlive the card. With an empty list the
    // optional stays empty and showFigures hides the fourth figure.
    if (!targetTypes.empty()) _targetType = catalogueEntry(targetTypes, cardTargetTypeIndex(record));
    // The texts of the user's stages are shown as stored.
    if (!record.builtIn) {
        _name->setTranslation(TrText::shownAsGiven);
        _description->setTranslation(TrText::shownAsGiven);
    }
    _name->setMaxLines(1);
    _description->setMaxLines(2);
    for (TrText* text : {_name, _description}) {
        text->setOverflow(TextOverflow::Ellipsis);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Capitals are made before the lookup, so the string table is asked for the upper-case Polish
    // word. A category of spaces gets no badge, and _category then stays nullptr, which the later
    // methods check.
    const QString category = QString::fromStdString(upperCaseText(record.category));
    if (!category.trimmed().isEmpty()) _category = new ScenarioCategoryBadge(category, this);
    if (marked) {
        _star = new QLabel(this);
        _star->setObjectName("scenario-mark-star");
        _star->setPixmap(paintedIcon(PaintedIcon::star, QColor::fromRgba(gold), starSize).pixmap(starSize, starSize));
        _star->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* figureLayout = new FlowLayout(_figureRow, figureGap, figureGap);
    figureLayout->setContentsMargins(0, 0, 0, 0);
    for (MiniMeta* figure : _figures) figureLayout->addWidget(figure);
    showFigures();
    _open->setIcon(paintedIcon(PaintedIcon::signIn, QColor::fromRgba(app_theme::onPrimary), 18));
    _open->setIconSize(QSize(18, 18));
    _open->setFixedHeight(buttonHeight);
    // Without an action there is nothing to open: the button says so by being disabled.
    _open->setEnabled(bool(open));
    // The action is moved into the handler after the button's state has been set from it, because
    // a moved-from function need no longer hold its target.
    connect(_open, &QPushButton::clicked, this, [open = std::move(open)] {
        // Opening rebuilds the centre, which may delete this card: run a copy.
        const std::function<void()> action = open;
        if (action) action();
    });
}

// Fills the figures from the stored record and can be called as often as needed. Number and word
// are joined here and only the word is looked up, so the string table needs no entry for each
// count.
void TrainingScenarioCard::showFigures() {
    const auto count = std::int64_t(_record.targets.size());
    _figures[0]->setText(QString::number(count) + QLatin1Char(' ') +
                         localizedLiteral(this, QString::fromStdString(targetCountWord(count))));
    _figures[1]->setText(localizedLiteral(this, QString::fromStdString(parTimeFigure(_record.parTimeSeconds))));
    // A limit below 1 means no limit and shows a phrase without a number. A limit of 10 shows "10"
    // and the word that shotLimitWord picks for 10.
    _figures[2]->setText(_record.shotLimit >= 1
                             ? QString::number(_record.shotLimit) + QLatin1Char(' ') +
                                   localizedLiteral(this, QString::fromStdString(shotLimitWord(_record.shotLimit)))
                             : localizedLiteral(this, QStringLiteral("bez limitu")));
    if (_targetType) {
        const QString typeName = QString::fromStdString(_targetType->name);
        // Names of types that are not assets are shown as stored, like the texts of the user's
        // stages.
        _figures[3]->setText(_targetType->isAsset ? localizedLiteral(this, typeName) : typeName);
    }
    _figures[3]->setVisible(_targetType.has_value());
}

bool TrainingScenarioCard::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        showTranslatedLabels({_open});
        showFigures();
    }
    return QWidget::event(event);
}

void TrainingScenarioCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        showTranslatedLabels({_open});
        showFigures();
        // The new words have other widths, so the row's layout must drop the sizes it has cached.
        _figureRow->layout()->invalidate();
        if (_category) _category->resize(_category->sizeHint());
    }
    QWidget::changeEvent(event);
}

void TrainingScenarioCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A soft shadow under the card.
    for (int step = 3; step >= 1; --step) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 30));
        painter.drawRoundedRect(card.translated(0, step), radius, radius);
    }
    // Drawn after the shadow so that it covers it. Its alpha is 240 of 255, so a little of what
    // lies beneath still shows through.
    painter.setBrush(QColor::fromRgba(cardFill));
    painter.drawRoundedRect(card, radius, radius);
}

// Works from the bottom up. With figures 26 high on one or two lines, the figure row takes 2 * 26
// + 8 = 60 and the lower part 14 + 60 + 8 + 42 + 14 = 138. A card 360 high then has a picture of
// 360 - 138 - 1 = 221, the figures from 236 to 296 and the button from 304, 8 below them.
void TrainingScenarioCard::resizeEvent(QResizeEvent* event) {
    const int w = width();
    const int textWidth = std::max(0, w - 2 * edge);
    // Two lines of figures are kept whether or not they wrap, so cards side by side
    // show their pictures, names and buttons at the same heights.
    const int twoFigureLines = 2 * _figures[0]->sizeHint().height() + figureGap;
    const int figuresHeight = std::max(_figureRow->layout()->heightForWidth(textWidth), twoFigureLines);
    const int lowerHeight = edge + figuresHeight + figureGap + buttonHeight + edge;
    // On a card too short for its lower part the picture gets height 0 instead of a negative one.
    const QRect upper(1, 1, w - 2, std::max(0, height() - lowerHeight - 1));
    _picture->setGeometry(upper);
    _shade->setGeometry(upper);
    // The picture keeps to the card's rounded top corners.
    QPainterPath rounded;
    // The shape reaches 12 px below the picture, so its lower rounded corners fall outside and the
    // picture's bottom edge stays straight. It starts at 0, 0 because a mask is given in the
    // widget's own coordinates.
    rounded.addRoundedRect(QRectF(0, 0, upper.width(), upper.height() + radius), radius - 1, radius - 1);
    const QRegion mask(rounded.toFillPolygon().toPolygon());
    _picture->setMask(mask);
    _shade->setMask(mask);
    if (_category) {
        _category->setGeometry(QRect(QPoint(edge, edge), _category->sizeHint()));
        _category->raise();
    }
    _markToggle->move(w - edge - ScenarioMarkToggle::side, edge);
    _markToggle->raise();
    if (_star) {
        // On a card 400 wide the star starts at 400 - 54 - 22 = 324 and ends 54 before the right
        // edge.
        _star->setGeometry(w - starFromRight - starSize, edge, starSize, starSize);
        _star->raise();
    }
    const int descriptionHeight = _description->heightForWidth(textWidth);
    const int nameHeight = _name->heightForWidth(textWidth);
    // The texts stand on the picture's bottom edge, so the description is placed first and the
    // name 4 px above it. With the picture's bottom at 221 and a description 34 high, its top is
    // 221 - 14 - 34 = 173. A name 28 high then starts at 141.
    const int descriptionTop = upper.bottom() - edge - descriptionHeight;
    _description->setGeometry(edge, descriptionTop, textWidth, descriptionHeight);
    _name->setGeometry(edge, descriptionTop - 4 - nameHeight, textWidth, nameHeight);
    _name->raise();
    _description->raise();
    _figureRow->setGeometry(edge, upper.bottom() + 1 + edge, textWidth, figuresHeight);
    _open->setGeometry(edge, height() - edge - buttonHeight, textWidth, buttonHeight);
    _frame->setGeometry(rect());
    // Must come last, since each raise() puts its widget above all its siblings and would
    // otherwise cover the frame.
    _frame->raise();
    QWidget::resizeEvent(event);
}

}  // namespace tarvona
