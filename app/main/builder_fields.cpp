/*
 * Builds the small Qt input views of a stage builder: captions, steppers, dropdowns and check
 * rows. Values and callbacks come in through the constructors, and a press or pick is handed to
 * its callback without changing the stored values, so a new state appears once the owner rebuilds
 * or updates the view. Dropdown views that follow the language first create their entries, then
 * let showTexts fill in texts and index; it runs once in the constructor and again on show,
 * reparenting or a language change. Callbacks may destroy the control that called them, so they
 * run from local copies.
 */
#include "app/main/builder_fields.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/l10n/app_language.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/main/stage_background_image.h"
#include "app/main/trainer_home_screen.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/ui/app_theme.h"
#include "app/ui/chrome_button.h"
#include "app/ui/dialog_card.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

constexpr int captionPixels = 12;
constexpr int valuePixels = 15;
constexpr int rowSpacing = 6;
constexpr double veilOpacity = 0.2;

// The integer overload of QString::number writes plain digits, where the one for double could give
// a decimal point or an exponent.
QString wholeMetres(double metres) { return QString::number(clampTruncate<std::int64_t>(metres)); }

// The index shown by a dropdown of count entries: index as given, none when outside them.
int shownIndex(std::int64_t index, std::size_t count) {
    // The range is checked in 64 bits before narrowing, so a huge index cannot wrap into a valid
    // one. With count 3, index 2 gives 2, while 3 and -1 both give -1, which QComboBox takes as no
    // selection.
    return index >= 0 && index < std::int64_t(count) ? int(index) : -1;
}

// Makes a dropdown hold count entries (texts set later).
void holdEntries(QComboBox* dropdown, std::size_t count) {
    while (dropdown->count() > int(count)) dropdown->removeItem(dropdown->count() - 1);
    while (dropdown->count() < int(count)) dropdown->addItem({});
}

// Installs the layout on field itself, with no outer margins, so the controls reach the field's
// edges. Callers holding a single control pass 0 for spacing.
QVBoxLayout* fieldColumn(QWidget* field, int spacing = rowSpacing) {
    auto* column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// The step buttons' look: the icon alone on a faint disc, its meaning in the tooltip.
ChromeButton* stepButton(PaintedIcon icon, const QString& polishToolTip, std::function<void()> action,
                         QWidget* parent) {
    auto* button = new ChromeButton(ChromeButton::Look::icon, icon, {}, parent);
    button->setPolishToolTip(polishToolTip);
    button->setCursor(Qt::PointingHandCursor);
    // The button is also the connection's context object, so the connection and the stored action
    // go when the button does.
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] {
        // A press rebuilds the builder, which may retire this button: run a copy.
        const std::function<void()> run = action;
        if (run) run();
    });
    return button;
}

// A value shown as given in a box of fixed width, its font scaled down until it fits.
class FittedValue : public QWidget {
public:
    FittedValue(QString text, int width, QWidget* parent) : QWidget(parent), _text(std::move(text)) {
        setFont(app_theme::pixelFont(font(), valuePixels, QFont::Black));
        // The font must be set first, because the fixed height is taken from its metrics.
        setFixedSize(width, QFontMetrics(font()).height());
    }
    const QString& text() const { return _text; }
    // The box has a fixed size, so a longer or shorter text needs only a repaint and never moves
    // the neighbours in the row.
    void setText(const QString& text) {
        _text = text;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Measured on each paint, so the scale follows the current text and font. A text 100 wide
        // in a box 70 wide gets the scale 0.7.
        const double natural = QFontMetricsF(font()).horizontalAdvance(_text);
        if (natural > width() && natural > 0) {
            const double scale = width() / natural;
            // Moving the origin to the centre, scaling and moving back shrinks the text about the
            // middle of the box, equally in both directions. With width 70 and natural 100, the
            // text rectangle runs from -15 to 85 before scaling and lands exactly on 0 to 70.
            painter.translate(width() / 2.0, height() / 2.0);
            painter.scale(scale, scale);
            painter.translate(-width() / 2.0, -height() / 2.0);
            painter.setPen(QColor(Qt::white));
            painter.drawText(QRectF(width() / 2.0 - natural / 2, 0, natural, height()), Qt::AlignCenter, _text);
            return;
        }
        painter.setPen(QColor(Qt::white));
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QString _text;
};

}  // namespace

// The stored text itself is the key of the lookup. Callers pass the record's isAsset flag as
// builtIn, so a user's own name is not translated even when it equals a built-in one.
QString recordText(const QWidget* context, const std::string& text, bool builtIn) {
    const QString stored = QString::fromStdString(text);
    return builtIn ? localizedLiteral(context, stored) : stored;
}

