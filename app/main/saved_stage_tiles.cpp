/*
 * Builds the two stage views of the saved-stages panel out of a thumbnail, elided text lines and
 * buttons. Each constructor takes its data by value, creates the children, connects the presses to
 * the given actions, lays the row out and ends with showTexts. showTexts composes the text lines
 * afresh from the stored stage and catalogue entries, so it can run again for another language
 * without the children being rebuilt.
 */
#include "app/main/saved_stage_tiles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/l10n/translated_literals.h"
#include "app/main/displayed_stage_texts.h"
#include "app/main/stage_background_image.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/chrome_button.h"
#include "app/ui/elided_label.h"
#include "app/ui/painted_icons.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr QRgb accent = 0xFFD4A23E;
constexpr int rowSpacing = 12;
constexpr int inset = 10;

ElidedLabel* textLine(int pixels, QRgb colour, QWidget* parent, QFont::Weight weight = QFont::Normal) {
    auto* line = new ElidedLabel({}, parent);
    line->setFont(app_theme::pixelFont(pixels, weight));
    line->setTextColor(QColor::fromRgba(colour));
    // Ignored lets the layout choose the width whatever the text's length, so a long name is cut
    // instead of widening the row; the height stays at the size hint.
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return line;
}

StageBackgroundImage* thumbnailOf(const StageBackground& background, int width, int height, QWidget* parent) {
    auto* picture = new StageBackgroundImage(background, parent);
    picture->setFixedSize(width, height);
    return picture;
}

QString translated(const QWidget* context, const char* polish) {
    // The literals hold Polish letters in UTF-8, so they are decoded before the lookup.
    return localizedLiteral(context, QString::fromUtf8(polish));
}

QString yesNo(const QWidget* context, bool on) { return translated(context, on ? "tak" : "nie"); }

// A button's action, run from a copy: the press rebuilds the panel and may retire the button.
void connectPress(QAbstractButton* button, std::function<void()> action) {
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] {
        // The lambda belongs to the connection and goes with the button; the local copy keeps the
        // action alive until run returns. An empty action makes the press do nothing.
        const std::function<void()> run = action;
        if (run) run();
    });
}

void paintTile(QWidget* tile) {
    app_theme::paintCard(tile, QColor::fromRgba(app_theme::surfaceHigh), 10);
}

}  // namespace

// The background is needed only for the thumbnail here, so unlike SavedStageTile this card does
// not keep it as a field.
QuickStartScenarioCard::QuickStartScenarioCard(StageConfiguration stage, StageBackground background,
                                               TargetTypeDefinition targetType, std::function<void()> onOpen,
                                               QWidget* parent)
    : PlacedTextsView(parent),
      _stage(std::move(stage)),
      _targetType(std::move(targetType)),
      _thumbnail(thumbnailOf(background, thumbnailWidth, thumbnailHeight, this)),
      _name(textLine(15, app_theme::onSurface, this, QFont::Bold)),
      _summary(textLine(13, app_theme::onSurfaceMuted, this)),
      _limits(textLine(13, accent, this, QFont::DemiBold)),
      _open(makeButton(QString::fromUtf8("OTWÓRZ SCENĘ"), ButtonLook::go, this)) {
    setObjectName("quick-start-card");
    _open->setIcon(paintedIcon(PaintedIcon::play, QColor::fromRgba(app_theme::background), 16));
    connectPress(_open, std::move(onOpen));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    for (QWidget* line : {_name, _summary, _limits}) lines->addWidget(line);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(inset, inset, inset, inset);
    row->setSpacing(rowSpacing);
    row->addWidget(_thumbnail);
    // Stretch 1 gives the lines all the width that the thumbnail and the button leave.
    row->addLayout(lines, 1);
    row->addWidget(_open);
    // Comes last because it writes to the labels and the button made above.
    showTexts();
}

void QuickStartScenarioCard::showTexts() {
    _name->setText(displayedStageName(this, _stage));
    const std::size_t count = _stage.targets.size();
    _summary->setText(localizedLiteral(this, QString::fromStdString(_stage.category)) + QStringLiteral(" / ") +
                      QString::number(count) + QLatin1Char(' ') + translated(this, count == 1 ? "cel" : "celów") +
                      QStringLiteral(" / ") + recordText(this, _targetType.name, _targetType.isAsset));
    // A par time of 30 with only timed targets switched on reads, in Polish, "LIMIT 30 s /
    // czasowe: tak / ruch: nie / losowość: nie".
    _limits->setText(QStringLiteral("LIMIT ") + QString::fromStdString(fixedDecimalText(_stage.parTimeSeconds, 0)) +
                     QStringLiteral(" s / ") + translated(this, "czasowe") + QStringLiteral(": ") +
                     yesNo(this, _stage.timedTargets) + QStringLiteral(" / ") + translated(this, "ruch") +
                     QStringLiteral(": ") + yesNo(this, _stage.movingTargets) + QStringLiteral(" / ") +
                     translated(this, "losowość") + QStringLiteral(": ") + yesNo(this, _stage.randomizeTargets));
    showTranslatedLabels({_open});
}

