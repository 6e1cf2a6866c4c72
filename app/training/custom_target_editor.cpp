/*
 * Builds the zone editor dialog and keeps its widgets in step with one CustomTargetEditorState.
 * Input handlers write into that state and, where something shown depends on it, call showState,
 * which copies the state back into tools, hint, picture, zone list, fields and messages. The list
 * and the selected zone's fields are rebuilt only when a key made from the state differs, so a
 * field keeps its cursor while it is typed in. The picture and its mask arrive later through
 * callbacks. Saving asks the state for a finished definition, and closeWith hands that to the
 * dialog overlay.
 */
#include "app/training/custom_target_editor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>
#include <cmath>

#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/training/custom_target_picture_area.h"
#include "app/training/target_picture_cache.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/dialog_card.h"
#include "app/ui/dialog_header.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/painted_icons.h"
#include "app/ui/plain_scroll_area.h"
#include "app/ui/segmented_buttons.h"
#include "app/ui/switch_row.h"

namespace tarvona {

namespace {

constexpr QRgb errorColour = 0xFFFF9F40;  // orange
constexpr QRgb selectedRowFill = 0x33D5A241;
constexpr QRgb rowFill = 0x14FFFFFF;
// Each combo box item keeps its Polish source under this role, so translateItems can start from
// the source again and not from a word that is already translated.
constexpr int polishRole = Qt::UserRole + 1;
constexpr int labelPixels = 13;

// The order must match the values of CustomZoneShape: an index into this array is cast to the
// enum, and the enum is cast back to an index to mark the current shape.
const char* const shapeKeys[] = {"rectangle", "ellipse", "polygon"};

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

TrText* fieldLabel(const QString& polish, QWidget* parent) {
    return app_theme::translatedText(polish, labelPixels, app_theme::onSurfaceMuted, parent, QFont::Bold);
}

// Starts hidden; showError gives it text and shows it once a save has refused the field's value.
QLabel* errorText(QWidget* parent) {
    QLabel* line = app_theme::plainTextLine(12, parent);
    app_theme::setTextColour(line, errorColour);
    line->hide();
    return line;
}

// The check's message under field, which is outlined while its value is refused.
void showError(QLineEdit* field, QLabel* line, const std::optional<std::string>& polish) {
    // Both are null while no zone is selected, and the points pair is null for an obstacle too, as
    // buildZoneFields then makes no such widgets.
    if (!field || !line) return;
    DialogCard::markRefused(field, polish.has_value());
    line->setText(polish ? localizedLiteral(line, fromUtf8(*polish)) : QString());
    line->setVisible(polish.has_value());
}

QLineEdit* textField(const QString& text, int units, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    DialogCard::styleField(field);
    // A stored text longer than the limit is shown whole (and refused at save), never cut.
    field->setMaxLength(std::max(units, int(text.size())));
    // With a stored text of 170 characters and a limit of 160 the field's limit is 170, so nothing
    // is lost here. The user can shorten such a text but not grow it past 170.
    field->setText(text);
    return field;
}

// The validator admits digits and minus signs in any order, so a half-typed "-" can stand in the
// field and so can "5-". Whether the text is a number within the limit is decided by editorPoints,
// not here.
QLineEdit* pointsField(const std::string& text, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    DialogCard::styleField(field);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9]*")), field));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setText(fromUtf8(text));
    return field;
}

// Fills the box with translated items and selects the one at current. The callers connect to
// activated, which Qt emits for a user's choice but not for setCurrentIndex, so building a box
// runs no handler.
QComboBox* choiceField(const std::vector<QString>& polishItems, int current, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setCursor(Qt::PointingHandCursor);
    DialogCard::styleField(box);
    for (const QString& polish : polishItems) {
        box->addItem(localizedLiteral(parent, polish));
        box->setItemData(box->count() - 1, polish, polishRole);
    }
    box->setCurrentIndex(current);
    return box;
}

// Changes the item texts in place, so the current index stays as it is. The box may be null, as
// the role choice is while no zone is selected.
void translateItems(QComboBox* box) {
    if (!box) return;
    for (int i = 0; i < box->count(); ++i) {
        const QVariant polish = box->itemData(i, polishRole);
        if (polish.isValid()) box->setItemText(i, localizedLiteral(box, polish.toString()));
    }
}

QToolButton* arrowButton(bool up, const QString& polishTip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    QPixmap glyph = paintedIcon(PaintedIcon::expandMore, QColor::fromRgba(app_theme::onSurface), 20).pixmap(20, 20);
    // One glyph serves both directions: the up arrow is the down arrow turned by half a circle.
    if (up) glyph = glyph.transformed(QTransform().rotate(180));
    button->setIcon(QIcon(glyph));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("polish", polishTip);
    button->setToolTip(localizedLiteral(parent, polishTip));
    return button;
}

// One row of the zone list: number and name over the role and the points, the
// priority arrows at the right; a click on the row selects its zone.
class ZoneRow : public QWidget {
public:
    ZoneRow(bool selected, std::function<void()> onSelect, QWidget* parent)
        : QWidget(parent), _selected(selected), _onSelect(std::move(onSelect)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        app_theme::paintCard(this, QColor::fromRgba(_selected ? selectedRowFill : rowFill), 6,
                             _selected ? QColor::fromRgba(app_theme::seed) : QColor(Qt::transparent));
    }
    // Selects on release, and only if the pointer is still over the row, so a press can be called
    // off by dragging away before letting go.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onSelect) {
            // Running the callback selects a zone and can rebuild the list, which hides this row
            // and schedules its deletion. The local copy keeps the function alive by itself,
            // whatever happens to the member.
            const std::function<void()> run = _onSelect;
            run();
        }
    }

