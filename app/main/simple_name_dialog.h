#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/main/dialog_card.h"

class QLineEdit;

namespace tarvona {

// A dialog over the home that asks for one name: a titled card with one
// labelled text field, prefilled and focused, and the buttons "ANULUJ" and
// "DODAJ". The title and the label are shown as written; the buttons follow
// the language. Main thread only.
class SimpleNameDialog : public DialogCard {
    Q_OBJECT
public:
    // The entered text, or nothing when cancelled or dismissed.
    using Done = std::function<void(std::optional<QString>)>;

    static constexpr const char* titleText = "Nowy profil strzelca";
    static constexpr const char* fieldLabelText = "Nazwa profilu";

    // Opens the dialog in the dialog layer of context's root; nullptr when there
    // is none. done is not run once opener is destroyed.
    static SimpleNameDialog* open(QWidget* context, const QString& initialText, QObject* opener, Done done);

    QLineEdit* field() const { return _field; }

private:
    explicit SimpleNameDialog(const QString& initialText, QWidget* parent = nullptr);
    void submit();

    QLineEdit* _field;
};

}  // namespace tarvona
