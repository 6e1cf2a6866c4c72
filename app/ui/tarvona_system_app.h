#pragma once

#include <QPointer>
#include <QWidget>

namespace tarvona {

class RouteStack;
class DialogOverlay;
class NotificationBar;
class PanelLayer;

// The root of the application: the screens, the non-modal panels over them, the
// modal dialog layer, the notification bar and, above everything, the
// calibration layer.
class TarvonaSystemApp : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* title = "TarvonaSystem";

    // firstScreen: the screen at the bottom of the stack, which is never popped
    // (the program's is the trainer home); the root takes ownership. Without one
    // the stack starts on the start screen.
    explicit TarvonaSystemApp(QWidget* firstScreen = nullptr, QWidget* parent = nullptr);
    // The screens go first, while the window and every layer are whole: a
    // screen's shut-down may still save into a history that a dialog shows.
    ~TarvonaSystemApp() override;

    // The root that contains widget, or nullptr.
    static TarvonaSystemApp* of(const QWidget* widget);

    RouteStack* routes() const { return _routes; }
    PanelLayer* panels() const { return _panels; }
    DialogOverlay* dialogs() const { return _dialogs; }
    NotificationBar* notifications() const { return _notifications; }

    // The layer that lies above every screen and dialog; the root takes ownership.
    void setCalibrationLayer(QWidget* layer);
    QWidget* calibrationLayer() const { return _calibrationLayer; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutLayers();

    RouteStack* _routes;
    PanelLayer* _panels;
    DialogOverlay* _dialogs;
    NotificationBar* _notifications;
    QPointer<QWidget> _calibrationLayer;
};

}  // namespace tarvona