QComboBox* fieldDropdown(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setCursor(Qt::PointingHandCursor);
    // The size hint comes from the minimum length set below, not from the longest entry, so a long
    // name cannot widen the builder.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    DialogCard::styleField(box);
    return box;
}

void callOnPick(QComboBox* dropdown, std::function<void(std::int64_t)> action) {
    // The activated signal reports only picks by the user, also when the same entry is picked
    // again. Setting the current index from code does not raise it, so showTexts can restore the
    // selection without calling the action.
    QObject::connect(dropdown, &QComboBox::activated, dropdown, [action = std::move(action)](int index) {
        const std::function<void(std::int64_t)> run = action;
        if (index >= 0 && run) run(index);
    });
}

// Both events can mean a new place with another language, so the texts are redone before QWidget
// handles the event. Overrides of showTexts must therefore bear being run any number of times.
bool PlacedTextsView::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return QWidget::event(event);
}

// A language change while the view stays in place arrives here; the event still goes on to
// QWidget.
void PlacedTextsView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QWidget::changeEvent(event);
}

TrText* fieldHint(const QString& polish, QWidget* parent) {
    return app_theme::translatedText(polish, captionPixels, app_theme::onSurfaceMuted, parent);
}

// The closure holds its own copy of action, so the caller's reference need not outlive this call.
// An empty action makes the press do nothing instead of throwing std::bad_function_call.
std::function<void()> stepAction(const std::function<void(int)>& action, int step) {
    return [action, step] {
        if (action) action(step);
    };
}

TrainerHome* homeAbove(const QWidget* view) { return TrainerHomeScreen::homeOf(view); }

FieldLabel::FieldLabel(QString polish, QString suffix, QWidget* parent)
    : PlacedTextsView(parent),
      _polish(std::move(polish)),
      _suffix(std::move(suffix)),
      _text(app_theme::translatedText({}, captionPixels, app_theme::onSurface, this, QFont::Bold)) {
    // showTexts hands over a caption that is already translated and carries its suffix, so the
    // label must not look it up again.
    _text->setTranslation(TrText::shownAsGiven);
    fieldColumn(this, 0)->addWidget(_text);
    showTexts();
}

const QString& FieldLabel::text() const { return _text->text(); }

// Each run starts from the stored Polish text, never from the text on screen, so repeated language
// changes do not translate a translation.
void FieldLabel::showTexts() { _text->setPolish(localizedLiteral(this, _polish) + _suffix); }

// Neither button changes the shown value itself: a press only runs its callback, and a new number
// appears through setValue or a rebuilt field.
StepperPreviewField::StepperPreviewField(const QString& polishLabel, const QString& value,
                                         std::function<void()> onMinus, std::function<void()> onPlus, QWidget* parent)
    : QWidget(parent),
      _label(app_theme::translatedText(polishLabel, captionPixels, app_theme::onSurfaceMuted, this, QFont::Bold)),
      _minus(stepButton(PaintedIcon::remove, QStringLiteral("Zmniejsz"), std::move(onMinus), this)),
      _value(new FittedValue(value, valueWidth, this)),
      _plus(stepButton(PaintedIcon::add, QString::fromUtf8("Zwiększ"), std::move(onPlus), this)) {
    _label->setMaxLines(2);
    _label->setOverflow(TextOverflow::Ellipsis);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Only the label stretches. The buttons and the value box keep their own widths, so a long
    // label wraps to two lines and is then cut with an ellipsis.
    row->addWidget(_label, 1, Qt::AlignVCenter);
    row->addWidget(_minus, 0, Qt::AlignVCenter);
    row->addWidget(_value, 0, Qt::AlignVCenter);
    row->addWidget(_plus, 0, Qt::AlignVCenter);
}

// The member is a plain QWidget pointer because FittedValue is local to this source file. The cast
// holds because the constructor always puts a FittedValue there.
QString StepperPreviewField::value() const { return static_cast<FittedValue*>(_value)->text(); }

void StepperPreviewField::setValue(const QString& value) { static_cast<FittedValue*>(_value)->setText(value); }

CompactSelectField::CompactSelectField(std::int64_t selectedIndex, const QStringList& items,
                                       std::function<void(std::int64_t)> onChanged, QWidget* parent)
    : QWidget(parent), _choice(fieldDropdown(this)) {
    _choice->addItems(items);
    // An empty list has no entry to clamp to, so the dropdown is then left without a selection.
    if (!items.isEmpty())
        _choice->setCurrentIndex(int(clampedCatalogueIndex(selectedIndex, std::size_t(items.size()))));
    callOnPick(_choice, std::move(onChanged));
    fieldColumn(this, 0)->addWidget(_choice);
}

