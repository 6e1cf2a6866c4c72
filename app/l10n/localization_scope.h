#pragma once

#include <QObject>
#include <memory>

#include "app/l10n/app_localizations.h"

class QWidget;

namespace tarvona {

// Makes a widget (the application's root) the localisation scope of every widget
// under it: they see the texts of AppLanguage::selected(). When the language
// changes, the scope makes the new language's texts, sets the root's locale and
// sends QEvent::LanguageChange to the root, which hands it to every widget under
// it, so that each shows its texts again. Main thread only.
class LocalizationScope : public QObject {
    Q_OBJECT
public:
    // The root owns the scope.
    explicit LocalizationScope(QWidget* root);
    ~LocalizationScope() override;

    const AppLocalizations& localizations() const { return *_localizations; }
    const QString& languageCode() const { return _localizations->languageCode(); }

    // The nearest scope above context (context included); nullptr outside every scope.
    static const LocalizationScope* of(const QWidget* context);

Q_SIGNALS:
    void changed();

private:
    void followSelectedLanguage();

    QWidget* _root;
    std::unique_ptr<AppLocalizations> _localizations;
};

}  // namespace tarvona
