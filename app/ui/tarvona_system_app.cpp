/*
 * Builds the layers of the main window as sibling child widgets and keeps them sized and stacked.
 * Resizes, changes of the dialogs or the notification bar and a new calibration layer all end in
 * layoutLayers, which places and raises every layer afresh. Widgets deeper in the tree find their
 * root through of().
 */
#include "app/ui/tarvona_system_app.h"

#include "app/l10n/localization_scope.h"
#include "app/ui/app_theme.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/notification_bar.h"
#include "app/ui/panel_layer.h"
#include "app/ui/route_stack.h"
#include "app/ui/start_screen.h"

namespace tarvona {

TarvonaSystemApp::TarvonaSystemApp(QWidget* firstScreen, QWidget* parent)
    : QWidget(parent), _routes(new RouteStack(this)), _panels(new PanelLayer(this)), _dialogs(new DialogOverlay(this)),
      _notifications(new NotificationBar(this)) {
    setObjectName("TarvonaSystemApp");
    setWindowTitle(title);
    app_theme::apply(this);
    new LocalizationScope(this);
    _routes->push(firstScreen ? firstScreen : new StartScreen());
    // While a dialog is open, the screens, the panels and the notification bar take no input.
    _dialogs->shieldWhileOpen(_routes);
    _dialogs->shieldWhileOpen(_panels);
    _dialogs->shieldWhileOpen(_notifications);
    connect(_dialogs, &DialogOverlay::changed, this, &TarvonaSystemApp::layoutLayers);
    connect(_notifications, &NotificationBar::changed, this, &TarvonaSystemApp::layoutLayers);
}

// Deleting the stack also takes it out of the child list, so QWidget's destructor does not delete
// it again. In this body the object is still a TarvonaSystemApp, so of() can find it from a screen
// being destroyed.
TarvonaSystemApp::~TarvonaSystemApp() { delete _routes; }

TarvonaSystemApp* TarvonaSystemApp::of(const QWidget* widget) {
    // The search starts at the widget itself, so the root finds itself; a null widget skips the
    // loop.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* app = qobject_cast<TarvonaSystemApp*>(const_cast<QWidget*>(w))) return app;
    }
    return nullptr;
}

void TarvonaSystemApp::setCalibrationLayer(QWidget* layer) {
    if (_calibrationLayer) _calibrationLayer->deleteLater();
    _calibrationLayer = layer;
    if (layer) {
        layer->setParent(this);
        // setParent hides a widget, so the layer must be shown again.
        layer->show();
    }
    layoutLayers();
}

void TarvonaSystemApp::resizeEvent(QResizeEvent*) { layoutLayers(); }

void TarvonaSystemApp::layoutLayers() {
    _routes->setGeometry(rect());
    _panels->setGeometry(rect());
    _dialogs->setGeometry(rect());
    // At least 16 pixels stay free at each side: a window 500 wide gets a bar of 468 at x = 16,
    // one 1000 wide gets 720 at x = 140.
    const int barWidth = std::min(width() - 32, 720);
    const int barHeight = _notifications->sizeHint().height();
    _notifications->setGeometry((width() - barWidth) / 2, height() - barHeight - 24, barWidth, barHeight);
    // Stacking order, bottom to top: screens, panels, dialogs, notification, calibration layer.
    _panels->raise();
    _dialogs->raise();
    _notifications->raise();
    if (_calibrationLayer) {
        _calibrationLayer->setGeometry(rect());
        _calibrationLayer->raise();
    }
}

}  // namespace tarvona
