/*
 * Shows a target at its natural proportions, turns a left click on it into a fraction of its width
 * and height, and scores a shot at that point. The area hands the fraction to clickAt, which
 * stores it in _clicked, repaints the marker and has showTexts rebuild the result line from
 * resultText. _loading and _error decide both whether a click is accepted and which text stands in
 * place of a score. The constructor builds the widgets first, then sets the texts, then starts
 * loading the mask, because the load's completion touches those widgets.
 */
#include "app/main/target_scoring_preview.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/main/training_scenario_card.h"
#include "app/stage/core/natural_target_size.h"
#include "app/stage/core/target_alpha_mask.h"
#include "app/stage/core/target_scoring_engine.h"
#include "app/training/active_target.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_header.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/elided_label.h"
#include "app/ui/painted_overlay.h"

namespace tarvona {

namespace {

// In pixels, and the same at every size of the area, since only the marker's centre is scaled.
constexpr double markerDiameter = 10;
constexpr QRgb markerFill = 0xFFE5484D;
constexpr QRgb areaFill = 0x14FFFFFF;

const char* const unreadablePicture = "Nie można odczytać grafiki";

// Centres its one child in its rectangle at the largest size of the given proportions.
class ProportionalRoom : public QWidget {
public:
    // The room becomes the child's Qt parent, so it owns the child, and the geometry set in
    // resizeEvent is in the room's own coordinates.
    ProportionalRoom(QWidget* child, Size proportions) : _child(child), _proportions(proportions) {
        child->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // Written as a negation so that a NaN is refused along with zero and negative proportions;
        // the child then keeps the geometry it has.
        if (!(_proportions.width > 0 && _proportions.height > 0)) return;
        // The smaller ratio is the largest scale at which both sides still fit. A room of 600 ×
        // 500 with proportions 2 × 1 gives min(300, 500) = 300, so the child is 600 × 300 and its
        // top lies at (500 - 300) / 2 = 100.
        const double scale = std::min(width() / _proportions.width, height() / _proportions.height);
        const QSize fitted(int(std::floor(_proportions.width * scale)), int(std::floor(_proportions.height * scale)));
        _child->setGeometry(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
    }

private:
    QWidget* _child;
    Size _proportions;
};

}  // namespace

// The target area: the target stretched over it, the marker of the last click
// above, and every left click handed to the preview.
class TargetPreviewArea : public QWidget {
public:
    explicit TargetPreviewArea(TargetScoringPreview* preview) : _preview(preview) {
        setObjectName("target-preview-area");
        setCursor(Qt::CrossCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The size checks protect the divisions below.
        if (event->button() != Qt::LeftButton || width() <= 0 || height() <= 0) return;
        const QPointF at = event->position();
        // Passing fractions keeps the click independent of the area's size: a press at x = 150 in
        // an area 300 wide arrives as 0.5.
        _preview->clickAt({at.x() / width(), at.y() / height()});
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(areaFill));
    }
    // The target and the marker lie in no layout, so this is where they follow the area's size.
    // Both pointers must be set before the area is first resized; the constructor sets them before
    // it puts the area in a room.
    void resizeEvent(QResizeEvent*) override {
        _preview->_target->placeBox(QRectF(rect()));
        _preview->_marker->setGeometry(rect());
        // The marker must stay above the target, which covers the same rectangle.
        _preview->_marker->raise();
    }

private:
    TargetScoringPreview* _preview;
};

// The parameters are moved into _type and _gong, so the body must read the members. The widgets
// that start as nullptr need content or the area as a parent and are made in the body.
TargetScoringPreview::TargetScoringPreview(TargetTypeDefinition type, GongDefinition gong, QWidget* parent)
    : FrostedPanel(width, nullptr, parent),
      _type(std::move(type)),
      _gong(std::move(gong)),
      _header(new ElidedLabel()),
      _close(nullptr),
      _area(nullptr),
      _target(nullptr),
      _marker(nullptr),
      _result(app_theme::translatedText({}, 26, TrainingScenarioCard::gold, nullptr, QFont::Bold)) {
    setObjectName("target-scoring-preview");
    auto* content = new QWidget();
    _close = makeDialogCloseButton(content);
    _close->setObjectName("close-target-preview");
    // The overlay is looked up at the click, because the dialog is built before it is handed to
    // one. Outside an overlay the button does nothing.
    connect(_close, &QToolButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    _header->setParent(content);
    _header->setFont(dialogTitleFont());
    _header->setTextColor(QColor::fromRgba(app_theme::onSurface));

    auto* hint = app_theme::translatedText(
        QStringLiteral("Kliknij w tarczę, aby sprawdzić strefę i wynik. Podgląd nie zapisuje strzałów."), 14,
        app_theme::onSurfaceMuted, content);

    auto* area = new TargetPreviewArea(this);
    _area = area;
    _target = new ActiveTarget(false, _type, _gong, area);
    // Reads _clicked on each paint, so moving the marker takes only a new point and an update().
    // The stored fraction is scaled to the current room, which keeps the marker on the same spot
    // of the target after a resize: x = 0.25 lands at 100 px of 400.
    _marker = new PaintedOverlay(
        [this](QPainter& painter, const QRect& room) {
            if (!_clicked) return;
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::white, 2));
            painter.setBrush(QColor::fromRgba(markerFill));
            const QPointF centre(_clicked->x * room.width(), _clicked->y * room.height());
            painter.drawEllipse(centre, markerDiameter / 2, markerDiameter / 2);
        },
        area);
    auto* room = new ProportionalRoom(area, naturalTargetSize(_type.kind));
    room->setParent(content);