private:
    bool _selected;
    std::function<void()> _onSelect;
};

QVBoxLayout* column(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 40);"));
    return line;
}

}  // namespace

// Builds all widgets first, then shows the state, then starts loading. The widget pointers have no
// value until they are set here, so showState must not run before the last of them exists.
CustomTargetEditorDialog::CustomTargetEditorDialog(TargetTypeDefinition definition, QWidget* parent)
    : FrostedPanel(width, nullptr, parent), _state(std::move(definition)) {
    setObjectName("custom-target-editor");
    auto* content = new QWidget();
    _close = makeDialogCloseButton(content);
    _close->setObjectName("close-zone-editor");
    connect(_close, &QToolButton::clicked, this, [this] { closeWith(std::nullopt); });
    auto* title = app_theme::translatedText(QString::fromUtf8("Własna tarcza — strefy i reakcje"), 20,
                                            app_theme::onSurface, content, QFont::Bold);
    title->setFont(dialogTitleFont());

    // The name of the new type, with its count of the 160 characters.
    _name = textField(fromUtf8(_state.name), CustomTargetEditorState::maximumNameUnits, content);
    _counter = app_theme::plainTextLine(12, content);
    app_theme::setTextColour(_counter, app_theme::onSurfaceMuted);
    // Connected after textField has set the text, so the first fill does not call showState on a
    // half-built dialog. Unlike textEdited in the zone fields, textChanged also reports a text set
    // by code, so the state follows the field in both cases.
    connect(_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        _state.name = text.toStdString();
        showState();
    });
    auto* nameRow = new QHBoxLayout();
    nameRow->setSpacing(10);
    nameRow->addWidget(_name, 1);
    nameRow->addWidget(_counter);

    QWidget* tools = buildToolRow();
    tools->setParent(content);
    _hint = app_theme::translatedText({}, 13, app_theme::onSurfaceMuted, content);

    // The picture at the left, the zones and rules at the right, 3 : 2.
    _picture = new CustomTargetPictureArea(_state, content);
    // Drawing and moving on the picture change what the other widgets should show, so its signal
    // leads to the same refresh as the buttons.
    connect(_picture, &CustomTargetPictureArea::changed, this, [this] { showState(); });
    _preview = app_theme::translatedText({}, 15, app_theme::onSurface, content, QFont::Bold);
    _preview->setAlignment(Qt::AlignHCenter);
    auto* left = new QVBoxLayout();
    left->setSpacing(8);
    left->addWidget(_picture, 1);
    left->addWidget(_preview);
    QWidget* sidebar = buildSidebar();
    auto* body = new QHBoxLayout();
    body->setSpacing(16);
    body->addLayout(left, 3);
    body->addWidget(plainScrollArea(sidebar, Qt::Vertical, content), 2);

    _error = app_theme::translatedText({}, 14, errorColour, content, QFont::Bold);
    _cancel = makeButton(QStringLiteral("ANULUJ"), ButtonLook::text, content);
    _save = makeButton(QString::fromUtf8("ZAPISZ JAKO WŁASNĄ TARCZĘ"), ButtonLook::filled, content);
    connect(_cancel, &QPushButton::clicked, this, [this] { closeWith(std::nullopt); });
    connect(_save, &QPushButton::clicked, this, [this] { runSave(); });
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(_cancel);
    buttons->addWidget(_save);

    auto* layout = column(content, 10);
    layout->addLayout(dialogHeaderRow(nullptr, title, _close));
    layout->addWidget(fieldLabel(QString::fromUtf8("Nazwa własnej tarczy"), content));
    layout->addLayout(nameRow);
    layout->addWidget(tools);
    layout->addWidget(_hint);
    layout->addLayout(body, 1);
    layout->addWidget(_error);
    layout->addLayout(buttons);
    setChild(content);
    showState();
    // Comes last because a definition without a picture source calls showState at once, and the
    // picture callback needs _picture.
    startLoading();
}

