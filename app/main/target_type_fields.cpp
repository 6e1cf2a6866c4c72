/*
 * Builds the rows, cards and dropdowns that describe a target type and a gong, and passes the
 * user's picks on to the callbacks. TargetTypeSelectField is the outermost: it builds a details
 * card for the selected type and, for steel, a gong field, and both use TargetMetaRow for their
 * labelled values. The widgets hold copies of the values they were built with, and a pick does not
 * change those copies. Texts that need a translation lookup by hand are set in showTexts or
 * showScore, which run at the end of construction and again when the parent or the language
 * changes or the widget is shown. The dropdowns keep their number of entries and only have their
 * texts replaced.
 */
#include "app/main/target_type_fields.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/main/builder_fields.h"
#include "app/main/target_scoring_preview.h"
#include "app/main/training_scenario_card.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/training/active_target.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/elided_label.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

constexpr int smallPixels = 12;
constexpr QRgb previewFill = 0xFF0B1114;
constexpr QRgb previewBorder = 0x33FFFFFF;

// One decimal is kept even for whole numbers, so 30 reads "30.0 cm".
QString centimetres(const GongDefinition& gong) {
    return QString::fromStdString(fixedDecimalText(gong.centimeters, 1)) + QStringLiteral(" cm");
}

// For texts that go through the string table; smallValue below is for texts the caller has already
// made ready to show.
TrText* smallText(const QString& text, QRgb colour, QWidget* parent, QFont::Weight weight = QFont::Normal) {
    return app_theme::translatedText(text, smallPixels, colour, parent, weight);
}

ElidedLabel* smallValue(QRgb colour, QWidget* parent) {
    auto* label = new ElidedLabel({}, parent);
    label->setFont(app_theme::pixelFont(label->font(), smallPixels, QFont::Bold));
    label->setTextColor(QColor::fromRgba(colour));
    return label;
}

}  // namespace

// The label's width is fixed and the value has the only stretch, so the values of rows placed
// under each other start at the same x.
TargetMetaRow::TargetMetaRow(const QString& polishLabel, const QString& value, QWidget* parent)
    : QWidget(parent),
      _label(smallText(polishLabel, app_theme::onSurfaceMuted, this)),
      _value(smallValue(0xFFFFFFFF, this)) {
    _label->setMaxLines(1);
    _label->setOverflow(TextOverflow::Ellipsis);
    _label->setFixedWidth(labelWidth);
    _value->setText(value);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(_label, 0, Qt::AlignVCenter);
    row->addWidget(_value, 1, Qt::AlignVCenter);
}

// The value is shown exactly as passed, so a caller that wants it translated must do so first and
// call again after a language change.
void TargetMetaRow::setValue(const QString& value) { _value->setText(value); }

// The later initialisers read _hitbox and not the moved-from parameter. This relies on _hitbox
// being declared before _name and _description, as members are initialised in declaration order.
TargetHitboxRow::TargetHitboxRow(TargetHitboxDefinition hitbox, bool translate, QWidget* parent)
    : QWidget(parent),
      _hitbox(std::move(hitbox)),
      _translate(translate),
      _name(smallText(QString::fromStdString(_hitbox.name), app_theme::onSurface, this, QFont::Bold)),
      _description(smallText(QString::fromStdString(_hitbox.description), app_theme::onSurfaceMuted, this)),
      _score(smallValue(TrainingScenarioCard::gold, this)) {
    // Texts of an imported type could happen to match an entry of the string table; this keeps
    // them as the user stored them.
    if (!translate) {
        _name->setTranslation(TrText::shownAsGiven);
        _description->setTranslation(TrText::shownAsGiven);
    }
    _name->setFixedWidth(nameWidth);
    // Limits the height of a row: a longer text ends in an ellipsis on its second line.
    for (TrText* text : {_name, _description}) {
        text->setMaxLines(2);
        text->setOverflow(TextOverflow::Ellipsis);
    }
    _score->setAlignment(Qt::AlignRight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(_name, 0, Qt::AlignVCenter);
    row->addWidget(_description, 1, Qt::AlignVCenter);
    row->addWidget(_score, 0, Qt::AlignVCenter);
    showScore();
}

// Starts from the stored label each time, never from the text on screen, so repeated language
// changes do not build on an earlier translation.
void TargetHitboxRow::showScore() {
    const QString stored = QString::fromStdString(_hitbox.scoreLabel);
    QString shown = stored;
    if (_translate) {
        shown = localizedLiteral(this, stored);
        const QString points = QStringLiteral(" pkt");
        // An unchanged text means that the lookup gave nothing different for the whole label. Then
        // only the unit is translated: in "5 pkt" the match is at 1, giving "5", a space, the
        // translated unit and an empty rest. In "5 pkt / 3 pkt" the second unit stays as it is. A
        // label without " pkt" is shown as stored.
        if (const qsizetype at = stored.indexOf(points); shown == stored && at >= 0) {
            shown = stored.left(at) + QLatin1Char(' ') + localizedLiteral(this, QStringLiteral("pkt")) +
                    stored.mid(at + points.size());
        }
    }
    _score->setText(shown);
}

// The lookup goes through this widget, so the score is set again once the row sits under its new
// parent. The name and description are not touched here.
bool TargetHitboxRow::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showScore();
    return QWidget::event(event);
}

void TargetHitboxRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showScore();
    QWidget::changeEvent(event);
}

GongConfigField::GongConfigField(const std::array<GongDefinition, 3>& gongs, std::int64_t selectedIndex,
                                 std::function<void(std::int64_t)> onSelect, QWidget* parent)
    : QWidget(parent),
      _gongs(gongs),
      _selectedIndex(selectedIndex),
      _choice(fieldDropdown(this)),
      _distance(new TargetMetaRow(QStringLiteral("Dystans"), {}, this)),
      _sound(new TargetMetaRow(QString::fromUtf8("Dźwięk"), {}, this)) {
    setObjectName("gong-config-field");
    _choice->setObjectName("gong-choice");
    // Entries go in empty and get their texts in showTexts. A combo box makes its first item
    // current by itself, so the items are added before onSelect is attached.
    for (std::size_t i = 0; i < _gongs.size(); ++i) _choice->addItem({});
    callOnPick(_choice, std::move(onSelect));
    auto* caption = smallText(QStringLiteral("Rozmiar gongu"), app_theme::onSurface, this, QFont::Bold);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(caption);
    column->addWidget(_choice);
    column->addWidget(_distance);
    column->addWidget(_sound);
    showTexts();
}

// Replaces item texts in place and then selects the given index again. A pick that did not lead to
// a new field is therefore undone on screen by the next refresh.
void GongConfigField::showTexts() {
    for (std::size_t i = 0; i < _gongs.size(); ++i) {
        _choice->setItemText(int(i), localizedLiteral(this, QString::fromStdString(_gongs[i].name)) +
                                         QStringLiteral(" / ") + centimetres(_gongs[i]));
    }
    // The given index as it is: one outside the catalogue shows no entry.
    _choice->setCurrentIndex(_selectedIndex >= 0 && _selectedIndex < std::int64_t(_gongs.size()) ? int(_selectedIndex)
                                                                                                : -1);
    _distance->setValue(localizedLiteral(this, QStringLiteral("ustawiany polem powyżej")));
    // Unlike the dropdown, this row has a value for an index out of range: with index 3 no entry
    // is selected, yet the sound is that of the last gong.
    _sound->setValue(
        localizedLiteral(this, QString::fromStdString(catalogueEntry(_gongs, _selectedIndex).hitSound)));
}

bool GongConfigField::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return QWidget::event(event);
}

void GongConfigField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QWidget::changeEvent(event);
}

// Keeps its own copies of the type and the gong, because the check button uses them long after the
// constructor's references may have gone.
TargetTypeDetailsCard::TargetTypeDetailsCard(const TargetTypeDefinition& type, const GongDefinition& gong,
                                             QWidget* parent)
    : QWidget(parent),
      _type(type),
      _gong(gong),
      _target(nullptr),
      _dimensions(new TargetMetaRow(QStringLiteral("Wymiary"), dimensionsText(type, gong))),
      _scoring(new TargetMetaRow(QStringLiteral("Punktacja"), {})),
      _check(makeButton(QString::fromUtf8("Sprawdź tarczę"), ButtonLook::outlined, nullptr)) {
    setObjectName("target-type-details");
    auto* preview = new QWidget();
    preview->setFixedSize(previewWidth, previewHeight);
    // The small picture is for show only; mouse events over it go to the card beneath.
    preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    _target = new ActiveTarget(false, _type, _gong, preview);
    // The natural box, scaled to fit inside the margins and centred.
    const QRectF room(previewMargin, previewMargin, previewWidth - 2 * previewMargin, previewHeight - 2 * previewMargin);
    const QSizeF natural = _target->naturalSize();
    // A target with an empty natural box cannot be scaled and is not placed.
    if (natural.width() > 0 && natural.height() > 0) {
        // The room is 118 - 16 = 102 by 132 - 16 = 116. A natural box of 100 × 200 is limited by
        // the height and becomes 58 × 116; around the centre (59, 66) its top left corner falls at
        // (30, 8).
        const QSizeF fitted = natural.scaled(room.size(), Qt::KeepAspectRatio);
        _target->placeBox(QRectF(room.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted));
    }

    auto* heading = smallText(QStringLiteral("HITBOXY"), TrainingScenarioCard::gold, nullptr, QFont::Black);
    // This layout and the widgets put in it have no parent yet. They get the card as their parent
    // when the column is added to the row below.
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(_dimensions);
    column->addWidget(_scoring);
    column->addSpacing(4);
    column->addWidget(heading);
    // The rows follow the order of the type's hitboxes. A type without any still shows the
    // heading, with nothing under it.
    for (const TargetHitboxDefinition& hitbox : _type.hitboxes) {
        _hitboxes.push_back(new TargetHitboxRow(hitbox, _type.isAsset));
        column->addWidget(_hitboxes.back());
    }
    column->addSpacing(4);
    column->addWidget(_check, 0, Qt::AlignLeft);
    // Takes up the spare height, so the rows stay together at the top when the card is taller than
    // they need.
    column->addStretch(1);
    _check->setObjectName("check-target");
    // The result is ignored: without a dialog layer in the window, open returns nullptr and the
    // click has no effect.
    connect(_check, &QPushButton::clicked, this, [this] { TargetScoringPreview::open(this, _type, _gong); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    row->addWidget(preview, 0, Qt::AlignTop);
    row->addLayout(column, 1);
    showTexts();
}

// Static and dependent on its arguments alone, so the constructor can call it while the members
// are still being initialised. The gong matters for steel only.
QString TargetTypeDetailsCard::dimensionsText(const TargetTypeDefinition& type, const GongDefinition& gong) {
    if (type.kind != TargetKind::steel) return QString::fromStdString(type.dimensions);
    return QString::fromStdString(fixedDecimalText(gong.inches, 0)) + QStringLiteral("\" / ") + centimetres(gong);
}

// The dimensions are left out, since they are shown without translation and the card's type and
// gong do not change.
void TargetTypeDetailsCard::showTexts() {
    _scoring->setValue(recordText(this, _type.scoringModel, _type.isAsset));
    showTranslatedLabels({_check});
}

bool TargetTypeDetailsCard::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return QWidget::event(event);
}

void TargetTypeDetailsCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QWidget::changeEvent(event);
}

