/*
 * Asks for a name in a card placed on the dialog overlay and reports the result through that
 * overlay. The static open function is the way in, as the constructor is private; it builds the
 * card, hands it over with the callback and then focuses the field. Adding and pressing Enter both
 * end in submit, which finishes with the text, while cancelling closes the card without one.
 */
#include "app/main/simple_name_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/main/app_theme.h"
#include "app/main/dialog_overlay.h"

namespace tarvona {

namespace {

constexpr int cardWidth = 420 + 2 * 22;
constexpr int titlePixels = 19;
constexpr int labelPixels = 13;

// A plain text shown as written, in the language of the stored names.
QLabel* writtenText(const char* text, int pixels, QFont::Weight weight, QRgb colour, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    // Keeps the text from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(app_theme::pixelFont(pixels, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(colour).name()));
    return label;
}

}  // namespace

SimpleNameDialog::SimpleNameDialog(const QString& initialText, QWidget* parent)
    : DialogCard(QString(), cardWidth, parent), _field(new QLineEdit(initialText)) {
    setObjectName("SimpleNameDialog");
    // The card's own title was given no text; the label inserted at index 0 stands in for it and
    // takes the stretch.
    title()->hide();
    header()->insertWidget(0, writtenText(titleText, titlePixels, QFont::Bold, app_theme::onSurface, this), 1);

    column()->addWidget(writtenText(fieldLabelText, labelPixels, QFont::Normal, app_theme::onSurfaceMuted, this));
    _field->setObjectName("name");
    styleField(_field);
    column()->addWidget(_field);
    column()->addStretch(1);

    auto* cancel = button(QStringLiteral("ANULUJ"), ButtonLook::text, this);
    auto* add = button(QStringLiteral("DODAJ"), ButtonLook::filled, this);
    cancel->setObjectName("cancel");
    add->setObjectName("add");
    actions()->addStretch(1);
    actions()->addWidget(cancel);
    actions()->addWidget(add);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    connect(add, &QPushButton::clicked, this, &SimpleNameDialog::submit);
    connect(_field, &QLineEdit::returnPressed, this, &SimpleNameDialog::submit);
}

void SimpleNameDialog::submit() {
    // The text is passed on as typed, without trimming, so an empty name reaches the callback too.
    if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->finish(this, _field->text());
}

SimpleNameDialog* SimpleNameDialog::open(QWidget* context, const QString& initialText, QObject* opener, Done done) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    // Checked before the dialog is created, so nothing is left without an owner; done is not run
    // in this case.
    if (!overlay) return nullptr;
    auto* dialog = new SimpleNameDialog(initialText);
    overlay->open<QString>(dialog, opener, std::move(done));
    dialog->_field->setFocus();
    return dialog;
}

}  // namespace tarvona