// Makes the dialog only after an overlay is found, so no dialog is left without an owner when
// there is none. The result reaches done through closeWith; the dismiss option leaves ending the
// dialog to its own buttons.
CustomTargetEditorDialog* CustomTargetEditorDialog::open(QWidget* context, const TargetTypeDefinition& definition,
                                                         QObject* opener, Done done) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    if (!overlay) return nullptr;
    auto* dialog = new CustomTargetEditorDialog(definition);
    DialogOptions options;
    options.dismiss = DialogDismiss::onlyByDialog;
    overlay->open<TargetTypeDefinition>(dialog, opener, std::move(done), options);
    return dialog;
}

// Makes the drawing tools without a parent; the constructor puts them under the content widget.
// All buttons are created once, and showState decides which of them are visible and enabled.
QWidget* CustomTargetEditorDialog::buildToolRow() {
    auto* row = new QWidget();
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    _shapes = new SegmentedButtons(row);
    _shapes->addSegment(shapeKeys[0], QString::fromUtf8("Prostokąt"));
    _shapes->addSegment(shapeKeys[1], QString::fromUtf8("Elipsa / koło"));
    _shapes->addSegment(shapeKeys[2], QString::fromUtf8("Wielokąt"));
    _shapes->setSelected(shapeKeys[int(_state.drawShape)]);
    // Turns the key back into its index and so into the enum. Choosing a shape in the middle of a
    // drawing drops the points set so far but leaves drawing on.
    connect(_shapes, &SegmentedButtons::chosen, this, [this](const QString& key) {
        for (int i = 0; i < 3; ++i) {
            if (key == QLatin1String(shapeKeys[i])) _state.chooseShape(CustomZoneShape(i));
        }
        showState();
    });
    _addZone = makeButton(QString::fromUtf8("DODAJ STREFĘ"), ButtonLook::filled, row);
    _redraw = makeButton(QStringLiteral("NARYSUJ PONOWNIE"), ButtonLook::outlined, row);
    _cancelDrawing = makeButton(QStringLiteral("ANULUJ RYSOWANIE"), ButtonLook::outlined, row);
    _closePolygon = makeButton(QString::fromUtf8("ZAMKNIJ WIELOKĄT"), ButtonLook::outlined, row);
    connect(_addZone, &QPushButton::clicked, this, [this] {
        _state.begin();
        showState();
    });
    // With true the state remembers the selected zone, and the finished shape replaces it in
    // place, keeping its name, role and points. DODAJ STREFĘ passes no flag and so appends a zone.
    connect(_redraw, &QPushButton::clicked, this, [this] {
        _state.begin(true);
        showState();
    });
    connect(_cancelDrawing, &QPushButton::clicked, this, [this] {
        _state.cancelDrawing();
        showState();
    });
    connect(_closePolygon, &QPushButton::clicked, this, [this] {
        _state.closePolygon();
        showState();
    });
    line->addWidget(_shapes);
    for (QPushButton* button : {_addZone, _redraw, _cancelDrawing, _closePolygon}) line->addWidget(button);
    line->addStretch(1);
    return row;
}

