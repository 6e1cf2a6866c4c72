#pragma once

#include <QImage>
#include <functional>

class QObject;

namespace tarvona {

inline constexpr const char* clayMeadowPicture = "assets/images/clay-range-meadow-v1.png";
inline constexpr const char* clayLauncherPicture = "assets/images/clay-launcher-v2.png";

// The pictures of the clay scenes, decoded once for the whole process: the
// meadow backdrop and the launching machine. A decoded picture is kept here for
// the process's life (beyond the shared picture cache's byte limit); a failure
// keeps nothing and the next load reads the file again. Main thread only.
class ClayAssets {
public:
    // done gets the picture, or a null picture when it cannot be read; at once
    // when it is kept already. done is not called once context has been destroyed.
    using Done = std::function<void(const QImage& picture)>;

    // The meadow backdrop of the clay range.
    static void load(Done done, QObject* context = nullptr);
    // The launching machine; a success also sets launcherImage.
    static void loadLauncher(Done done = {}, QObject* context = nullptr);
    // The machine's picture once a load has decoded it; null before.
    static QImage launcherImage();
};

}  // namespace tarvona
