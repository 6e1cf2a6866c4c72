// The records cards of the history section and the zone overlay of the custom
// target editor, filled with a few weeks of a club's home runs.

#include <QPainter>
#include <QScrollArea>
#include <chrono>

#include "app/ui/flow_layout.h"
#include "app/main/records_section_cards.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "app/training/target_picture.h"
#include "app/training/target_zone_painter.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// A run of shots: splits drawn from a fixed pattern, a miss every missEvery shots.
SessionRecord clubRun(const std::string& shooter, const std::string& scenario, int shots, double firstShot,
                      double split, int missEvery, RecordTime finishedAt) {
    // This helper and the two below repeat those of the panel views, each set in its own unnamed
    // namespace, so a change here does not reach the other pictures.
    SessionRecord run;
    run.id = recordTimeText(finishedAt - std::chrono::minutes(2));
    run.status = "complete";
    run.shooterName = shooter;
    run.scenarioName = scenario;
    run.finishedAt = finishedAt;
    double time = firstShot;
    for (int number = 1; number <= shots; ++number) {
        // The varying part adds -0.09 to 0.09 s to the base split. The Bill Drill run with a base
        // of 0.29 gets 0.32, 0.38, 0.20, 0.26 and 0.32 after its first shot at 1.18, which puts
        // the last shot at 2.66.
        const double thisSplit = number == 1 ? firstShot : split + 0.06 * ((number * 5) % 4) - 0.09;
        if (number > 1) time += thisSplit;
        // The zero test must come first, since a remainder by zero is undefined.
        const bool hit = missEvery == 0 || number % missEvery != 0;
        const int points = hit ? (number % 3 == 0 ? 3 : 5) : 0;
        // The zone is derived from the points, so changing the point values above means changing
        // the comparison with 5 too; otherwise hits would get the wrong letter.
        const char* zone = hit ? (points == 5 ? "A" : "C") : "MISS";
        run.shots.push_back(ShotRow{.number = number,
                                    .time = time,
                                    .split = thisSplit,
                                    .points = points,
                                    .zone = zone,
                                    .isHit = hit,
                                    .localX = 0.44 + 0.03 * ((number * 3) % 5),
                                    .localY = 0.55 + 0.025 * ((number * 7) % 4),
                                    .stageTargetIndex = number % 3});
        // The score grows with the rows, so it equals their sum: the six Bill Drill shots give 5 +
        // 5 + 3 + 5 + 5 + 0 = 23.
        run.score += points;
    }
    // The run ends 0.4 s after its last shot, so the total is longer than the last row's time:
    // 3.06 against 2.66 in the Bill Drill run.
    run.totalTime = time + 0.4;
    return run;
}

// Newest first: the last session is an IPSC Short run of the selected shooter.
std::vector<SessionRecord> clubHistory() {
    const RecordTime now = recordTimeNow();
    const auto daysAgo = [now](int days) { return now - std::chrono::hours(24 * days); };
    // The front entry feeds the run in progress in showRecordsCards, so it needs seven shots or
    // more.
    return {clubRun("Strzelec", "IPSC Short", 10, 1.62, 0.58, 5, daysAgo(0)),
            clubRun("Anna Kowalska", "Plate Rack 6", 6, 1.31, 0.44, 0, daysAgo(1)),
            clubRun("Strzelec", "IPSC Short", 10, 1.94, 0.71, 4, daysAgo(2)),
            clubRun("Marek Nowak-Wiśniewski", "Bill Drill", 6, 1.18, 0.29, 6, daysAgo(3)),
            clubRun("Strzelec", "Transition Drill", 8, 2.31, 1.12, 3, daysAgo(5)),
            clubRun("Anna Kowalska", "IPSC Short", 10, 1.55, 0.52, 0, daysAgo(6)),
            clubRun("Strzelec", "IPSC Short", 10, 2.12, 0.83, 3, daysAgo(9)),
            clubRun("Ola", "Low Ready First Shot", 2, 1.04, 0.50, 0, daysAgo(12))};
}

std::vector<ShooterProfile> clubProfiles() {
    // Index 0 is what showRecordsCards selects, so the default profile stays in front.
    std::vector<ShooterProfile> profiles{ShooterProfile::defaultProfile()};
    for (const char* name : {"Anna Kowalska", "Marek Nowak-Wiśniewski", "Ola"}) {
        ShooterProfile profile;
        profile.id = name;
        profile.name = name;
        profiles.push_back(profile);
    }
    return profiles;
}