// With no backgrounds, the preview and the description stay nullptr, and users of their accessors
// must allow for that.
SelectPreviewField::SelectPreviewField(std::vector<StageBackground> backgrounds, std::int64_t selectedIndex,
                                       std::function<void(std::int64_t)> onChanged, QWidget* parent)
    : PlacedTextsView(parent),
      _backgrounds(std::move(backgrounds)),
      _selectedIndex(selectedIndex),
      _choice(fieldDropdown(this)),
      _preview(nullptr),
      _description(nullptr) {
    setObjectName("background-field");
    _choice->setObjectName("background-choice");
    // The entries must exist before showTexts runs, since setItemText changes only entries already
    // there.
    holdEntries(_choice, _backgrounds.size());
    callOnPick(_choice, std::move(onChanged));
    auto* column = fieldColumn(this);
    column->addWidget(_choice);
    if (!_backgrounds.empty()) {
        // The home keeps the index inside its list; the lookup never leaves it.
        const StageBackground& selected = catalogueEntry(_backgrounds, _selectedIndex);
        _preview = new StageBackgroundImage(selected, this);
        _preview->setFixedHeight(previewHeight);
        auto* veil = new QWidget(_preview);
        veil->setObjectName("background-veil");
        veil->setAttribute(Qt::WA_StyledBackground);
        // The opacity becomes an alpha out of 255: 255 * 0.2 gives 51.
        veil->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, %1);").arg(int(255 * veilOpacity)));
        _description = app_theme::translatedText(QString::fromStdString(selected.description), captionPixels,
                                                 0xFFFFFFFF, veil, QFont::Bold);
        // A background that is not built in keeps its description as stored; a built-in one goes
        // through the string table.
        if (!selected.isAsset) _description->setTranslation(TrText::shownAsGiven);
        _description->setMaxLines(2);
        _description->setOverflow(TextOverflow::Ellipsis);
        auto* inside = new QVBoxLayout(veil);
        inside->setContentsMargins(10, 8, 10, 8);
        // The stretch takes the spare height and pushes the description to the bottom of the veil.
        inside->addStretch(1);
        inside->addWidget(_description);
        // This layout keeps the veil over the whole preview whatever width the column gives it.
        auto* cover = new QVBoxLayout(_preview);
        cover->setContentsMargins(0, 0, 0, 0);
        cover->addWidget(veil);
        column->addWidget(_preview);
    }
    showTexts();
}

void SelectPreviewField::showTexts() {
    for (std::size_t i = 0; i < _backgrounds.size(); ++i) {
        _choice->setItemText(int(i), recordText(this, _backgrounds[i].name, _backgrounds[i].isAsset));
    }
    // A pick does not update _selectedIndex, so each run puts back the index the field was built
    // with. An index outside the list shows no entry.
    _choice->setCurrentIndex(shownIndex(_selectedIndex, _backgrounds.size()));
}

// Position 0 with a distance of 10 gives "Cel 1: ", the type's name and " / 10 m". An empty types
// or distances list leaves its part blank while the separators stay.
QString targetLabel(const QWidget* context, const StageTargetInstance& target, std::size_t position,
                    const std::vector<TargetTypeDefinition>& types, const std::vector<double>& distances) {
    QString label = localizedLiteral(context, QStringLiteral("Cel")) + QLatin1Char(' ') +
                    QString::number(position + 1) + QStringLiteral(": ");
    // catalogueEntry returns an entry by reference, so it is asked only when the list has one.
    if (!types.empty()) {
        const TargetTypeDefinition& type = catalogueEntry(types, target.targetTypeIndex);
        label += recordText(context, type.name, type.isAsset);
    }
    label += QStringLiteral(" / ");
    if (!distances.empty()) label += wholeMetres(catalogueEntry(distances, target.distanceIndex));
    return label + QStringLiteral(" m");
}

