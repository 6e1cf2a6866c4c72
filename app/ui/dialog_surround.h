#pragma once

#include <QWidget>
#include <functional>

namespace tarvona {

// How an open dialog may be dismissed without one of its own buttons.
enum class DialogDismiss {
    byBackgroundOrEscape,  // a click outside the dialog or the Escape key
    escapeOnly,            // the Escape key; a click outside does nothing
    onlyByDialog,          // neither: only the dialog closes itself
};

// What lies around a dialog: the screens dimmed, or left as they are.
enum class DialogSurround { dim, transparent };

struct DialogOptions {
    DialogDismiss dismiss = DialogDismiss::byBackgroundOrEscape;
    DialogSurround surround = DialogSurround::dim;
    // The margin kept free between the window's edge and the dialog.
    int inset_px = 16;
};

// The full-window layer of one open dialog: paints the surround, centres the
// dialog within the inset, catches every click outside it and keeps Tab
// inside it. Owned by the dialog layer; owns its dialog.
class DialogSurroundLayer : public QWidget {
public:
    DialogSurroundLayer(QWidget* dialog, DialogOptions options, std::function<void()> onDismissRequest,
                        QWidget* parent);

    QWidget* dialog() const { return _dialog; }
    const DialogOptions& options() const { return _options; }
    void setDismiss(DialogDismiss dismiss) { _options.dismiss = dismiss; }
    // The dialog is being destroyed: nothing may reach it any more.
    void forgetDialog() { _dialog = nullptr; }
    void layoutDialog();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* _dialog;
    DialogOptions _options;
    std::function<void()> _onDismissRequest;
};

}  // namespace tarvona
