// A stored qualification run: whatever its course map holds, what the report
// reads of a session the reader accepts never throws nor crashes.
#include <cstdint>
#include <string_view>

#include "app/qualification/core/qualification_report_texts.h"
#include "app/scene/core/arena_record_error.h"
#include "app/scene/core/arena_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvona;
    const auto json = parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    try {
        const ArenaSession session = ArenaSession::fromJson(*json);
        const QualificationReportFacts facts = QualificationReportFacts::of(session);
        (void)qualificationReportVerdict(facts);
        (void)qualificationStartText(session.startedAt());
        for (const QualificationReportStage& stage : facts.stages) {
            (void)qualificationStageTitle(stage);
            (void)qualificationStageSubtitle(stage);
            for (const ArenaShot& shot : stage.shots) (void)qualificationShotRow(shot, stage.rounds);
        }
    } catch (const ArenaRecordError&) {
    }
    return 0;
}
