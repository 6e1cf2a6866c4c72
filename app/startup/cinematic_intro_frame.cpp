/*
 * Paints a film frame purely from the film time, with no state between calls, so frames can be
 * drawn in any order. CinematicIntroFrame::paint derives the logo reveal and the opening fade from
 * that time, then stacks the layers from back to front: plates, shades, dust and light, black
 * bars, caption, logo block. The plates carry their own shot effects inside the same transform.
 * _ramp and _ease turn time windows into 0..1 shares, and fixed random seeds make sparks and dust
 * follow the same paths on every showing.
 */
#include "app/startup/cinematic_intro_frame.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/canvas_blur.h"
#include "app/training/target_picture.h"
#include "engine/core/seeded_random.h"

namespace tarvona {

double _ramp(double t, double a, double b) {
    // An empty or reversed window becomes a step at b, which also avoids a division by zero.
    if (!(b > a)) return t >= b ? 1.0 : 0.0;
    return std::clamp((t - a) / (b - a), 0.0, 1.0);
}

double _ease(double t, double a, double b) {
    // Two mirrored cubics that meet at one half: a share of 0.25 becomes 4 × 0.015625 = 0.0625,
    // and 0.75 becomes 1 - 0.125 / 2 = 0.9375.
    const double x = _ramp(t, a, b);
    return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2;
}

namespace {

constexpr double pi = std::numbers::pi;

// Replaces the alpha of rgb instead of multiplying it, and clamps it to the range setAlphaF
// accepts.
QColor withAlpha(QRgb rgb, double alpha) {
    QColor colour = QColor::fromRgba(rgb);
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

QString shownText(const CinematicIntroFrame::Input& input, const char* polish) {
    const QString text = QString::fromUtf8(polish);
    // Without a context widget there is no language to look up, and the Polish text is shown as it
    // is.
    return input.context ? localizedLiteral(input.context, text) : text;
}

QFont filmFont(double pixels, int weight, double letterSpacing = 0) {
    QFont font(QString::fromUtf8(app_theme::fontFamily));
    // QFont takes only pixel sizes above 0, so very small results are held at 1.
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// One shot of the film. The time is in film seconds, and the seed fixes the pattern of its sparks.
struct Shot {
    double time;
    QPointF centre;  // fractions of the plate
    std::uint64_t seed;
};

// The single source of the shot data: recoil, effects and shotTimes all read it, so they stay in
// step. Both steel hits come after the cross-fade, which ends at 2.92 s. The lists are built once
// and live until the program ends, so the reference stays valid.
const std::vector<Shot>& shotsOf(bool steel) {
    static const std::vector<Shot> shooter{{1.65, {0.46, 0.395}, 19}};
    static const std::vector<Shot> target{{3.05, {0.616, 0.432}, 41}, {3.65, {0.654, 0.49}, 86}};
    return steel ? target : shooter;
}

// One plate: the picture (or a plain dark area) with its shots, moved by the
// recoil and slowly zoomed about its own point.
void _plate(QPainter& painter, const QImage& picture, bool steel, double t) {
    const double w = CinematicIntroFrame::plateWidth;
    const double h = CinematicIntroFrame::plateHeight;
    painter.save();
    const QPointF shake = ShotEffects::recoil(t, steel);
    painter.translate(shake);
    // The zoom stays above 1, so the plate overhangs its canvas on each side by more than the
    // recoil, below 9 units, can shift it. No bare edge shows during a shot.
    const double scale = steel ? 1.025 + 0.06 * _ramp(t, 2.65, 5) : 1.035 + 0.045 * _ramp(t, 0, 2.9);
    // Runs from -1 to 1 on each axis, with 0 in the middle. The steel plate's 0.2 maps to (0.2 +
    // 1) / 2 = 0.6 of the width, or 1003.2 units.
    const QPointF alignment = steel ? QPointF(0.2, -0.1) : QPointF(-0.13, -0.22);
    const QPointF pivot((alignment.x() + 1) / 2 * w, (alignment.y() + 1) / 2 * h);
    // Moving to the pivot, scaling and moving back leaves the pivot itself in place while the rest
    // grows around it.
    painter.translate(pivot);
    painter.scale(scale, scale);
    painter.translate(-pivot);
    const QRectF plate(0, 0, w, h);
    if (picture.isNull()) {
        painter.fillRect(plate, QColor::fromRgba(0xFF071114));
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(plate, picture);
    }
    // Painted before the restore, so flash, sparks and smoke shake and zoom with the picture.
    ShotEffects::paint(painter, t, steel);
    painter.restore();
}

void paintPhotographs(QPainter& painter, QSizeF size, const CinematicIntroFrame::Input& input, double t,
                      double opacity) {
    const double steel = _ease(t, 2.65, 2.92);
    if (opacity <= 0) return;
    painter.save();
    // Set before the scaling, in frame coordinates. The zoomed plates reach beyond the canvas and
    // would otherwise paint outside the frame.
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    const QRectF canvas = coveredPictureRect({CinematicIntroFrame::plateWidth, CinematicIntroFrame::plateHeight},
                                             QRectF(QPointF(0, 0), size));
    painter.translate(canvas.topLeft());
    // From here on one unit is one plate unit, which is what _plate and ShotEffects calculate in.
    painter.scale(canvas.width() / CinematicIntroFrame::plateWidth, canvas.height() / CinematicIntroFrame::plateHeight);
    // The shooter plate keeps its full opacity while the steel plate fades in on top. Fading both
    // at once would let the dark background show through in the middle of the change. Once the
    // steel plate is complete, the lower one is skipped.
    if (steel < 1) {
        painter.setOpacity(opacity);
        _plate(painter, input.shooter, false, t);
    }
    if (steel > 0) {
        painter.setOpacity(opacity * steel);
        _plate(painter, input.steel, true, t);
    }
    painter.restore();
}

void paintShades(QPainter& painter, QSizeF size) {
    const QRectF box(QPointF(0, 0), size);
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, QColor::fromRgba(0x5002080A));
    shade.setColorAt(0.5, QColor::fromRgba(0x0002080A));
    shade.setColorAt(1, QColor::fromRgba(0xE602080A));
    painter.fillRect(box, shade);
    // Beyond its radius the gradient continues its last colour. A 1920 × 1080 frame has a radius
    // of 972 and corners about 1101 away, so the corners get the full 62 % black.
    QRadialGradient vignette(box.center(), 0.9 * std::min(size.width(), size.height()));
    vignette.setColorAt(0, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, int(std::lround(0.62 * 255))));
    painter.fillRect(box, vignette);
}

void paintLetterbox(QPainter& painter, QSizeF size, double t) {
    // Each bar takes 5.5 % of the height and slides out between 6.9 and 8.2 s. At a height of 1080
    // that is 59.4 px, and half of it at 7.55 s. The still frame at 6.9 s shows the bars at full
    // height.
    const double bar = 0.055 * size.height() * (1 - _ease(t, 6.9, 8.2));
    if (bar <= 0) return;
    painter.fillRect(QRectF(0, 0, size.width(), bar), Qt::black);
    painter.fillRect(QRectF(0, size.height() - bar, size.width(), bar), Qt::black);
}

void paintCaption(QPainter& painter, QSizeF size, const CinematicIntroFrame::Input& input, double t) {
    const double opacity = _ease(t, 0.65, 1.2) * (1 - _ease(t, 4.35, 4.8));
    if (opacity <= 0) return;
    const bool narrow = size.width() < 650;
    const double left = narrow ? 24 : 0.065 * size.width();
    const double bottom = size.height() - 0.13 * size.height();
    const QFont heading = filmFont(narrow ? 32 : 54, 900, 3);
    const QFont line = filmFont(11, QFont::Bold, 2.2);
    const QFontMetricsF headingMetrics(heading);
    const QFontMetricsF lineMetrics(line);
    const double gap = narrow ? 6 : 10;
    painter.save();
    painter.setOpacity(opacity);
    // The caption is laid out from the bottom up: the lower line's descent rests on the bottom
    // mark, and the heading stands above it by the line's ascent, the gap and its own descent.
    // Changes of font size therefore push the text upwards, not towards the edge.
    const double lineBaseline = bottom - lineMetrics.descent();
    const double headingBaseline = lineBaseline - lineMetrics.ascent() - gap - headingMetrics.descent();
    painter.setFont(heading);
    painter.setPen(Qt::white);
    // The word changes at 2.75 s, during the cross-fade of the plates.
    painter.drawText(QPointF(left, headingBaseline), shownText(input, t < 2.75 ? "SKUPIENIE." : "PRECYZJA."));
    painter.setFont(line);
    painter.setPen(QColor::fromRgba(CinematicIntroFrame::gold));
    painter.drawText(QPointF(left, lineBaseline), shownText(input, "KAŻDY STRZAŁ MA ZNACZENIE"));
    painter.restore();
}

void paintLogoBlock(QPainter& painter, QSizeF size, const CinematicIntroFrame::Input& input, double logo) {
    if (logo <= 0) return;
    const double width = size.width();
    const double titleSize = std::clamp(0.065 * width, 28.0, 82.0);
    QFont brandFont = filmFont(titleSize, 900);
    const QString brand = shownText(input, "TarvonaSystem");
    // The brand shrinks to fit the width, never grows.
    const double room = std::max(1.0, width - 48);
    const double brandWidth = QFontMetricsF(brandFont).horizontalAdvance(brand);
    // Text width grows roughly in step with font size, so one proportional correction is enough.
    // In a frame 320 wide the room is 272; a brand measuring 300 at 28 px goes to 28 × 272 / 300 =
    // 25.4, rounded to 25 px. The fit may go below the 28 px minimum above.
    if (brandWidth > room) brandFont = filmFont(titleSize * room / brandWidth, 900);
    // Measured after the fitting, since the layout below needs the final font.
    const QFontMetricsF brandMetrics(brandFont);
    const QFont sloganFont = filmFont(12, QFont::Bold, 2.5);
    const QFontMetricsF sloganMetrics(sloganFont);

    constexpr double logoBox = 82;
    constexpr double logoGap = 18;
    constexpr double sloganGap = 6;
    constexpr double ruleGap = 14;
    // The last 1 is the height of the rule. This sum must match the steps that advance y below, or
    // the block is no longer centred.
    const double blockHeight = logoBox + logoGap + brandMetrics.height() + sloganGap + sloganMetrics.height() +
                               ruleGap + 1;
    const double centreX = width / 2;
    // The block starts 18 px low and rises to its place as the reveal reaches 1.
    double y = (size.height() - blockHeight) / 2 + (1 - logo) * 18;

    painter.save();
    painter.setOpacity(logo);
    if (input.logo) {
        // The logo shrinks from 1.18 to its true size, passing 1.09 at half the reveal. It scales
        // about the middle of its box; the second translate then puts the origin at the box's
        // corner, where the logo painter expects it.
        const double scale = 1.18 - 0.18 * logo;
        painter.save();
        painter.translate(centreX, y + logoBox / 2);
        painter.scale(scale, scale);
        painter.translate(-logoBox / 2, -logoBox / 2);
        input.logo(painter, QSizeF(logoBox, logoBox));
        painter.restore();
    }
    y += logoBox + logoGap;

    const double shownBrandWidth = brandMetrics.horizontalAdvance(brand);
    const QRectF brandBox(centreX - shownBrandWidth / 2, y, shownBrandWidth, brandMetrics.height());
    // The gradient lies in painter coordinates, so it has to span the box where the text is really
    // drawn.
    QLinearGradient brandFill(brandBox.topLeft(), brandBox.bottomRight());
    brandFill.setColorAt(0, Qt::white);
    brandFill.setColorAt(0.55, QColor::fromRgba(0xFFE9E4D8));
    brandFill.setColorAt(1, QColor::fromRgba(CinematicIntroFrame::gold));
    painter.setFont(brandFont);
    painter.setPen(QPen(QBrush(brandFill), 1));
    painter.drawText(QPointF(brandBox.left(), y + brandMetrics.ascent()), brand);
    y += brandMetrics.height() + sloganGap;

    painter.setFont(sloganFont);
    painter.setPen(QColor(255, 255, 255, 215));
    const QString slogan = shownText(input, "TWÓJ TRENING. TWÓJ PROGRES.");
    // The spacing after the last letter belongs to no gap.
    const double sloganWidth = sloganMetrics.horizontalAdvance(slogan) - sloganFont.letterSpacing();
    painter.drawText(QPointF(centreX - sloganWidth / 2, y + sloganMetrics.ascent()), slogan);
    y += sloganMetrics.height() + ruleGap;

    // The rule grows outwards from the middle, from nothing to 140 px, and fades out at both ends.
    const double ruleWidth = 140 * logo;
    QLinearGradient rule(centreX - ruleWidth / 2, 0, centreX + ruleWidth / 2, 0);
    rule.setColorAt(0, withAlpha(CinematicIntroFrame::gold, 0));
    rule.setColorAt(0.5, QColor::fromRgba(CinematicIntroFrame::gold));
    rule.setColorAt(1, withAlpha(CinematicIntroFrame::gold, 0));
    painter.fillRect(QRectF(centreX - ruleWidth / 2, y, ruleWidth, 1), rule);
    painter.restore();
}

}  // namespace

void CinematicIntroFrame::paint(QPainter& painter, QSizeF size, const Input& input) {
    // Under reduced motion this is fixed at 6.9 s: the logo is fully revealed, the caption gone
    // and the ring and streak have faded out.
    const double t = shownTime(input);
    const double logo = _ease(t, 4.85, 5.65);
    const double fade = _ease(t, 0, 0.75);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgba(background));
    // The plates fade in from the background during the first 0.75 s. Behind the finished logo
    // they remain at 12 % so that the text stays readable.
    paintPhotographs(painter, size, input, t, fade * (1 - 0.88 * logo));
    paintShades(painter, size);
    AtmospherePainter::paint(painter, size, t, logo, input.reducedMotion);
    paintLetterbox(painter, size, t);
    if (logo < 1) paintCaption(painter, size, input, t);
    paintLogoBlock(painter, size, input, logo);
    painter.restore();
}