// The records cards as the history section builds them from the home, which
// holds the club's runs, its four shooters and a run in progress.
void showRecordsCards(ScreenshotContext& context) {
    auto* screen = context.root.findChild<TrainerHomeScreen*>();
    if (!screen) throw ScreenshotFailure("the trainer home was not found");
    TrainerHome& home = screen->home();
    // The home's sessions, profiles and shots are replaced without a check for existing ones, so
    // the cards show the same club whatever the home held before.
    home._sessions = clubHistory();
    home._shooterProfiles = clubProfiles();
    home._selectedProfileIndex = 0;
    // The seven latest shots are copied newest first, so front() is shot 10, and marking it below
    // leaves the session's own row alone.
    home._shots.assign(home._sessions.front().shots.rbegin(), home._sessions.front().shots.rbegin() + 7);
    home._shots.front().attachment = ShotAttachment::movingObject;
    home._shots.front().zone = "RUCHOMY";

    auto* page = new QScrollArea();
    // A resizable widget follows the width of the scroll area, which lets the flow wrap its cards
    // to the page instead of keeping a fixed width.
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    auto* cards = new QWidget();
    auto* flow = new FlowLayout(cards, 14, 14);
    flow->setContentsMargins(40, 40, 40, 32);
    // The layout is created before this call because a scroll area expects its widget's layout to
    // be in place by then. The area takes ownership of the widget.
    page->setWidget(cards);
    context.root.routes()->push(page);
    // Built once the page lies under the root, so that they speak its language.
    for (QWidget* card : recordsSectionCards(home, cards)) flow->addWidget(card);
}

const ScreenshotRegistrar recordsCardsView(
    ScreenshotKind::view, "records-cards",
    "the records cards of the history section: eight home runs of four shooters and a run in progress",
    showRecordsCards);

CustomTargetZone zone(const char* name, CustomZoneShape shape, Rect bounds, CustomZoneRole role,
                      std::vector<Point> vertices = {}) {
    // Bounds are left, top, right and bottom as fractions of the picture, not a corner with a
    // size: an obstacle from 0.70 to 0.98 would otherwise leave the picture.
    CustomTargetZone z;
    z.name = name;
    z.shape = shape;
    // A polygon's bounds come from its vertices and the passed ones are ignored, so callers may
    // give an empty rectangle. This has to happen before the vertices are moved away below.
    z.bounds = shape == CustomZoneShape::polygon ? CustomTargetZone::polygonBounds(vertices) : bounds;
    z.role = role;
    z.vertices = std::move(vertices);
    return z;
}

// The editor's drawing area: the picture stretched to fill it, the zones over it.
class ZoneEditorArea : public QWidget {
public:
    ZoneEditorArea(QImage picture, TargetZonePainter zones) : _picture(std::move(picture)), _zones(std::move(zones)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        canvas.fillRect(rect(), QColor(0x1B, 0x21, 0x24));
        // Both sides shrink by the same factor, so the box has the proportions of the widget and
        // the picture is stretched to them. A 1000×800 widget gives a box of 860×688 at (70, 56).
        const QSize area = size() * 0.86;
        const QRect box(QPoint((width() - area.width()) / 2, (height() - area.height()) / 2), area);
        canvas.setRenderHint(QPainter::SmoothPixmapTransform);
        canvas.drawImage(box, _picture);
        // The origin moves to the box's corner so that the zones need just the box's size. It must
        // follow drawImage, which places the box in widget coordinates.
        canvas.translate(box.topLeft());
        _zones.paint(canvas, QSizeF(box.size()));
    }

private:
    QImage _picture;
    TargetZonePainter _zones;
};

const ScreenshotRegistrar targetZonesView(
    ScreenshotKind::view, "target-zones",
    "the zones of a picture target as the zone editor draws them: five stored zones, one being edited, one being "
    "dragged out and a polygon being placed",
    [](ScreenshotContext& context) {
        const QImage picture = assetPicture("assets/images/targets/human-threat.png");
        if (picture.isNull()) throw ScreenshotFailure("the target picture cannot be read");
        TargetZonePainter zones;
        // The position in this list matters, as selectedIndex below counts from it: index 1 is
        // "Tułów A", which lies wholly inside the larger "Tułów C".
        zones.zones = {
            zone("Głowa A", CustomZoneShape::ellipse, {0.40, 0.06, 0.60, 0.24}, CustomZoneRole::score),
            zone("Tułów A", CustomZoneShape::rectangle, {0.36, 0.30, 0.64, 0.58}, CustomZoneRole::score),
            zone("Tułów C", CustomZoneShape::rectangle, {0.26, 0.26, 0.74, 0.80}, CustomZoneRole::score),
            zone("Dłonie", CustomZoneShape::polygon, {}, CustomZoneRole::noShoot,
                 {{0.43, 0.35}, {0.57, 0.35}, {0.55, 0.42}, {0.45, 0.42}}),
            zone("Osłona", CustomZoneShape::rectangle, {0.02, 0.70, 0.30, 0.98}, CustomZoneRole::obstacle),
        };
        zones.selectedIndex = 1;
        // The zone being dragged is held apart from the list, so the stored zones stay five.
        zones.dragZone = zone("Nowa strefa", CustomZoneShape::rectangle, {0.62, 0.62, 0.86, 0.78},
                              CustomZoneRole::score);
        // These are bare corner points of an unfinished polygon, with no name, role or bounds yet.
        zones.polygonPoints = {{0.08, 0.30}, {0.20, 0.26}, {0.22, 0.44}};
        // The painter is moved into the widget, so its settings must be complete before this line.
        context.root.routes()->push(new ZoneEditorArea(picture, std::move(zones)));
    });

}  // namespace
}  // namespace tarvona
