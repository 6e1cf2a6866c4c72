#pragma once

namespace tarvona {

class Scheduler;
class TarvonaSystemApp;

// Whether the root begins with its start-up film over the home or with the
// home alone (as after the film; it can still be replayed).
enum class StartupFilm { play, ended };

// The root as the program shows it: the start-up film over the trainer home as
// its first screen, whose start-up begins at once beneath the film, and the
// calibration layer above every screen, over the process-wide calibration
// engine. The film asks the desktop (session bus) whether it wants animations.
// The caller owns it.
TarvonaSystemApp* makeApplicationRoot();
// The same with the home's run clock and timers, the film's clock, the scene
// reference captures and the games' frames on scheduler, which outlives the
// root (a tool's or a test's manual clock); the film does not ask the desktop
// and always moves.
TarvonaSystemApp* makeApplicationRoot(Scheduler& scheduler, StartupFilm film);

}  // namespace tarvona