// Builds the right-hand column. The list and the zone fields start as empty containers that
// showState fills, while the rules of the whole target are built once and only updated later.
QWidget* CustomTargetEditorDialog::buildSidebar() {
    auto* sidebar = new QWidget();
    auto* layout = column(sidebar, 8);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->addWidget(app_theme::translatedText(QString::fromUtf8("Strefy — pierwsza pasująca ma pierwszeństwo"), 15,
                                                app_theme::onSurface, sidebar, QFont::Bold));
    layout->addWidget(app_theme::translatedText(
        QString::fromUtf8("Wąskie strefy umieszczaj nad szerokimi. Przezroczyste piksele zawsze są poza tarczą."), 12,
        app_theme::onSurfaceMuted, sidebar));
    _list = new QWidget(sidebar);
    _listRows = column(_list, 6);
    layout->addWidget(_list);
    _zoneFields = new QWidget(sidebar);
    _zoneFieldsColumn = column(_zoneFields, 6);
    layout->addWidget(_zoneFields);
    layout->addWidget(divider(sidebar));

    // The rules of the whole target.
    _missOutside = new SwitchRow(QStringLiteral("Poza strefami licz pudło"), {}, sidebar);
    _missOutside->setChecked(!_state.outsidePoints);
    // The state must change first, since it rewrites outsidePointsText: "0" when misses are
    // switched off, empty when they are switched on. Setting the field by code emits no
    // textEdited, so typeOutsidePoints does not run a second time.
    connect(_missOutside, &SwitchRow::clicked, this, [this](bool miss) {
        _state.setMissOutside(miss);
        _outsidePoints->setText(fromUtf8(_state.outsidePointsText));
        showState();
    });
    _outsideRow = new QWidget(sidebar);
    auto* outside = column(_outsideRow, 4);
    outside->addWidget(fieldLabel(QStringLiteral("Punkty poza strefami"), _outsideRow));
    _outsidePoints = pointsField(_state.outsidePointsText, _outsideRow);
    _outsidePoints->setObjectName("outside-points");
    connect(_outsidePoints, &QLineEdit::textEdited, this, [this](const QString& text) {
        _state.typeOutsidePoints(text.toStdString());
        showState();
    });
    outside->addWidget(_outsidePoints);
    _outsidePointsError = errorText(_outsideRow);
    outside->addWidget(_outsidePointsError);

    // The items stand in the order of CustomHitAction, as the index is cast to the enum and back.
    _action = choiceField({QStringLiteral("Według zasad sceny"), QStringLiteral("Ukryj tarczę"),
                           QStringLiteral("Pozostaw tarczę")},
                          int(_state.action), sidebar);
    connect(_action, &QComboBox::activated, this, [this](int index) {
        _state.action = CustomHitAction(std::clamp(index, 0, 2));
        showState();
    });
    _keepNote = app_theme::translatedText(
        QString::fromUtf8("W sekwencji pozostawienie tarczy zatrzymuje przechodzenie do kolejnych celów."), 12,
        app_theme::onSurfaceMuted, sidebar);
    _hitsRow = new QWidget(sidebar);
    auto* hits = column(_hitsRow, 4);
    hits->addWidget(fieldLabel(QString::fromUtf8("Liczba trafień potrzebna do ukrycia"), _hitsRow));
    std::vector<QString> counts;
    // Counts start at 1 and indexes at 0, so three hits are the item at index 2; the handler adds
    // the 1 back.
    for (int n = 1; n <= CustomTargetEditorState::mostHitsToHide; ++n) counts.push_back(QString::number(n));
    _hits = choiceField(counts, std::clamp(_state.hits, 1, CustomTargetEditorState::mostHitsToHide) - 1, _hitsRow);
    // No showState here: nothing else in the dialog depends on the number of hits.
    connect(_hits, &QComboBox::activated, this, [this](int index) { _state.hits = index + 1; });
    hits->addWidget(_hits);

    layout->addWidget(_missOutside);
    layout->addWidget(_outsideRow);
    layout->addWidget(fieldLabel(QStringLiteral("Po trafieniu tarczy"), sidebar));
    layout->addWidget(_action);
    layout->addWidget(_keepNote);
    layout->addWidget(_hitsRow);
    layout->addStretch(1);
    return sidebar;
}

