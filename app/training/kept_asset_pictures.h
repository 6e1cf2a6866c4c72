#pragma once

#include <QImage>
#include <functional>
#include <string>

class QObject;

namespace tarvona {

// Decodes the picture of an application asset through loadAssetPicture and keeps
// a success for the life of the process, beyond the shared picture cache's byte
// limit: a game's backdrop is decoded once however often its screen opens, and
// every screen of it shares the one picture. A failure keeps nothing, so the
// next load reads the file again. done gets the picture, or a null picture when
// it cannot be read; at once when it is kept already. done is not called once
// context has been destroyed. Main thread only.
void loadKeptAssetPicture(const std::string& source, std::function<void(const QImage&)> done,
                          QObject* context = nullptr);

}  // namespace tarvona
