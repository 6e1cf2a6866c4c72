#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <cstdint>

class QPainter;
class QPainterPath;

namespace tarvona {

class SportModel;

// How a piece of painted steel is finished.
struct SteelFinish {
    bool dark = false;  // dark grey: the star's hub
    bool gold = false;  // light to deep gold: the duel's stop plates
};

// The targets layer of the sport scenes: the Texas star, the poppers and
// pendulums with their frames and cables, the mechanical range with its rails
// and lamps, the two duel lanes, the players' plates standing, tipping or
// falling, the wooden covers and the landing dust. Every size follows the unit
// u = min(W, H) / 900 of the scene area; the ground line lies at 0.79 H. Reads
// the model as it is at each paint; the words painted follow the language
// selected when the painter was made. Main thread only.
//
// Its four drawing pieces (steel, beam, foot, text) are also what other scenes
// paint their steel with, through shared().
class SportTargetsPainter {
public:
    // English words when the selected application language is English now.
    explicit SportTargetsPainter(const SportModel& model);
    SportTargetsPainter(const SportModel& model, bool english) : _model(model), _english(english) {}

    // The process-wide painter over a Texas star of default settings, made at its
    // first use, for scenes that borrow the drawing pieces. Main thread only.
    static const SportTargetsPainter& shared();

    void paint(QPainter& canvas, QSizeF size) const;
    bool english() const { return _english; }

    // Painted steel: a shadow 2 px right and 3 px down, a diagonal gradient over
    // the path's bounds, 45 fine scratches inside it and a 1 px outline.
    void steel(QPainter& canvas, const QPainterPath& path, SteelFinish finish = {}) const;
    // A steel bar with flat ends: its shadow, the bar and a thin highlight.
    void beam(QPainter& canvas, QPointF from, QPointF to, double width) const;
    // A foot plate of half length s on the ground at point, over its soft shadow.
    void foot(QPainter& canvas, QPointF point, double s) const;
    // Bold Arial of the size, centred on point horizontally, its top at point,
    // over a dark shadow just below it.
    void text(QPainter& canvas, const QString& words, QPointF point, double size,
              std::uint32_t colour = paleGold) const;

    static constexpr std::uint32_t paleGold = 0xFFEBD9A4;
    // The mechanical range's lamps: lit while the target can be hit, else dull.
    static constexpr std::uint32_t lampOn = 0xFF45E06A;
    static constexpr std::uint32_t lampOff = 0xFF7C3A2A;

private:
    void texasStar(QPainter& canvas, QSizeF size) const;
    void pendulumFrames(QPainter& canvas, QSizeF size) const;
    void mechanicalRange(QPainter& canvas, QSizeF size) const;
    void mechanicalNumbers(QPainter& canvas, QSizeF size) const;
    void duelLanes(QPainter& canvas, QSizeF size) const;
    void playerTargets(QPainter& canvas, QSizeF size) const;
    void covers(QPainter& canvas, QSizeF size) const;
    void landingDust(QPainter& canvas, QSizeF size) const;

    const SportModel& _model;
    bool _english;
};

}  // namespace tarvona