// Replaces all rows. It runs from showState when the list key differs, often while a row's own
// button or click handler is still on the stack.
void CustomTargetEditorDialog::buildZoneList() {
    while (QLayoutItem* item = _listRows->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            // The row may hold the very button being pressed: it goes after the press.
            row->hide();
            row->deleteLater();
        }
        // takeAt hands over the layout item but not its widget, so the two are disposed of
        // separately.
        delete item;
    }
    const int count = int(_state.zones.size());
    for (int i = 0; i < count; ++i) {
        const CustomTargetZone& zone = _state.zones[std::size_t(i)];
        // The handlers hold a position, not a zone. That stays right because a change in the
        // number of zones also changes the list key and brings new rows with new positions.
        auto* row = new ZoneRow(i == _state.selectedZone,
                                [this, i] {
                                    _state.select(i);
                                    showState();
                                },
                                _list);
        row->setObjectName(QStringLiteral("zone-row-%1").arg(i));
        auto* title = app_theme::plainTextLine(14, row, QFont::Bold);
        title->setText(QString::number(i + 1) + QStringLiteral(". ") + fromUtf8(zone.name));
        // Lets the mouse through to the row, so a click on the words selects the zone like a click
        // beside them.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* subtitle = app_theme::plainTextLine(12, row);
        app_theme::setTextColour(subtitle, app_theme::onSurfaceMuted);
        subtitle->setText(localizedLiteral(this, QString::fromUtf8(customZoneRoleWord(zone.role))) +
                          QString::fromUtf8(" • ") + QString::number(zone.points) + QStringLiteral(" pkt"));
        subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(title);
        texts->addWidget(subtitle);
        QToolButton* up = arrowButton(true, QString::fromUtf8("Wyższy priorytet"), row);
        QToolButton* down = arrowButton(false, QString::fromUtf8("Niższy priorytet"), row);
        // The same two names recur in each row; upButton and downButton search inside one row, so
        // they do not clash.
        up->setObjectName("up");
        down->setObjectName("down");
        // The first row cannot rise and the last cannot sink: of three zones, row 0 has only its
        // down arrow enabled and row 2 only its up arrow. A single zone has neither.
        up->setEnabled(i > 0);
        down->setEnabled(i < count - 1);
        connect(up, &QToolButton::clicked, this, [this, i] {
            _state.moveUp(i);
            showState();
        });
        connect(down, &QToolButton::clicked, this, [this, i] {
            _state.moveDown(i);
            showState();
        });
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(10, 6, 6, 6);
        line->addLayout(texts, 1);
        line->addWidget(up);
        line->addWidget(down);
        _listRows->addWidget(row);
    }
}

