#pragma once

#include <QImage>
#include <QSizeF>
#include <QPointF>
#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace tarvona {

// Timing of the film: the share of the way from a to b at time t, clamped to
// 0..1, and the same eased in and out by a cubic curve.
double _ramp(double t, double a, double b);
double _ease(double t, double a, double b);

// One frame of the start-up film at a film time, painted in code over the two
// photographic plates: the shooter's shot, the cross-fade to the steel target
// and its two hits, the captions, then the logo with the brand and the slogan.
// Holds no state; the same inputs paint the same pixels. Main thread only.
class CinematicIntroFrame {
public:
    static constexpr double length_s = 8.4;
    // The still frame that reduced motion shows.
    static constexpr double stillTime_s = 6.9;
    static constexpr QRgb background = 0xFF03080A;
    static constexpr QRgb gold = 0xFFE4B867;
    static constexpr const char* shooterPlate = "assets/images/startup-shooter-v1.png";
    static constexpr const char* steelPlate = "assets/images/startup-steel-v1.png";
    // The canvas both plates are painted on.
    static constexpr double plateWidth = 1672;
    static constexpr double plateHeight = 941;

    // Paints the logo into a box of the size at the painter's origin.
    using LogoPainter = std::function<void(QPainter&, QSizeF)>;

    struct Input {
        double filmTime_s = 0;
        bool reducedMotion = false;
        // The plates as loaded; a null picture paints a plain dark plate.
        QImage shooter;
        QImage steel;
        LogoPainter logo;
        // The place whose language the texts are shown in.
        const QWidget* context = nullptr;
    };

    // Paints the whole frame into a box of the size at the painter's origin.
    static void paint(QPainter& painter, QSizeF size, const Input& input);
    // The film time a frame shows: the still time under reduced motion.
    static double shownTime(const Input& input) { return input.reducedMotion ? stillTime_s : input.filmTime_s; }
};

// Recoil, flash, sparks and smoke of the shots on one plate, in the plate's
// canvas units. Repaint when the film time or the steel flag changes.
class ShotEffects {
public:
    static void paint(QPainter& painter, double filmTime_s, bool steel);
    // The shot times of a plate.
    static std::vector<double> shotTimes(bool steel);
    // The plate's recoil shake: the offset of its canvas at the film time.
    static QPointF recoil(double filmTime_s, bool steel);
};

// Drifting dust, and with the logo a growing ring and a light streak, over the
// whole frame. Repaint when the film time or the logo reveal changes.
class AtmospherePainter {
public:
    static void paint(QPainter& painter, QSizeF size, double filmTime_s, double logo, bool reducedMotion);
};

}  // namespace tarvona
