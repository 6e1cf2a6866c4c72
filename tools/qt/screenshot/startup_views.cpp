// The start-up film over the home, at a chosen film time.
#include <string>

#include "app/ui/tarvona_system_app.h"
#include "app/startup/cinematic_intro_frame.h"
#include "app/startup/intro_animation.h"
#include "app/startup/startup_intro.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

const ScreenshotOptionRegistrar filmTime("film-time", true,
                                         "the film time of --view startup-film in seconds, 0..8.4 (1.7 by default)");

const ScreenshotRegistrar startupFilm(
    ScreenshotKind::view, "startup-film",
    "the start-up film over the home at --film-time, as its replay shows it once prepared",
    [](ScreenshotContext& context) {
        const double seconds = context.numberOption("film-time", 1.7);
        // The limit comes from length_s, while the help text and the message spell out 8.4; a new
        // film length needs all of them changed.
        if (seconds < 0 || seconds > CinematicIntroFrame::length_s) {
            throw ScreenshotFailure("--film-time takes seconds 0..8.4, not " + std::to_string(seconds));
        }
        auto* splash = context.root.findChild<AppStartupSplash*>();
        if (!splash) throw ScreenshotFailure("the start-up film was not found");
        // The replay is started and awaited before the time is set, so the position applies to a
        // film that is ready to be drawn.
        splash->_replay();
        if (!context.pumpUntil([splash] { return splash->prepared(); })) {
            throw ScreenshotFailure("the start-up film did not get ready");
        }
        // The controller takes a share of the film, not seconds: 1.7 s of 8.4 s is about 0.202.
        splash->controller().setValue(seconds / CinematicIntroFrame::length_s);
    });

}  // namespace
}  // namespace tarvona
