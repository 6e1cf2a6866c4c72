#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

namespace tarvona {

// Where an entry of the panel layer stands: its rectangle in a layer of the
// given size, for an entry whose size hint is sizeHint. Asked again whenever
// the window is resized and whenever the entry's size hint changes.
using PanelPlacement = std::function<QRect(QSize layer, QSize sizeHint)>;

// An entry top below the layer's top, right from its right edge and bottom from
// its bottom edge (never less than zero high), width wide. In a layer too narrow
// for that with right kept free on its left as well, it narrows, down to
// narrowest (at most width).
PanelPlacement besideRightEdge(int top, int right, int bottom, int width, int narrowest);

// Non-modal panels over the screens: the root lays this layer above the route
// stack and below the dialogs, the notification bar and the calibration layer.
// An entry is placed by its own rule, kept on every resize; the layer takes
// input only where an entry is shown, so a press beside the entries reaches
// the screen below. While a dialog is open the entries take no input, like the
// screens.
//
// Ownership: the layer owns an entry from add() until it leaves. remove()
// hides it and deletes it later; an entry deleted by anyone else leaves at
// once. Main thread only.
class PanelLayer : public QWidget {
    Q_OBJECT
public:
    explicit PanelLayer(QWidget* parent = nullptr);
    ~PanelLayer() override;

    // Takes ownership of entry, places it by placement and shows it above the
    // entries added before. An entry already in the layer only gets the new rule.
    void add(QWidget* entry, PanelPlacement placement);
    // Takes entry out of the layer and deletes it later; nothing when it is not in the layer.
    void remove(QWidget* entry);
    bool contains(const QWidget* entry) const;
    int count() const { return static_cast<int>(_entries.size()); }

Q_SIGNALS:
    // An entry came or left.
    void changed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry {
        QWidget* widget;  // identity only: the entry may be mid-destruction
        PanelPlacement placement;
    };

    void place(const Entry& entry);
    void entryDestroyed(QObject* entry);
    // Takes input only over the shown entries; hides the layer without any.
    void updateInputArea();
    std::vector<Entry>::iterator find(const QObject* entry);

    std::vector<Entry> _entries;
};

}  // namespace tarvona
