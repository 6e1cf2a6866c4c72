#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/ui/dialog_card.h"

class QLineEdit;
class QPushButton;

namespace tarvona {

// What a name dialog asks: its title, the field's label, the confirming
// button, and the rules of the field.
struct NameDialogForm {
    QString title = QStringLiteral("Nowy profil strzelca");
    QString fieldLabel = QStringLiteral("Nazwa profilu");
    QString confirmLabel = QStringLiteral("DODAJ");
    // An example name in a muted line under the field; none when empty.
    QString hint;
    // The most characters the field takes; 0 for no limit.
    int maxLength = 0;
    // The answer is trimmed of surrounding white space, and a blank one cannot be confirmed.
    bool trimmedAndRequired = false;
};

// A dialog over the home that asks for one name: a titled card with one
// labelled text field, prefilled and focused, and the buttons "ANULUJ" and the
// form's confirming button, both following the language. Main thread only.
class SimpleNameDialog : public DialogCard {
    Q_OBJECT
public:
    // The entered text, or nothing when cancelled or dismissed.
    using Done = std::function<void(std::optional<QString>)>;

    // Opens the dialog in the dialog layer of context's root; nullptr when there
    // is none. done is not run once opener is destroyed.
    static SimpleNameDialog* open(QWidget* context, const QString& initialText, QObject* opener, Done done);
    static SimpleNameDialog* open(QWidget* context, const NameDialogForm& form, const QString& initialText,
                                  QObject* opener, Done done);

    QLineEdit* field() const { return _field; }
    QPushButton* confirmButton() const { return _confirm; }

private:
    SimpleNameDialog(const NameDialogForm& form, const QString& initialText, QWidget* parent = nullptr);
    void submit();

    bool _trimmedAndRequired;
    QLineEdit* _field;
    QPushButton* _confirm;
};

}  // namespace tarvona
