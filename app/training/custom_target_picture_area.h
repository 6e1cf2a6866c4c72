#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/training/custom_target_editor_state.h"

namespace tarvona {

// The picture of the zone editor: until the mask is loaded the editor's message
// (or "Wczytywanie obrazu…") on a dark ground; then the picture stretched into
// the largest rectangle of the mask's proportions, centred, with the zones drawn
// over it. A press that moves further than the platform's drag distance is a
// drag from the point pressed; one that does not is a press. Every gesture goes
// to the state as a point of the picture, then changed() asks the editor to show
// the state again. Main thread only.
class CustomTargetPictureArea : public QWidget {
    Q_OBJECT
public:
    explicit CustomTargetPictureArea(CustomTargetEditorState& state, QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    // Where the picture is drawn; empty until the mask is loaded.
    QRectF pictureRect() const;
    // The widget point of a picture point, for tests and tools that click it.
    QPointF widgetPoint(Point picturePoint) const;

Q_SIGNALS:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Point picturePoint(QPointF at) const;

    CustomTargetEditorState& _state;
    QImage _picture;
    std::optional<QPointF> _pressedAt;
    bool _dragging = false;
};

}  // namespace tarvona
