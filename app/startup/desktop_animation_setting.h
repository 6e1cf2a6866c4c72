#pragma once

#include <chrono>
#include <functional>

class QDBusConnection;

namespace tarvona {

// Gets the desktop's answer on animations: false when the user turned them off.
using AnimationsAnswer = std::function<void(bool animationsEnabled)>;
// Asks the desktop once, without waiting; answers on the main thread, at once or
// later (a reader that never answers leaves the film as it is).
using AnimationsSettingReader = std::function<void(AnimationsAnswer answer)>;

inline constexpr std::chrono::milliseconds animationsReplyLimit{3000};

// Reads "enable-animations" of "org.gnome.desktop.interface" through the
// desktop portal's Settings interface on bus, asynchronously. No bus, no portal,
// no such key, an error, a reply that is not a truth value or no reply within
// animationsReplyLimit all answer true (animations on). Main thread only.
void readDesktopAnimationsSetting(const QDBusConnection& bus, AnimationsAnswer answer);

// The reader of the session bus's portal, as the program uses it.
AnimationsSettingReader sessionAnimationsSettingReader();

}  // namespace tarvona
