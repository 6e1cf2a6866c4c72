/*
 * Builds a card that asks for one name and hands the answer to the dialog overlay. The static open
 * functions find the overlay, create the dialog and pass it on together with the callback. The
 * confirm button and the Return key both lead to submit, which finishes the dialog with the text,
 * while the cancel button closes it without one. When the form asks for a trimmed, required name,
 * the button's enabled state follows the field.
 */
#include "app/ui/simple_name_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/l10n/tr_text.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_overlay.h"

namespace tarvona {

namespace {

constexpr int cardWidth = 420 + 2 * 22;
constexpr int titlePixels = 19;
constexpr int labelPixels = 13;
constexpr int hintPixels = 12;

// A plain text shown through the string table.
TrText* formText(const QString& text, int pixels, QFont::Weight weight, QRgb colour, QWidget* parent) {
    auto* label = new TrText(text, parent);
    label->setFont(app_theme::pixelFont(pixels, weight));
    label->setTextColor(QColor::fromRgba(colour));
    return label;
}

}  // namespace

SimpleNameDialog::SimpleNameDialog(const NameDialogForm& form, const QString& initialText, QWidget* parent)
    : DialogCard(QString(), cardWidth, parent), _trimmedAndRequired(form.trimmedAndRequired),
      _field(new QLineEdit(initialText)) {
    setObjectName("SimpleNameDialog");
    // The card's own title stays empty and hidden; a translated text takes its place at the front
    // of the header.
    title()->hide();
    header()->insertWidget(
        0, formText(form.title, titlePixels, QFont::Bold, app_theme::onSurface, this), 1);

    column()->addWidget(
        formText(form.fieldLabel, labelPixels, QFont::Normal, app_theme::onSurfaceMuted, this));
    _field->setObjectName("name");
    // QLineEdit cuts text that is already too long, so the limit applies to the prefilled name as
    // well.
    if (form.maxLength > 0) _field->setMaxLength(form.maxLength);
    styleField(_field);
    column()->addWidget(_field);
    if (!form.hint.isEmpty()) {
        TrText* hint = formText(form.hint, hintPixels, QFont::Normal, app_theme::onSurfaceMuted, this);
        hint->setObjectName("hint");
        column()->addWidget(hint);
    }
    column()->addStretch(1);

    auto* cancel = button(QStringLiteral("ANULUJ"), ButtonLook::text, this);
    _confirm = button(form.confirmLabel, ButtonLook::filled, this);
    cancel->setObjectName("cancel");
    _confirm->setObjectName("add");
    actions()->addStretch(1);
    actions()->addWidget(cancel);
    actions()->addWidget(_confirm);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    connect(_confirm, &QPushButton::clicked, this, &SimpleNameDialog::submit);
    connect(_field, &QLineEdit::returnPressed, this, &SimpleNameDialog::submit);
    if (_trimmedAndRequired) {
        const auto allowConfirm = [this] { _confirm->setEnabled(!_field->text().trimmed().isEmpty()); };
        connect(_field, &QLineEdit::textChanged, this, allowConfirm);
        // The prefilled text was set before the connection, so the button's first state has to be
        // worked out by hand.
        allowConfirm();
    }
}

void SimpleNameDialog::submit() {
    const QString text = _trimmedAndRequired ? _field->text().trimmed() : _field->text();
    // Return in the field gets here even while the confirm button is disabled, so a blank name is
    // turned down again. With the rule on, "  Klub " is answered as "Klub"; with it off, the text
    // goes out as typed and may be empty.
    if (_trimmedAndRequired && text.isEmpty()) return;
    if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->finish(this, text);
}

SimpleNameDialog* SimpleNameDialog::open(QWidget* context, const QString& initialText, QObject* opener, Done done) {
    return open(context, NameDialogForm{}, initialText, opener, std::move(done));
}

SimpleNameDialog* SimpleNameDialog::open(QWidget* context, const NameDialogForm& form, const QString& initialText,
                                         QObject* opener, Done done) {
    DialogOverlay* overlay = dialogOverlayOf(context);
    // The overlay is looked up before the dialog is created, so nothing has to be freed here; done
    // is dropped without being run.
    if (!overlay) return nullptr;
    auto* dialog = new SimpleNameDialog(form, initialText);
    overlay->open<QString>(dialog, opener, std::move(done));
    dialog->_field->setFocus();
    return dialog;
}

}  // namespace tarvona
