/*
 * Reads a null list pointer as one shared empty list, and compares pointers before comparing
 * stages one by one.
 */
#include "app/stage/core/shared_stage_list.h"

namespace tarvona {

const std::vector<StageConfiguration>& stagesOf(const SharedStageList& list) {
    static const std::vector<StageConfiguration> none;
    return list ? *list : none;
}

bool sameStages(const SharedStageList& a, const SharedStageList& b) { return a == b || stagesOf(a) == stagesOf(b); }

}  // namespace tarvona
