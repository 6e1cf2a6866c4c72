#pragma once

#include <QImage>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPushButton;

namespace tarvona {

class AppStartupSplash;

// The film's layer over the splash's content while the film shows: it hides
// the content as far as the content's opacity asks, paints the film frame at
// the film's opacity, holds the keyboard focus (Escape and Space skip, Tab stays)
// and takes every press, so the content beneath takes none. At the top right it
// holds the sound toggle and the skip button. The frame is kept as a picture and
// painted again only when its time, size or language changes. Main thread only.
class StartupFilmLayer : public QWidget {
    Q_OBJECT
public:
    static constexpr int controlsMargin = 18;

    explicit StartupFilmLayer(AppStartupSplash& splash);

    QPushButton* muteButton() const { return _mute; }
    QPushButton* skipButton() const { return _skip; }
    // Shows the opacity in force; repaints.
    void refresh();
    // Shows the mute state and the texts in the language in force.
    void showControls();
    // The kept frame is painted again on the next paint.
    void forgetFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct FrameKey {
        double time_s = -1;
        QSize pixels;
        QString language;
        bool operator==(const FrameKey&) const = default;
    };
    const QImage& frame();
    void placeControls();

    AppStartupSplash& _splash;
    QWidget* _controls;
    QGraphicsOpacityEffect* _controlsOpacity;
    QPushButton* _mute;
    QPushButton* _skip;
    QImage _frame;
    FrameKey _frameKey;
};

}  // namespace tarvona