// A widget paints before its children, so this background lies under the preview and the rows.
void TargetTypeDetailsCard::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(previewFill), 10, QColor::fromRgba(previewBorder));
}

// With an empty list of types the dropdown has no entries, and details() and gongField() stay
// nullptr, so callers must check them.
TargetTypeSelectField::TargetTypeSelectField(std::vector<TargetTypeDefinition> types, std::int64_t selectedIndex,
                                             const std::array<GongDefinition, 3>& gongs,
                                             std::int64_t selectedGongIndex,
                                             std::function<void(std::int64_t)> onSelectType,
                                             std::function<void(std::int64_t)> onSelectGong, QWidget* parent)
    : QWidget(parent),
      _types(std::move(types)),
      _selectedIndex(selectedIndex),
      _choice(fieldDropdown(this)),
      _description(smallText({}, app_theme::onSurfaceMuted, this)) {
    setObjectName("target-type-field");
    _choice->setObjectName("target-type-choice");
    for (std::size_t i = 0; i < _types.size(); ++i) _choice->addItem({});
    callOnPick(_choice, std::move(onSelectType));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(_choice);
    column->addWidget(_description);
    if (!_types.empty()) {
        // The home keeps the index inside its list; a lookup never leaves it.
        const TargetTypeDefinition& selected = catalogueEntry(_types, _selectedIndex);
        // The translation mode is chosen before the text is set, so an imported description is
        // never looked up.
        if (!selected.isAsset) _description->setTranslation(TrText::shownAsGiven);
        _description->setPolish(QString::fromStdString(selected.description));
        // The card needs a gong that exists, so the index is clamped for it, while the gong field
        // below gets it unclamped. With gong index 5 the card uses the third gong and the gong
        // dropdown shows no selection.
        _details = new TargetTypeDetailsCard(selected, catalogueEntry(gongs, selectedGongIndex), this);
        column->addWidget(_details);
        // Only steel targets have a gong to choose. For the other kinds onSelectGong is dropped
        // with the constructor's arguments.
        if (selected.kind == TargetKind::steel) {
            _gongField = new GongConfigField(gongs, selectedGongIndex, std::move(onSelectGong), this);
            column->addWidget(_gongField);
        }
    }
    showTexts();
}

// Covers the dropdown only; the details card and the gong field refresh themselves through their
// own event handlers.
void TargetTypeSelectField::showTexts() {
    for (std::size_t i = 0; i < _types.size(); ++i) {
        _choice->setItemText(int(i), recordText(this, _types[i].name, _types[i].isAsset));
    }
    // -1 clears the selection, so an index outside the list shows no type here, although the
    // details below are those of the entry that the lookup falls back to.
    _choice->setCurrentIndex(_selectedIndex >= 0 && _selectedIndex < std::int64_t(_types.size()) ? int(_selectedIndex)
                                                                                                : -1);
}

bool TargetTypeSelectField::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return QWidget::event(event);
}

// The base class still gets the event after the texts are set, so its own handling of the change
// is kept.
void TargetTypeSelectField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QWidget::changeEvent(event);
}

}  // namespace tarvona
