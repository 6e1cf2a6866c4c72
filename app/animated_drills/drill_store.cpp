/*
 * Names each kind's settings file after its entry in drillKindNames; renaming an entry would leave
 * the saved settings behind.
 */
#include "app/animated_drills/drill_store.h"

#include "app/stage/core/enum_names.h"

namespace tarvona {

std::unique_ptr<DrillStore> DrillStore::local(DrillKind kind, QObject* parent) {
    return std::make_unique<DrillStore>(
        gameSettingsFile("drill_" + std::string(enumName(drillKindNames, kind)) + "_settings.json"), parent);
}

}  // namespace tarvona