void QuickStartScenarioCard::paintEvent(QPaintEvent*) { paintTile(this); }

// _stage and _background are declared before _thumbnail and _favourite, and fields are initialised
// in declaration order. The later ones therefore read the filled fields, not the parameters, which
// have been moved from by then.
SavedStageTile::SavedStageTile(StageConfiguration stage, StageBackground background, double distanceMeters,
                               TargetTypeDefinition targetType, GongDefinition gong, SavedStageTileActions actions,
                               QWidget* parent)
    : PlacedTextsView(parent),
      _stage(std::move(stage)),
      _background(std::move(background)),
      _distanceMeters(distanceMeters),
      _targetType(std::move(targetType)),
      _gong(std::move(gong)),
      _thumbnail(thumbnailOf(_background, thumbnailWidth, thumbnailHeight, this)),
      _name(textLine(18, app_theme::onSurface, this, QFont::Bold)),
      _description(textLine(13, app_theme::onSurfaceMuted, this)),
      _badge(new QLabel(this)),
      _details(textLine(13, app_theme::onSurface, this)),
      _favourite(new ChromeButton(ChromeButton::Look::icon, _stage.favorite ? PaintedIcon::star : PaintedIcon::starOutline,
                                  {}, this)),
      _apply(makeButton(QString::fromUtf8("UŻYJ"), ButtonLook::go, this)),
      _delete(new ChromeButton(ChromeButton::Look::icon, PaintedIcon::bin, {}, this)) {
    setObjectName("saved-stage-tile");
    // Shown literally, since a QLabel would otherwise treat a category that looks like markup as
    // rich text.
    _badge->setTextFormat(Qt::PlainText);
    _badge->setFont(app_theme::pixelFont(11, QFont::Bold));
    _badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; padding: 2px 8px; }")
                              .arg(QColor::fromRgba(accent).name(), QColor::fromRgba(app_theme::onPrimary).name()));
    _favourite->setColour(QColor::fromRgba(accent));
    // The icon and the tooltip follow the favourite state at construction; a press only runs the
    // action and does not change the star here.
    _favourite->setPolishToolTip(_stage.favorite ? QString::fromUtf8("Usuń z ulubionych")
                                                 : QStringLiteral("Dodaj do ulubionych"));
    connectPress(_favourite, std::move(actions.onToggleFavourite));
    connectPress(_apply, std::move(actions.onApply));
    _delete->setColour(QColor::fromRgba(binRed));
    _delete->setPolishToolTip(QString::fromUtf8("Usuń stage"));
    // Has to be read before the move on the next line, which may leave onDelete empty.
    _delete->setEnabled(bool(actions.onDelete));
    connectPress(_delete, std::move(actions.onDelete));

    auto* third = new QHBoxLayout;
    third->setSpacing(8);
    third->addWidget(_badge);
    third->addWidget(_details, 1);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    lines->addWidget(_name);
    lines->addWidget(_description);
    lines->addLayout(third);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(inset, inset, inset, inset);
    row->setSpacing(rowSpacing);
    row->addWidget(_thumbnail);
    row->addLayout(lines, 1);
    row->addWidget(_favourite);
    row->addWidget(_apply);
    row->addWidget(_delete);
    showTexts();
}

void SavedStageTile::showTexts() {
    _name->setText(displayedStageName(this, _stage));
    _description->setText(displayedStageDescription(this, _stage));
    _badge->setText(localizedLiteral(this, QString::fromStdString(_stage.category)));
    // A category that is empty or only spaces would leave a coloured stub, so the badge is hidden.
    _badge->setVisible(!_badge->text().trimmed().isEmpty());
    // The distance loses its fraction instead of being rounded: 7.9 is shown as 7 m.
    QString details = recordText(this, _background.name, _background.isAsset) + QStringLiteral(" / ") +
                      QString::number(std::trunc(_distanceMeters), 'f', 0) + QStringLiteral(" m / ") +
                      recordText(this, _targetType.name, _targetType.isAsset);
    // Other kinds leave the gong out, though the tile is handed one whatever the kind.
    if (_targetType.kind == TargetKind::steel) {
        details += QStringLiteral(" / ") + localizedLiteral(this, QString::fromStdString(_gong.name));
    }
    _details->setText(details);
    showTranslatedLabels({_apply});
}

void SavedStageTile::paintEvent(QPaintEvent*) { paintTile(this); }

}  // namespace tarvona