StageTargetSelectField::StageTargetSelectField(std::vector<StageTargetInstance> targets,
                                               std::vector<TargetTypeDefinition> types, std::vector<double> distances,
                                               std::int64_t selectedIndex, std::function<void(std::int64_t)> onChanged,
                                               QWidget* parent)
    : PlacedTextsView(parent),
      _targets(targets.empty() ? std::vector<StageTargetInstance>{StageTargetInstance{}} : std::move(targets)),
      _types(std::move(types)),
      _distances(std::move(distances)),
      _selectedIndex(selectedIndex),
      _choice(fieldDropdown(this)) {
    setObjectName("stage-target-field");
    _choice->setObjectName("stage-target-choice");
    holdEntries(_choice, _targets.size());
    callOnPick(_choice, std::move(onChanged));
    fieldColumn(this, 0)->addWidget(_choice);
    showTexts();
}

void StageTargetSelectField::showTexts() {
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        _choice->setItemText(int(i), targetLabel(this, _targets[i], i, _types, _distances));
    }
    // The constructor puts in a default target when none is given, so there is always an entry to
    // clamp to. Index 7 among three targets selects the third.
    _choice->setCurrentIndex(int(clampedCatalogueIndex(_selectedIndex, _targets.size())));
}

DistanceSelectField::DistanceSelectField(std::vector<double> distances, std::int64_t selectedIndex,
                                         std::function<void(std::int64_t)> onChanged, QWidget* parent)
    : PlacedTextsView(parent),
      _distances(std::move(distances)),
      _selectedIndex(selectedIndex),
      _choice(fieldDropdown(this)) {
    setObjectName("distance-field");
    _choice->setObjectName("distance-choice");
    holdEntries(_choice, _distances.size());
    callOnPick(_choice, std::move(onChanged));
    fieldColumn(this, 0)->addWidget(_choice);
    showTexts();
}

// The unit is chosen anew on each run, so the events handled by PlacedTextsView also bring it up
// to date.
void DistanceSelectField::showTexts() {
    // The unit follows the language in force itself, not the string table.
    const QString unit = AppLanguage::selected().languageCode() == QStringLiteral("en") ? QStringLiteral("meters")
                                                                                        : QString::fromUtf8("metrów");
    for (std::size_t i = 0; i < _distances.size(); ++i) {
        _choice->setItemText(int(i), wholeMetres(_distances[i]) + QLatin1Char(' ') + unit);
    }
    _choice->setCurrentIndex(shownIndex(_selectedIndex, _distances.size()));
}

CheckRow::CheckRow(const QString& polishLabel, bool checked, std::function<void(bool)> onTap, QWidget* parent)
    : QWidget(parent),
      _checked(checked),
      _onTap(std::move(onTap)),
      _label(app_theme::translatedText(polishLabel, 13, app_theme::onSurface, this)) {
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets the row be reached by Tab as well as by a click; without focus,
    // keyPressEvent would not be called.
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    // The left margin keeps the label clear of the painted box, which ends at 2 + 18 = 20, leaving
    // a gap of 8.
    row->setContentsMargins(28, 4, 0, 4);
    row->addWidget(_label, 1, Qt::AlignVCenter);
}

QColor CheckRow::boxColour() const { return QColor::fromRgba(_checked ? onColour : offColour); }

void CheckRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is centred on the height: a row 30 high puts it from 6 to 24. paintEvent draws it
    // directly, so the layout knows nothing of it.
    const QRectF box(2, (height() - 18) / 2.0, 18, 18);
    if (_checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(boxColour());
        painter.drawRoundedRect(box, 3, 3);
        QPainterPath tick;
        // In a row 30 high, the tick goes from (6, 15) down to (9.5, 19.5) and up to (16.5, 10.5).
        tick.moveTo(box.left() + 4, box.center().y());
        tick.lineTo(box.left() + 7.5, box.bottom() - 4.5);
        tick.lineTo(box.right() - 3.5, box.top() + 4.5);
        painter.setPen(QPen(QColor::fromRgba(app_theme::onPrimary), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Without this the open path would be filled as a triangle, since drawPath closes it for
        // the brush.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(boxColour(), 2));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide reaches 1 to either side of its line, so the inset of 1 keeps the outline
        // within the same 18 by 18 square as the filled box.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
    }
}

// _checked stays as it was: the callback gets the wanted state, and the row goes on showing the
// old one until it is rebuilt.
void CheckRow::tap() {
    // A tap rebuilds the builder, which may retire this row: run a copy.
    const std::function<void(bool)> run = _onTap;
    if (run) run(!_checked);
}

void CheckRow::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the row cancels the tap, as with an ordinary button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
        // Nothing of the row may be touched after tap, since the callback may have retired it;
        // this also holds for the key handler.
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CheckRow::keyPressEvent(QKeyEvent* event) {
    // Key_Return is the main key and Key_Enter the one on the keypad, so both are needed. Other
    // keys go on to QWidget.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tarvona
