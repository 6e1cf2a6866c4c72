#pragma once

namespace tarvona {

class TarvonaSystemApp;

// The root as the program shows it: the screens with the calibration layer
// above them, over the process-wide calibration engine. The caller owns it.
TarvonaSystemApp* makeApplicationRoot();

}  // namespace tarvona
