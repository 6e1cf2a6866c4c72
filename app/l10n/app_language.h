#pragma once

#include <QByteArray>
#include <QLocale>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <utility>

namespace tarvona {

// The language in force, "pl" or "en". Main thread only.
class SelectedLanguage : public QObject {
    Q_OBJECT
public:
    // "pl" or "en".
    const QString& languageCode() const { return _languageCode; }
    QLocale locale() const { return QLocale(_languageCode); }

Q_SIGNALS:
    // Emitted when the language changes; setting the language in force emits nothing.
    void changed();

private:
    friend class AppLanguage;
    explicit SelectedLanguage(QString languageCode) : _languageCode(std::move(languageCode)) {}
    void set(const QString& languageCode);

    QString _languageCode;
};

// Which language the application shows, where the choice is stored, how it is
// read at start-up and how it is changed. Static members only; main thread only.
class AppLanguage {
public:
    AppLanguage() = delete;

    // The language in force; made at its first use with initialLocale().
    static SelectedLanguage& selected();

    // The system's primary locale, read once (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    static const QLocale& systemLocale();
    // "pl" for a Polish system locale, "en" for every other.
    static QString initialLocale();
    static QString languageCodeForSystemLocale(const QLocale& systemLocale);

    // "HOME" (a set but empty value included) or else the current directory,
    // followed by "/.tarvona_system/language.txt".
    static std::string file();

    // The code that a language file's bytes store: "pl" or "en" after trimming
    // white space and a byte-order mark; empty when they store no choice.
    static QString storedLanguageCode(const QByteArray& contents);

    // Sets selected() to the stored choice, or to initialLocale() without one.
    static void load();

    // Switches to "pl" when languageCode is "pl", else to "en", at once; then
    // stores the choice off the main thread. Choices are stored in the order made.
    // stored (optional) runs on the main thread once the write has finished,
    // with whether it succeeded; a failure is not shown to the user.
    static void choose(const QString& languageCode, std::function<void(bool stored)> stored = {});
};

}  // namespace tarvona
