// The start-up film's pictures and sound track:
//   assets/images/startup-shooter-v1.png  a shooter on an indoor range, aiming
//                                         right, the muzzle where the film's
//                                         flash goes (46 % across, 39.5 % down)
//   assets/images/startup-steel-v1.png    a round steel gong on its stand at dusk,
//                                         where the film's two hits strike
//   assets/audio/startup-cinematic-v1.wav the 8.4-second sound track: drone, the
//                                         shot at 1.65 s, two steel hits at 3.05 s
//                                         and 3.65 s, the logo's boom at 4.85 s
// Both pictures are 1672 × 941 and opaque, graded and grained like film.
// Usage: startup_film_assets ASSETS_FOLDER
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

#include "tools/assets/backdrop_drawing.h"
#include "tools/assets/picture_canvas.h"

namespace tarvona::assets {
namespace {

constexpr int plateWidth = 1672;
constexpr int plateHeight = 941;
constexpr double pi = std::numbers::pi;

// A separable box blur, three passes: close to a Gaussian of about radius / 1.7.
void blur(QImage& picture, int radius) {
    if (radius < 1) return;
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = picture.width();
    const int h = picture.height();
    std::vector<std::array<int, 4>> line(std::max(w, h));
    auto pass = [&](bool horizontal) {
        const int count = horizontal ? w : h;
        const int lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto pixel = [&](int i) -> QRgb& {
                return horizontal ? reinterpret_cast<QRgb*>(picture.scanLine(l))[i]
                                  : reinterpret_cast<QRgb*>(picture.scanLine(i))[l];
            };
            for (int i = 0; i < count; ++i) {
                const QRgb p = pixel(i);
                line[i] = {qAlpha(p), qRed(p), qGreen(p), qBlue(p)};
            }
            std::array<int, 4> sum{};
            const int span = 2 * radius + 1;
            for (int i = -radius; i <= radius; ++i) {
                const auto& p = line[std::clamp(i, 0, count - 1)];
                for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            for (int i = 0; i < count; ++i) {
                pixel(i) = qRgba(sum[1] / span, sum[2] / span, sum[3] / span, sum[0] / span);
                const auto& out = line[std::clamp(i - radius, 0, count - 1)];
                const auto& in = line[std::clamp(i + radius + 1, 0, count - 1)];
                for (int c = 0; c < 4; ++c) sum[c] += in[c] - out[c];
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
}

QImage canvas() {
    QImage picture(plateWidth, plateHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    return picture;
}

QPainter& smooth(QPainter& painter) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    return painter;
}

// Film look: teal shadows, warm highlights, a soft vignette and fine grain.
void gradeAndGrain(QImage& picture, std::uint32_t seed) {
    Scatter random(seed);
    const double cx = picture.width() / 2.0;
    const double cy = picture.height() / 2.0;
    const double reach = std::hypot(cx, cy);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            double r = qRed(row[x]) / 255.0, g = qGreen(row[x]) / 255.0, b = qBlue(row[x]) / 255.0;
            const double luma = 0.3 * r + 0.59 * g + 0.11 * b;
            const double shadow = std::clamp(1 - luma * 2.2, 0.0, 1.0);
            const double light = std::clamp((luma - 0.45) * 2, 0.0, 1.0);
            r += -0.025 * shadow + 0.05 * light;
            g += 0.012 * shadow + 0.02 * light;
            b += 0.04 * shadow - 0.045 * light;
            const double d = std::hypot(x - cx, y - cy) / reach;
            const double vignette = 1 - 0.45 * d * d;
            const double grain = (random.next() - 0.5) * 0.045;
            auto channel = [&](double v) { return int(std::lround(std::clamp(v * vignette + grain, 0.0, 1.0) * 255)); };
            row[x] = qRgb(channel(r), channel(g), channel(b));
        }
    }
}

// The indoor range behind the shooter: a dark bay whose ceiling lamps and
// baffles run to a far backstop with a lit paper target.
QImage shooterBackground() {
    QImage picture = canvas();
    QPainter p(&picture);
    smooth(p);
    const QPointF vanish(1230, 400);
    const QRectF back(1110, 300, 260, 170);
    // Walls, ceiling and floor as four quads to the back rectangle.
    const QPolygonF ceiling{{0, 0}, {double(plateWidth), 0}, back.topRight(), back.topLeft()};
    const QPolygonF floor{{0, double(plateHeight)}, {double(plateWidth), double(plateHeight)}, back.bottomRight(),
                          back.bottomLeft()};
    const QPolygonF left{{0, 0}, back.topLeft(), back.bottomLeft(), {0, double(plateHeight)}};
    const QPolygonF right{{double(plateWidth), 0}, back.topRight(), back.bottomRight(),
                          {double(plateWidth), double(plateHeight)}};
    fillPolygon(p, ceiling, vertical(0, back.top(), {{0, QColor(10, 14, 18)}, {1, QColor(26, 30, 34)}}));
    fillPolygon(p, left, QColor(22, 27, 31));
    fillPolygon(p, right, QColor(30, 33, 36));
    fillPolygon(p, floor, vertical(back.bottom(), plateHeight, {{0, QColor(44, 42, 38)}, {1, QColor(16, 16, 16)}}));
    // The backstop, lit from above, and its target.
    p.fillRect(back, vertical(back.top(), back.bottom(), {{0, QColor(96, 84, 66)}, {1, QColor(58, 50, 40)}}));
    glow(p, QPointF(back.center().x(), back.top() + 30), 220, 120, QColor(255, 214, 150, 90));
    const QRectF paper(1212, 340, 52, 78);
    p.fillRect(paper, QColor(226, 218, 198));
    p.setPen(QPen(QColor(40, 36, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(paper.center().x(), paper.top() + 30), 16, 20);
    p.drawEllipse(QPointF(paper.center().x(), paper.top() + 30), 7, 9);
    // Ceiling baffles and their lamps, nearer ones larger.
    for (int i = 0; i < 7; ++i) {
        const double depth = std::pow(i / 7.0, 0.7);
        const auto at = [&](QPointF front) { return lerp(front, vanish, depth * 0.86); };
        const QPointF a = at({-200, 60}), b = at({double(plateWidth) + 200, 60});
        const double thickness = 40 * (1 - depth * 0.85);
        p.fillRect(QRectF(a.x(), a.y(), b.x() - a.x(), thickness), QColor(8, 10, 12));
        const QPointF lamp = at({double(plateWidth) * 0.62, 60 + 40});
        glow(p, lamp, 160 * (1 - depth * 0.8), 55 * (1 - depth * 0.8), QColor(255, 226, 170, 120));
        glow(p, lamp, 36 * (1 - depth * 0.8), 10 * (1 - depth * 0.8), QColor(255, 246, 226, 230));
    }
    // Lane lines on the floor and a pool of light on it.
    for (double x : {-300.0, 420.0, 1250.0, 2000.0}) {
        line(p, QPointF(x, plateHeight), lerp(QPointF(x, plateHeight), vanish, 0.86), QColor(120, 110, 90, 120), 5);
    }
    glow(p, QPointF(1190, 560), 520, 120, QColor(255, 200, 130, 40));
    // Haze in the lamps' light behind the shooter, so the outline stands out.
    glow(p, QPointF(640, 260), 520, 300, QColor(150, 150, 150, 70));
    glow(p, QPointF(980, 120), 420, 160, QColor(255, 220, 170, 50));
    // Booth partitions at the firing line, on the right.
    fillPolygon(p, QPolygonF{{1470, 120}, {1672, 40}, {1672, 941}, {1470, 760}}, QColor(38, 40, 42));
    fillPolygon(p, QPolygonF{{1440, 130}, {1470, 120}, {1470, 760}, {1440, 740}}, QColor(70, 66, 58));
    p.end();
    blur(picture, 9);
    return picture;
}

// The shooter seen from the left in a firm two-handed stance aiming right,
// cap and ear muffs on: one outline, nearly black against the lit range, with
// the gold rim light of the lamps ahead along its upper right edges.
QPainterPath shooterOutline() {
    QPainterPath figure;
    figure.setFillRule(Qt::WindingFill);
    // Head in profile with nose and chin, turned to the sights.
    QPainterPath head;
    head.moveTo(462, 300);
    head.cubicTo(458, 250, 500, 238, 530, 250);
    head.cubicTo(552, 262, 556, 290, 552, 304);
    head.lineTo(564, 322);
    head.lineTo(552, 328);
    head.cubicTo(552, 340, 548, 352, 532, 356);
    head.cubicTo(510, 360, 476, 352, 466, 330);
    head.closeSubpath();
    figure.addPath(head);
    // Cap: crown and the brim reaching forward.
    QPainterPath cap;
    cap.moveTo(452, 292);
    cap.cubicTo(450, 240, 500, 226, 536, 240);
    cap.cubicTo(552, 248, 558, 262, 558, 274);
    cap.lineTo(604, 282);
    cap.cubicTo(600, 290, 580, 292, 552, 290);
    cap.lineTo(456, 300);
    cap.closeSubpath();
    figure.addPath(cap);
    // Neck, torso and the back of the shoulders, cut by the frame below.
    QPainterPath body;
    body.moveTo(478, 340);
    body.lineTo(534, 350);
    body.cubicTo(548, 392, 590, 420, 616, 446);
    body.cubicTo(642, 540, 636, 700, 628, 941);
    body.lineTo(352, 941);
    body.cubicTo(340, 760, 348, 560, 384, 470);
    body.cubicTo(400, 430, 452, 410, 476, 392);
    body.closeSubpath();
    figure.addPath(body);
    // Both arms straight to the grip, the far one a little higher.
    figure.addPath(limbPath({560, 436}, {716, 388}, 66, 44));
    figure.addPath(limbPath({520, 462}, {712, 400}, 78, 46));
    // Hands wrapped round the grip and the pistol, its muzzle where the flash goes.
    figure.addEllipse(QPointF(718, 394), 26, 22);
    figure.addRoundedRect(QRectF(700, 361, 70, 21), 4, 4);
    figure.addRoundedRect(QRectF(704, 378, 26, 42), 6, 6);
    return figure;
}

void drawShooter(QPainter& p) {
    const QPainterPath figure = shooterOutline();
    p.setPen(Qt::NoPen);
    // The rim: the outline lit gold, then covered by itself moved down and back.
    p.setBrush(vertical(230, 941, {{0, QColor(255, 204, 128)}, {0.35, QColor(236, 170, 96)}, {1, QColor(90, 62, 40)}}));
    p.drawPath(figure);
    p.save();
    p.setClipPath(figure);
    p.setBrush(vertical(230, 941, {{0, QColor(20, 22, 26)}, {0.5, QColor(14, 16, 19)}, {1, QColor(6, 7, 8)}}));
    p.drawPath(figure.translated(-5, 4));
    // A softer second light across the shoulders and the sleeve.
    glow(p, QPointF(600, 420), 120, 40, QColor(255, 190, 120, 40));
    // Ear muff, the glasses and the edge of the vest, barely lit.
    p.setBrush(QColor(34, 36, 40));
    p.drawEllipse(QPointF(494, 306), 22, 28);
    p.setBrush(QColor(60, 62, 66));
    p.drawEllipse(QPointF(497, 302), 10, 14);
    p.setPen(QPen(QColor(150, 140, 120, 150), 2.5));
    p.drawLine(QPointF(520, 300), QPointF(556, 298));
    p.setPen(QPen(QColor(36, 38, 40), 3));
    p.setBrush(Qt::NoBrush);
    QPainterPath vest;
    vest.moveTo(470, 430);
    vest.cubicTo(520, 520, 560, 700, 566, 941);
    p.drawPath(vest);
    p.restore();
    // Light catching the top of the slide.
    p.setPen(QPen(QColor(255, 226, 170, 200), 2));
    p.drawLine(QPointF(704, 362), QPointF(766, 363));
}

// A plate: its subject drawn sharp over the blurred background, then graded and grained.
QImage plate(QImage background, const std::function<void(QPainter&)>& subject, std::uint32_t grainSeed) {
    {
        QPainter p(&background);
        smooth(p);
        subject(p);
    }
    gradeAndGrain(background, grainSeed);
    return background;
}

QImage shooterPlate() {
    return plate(shooterBackground(), [](QPainter& p) {
        drawShooter(p);
        // Haze in the lamp light over the lane.
        glow(p, QPointF(1000, 300), 700, 260, QColor(255, 210, 150, 26));
    }, 0x5100);
}

// The berm at dusk behind the steel, out of focus.
QImage steelBackground() {
    QImage picture = canvas();
    QPainter p(&picture);
    smooth(p);
    verticalFill(p, QRectF(0, 0, plateWidth, 420),
                 {{0, QColor(20, 28, 42)}, {0.6, QColor(84, 70, 66)}, {1, QColor(186, 120, 68)}});
    glow(p, QPointF(520, 410), 700, 160, QColor(255, 170, 90, 120));
    treeLine(p, 420, 150, QColor(18, 22, 20), 31, 70);
    backBerm(p, 380, 700, QColor(92, 74, 54), QColor(52, 60, 36), 77, plateWidth);
    verticalFill(p, QRectF(0, 680, plateWidth, plateHeight - 680),
                 {{0, QColor(78, 66, 50)}, {1, QColor(26, 22, 18)}});
    gravel(p, QPolygonF{{0, 700}, {double(plateWidth), 700}, {double(plateWidth), 941}, {0, 941}}, QColor(96, 86, 72),
           53, 900);
    p.end();
    blur(picture, 8);
    return picture;
}

// A round gong on chains from a crossbar on two posts, painted grey and
// splashed with old hits.
void drawGong(QPainter& p) {
    const QPointF centre(1062, 440);
    const double radius = 118;
    const QColor post(40, 38, 34);
    // Posts and crossbar.
    for (double x : {880.0, 1244.0}) {
        p.fillRect(QRectF(x - 11, 250, 22, 560), vertical(250, 810, {{0, post.lighter(150)}, {1, post.darker(130)}}));
    }
    p.fillRect(QRectF(862, 244, 400, 22), vertical(244, 266, {{0, QColor(92, 88, 80)}, {1, QColor(30, 28, 26)}}));
    castShadow(p, QPointF(1062, 812), 260, 22, 120);
    // Chains.
    p.setPen(QPen(QColor(120, 116, 108), 3));
    for (double side : {-1.0, 1.0}) {
        const QPointF top(centre.x() + side * 62, 266);
        const QPointF low(centre.x() + side * 54, centre.y() - radius * 0.86);
        for (int link = 0; link < 9; ++link) {
            const QPointF a = lerp(top, low, link / 9.0);
            p.drawEllipse(a + QPointF(0, 5), 3.2, 6);
        }
    }
    // The plate with its lit rim and face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 22));
    p.drawEllipse(centre + QPointF(5, 8), radius, radius);
    QRadialGradient face(centre + QPointF(-40, -50), radius * 1.6);
    face.setColorAt(0, QColor(206, 204, 198));
    face.setColorAt(0.55, QColor(150, 150, 148));
    face.setColorAt(1, QColor(80, 80, 82));
    p.setBrush(face);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 206, 140, 150), 3));
    p.drawArc(QRectF(centre.x() - radius + 2, centre.y() - radius + 2, 2 * radius - 4, 2 * radius - 4), 20 * 16, 120 * 16);
    // Old hits: grey lead splashes around darker cores.
    Scatter random(913);
    for (int hit = 0; hit < 22; ++hit) {
        const double a = random.between(0, 2 * pi);
        const double r = radius * std::sqrt(random.next()) * 0.82;
        const QPointF at = centre + QPointF(std::cos(a) * r, std::sin(a) * r);
        const double size = random.between(5, 13);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 230, 226, 150));
        for (int ray = 0; ray < 7; ++ray) {
            const double b = random.between(0, 2 * pi);
            const double length = size * random.between(1.2, 2.4);
            p.save();
            p.translate(at);
            p.rotate(b * 180 / pi);
            p.drawEllipse(QPointF(length * 0.6, 0), length * 0.5, size * 0.22);
            p.restore();
        }
        p.setBrush(QColor(64, 64, 66, 210));
        p.drawEllipse(at, size * 0.45, size * 0.45);
    }
}

