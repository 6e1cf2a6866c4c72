// The chrome's own pieces of the stage: the top bar's shadow and the veil
// behind an open section window of the stage's panel.
#include <QLinearGradient>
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

// The top bar's soft shadow on the stage below it: black fading to nothing
// over its depth. Presses pass through it.
class TopBarShadow : public QWidget {
public:
    static constexpr int depth = 14;

    explicit TopBarShadow(QWidget* parent) : QWidget(parent) {
        setObjectName("stage-top-bar-shadow");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(width(), depth);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient fall(0, 0, 0, height());
        fall.setColorAt(0, QColor(0, 0, 0, 120));
        fall.setColorAt(0.45, QColor(0, 0, 0, 45));
        fall.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(rect(), fall);
    }
};

}  // namespace

void ProjectionStage::makeTopBarShadow() {
    _topBarShadow = new TopBarShadow(this);
    _topBarShadow->hide();
    _layers[topBarShadowLayer] = _topBarShadow;
}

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
