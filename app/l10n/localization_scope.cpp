/*
 * Keeps a registry from root widgets to their scopes and finds the scope of a widget by climbing
 * its parents until one is registered. A scope holds the texts of the selected language and
 * replaces them when the selection changes. The registry has no lock.
 */
#include "app/l10n/localization_scope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QWidget>

#include "app/l10n/app_language.h"

namespace tarvona {

namespace {

QHash<const QWidget*, const LocalizationScope*>& scopesByRoot() {
    static QHash<const QWidget*, const LocalizationScope*> scopes;
    return scopes;
}

}  // namespace

LocalizationScope::LocalizationScope(QWidget* root)
    : QObject(root), _root(root), _localizations(lookupAppLocalizations(AppLanguage::selected().languageCode())) {
    // The registry has one entry per root, so a root takes a single scope.
    scopesByRoot().insert(root, this);
    root->setLocale(AppLanguage::selected().locale());
    connect(&AppLanguage::selected(), &SelectedLanguage::changed, this, &LocalizationScope::followSelectedLanguage);
}

// _root serves here only as a key and is not dereferenced: the root deletes the scope as its child
// while being destroyed itself.
LocalizationScope::~LocalizationScope() { scopesByRoot().remove(_root); }

const LocalizationScope* LocalizationScope::of(const QWidget* context) {
    const auto& scopes = scopesByRoot();
    for (const QWidget* widget = context; widget; widget = widget->parentWidget()) {
        if (const auto* scope = scopes.value(widget)) return scope;
    }
    return nullptr;
}

void LocalizationScope::followSelectedLanguage() {
    const QString& code = AppLanguage::selected().languageCode();
    if (code == languageCode()) return;
    // Texts and locale are replaced before the event goes out, because widgets read them while
    // handling it. The old texts are destroyed here, so references from localizations() do not
    // outlast a change.
    _localizations = lookupAppLocalizations(code);
    _root->setLocale(AppLanguage::selected().locale());
    QEvent languageChange(QEvent::LanguageChange);
    // sendEvent returns once the event has been handled, so changed() is emitted after the widgets
    // have been told.
    QCoreApplication::sendEvent(_root, &languageChange);
    Q_EMIT changed();
}

}  // namespace tarvona
