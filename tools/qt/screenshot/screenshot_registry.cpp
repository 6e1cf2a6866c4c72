/*
 * Keeps two tables for the whole process, setups by kind and name and additional options by name.
 * Constructing a registrar writes its entry, and the registrar itself holds nothing; the accessors
 * then hand the tables out read-only. The context's methods let a running setup read its option
 * values and wait on the event loop.
 */
#include "tools/qt/screenshot/screenshot_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <charconv>
#include <cmath>

namespace tarvona {
namespace {

std::map<ScreenshotKind, std::map<std::string, ScreenshotEntry>>& entries() {
    // Built on first use, so that registrars in any file may run in any order.
    static std::map<ScreenshotKind, std::map<std::string, ScreenshotEntry>> all;
    return all;
}

std::map<std::string, ScreenshotOption>& options() {
    static std::map<std::string, ScreenshotOption> all;
    return all;
}

}  // namespace

const char* screenshotKindName(ScreenshotKind kind) {
    switch (kind) {
        case ScreenshotKind::view: return "view";
        case ScreenshotKind::stage: return "stage";
        case ScreenshotKind::scene: return "scene";
        case ScreenshotKind::panel: return "panel";
        case ScreenshotKind::dialog: return "dialog";
    }
    return "view";
}

// Nothing means the option was not given; a given option without a value yields empty text, so
// callers can test the result itself for such flags.
std::optional<std::string> ScreenshotContext::option(const std::string& name) const {
    const auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

double ScreenshotContext::numberOption(const std::string& name, double fallback) const {
    const auto text = option(name);
    if (!text) return fallback;
    double value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) {
        throw ScreenshotFailure("--" + name + " is not a number: \"" + *text + "\"");
    }
    return value;
}

// The condition is tested before the clock and before any event is handled, so one that already
// holds returns true at once, even with a timeout of 0.
bool ScreenshotContext::pumpUntil(const std::function<bool()>& done, int timeoutMs) const {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        // Short slices let the condition and the time limit be tested again soon; a slow event
        // handler can still stretch the wait past the limit.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Indexing creates an empty map for a kind nobody registered, so the reference is valid for every
// kind.
const std::map<std::string, ScreenshotEntry>& screenshotEntries(ScreenshotKind kind) { return entries()[kind]; }

const std::map<std::string, ScreenshotOption>& screenshotOptions() { return options(); }

ScreenshotRegistrar::ScreenshotRegistrar(ScreenshotKind kind, std::string name, std::string description,
                                         ScreenshotSetup setup) {
    // Assignment makes a later registration of the same kind and name replace the earlier one.
    entries()[kind][std::move(name)] = {std::move(description), std::move(setup)};
}

ScreenshotOptionRegistrar::ScreenshotOptionRegistrar(std::string name, bool takesValue, std::string description,
                                                     ScreenshotSetup setup) {
    options()[std::move(name)] = {takesValue, std::move(description), std::move(setup)};
}

ScreenshotOptionRegistrar ScreenshotOptionRegistrar::callerPath(std::string name, std::string description) {
    ScreenshotOptionRegistrar registrar(name, true, std::move(description));
    // Must follow the constructor, which assigns the whole entry and would set the flag back to
    // false. The name is copied into the constructor because it is needed again here.
    options()[name].callerPath = true;
    return registrar;
}

}  // namespace tarvona
