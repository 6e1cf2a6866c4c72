#pragma once

namespace tarvona {

class Scheduler;
class TarvonaSystemApp;

// The root as the program shows it: the trainer home as its first screen, whose
// start-up begins at once, and the calibration layer above every screen, over
// the process-wide calibration engine. The caller owns it.
TarvonaSystemApp* makeApplicationRoot();
// The same with the home's run clock and timers on homeScheduler, which outlives
// the root (a tool's manual clock).
TarvonaSystemApp* makeApplicationRoot(Scheduler& homeScheduler);

}  // namespace tarvona
