#include <QWidget>

#include "app/main/tarvona_system_app.h"
#include "engine/engine_handle.h"

// The entry the host calls once it has created its window.
extern "C" __attribute__((visibility("default"))) QWidget* tarvona_application_root(
    const tarvona::EngineHandle* engine) {
    if (!engine || !engine->messenger || !engine->views) return nullptr;
    return new tarvona::TarvonaSystemApp();
}
