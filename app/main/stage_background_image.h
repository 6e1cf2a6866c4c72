#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>

#include "app/calibration/projection_face_filter.h"
#include "app/stage/core/stage_background.h"

namespace tarvona {

class TrText;

// Draws a stage background scaled to cover the view and cropped: an asset
// background from the application's assets, any other from the file at its source,
// both read through the target picture cache. The picture is decoded once and
// scaled once per size of the view, so a repaint at the same size only copies it.
// A picture that cannot be read shows a dark box with "Brak pliku tła"; it is not
// kept, and once its file has changed (written, replaced, removed) the next paint
// reads it again. A user's file is decoded on a worker: the box stays dark until it
// answers. Seen through the projection colour filter, the view draws its scaled
// copy through the filter, which keeps the filtered copy until the copy changes.
// Main thread only.
class StageBackgroundImage : public QWidget, public FilterableFace {
    Q_OBJECT
public:
    explicit StageBackgroundImage(StageBackground background, QWidget* parent = nullptr);

    const StageBackground& background() const { return _background; }
    // Whether the picture could not be read and the "Brak pliku tła" box is shown.
    bool showsMissingFile() const { return _state == State::missing; }
    // Whether the picture is read and drawn.
    bool showsPicture() const { return _state == State::shown; }
    // How many times the picture has been scaled to the view's size.
    std::uint64_t scalings() const { return _scalings; }

    void setFaceFilter(std::shared_ptr<ProjectionFaceFilter> filter) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class State { loading, shown, missing };
    // Whether the file exists, its modification time in nanoseconds and its size.
    using FileState = std::tuple<bool, std::int64_t, std::uintmax_t>;

    void load();
    void loaded(const QImage& picture);
    void placeMissingText();
    FileState fileState() const;

    StageBackground _background;
    State _state = State::loading;
    QImage _picture;
    QImage _covered;  // the picture scaled to cover the view, in device pixels
    std::optional<FileState> _failedFile;
    std::uint64_t _scalings = 0;
    std::shared_ptr<ProjectionFaceFilter> _faceFilter;
    TrText* _missingText;
};

}  // namespace tarvona