// Builds the selected zone's fields from scratch, or hides their container when no zone is
// selected. The handlers go through the state and keep no pointer to the zone, because edits
// replace the zone object inside the vector.
void CustomTargetEditorDialog::buildZoneFields() {
    while (QLayoutItem* item = _zoneFieldsColumn->takeAt(0)) {
        if (QWidget* field = item->widget()) {
            field->hide();
            field->deleteLater();
        }
        delete item;
    }
    // The old widgets live on until their deferred deletion, so the pointers would not clear
    // themselves yet. Without this, showError and translateItems could still reach a hidden field,
    // and an obstacle would seem to have a points field.
    _zoneName = nullptr;
    _role = nullptr;
    _zonePoints = nullptr;
    _deleteZone = nullptr;
    _zoneNameError = nullptr;
    _zonePointsError = nullptr;
    const CustomTargetZone* zone = _state.selected();
    _zoneFields->setVisible(zone != nullptr);
    if (!zone) return;
    _zoneFieldsColumn->addWidget(fieldLabel(QStringLiteral("Nazwa strefy"), _zoneFields));
    _zoneName = textField(fromUtf8(zone->name), maximumZoneNameUnits, _zoneFields);
    _zoneName->setObjectName("zone-name");
    // Typing changes the zone's name and with it the list key, so the rows are rebuilt. The name
    // is not part of the fields key, so this field itself stays and keeps its cursor.
    connect(_zoneName, &QLineEdit::textEdited, this, [this](const QString& text) {
        _state.typeZoneName(text.toStdString());
        showState();
    });
    _zoneFieldsColumn->addWidget(_zoneName);
    _zoneNameError = errorText(_zoneFields);
    _zoneFieldsColumn->addWidget(_zoneNameError);

    _zoneFieldsColumn->addWidget(fieldLabel(QStringLiteral("Rodzaj strefy"), _zoneFields));
    _role = choiceField({QStringLiteral("Punktowana"), QString::fromUtf8("No-shoot — kara"),
                         QString::fromUtf8("Przeszkoda — blokuje strzał")},
                        int(zone->role), _zoneFields);
    // A new role changes the fields key, so this very box is replaced while it is still emitting;
    // that works because old fields are deleted later, not at once. The item order must match
    // CustomZoneRole.
    connect(_role, &QComboBox::activated, this, [this](int index) {
        _state.chooseRole(CustomZoneRole(std::clamp(index, 0, 2)));
        showState();
    });
    _zoneFieldsColumn->addWidget(_role);

    if (zone->role != CustomZoneRole::obstacle) {
        _zoneFieldsColumn->addWidget(fieldLabel(QString::fromUtf8("Punkty (−1000 do 1000)"), _zoneFields));
        // Filled from the typed text, not from the zone's number. If the fields are rebuilt for a
        // new language while "-" stands here, the "-" is still there afterwards.
        _zonePoints = pointsField(_state.zonePointsText, _zoneFields);
        _zonePoints->setObjectName("zone-points");
        connect(_zonePoints, &QLineEdit::textEdited, this, [this](const QString& text) {
            _state.typeZonePoints(text.toStdString());
            showState();
        });
        _zoneFieldsColumn->addWidget(_zonePoints);
        _zonePointsError = errorText(_zoneFields);
        _zoneFieldsColumn->addWidget(_zonePointsError);
    }
    _deleteZone = makeButton(QString::fromUtf8("USUŃ STREFĘ"), ButtonLook::outlined, _zoneFields);
    connect(_deleteZone, &QPushButton::clicked, this, [this] {
        _state.deleteSelected();
        showState();
    });
    _zoneFieldsColumn->addWidget(_deleteZone);
}

// Asks for the picture and for its mask separately; either may arrive first. Until the mask is set
// the state gives no preview and refuses to save.
void CustomTargetEditorDialog::startLoading() {
    const std::optional<std::string>& source = _state.definition().imageSource;
    if (!source || source->empty()) {
        _state.message = CustomTargetEditorState::pictureUnreadable;
        showState();
        return;
    }
    // The mask comes from the picture the cache decodes once, off the main thread, for both.
    TargetPictureCache::instance().request(*source, this, [this](const QImage& picture) {
        _picture->setPicture(picture);
    });
    // The source is copied into the callback because it runs later and needs it to look up the
    // finished mask. The error's own text is not shown; the user gets the fixed message.
    TargetAlphaMask::load(*source, this, [this, source = *source](const std::optional<std::string>& error) {
        if (error) {
            _state.message = CustomTargetEditorState::pictureUnreadable;
        } else {
            _state.mask = TargetAlphaMask::cached(source);
        }
        showState();
    });
}