std::vector<double> ShotEffects::shotTimes(bool steel) {
    std::vector<double> times;
    for (const Shot& shot : shotsOf(steel)) times.push_back(shot.time);
    return times;
}

QPointF ShotEffects::recoil(double filmTime_s, bool steel) {
    double s = 0;
    for (const Shot& shot : shotsOf(steel)) {
        const double d = filmTime_s - shot.time;
        // A damped swing. About 0.0175 s after a shot the sine is near 1 and the damping 0.756,
        // giving 6.8 units sideways and 3.06 upwards. By 0.3 s less than 0.08 units are left, so
        // the cut-off is not visible.
        if (d >= 0 && d < 0.3) s += 9 * std::sin(90 * d) * std::exp(-16 * d);
    }
    return {s, -0.45 * s};
}

void ShotEffects::paint(QPainter& painter, double filmTime_s, bool steel) {
    const double w = CinematicIntroFrame::plateWidth;
    const double h = CinematicIntroFrame::plateHeight;
    const int sparks = steel ? 45 : 14;
    const double spread = steel ? 330 : 130;
    const double radius = steel ? 110 : 160;
    const double decay = steel ? 27 : 38;
    for (const Shot& shot : shotsOf(steel)) {
        const double g = filmTime_s - shot.time;
        // Nothing is drawn before the shot. At 1.4 s the smoke has faded to zero, so the effect
        // ends without a jump.
        if (g < 0 || g > 1.4) continue;
        const QPointF c(shot.centre.x() * w, shot.centre.y() * h);
        painter.save();

        const double flash = std::exp(-decay * g);
        // The flash is brief: it falls below this limit after about 0.17 s on steel and 0.12 s on
        // the shooter plate.
        if (flash > 0.01) {
            // Plus adds the glow to the picture as light. The mode goes back to SourceOver before
            // the streak, and the sparks and smoke rely on that as well.
            painter.setCompositionMode(QPainter::CompositionMode_Plus);
            QRadialGradient glow(c, radius);
            glow.setColorAt(0, QColor(255, 244, 212, int(std::lround(255 * flash))));
            glow.setColorAt(0.45, QColor(255, 180, 69, int(std::lround(255 * flash / 2))));
            glow.setColorAt(1, QColor(255, 180, 69, 0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(c, radius, radius);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            QPainterPath streak;
            streak.addEllipse(c, 0.9 * radius, 6);
            drawBlurredPath(painter, streak, QColor(255, 255, 255, int(std::lround(255 * 0.75 * flash))), 8);
        }

        // The same sparks on every showing: every spark draws its three numbers.
        SeededRandom random(shot.seed);
        for (int j = 0; j < sparks; ++j) {
            const double a = 2 * pi * random.nextDouble();
            const double r = 60 + spread * random.nextDouble();
            const double life = 0.2 + 0.8 * random.nextDouble();
            // Must stay after the three draws. Skipping a dead spark earlier would shift the
            // random sequence, and the remaining sparks would jump to new paths.
            if (g > life) continue;
            const QPointF direction(std::cos(a), std::sin(a));
            // Straight flight plus a fall that grows with the square of time: at a speed of 200
            // and 0.2 s the spark is 40 units out and 6 down. The tail trails 0.026 × 200 = 5.2
            // units behind.
            const QPointF end = c + direction * r * g + QPointF(0, 150 * g * g);
            const QPointF start = end - direction * 0.026 * r;
            QColor colour = j % 3 == 0 ? QColor(Qt::white) : QColor::fromRgba(CinematicIntroFrame::gold);
            colour.setAlphaF(float(0.9 * (1 - g / life)));
            QPen pen(colour, steel ? 1.6 : 1.0);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.drawLine(start, end);
        }

        const QPointF smokeCentre = c + QPointF(30 * g, -55 * g);
        const double smokeRadius = 22 + 95 * g;
        QRadialGradient smoke(smokeCentre, smokeRadius);
        // Starts at an alpha of 24 and thins out evenly while the cloud drifts up and widens from
        // 22 to 155 units.
        smoke.setColorAt(0, QColor(150, 164, 178, int(std::lround(255 * 0.095 * (1 - g / 1.4)))));
        smoke.setColorAt(1, QColor(150, 164, 178, 0));
        // The sparks leave their pen set, which would outline the smoke.
        painter.setPen(Qt::NoPen);
        painter.setBrush(smoke);
        painter.drawEllipse(smokeCentre, smokeRadius, smokeRadius);
        painter.restore();
    }
}

void AtmospherePainter::paint(QPainter& painter, QSizeF size, double filmTime_s, double logo, bool reducedMotion) {
    const double w = size.width();
    const double h = size.height();
    // The wrap-around below divides by both sizes.
    if (w <= 0 || h <= 0) return;
    const double t = filmTime_s;
    painter.save();
    painter.setPen(Qt::NoPen);
    // Restarted with the same seed on each call, so a mote's position depends only on time and
    // frame size. The order of the six draws is part of the picture.
    SeededRandom random(32);
    for (int mote = 0; mote < 58; ++mote) {
        const double x0 = w * random.nextDouble();
        const double vx = 2 + 9 * random.nextDouble();
        const double y0 = h * random.nextDouble();
        const double vy = 2 + 5 * random.nextDouble();
        const double radius = 0.5 + 1.3 * random.nextDouble();
        const double alpha = (0.04 + 0.18 * random.nextDouble()) * (reducedMotion ? 0.3 : 1.0);
        const double x = x0 + vx * t - w * std::floor((x0 + vx * t) / w);
        // Subtracting whole heights by floor also wraps negative values: at a height of 1000, a
        // mote from 10 rising 5 per second is at -10 after 4 s; floor gives -1 and it reappears at
        // 990.
        const double y = y0 - vy * t - h * std::floor((y0 - vy * t) / h);
        painter.setBrush(withAlpha(CinematicIntroFrame::gold, alpha));
        painter.drawEllipse(QPointF(x, y), radius, radius);
    }
    if (logo > 0) {
        const double e2 = _ease(t, 4.85, 6.25);
        const QPointF centre(0.5 * w, 0.51 * h);
        // The ring grows from 0.1 to 0.6 of the width while its opacity falls from 0.55 to
        // nothing.
        const double ringRadius = (0.1 + 0.5 * e2) * w;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withAlpha(CinematicIntroFrame::gold, 0.55 * (1 - e2)), 0.8));
        painter.drawEllipse(centre, ringRadius, ringRadius);

        // Half a sine wave: zero at 4.9 and 6.25 s, with its peak of 0.28 midway at 5.575 s.
        const double streakAlpha = 0.28 * std::sin(pi * _ramp(t, 4.9, 6.25));
        if (streakAlpha > 0.001) {
            QLinearGradient streakFill(0, 0, w, 0);
            streakFill.setColorAt(0, withAlpha(CinematicIntroFrame::gold, 0));
            streakFill.setColorAt(0.5, withAlpha(CinematicIntroFrame::gold, streakAlpha));
            streakFill.setColorAt(1, withAlpha(CinematicIntroFrame::gold, 0));
            // A 4-px band blurred by a Gaussian of sigma 12 across its height: the
            // band's profile over three sigmas each side.
            constexpr double sigma = 12;
            constexpr double band = 4;
            const double reach = band / 2 + 3 * sigma;
            QLinearGradient profile(0, centre.y() - reach, 0, centre.y() + reach);
            for (int step = 0; step <= 24; ++step) {
                const double offset = -reach + 2 * reach * step / 24.0;
                // A box of width `band` convolved with the Gaussian.
                const double k = std::sqrt(2.0) * sigma;
                // At the centre this gives about 0.13, an alpha of 34: the blur spreads the thin
                // band's light over the whole height.
                const double strength = 0.5 * (std::erf((offset + band / 2) / k) - std::erf((offset - band / 2) / k));
                profile.setColorAt(step / 24.0, QColor(0, 0, 0, int(std::lround(255 * std::clamp(strength, 0.0, 1.0)))));
            }
            const QRectF area(0, centre.y() - reach, w, 2 * reach);
            // A separate layer is needed because DestinationIn on the frame itself would erase
            // what is already painted there. The extra pixel each way makes up for rounding the
            // size.
            QImage layer(area.size().toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
            layer.fill(Qt::transparent);
            {
                QPainter layerPainter(&layer);
                layerPainter.fillRect(layer.rect(), streakFill);
                // Multiplies the streak by the profile's alpha; the profile's black has no
                // influence on the colour.
                layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                // The layer has its own origin, so the profile moves to start at 0. Its stops are
                // relative and stay valid.
                profile.setStart(0, 0);
                profile.setFinalStop(0, 2 * reach);
                layerPainter.fillRect(layer.rect(), profile);
            }
            painter.drawImage(area.topLeft(), layer);
        }
    }
    painter.restore();
}

}  // namespace tarvona
