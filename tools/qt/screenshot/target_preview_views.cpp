// The scoring preview of one of the home's target types, clicked where asked.
#include <QCoreApplication>
#include <QMouseEvent>
#include <charconv>
#include <cmath>
#include <string>

#include "app/main/target_scoring_preview.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "app/stage/core/catalogue_entry.h"
#include "app/ui/tarvona_system_app.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// "X,Y" with both in 0..1.
QPointF clickOption(const std::string& text) {
    // Both coordinates start as NaN, so a text without a comma needs no branch of its own: it
    // skips the parsing and fails the range check at the end.
    const auto comma = text.find(',');
    double x = NAN, y = NAN;
    if (comma != std::string::npos) {
        const char* end = text.data() + text.size();
        const auto first = std::from_chars(text.data(), text.data() + comma, x);
        const auto second = std::from_chars(text.data() + comma + 1, end, y);
        // Each number must use up its whole part. In "0.5,0.25x" the second parse stops at the x,
        // short of end, so both values go back to NaN. from_chars skips no blanks, so "0.5, 0.5"
        // is refused too.
        if (first.ec != std::errc() || first.ptr != text.data() + comma || second.ec != std::errc() || second.ptr != end) {
            x = y = NAN;
        }
    }
    // The range test is written as a negated "inside" because comparisons with NaN are false.
    // Testing for "outside" (x < 0 or x > 1) would let NaN through.
    if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1)) throw ScreenshotFailure("--click is not X,Y in 0..1: \"" + text + "\"");
    return {x, y};
}

const ScreenshotOptionRegistrar targetTypeOption("target-type", true,
                                                 "target-preview: the index of the home's target type (default 0)");
const ScreenshotOptionRegistrar clickOptionName("click", true,
                                                "target-preview: click at X,Y, each 0..1 of the target's natural box");

const ScreenshotRegistrar targetPreview(
    ScreenshotKind::dialog, "target-preview",
    "the scoring preview of the home's target type --target-type with the first gong, clicked at --click",
    [](ScreenshotContext& context) {
        auto* screen = context.root.findChild<TrainerHomeScreen*>();
        if (!screen) throw ScreenshotFailure("the trainer home was not found");
        const TrainerHome& home = screen->home();
        const double index = context.numberOption("target-type", 0);
        // The number arrives as a double and is checked before the cast to size_t. With three
        // types 0, 1 and 2 pass, while 1.5, -1 and 3 fail. An empty list refuses even the default
        // 0.
        if (index != std::floor(index) || index < 0 || index >= double(home._targetTypes.size())) {
            throw ScreenshotFailure("--target-type is not an index of the home's " +
                                    std::to_string(home._targetTypes.size()) + " target types");
        }
        // The click is parsed before the preview opens, so a malformed --click fails without
        // waiting for the target to load.
        const std::optional<QPointF> click =
            context.option("click") ? std::optional(clickOption(*context.option("click"))) : std::nullopt;
        TargetScoringPreview* preview = TargetScoringPreview::open(
            screen, home._targetTypes[std::size_t(index)], catalogueEntry(gongCatalogue(), 0));
        if (!preview) throw ScreenshotFailure("the dialog layer was not found");
        QWidget* area = preview->targetArea();
        // The click below is scaled by the area's size, so the wait covers a visible, non-empty
        // area as well as the end of loading.
        if (!context.pumpUntil([&] { return !preview->isLoading() && area->isVisible() && !area->size().isEmpty(); })) {
            throw ScreenshotFailure("the preview did not load its target");
        }
        if (!click) return;
        // The fractions become widget pixels: 0.5,0.25 on an area of 400 × 600 gives (200, 150).
        const QPointF at(click->x() * area->width(), click->y() * area->height());
        QMouseEvent press(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers before it returns, so the event can live on the stack and
        // clickedPoint() can be read straight afterwards.
        QCoreApplication::sendEvent(area, &press);
        if (!preview->clickedPoint()) throw ScreenshotFailure("the preview took no click (its picture is unreadable)");
    });

}  // namespace
}  // namespace tarvona
