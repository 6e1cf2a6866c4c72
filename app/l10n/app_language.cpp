/*
 * Keeps the application's language in one shared object and mirrors the user's choice in a small
 * text file. At start-up load() reads the file and falls back to the system's language; later
 * choose() switches the shared object first and writes the file afterwards. Both go through
 * SelectedLanguage::set(), whose signal tells listeners about a real change.
 */
#include "app/l10n/app_language.h"

#include <QStringDecoder>

#include "engine/core/file_store.h"
#include "engine/core/storage_paths.h"
#include "engine/core/store_file.h"
#include "engine/file_tasks.h"

namespace tarvona {

namespace {

const QString polish = QStringLiteral("pl");
const QString english = QStringLiteral("en");

// U+FEFF is no white space to Qt, so the byte-order mark is tested separately.
bool isTrimmed(QChar c) { return c.isSpace() || c == QChar(0xFEFF); }

}  // namespace

void SelectedLanguage::set(const QString& languageCode) {
    // Without this check, choosing the current language again would emit changed() for nothing.
    if (languageCode == _languageCode) return;
    _languageCode = languageCode;
    Q_EMIT changed();
}

SelectedLanguage& AppLanguage::selected() {
    static SelectedLanguage language(initialLocale());
    return language;
}

const QLocale& AppLanguage::systemLocale() {
    static const QLocale locale = [] {
        // The first of the user's preferred languages, else the system locale itself.
        const QStringList preferred = QLocale::system().uiLanguages();
        return preferred.isEmpty() ? QLocale::system() : QLocale(preferred.first());
    }();
    return locale;
}

QString AppLanguage::initialLocale() { return languageCodeForSystemLocale(systemLocale()); }

QString AppLanguage::languageCodeForSystemLocale(const QLocale& systemLocale) {
    return systemLocale.language() == QLocale::Polish ? polish : english;
}

std::string AppLanguage::file() { return storage_paths::hiddenFolderFile("language.txt"); }

QString AppLanguage::storedLanguageCode(const QByteArray& contents) {
    // Stateless makes a UTF-8 sequence cut off at the end count as an error instead of being held
    // back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(contents);
    if (decoder.hasError()) return {};
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    text = text.mid(begin, end - begin);
    // The comparison is exact after trimming: " pl\n" gives "pl", while "PL" or "pl en" gives an
    // empty string.
    return text == polish || text == english ? text : QString();
}

void AppLanguage::load() {
    // Read before the window is built: a bounded read that never blocks.
    const StoreFileRead contents = readStoreFile(file(), StoreFileKind::settings);
    // An unreadable file and one without a known code both end as an empty string, so the next
    // line needs a single fallback.
    const QString stored = contents.read() ? storedLanguageCode(QByteArray::fromStdString(contents.bytes)) : QString();
    selected().set(stored.isEmpty() ? initialLocale() : stored);
}

void AppLanguage::choose(const QString& languageCode, std::function<void(bool stored)> stored) {
    const QString chosen = languageCode == polish ? polish : english;
    // Set before the write is queued, so the language in force does not depend on the disk; a
    // failed write only means the choice is missing at the next load().
    selected().set(chosen);
    // The file queue stores the choices one after another, in the order made.
    runFileTask<bool>(
        &selected(), [path = file(), contents = chosen.toStdString()] { return writeFileAtomically(path, contents).ok; },
        [stored = std::move(stored)](bool ok) {
            // The callback is optional, and calling an empty std::function would throw.
            if (stored) stored(ok);
        });
}

}  // namespace tarvona