// Ends the dialog if the state yields a definition. Otherwise the failed checks have left their
// messages in the state, and showState brings them to the screen.
void CustomTargetEditorDialog::runSave() {
    // A shape still being drawn is not a zone yet and would be missing from the result.
    if (_state.drawing) return;
    std::optional<TargetTypeDefinition> result = _state.save();
    if (result) {
        closeWith(std::move(result));
        return;
    }
    showState();
}

// The single way out: a definition goes through finish, while cancelling and the close button take
// close and deliver no definition. Callers do nothing more with the dialog afterwards.
void CustomTargetEditorDialog::closeWith(std::optional<TargetTypeDefinition> result) {
    DialogOverlay* overlay = dialogOverlayOf(this);
    if (!overlay) return;
    if (result) {
        overlay->finish(this, std::move(*result));
    } else {
        overlay->close(this);
    }
}

// Copies the whole state into the widgets and leaves the state itself alone, so it can be called
// after any change and repeatedly.
void CustomTargetEditorDialog::showState() {
    const CustomTargetEditorState& s = _state;
    // QString's size counts UTF-16 units, the same measure save applies to the trimmed name, so an
    // emoji outside the basic plane counts as 2.
    _counter->setText(QStringLiteral("%1/%2").arg(_name->text().size()).arg(CustomTargetEditorState::maximumNameUnits));

    _shapes->setSelected(shapeKeys[int(s.drawShape)]);
    _addZone->setEnabled(s.canAddZone());
    _redraw->setVisible(s.selected() && !s.drawing);
    _cancelDrawing->setVisible(s.drawing);
    _closePolygon->setVisible(s.drawing && s.drawShape == CustomZoneShape::polygon);
    _closePolygon->setEnabled(s.canClosePolygon());
    if (!s.drawing) {
        _hint->setPolish(QString::fromUtf8("Kliknij obraz, aby sprawdzić wynik. Przeciągaj zaznaczoną strefę, aby ją "
                                           "przesunąć. Nakładki są widoczne tylko w edytorze."));
    } else if (s.drawShape == CustomZoneShape::polygon) {
        _hint->setPolish(QStringLiteral("Klikaj kolejne wierzchołki, potem zamknij wielokąt."));
    } else {
        _hint->setPolish(QString::fromUtf8("Przeciągnij po obrazie, aby zaznaczyć strefę."));
    }
    _picture->update();
    _preview->setPolish(s.previewText ? fromUtf8(*s.previewText) : QString());
    _preview->setVisible(s.previewText.has_value());

    // Moving a zone changes no row: the list is built anew only when a row would read otherwise.
    QString listKey = QString::number(s.selectedZone);
    for (const CustomTargetZone& z : s.zones) {
        listKey += QLatin1Char('\n') + fromUtf8(z.name) + QLatin1Char('\t') + QString::number(int(z.role)) +
                   QLatin1Char('\t') + QString::number(z.points);
    }
    // The key holds the selection and each zone's name, role and points in list order, so swapping
    // two zones that read differently changes it too.
    if (listKey != _zoneListKey) {
        _zoneListKey = listKey;
        buildZoneList();
    }
    const CustomTargetZone* zone = s.selected();
    // The revision makes the fields start afresh even when the same zone is selected again. Name
    // and points are left out on purpose: with them in the key, each typed character would replace
    // the field under the cursor.
    const std::tuple<int, int, std::size_t, int> key{s.fieldRevision, s.selectedZone, s.zones.size(),
                                                     zone ? int(zone->role) : -1};
    if (key != _zoneFieldsKey) {
        _zoneFieldsKey = key;
        buildZoneFields();
    }
    // Must follow the rebuild above, so that freshly made fields are outlined and given their
    // messages as well.
    showError(_zoneName, _zoneNameError, s.zoneNameError);
    showError(_zonePoints, _zonePointsError, s.zonePointsError);
    showTargetFields();

    _error->setPolish(s.message ? fromUtf8(*s.message) : QString());
    _error->setVisible(s.message.has_value());
    _save->setEnabled(!s.drawing);
}