    _result->setParent(content);
    _result->setAlignment(Qt::AlignHCenter);
    auto* note = app_theme::translatedText(
        QStringLiteral("Punkt laserowy na linii otrzymuje wyższą strefę. Rozmiar znacznika nie wpływa na wynik."), 12,
        app_theme::onSurfaceMuted, content);
    note->setAlignment(Qt::AlignHCenter);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(dialogHeaderRow(nullptr, _header, _close));
    column->addWidget(hint);
    // The only stretch in the column: the target takes the height that the texts and the header
    // leave.
    column->addWidget(room, 1);
    column->addWidget(_result);
    column->addWidget(note);
    setChild(content);
    showTexts();
    // Last, because the completion may run inside this call and showTexts uses the header, the
    // close button and the result line.
    startLoading();
}

TargetScoringPreview* TargetScoringPreview::open(QWidget* opener, const TargetTypeDefinition& type,
                                                 const GongDefinition& gong) {
    // Looked up before the preview is made, so that nothing has been allocated when there is no
    // overlay to take it.
    DialogOverlay* overlay = dialogOverlayOf(opener);
    if (!overlay) return nullptr;
    auto* preview = new TargetScoringPreview(type, gong);
    overlay->open(preview);
    return preview;
}

void TargetScoringPreview::startLoading() {
    const std::optional<std::string> source = TargetScoringEngine::imageSource(_type.kind, _type.imageSource);
    // A target without a picture has no mask to wait for, so it takes clicks from the start.
    if (!source) return;
    // A mask in the cache completes inside load: the flag is set before it.
    _loading = true;
    TargetAlphaMask::load(*source, this, [this](const std::optional<std::string>& error) {
        // Cleared on failure too; from then on _error alone keeps clicks out. The texts are set
        // after both flags, since resultText reads them.
        _loading = false;
        if (error) _error = QString::fromUtf8(unreadablePicture);
        showTexts();
    });
}

// A refused click leaves the earlier point and its marker as they were. An accepted one is
// clamped, so 1.02 becomes 1.0 and the scoring engine gets no point outside the target's box.
void TargetScoringPreview::clickAt(Point point) {
    if (_loading || _error) return;
    _clicked = Point{std::clamp(point.x, 0.0, 1.0), std::clamp(point.y, 0.0, 1.0)};
    _marker->update();
    showTexts();
}

// The checks run from the state that rules out a score to the one that allows it. The score is
// worked out anew on each call and not stored, so it cannot fall out of step with _clicked.
QString TargetScoringPreview::resultText() const {
    if (_error) return *_error;
    if (_loading) return QString::fromUtf8("Wczytywanie…");
    if (!_clicked) return QStringLiteral("Wybierz miejsce trafienia");
    const ShotScoreResult result =
        TargetScoringEngine::score(_type.kind, *_clicked, _type.customRules, _type.imageSource, _gong.inches);
    return QString::fromStdString(result.name) + QString::fromUtf8("  •  ") + QString::number(result.points) +
           QStringLiteral(" pkt");
}

QString TargetScoringPreview::headerText() const { return _header->text(); }

void TargetScoringPreview::showTexts() {
    const QString name = QString::fromStdString(_type.name);
    // Only a built-in type's name is looked up in the translations; another type's name is shown
    // as stored.
    _header->setText(_type.isAsset ? localizedLiteral(this, name) : name);
    _close->setToolTip(localizedLiteral(this, QStringLiteral("Zamknij")));
    _result->setPolish(resultText());
}

QSize TargetScoringPreview::sizeHint() const {
    // Without a parent, 720 stands in for the window height: 720 × 0.88 = 633.6, rounded to 634.
    // In a parent 1000 high the result is 880.
    const int windowHeight = parentWidget() ? parentWidget()->height() : 720;
    return {width, int(std::lround(windowHeight * heightShare))};
}

// The translations are looked up through this widget, so they are refreshed once it has a new
// parent or is shown. The same refresh brings up the loading text, which startLoading does not set
// itself.
bool TargetScoringPreview::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return FrostedPanel::event(event);
}

void TargetScoringPreview::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    FrostedPanel::changeEvent(event);
}

}  // namespace tarvona