QImage steelPlate() {
    return plate(steelBackground(), [](QPainter& p) {
        drawGong(p);
        glow(p, QPointF(420, 360), 600, 240, QColor(255, 180, 110, 30));
    }, 0x57EE);
}

// The sound track, mono 44.1 kHz 16-bit PCM.
constexpr int sampleRate = 44100;
constexpr double trackLength_s = 8.4;

struct Track {
    std::vector<double> samples = std::vector<double>(std::size_t(sampleRate * trackLength_s), 0.0);
    void add(double at_s, const std::function<double(double)>& sound, double length_s) {
        const auto first = std::size_t(std::max(0.0, at_s) * sampleRate);
        for (std::size_t i = first; i < samples.size() && double(i - first) / sampleRate < length_s; ++i) {
            samples[i] += sound(double(i - first) / sampleRate);
        }
    }
};

// A shot: a cracking noise burst, a low thump and the room's decaying tail.
void addShot(Track& track, double at_s, double loudness, double tail_s, Scatter& random) {
    double low = 0;
    track.add(at_s, [&](double t) {
        const double noise = random.between(-1, 1);
        low += 0.12 * (noise - low);
        const double crack = noise * std::exp(-t * 60);
        const double thump = std::sin(2 * pi * (58 - 30 * t) * t) * std::exp(-t * 14);
        const double room = low * std::exp(-t * 5.5 / tail_s) * 0.55;
        return loudness * (0.65 * crack + 0.8 * thump + room);
    }, tail_s * 1.6);
}

