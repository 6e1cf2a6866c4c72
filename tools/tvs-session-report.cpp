// tvs-session-report: writes the HTML report of the newest session of a history.
//
//   tvs-session-report [--language pl|en] HISTORY OUT_FOLDER
//
// HISTORY is a session history file ("session_history.json": an array of
// sessions, newest first); the page of its first session with shots is written
// into OUT_FOLDER (created when missing) as "session_report_" + time stamp +
// ".html", with Polish captions unless --language en. Prints one JSON line
// {"written": path} or {"error": text}. Exit 0 on success, 2 on a bad argument,
// a history that cannot be read or holds no session, or a failed write.

#include <cstdio>
#include <string>
#include <vector>

#include "app/stage/core/session_report_html.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"

namespace {

using namespace tarvona;

int usage() {
    std::fputs("usage: tvs-session-report [--language pl|en] HISTORY OUT_FOLDER\n", stderr);
    return 2;
}

int printed(const Json& line, int status) {
    std::printf("%s\n", compactJson(line).c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ReportLanguage language = ReportLanguage::polish;
    if (arguments.size() == 4 && arguments[0] == "--language") {
        if (arguments[1] != "pl" && arguments[1] != "en") return usage();
        language = arguments[1] == "en" ? ReportLanguage::english : ReportLanguage::polish;
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() != 2) return usage();

    const auto text = readWholeFile(arguments[0]);
    const auto history = text ? decodeSessionHistory(*text) : std::nullopt;
    if (!history) return printed(Json{{"error", "cannot read the session history " + arguments[0]}}, 2);
    const auto newest = mergedSessionHistory(*history, {});  // with shots, newest first
    if (newest.empty()) return printed(Json{{"error", "the history holds no session with shots"}}, 2);
    const WrittenSessionReport written = writeSessionReport(arguments[1], newest.front(), {}, language, recordTimeNow());
    if (!written.outcome) return printed(Json{{"error", written.outcome.error}}, 2);
    return printed(Json{{"written", written.file.string()}}, 0);
}
