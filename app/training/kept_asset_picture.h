#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <string>

class QObject;

namespace tarvona {

// One picture a game's painters read, decoded through the shared asset pictures
// (loadAssetPicture) and then kept here for the life of the process, so that the
// shared cache's byte limit never takes it from under a painter. A failure keeps
// nothing: the next load reads the file again. Main thread only.
class KeptAssetPicture {
public:
    // source: an "assets/…" source or a file path.
    explicit KeptAssetPicture(std::string source);

    // done gets the picture, or a null picture when it cannot be read: at once
    // when it is kept already, else once the shared decode has ended. done is not
    // called once context has been destroyed; a success is kept also then.
    using Done = std::function<void(const QImage& picture)>;
    void load(Done done = {}, QObject* context = nullptr);

    // The kept picture; null until a load has succeeded.
    const QImage& picture() const { return *_picture; }

private:
    std::string _source;
    // Shared with a decode under way, which may end after this holder has gone.
    std::shared_ptr<QImage> _picture = std::make_shared<QImage>();
};

}  // namespace tarvona
