#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "app/training/target_box_view.h"

namespace tarvona {

// A target shown as the user's own picture file, fitted whole into 320 x 240.
// Without a path (none, or only blanks) the view is an empty 220 x 220 box; a
// file that cannot be read or decoded shows a broken-picture icon instead. The
// picture comes from the target picture cache: it is decoded off the main
// thread, and the box stays empty until it is ready.
class CustomImageTarget : public TargetBoxView {
    Q_OBJECT
public:
    explicit CustomImageTarget(const std::optional<std::string>& imagePath, QWidget* parent = nullptr);

    enum class Content { empty, loading, picture, brokenPicture };
    Content content() const { return _content; }

protected:
    void paintBox(QPainter& canvas) const override;

private:
    void show(const QImage& picture);

    Content _content = Content::empty;
    QImage _picture;
};

}  // namespace tarvona
