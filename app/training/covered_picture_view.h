#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace tarvona {

// A still picture that fills its box: an application picture scaled to cover
// the box (cropped evenly on the sides that overflow, never stretched) with
// painters drawn over it in order. The picture is decoded on the file queue;
// until it is in, the view draws nothing, so whatever lies under it shows. A
// view without a picture source draws its painters at once. Main thread only.
class CoveredPictureView : public QWidget {
    Q_OBJECT
public:
    using Layer = std::function<void(QPainter& canvas, QSizeF size)>;

    // source: an "assets/…" picture, or empty for painters alone.
    explicit CoveredPictureView(std::string source, std::vector<Layer> layers = {}, QWidget* parent = nullptr);

    const std::string& source() const { return _source; }
    // Whether the picture (when there is a source) has been decoded and is drawn.
    bool isReady() const { return _source.empty() || !_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string _source;
    std::vector<Layer> _layers;
    QImage _picture;
};

}  // namespace tarvona