// Updates the rules of the whole target without writing into the points field, so what is being
// typed there is not disturbed. The hit count matters only if the target can be hidden, hence it
// gives way to the note for keep.
void CustomTargetEditorDialog::showTargetFields() {
    const CustomTargetEditorState& s = _state;
    _missOutside->setChecked(!s.outsidePoints);
    _outsideRow->setVisible(s.outsidePoints.has_value());
    showError(_outsidePoints, _outsidePointsError, s.outsidePointsError);
    _keepNote->setVisible(s.action == CustomHitAction::keep);
    _hitsRow->setVisible(s.action != CustomHitAction::keep);
}

// Translates the buttons and choices again, then forces the list and zone fields to be rebuilt.
// The hit counts are plain numbers and need nothing.
void CustomTargetEditorDialog::showTexts() {
    showTranslatedLabels({_addZone, _redraw, _cancelDrawing, _closePolygon, _cancel, _save});
    if (_deleteZone) showTranslatedLabels({_deleteZone});
    translateItems(_role);
    translateItems(_action);
    _close->setToolTip(localizedLiteral(this, QStringLiteral("Zamknij")));
    // The rows and fields say their words again in the language of the place.
    _zoneListKey.clear();
    // No selection is ever -2, so this key cannot match and the fields are built again. The
    // emptied list key works likewise, as a real one begins with the selected index.
    _zoneFieldsKey = {-1, -2, 0, -1};
    showState();
}

// A new parent can mean another language for the texts, since localizedLiteral looks them up for a
// widget; so they are refreshed when the dialog is placed and when it is shown.
bool CustomTargetEditorDialog::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showTexts();
    return FrostedPanel::event(event);
}

// Goes through the layout and not through the children of _list: replaced rows remain children
// until their deferred deletion but have already left the layout.
QList<QWidget*> CustomTargetEditorDialog::zoneRows() const {
    QList<QWidget*> rows;
    for (int i = 0; i < _listRows->count(); ++i) {
        if (QWidget* row = _listRows->itemAt(i)->widget()) rows.push_back(row);
    }
    return rows;
}

// Gives nullptr for a row out of range. The button belongs to the list as now built, so a pointer
// to it should not be kept across a change of state.
QToolButton* CustomTargetEditorDialog::upButton(int row) const {
    const QList<QWidget*> rows = zoneRows();
    return row >= 0 && row < rows.size() ? rows[row]->findChild<QToolButton*>("up") : nullptr;
}

QToolButton* CustomTargetEditorDialog::downButton(int row) const {
    const QList<QWidget*> rows = zoneRows();
    return row >= 0 && row < rows.size() ? rows[row]->findChild<QToolButton*>("down") : nullptr;
}

// A null field, as for an obstacle's points, leads to a null message line and so to an empty text.
// isHidden is asked rather than isVisible, because the latter is also false while the dialog
// itself is not on screen.
QString CustomTargetEditorDialog::fieldError(QLineEdit* field) const {
    const QLabel* line = field == _zoneName         ? _zoneNameError.data()
                         : field == _zonePoints     ? _zonePointsError.data()
                         : field == _outsidePoints  ? _outsidePointsError
                                                    : nullptr;
    return line && !line->isHidden() ? line->text() : QString();
}

// Takes its height from the parent, or from 720 without one: 720 × 0.9 gives 648.
QSize CustomTargetEditorDialog::sizeHint() const {
    const int windowHeight = parentWidget() ? parentWidget()->height() : 720;
    return {width, int(std::lround(windowHeight * heightShare))};
}

void CustomTargetEditorDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    FrostedPanel::changeEvent(event);
}

}  // namespace tarvona
