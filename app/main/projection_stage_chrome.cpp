// The veil behind an open section window of the stage's panel.
#include <QPainter>

#include "app/main/projection_stage.h"

namespace tarvona {

namespace {

// Black at 40 % behind the open section window; it takes the presses that miss
// the window, so that nothing under it is touched.
class SectionDimming : public QWidget {
public:
    explicit SectionDimming(QWidget* parent) : QWidget(parent) { setObjectName("section-dimming"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 102));
    }
    void mousePressEvent(QMouseEvent*) override {}
};

}  // namespace

void ProjectionStage::updateSectionDimming() {
    const bool shown = _input.values.panelOpen && _input.panelSection && !_input.sectionWindowHidden;
    if (shown == bool(_sectionDimming)) return;
    if (shown) {
        _sectionDimming = new SectionDimming(this);
        _sectionDimming->show();
    } else {
        delete _sectionDimming;
    }
    _layers[sectionDimmingLayer] = _sectionDimming;
    restack();
}

}  // namespace tarvona