// A steel plate's ring: inharmonic partials decaying at their own rates.
void addRing(Track& track, double at_s, double loudness) {
    constexpr std::array<std::pair<double, double>, 5> partials{
        {{620, 2.4}, {1480, 3.2}, {2330, 4.6}, {3410, 6.0}, {4870, 8.0}}};
    track.add(at_s, [&](double t) {
        double sum = 0;
        for (const auto& [frequency, decay] : partials) sum += std::sin(2 * pi * frequency * t) * std::exp(-decay * t);
        return loudness * sum * 0.24 * std::min(1.0, t * 400);
    }, 2.2);
}

std::vector<double> soundTrack() {
    Track track;
    Scatter random(0xA0D10);
    // The low drone under everything, swelling and fading with the film.
    track.add(0, [](double t) {
        const double swell = std::min(1.0, t / 1.2) * std::clamp((8.4 - t) / 1.4, 0.0, 1.0);
        return swell * 0.11 * (std::sin(2 * pi * 55 * t) + 0.6 * std::sin(2 * pi * 82.41 * t + 0.4) +
                               0.25 * std::sin(2 * pi * 110 * t) * (0.5 + 0.5 * std::sin(2 * pi * 0.35 * t)));
    }, trackLength_s);
    // A rising breath of air before the shot.
    double air = 0;
    track.add(0.4, [&](double t) {
        air += 0.05 * (random.between(-1, 1) - air);
        return air * 0.9 * std::pow(std::clamp(t / 1.2, 0.0, 1.0), 2) * (t < 1.25 ? 1.0 : 0.0);
    }, 1.25);
    addShot(track, 1.65, 0.95, 1.1, random);
    // The whoosh of the cut to the steel.
    double whoosh = 0;
    track.add(2.45, [&](double t) {
        whoosh += (0.02 + 0.1 * t) * (random.between(-1, 1) - whoosh);
        return whoosh * 1.4 * std::sin(pi * std::clamp(t / 0.5, 0.0, 1.0));
    }, 0.5);
    for (double hit : {3.05, 3.65}) {
        addShot(track, hit - 0.04, 0.45, 0.6, random);
        addRing(track, hit, 0.55);
    }
    // The logo: a deep falling boom, a shimmer and a chord that fades out.
    track.add(4.85, [](double t) {
        return 0.9 * std::sin(2 * pi * (46 - 10 * t) * t) * std::exp(-t * 2.2) * std::min(1.0, t * 200);
    }, 3.5);
    track.add(4.85, [](double t) {
        const double envelope = std::min(1.0, t / 0.8) * std::clamp((3.55 - t) / 1.6, 0.0, 1.0);
        double chord = 0;
        for (double f : {110.0, 164.81, 220.0, 261.63, 329.63}) chord += std::sin(2 * pi * f * t + f);
        double shimmer = 0;
        for (double f : {1318.5, 1760.0, 2637.0}) shimmer += std::sin(2 * pi * f * t) * (0.5 + 0.5 * std::sin(2 * pi * 3 * t + f));
        return envelope * (0.07 * chord + 0.02 * shimmer * std::exp(-t * 0.9));
    }, 3.55);
    // Peak at 0.89, and the last 20 ms ramp to silence.
    double peak = 0;
    for (double s : track.samples) peak = std::max(peak, std::abs(s));
    const double gain = peak > 0 ? 0.89 / peak : 1;
    const std::size_t fadeFrom = track.samples.size() - sampleRate / 50;
    for (std::size_t i = 0; i < track.samples.size(); ++i) {
        track.samples[i] *= gain * (i < fadeFrom ? 1.0 : double(track.samples.size() - i) / (sampleRate / 50));
    }
    return track.samples;
}

bool writeWave(const std::filesystem::path& file, const std::vector<double>& samples) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(sampleRate);
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (double s : samples) u16(std::uint16_t(std::int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32767))));
    out.close();
    const bool written = bool(out);
    std::printf("%s %s (%zu samples)\n", written ? "wrote" : "FAILED", file.c_str(), samples.size());
    return written;
}

}  // namespace
}  // namespace tarvona::assets

int main(int argc, char** argv) {
    using namespace tarvona::assets;
    return runGenerator(argc, argv, [](const std::filesystem::path& assets) {
        bool ok = writePicture(assets / "images" / "startup-shooter-v1.png", shooterPlate().convertToFormat(QImage::Format_RGB32));
        ok = writePicture(assets / "images" / "startup-steel-v1.png", steelPlate().convertToFormat(QImage::Format_RGB32)) && ok;
        return writeWave(assets / "audio" / "startup-cinematic-v1.wav", soundTrack()) && ok;
    });
}
