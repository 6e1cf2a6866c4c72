#include <QWidget>

#include "app/l10n/app_language.h"
#include "app/main/application_root.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/engine_handle.h"

// The entry the host calls once it has created its window.
extern "C" __attribute__((visibility("default"))) QWidget* tarvona_application_root(
    const tarvona::EngineHandle* engine) {
    if (!engine || !engine->messenger || !engine->views) return nullptr;
    // The stored language is in force before the first screen is built.
    tarvona::AppLanguage::load();
    return tarvona::makeApplicationRoot();
}
