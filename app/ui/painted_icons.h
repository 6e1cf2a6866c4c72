#pragma once

#include <QColor>
#include <QIcon>
#include <QPainterPath>

class QPainter;

namespace tarvona {

// The application's icons, drawn as filled QPainterPath glyphs so that they are
// sharp at any size and need no font or bitmap.
enum class PaintedIcon {
    add,   // a plus: two crossing bars
    grid,  // a 3 × 3 grid of squares
    back,  // an arrow pointing left
    focus,     // four corner brackets around a dot: aim the camera
    question,  // a question mark in a ring
    warning,   // an exclamation mark in a triangle
    check,     // a check mark in a disc
    info,      // an "i" in a ring
    record,    // a filled dot: recording
    remove,   // a minus: one bar
    close,    // a cross of two diagonal bars
    zoomIn,   // a magnifier with a plus in its lens
    zoomOut,  // a magnifier with a minus in its lens
    tune,     // three slider tracks with their knobs
    refresh,      // a circular arrow: read again
    bookmarkAdd,  // a bookmark outline with a plus beside it: keep as a preset
    videoCamera,     // a camera body with its lens cone to the right
    videoCameraOff,  // the video camera crossed out
    expand,          // two arrows pointing out to opposite corners
    flare,           // a laser flare: a bright dot with eight rays
    history,         // a clock face with an arrow turning back round it
    stopwatch,       // a round stopwatch with its crown and one hand
    restart,         // a circular arrow turning back: start again
    expandMore,      // a chevron pointing down: a list opens below
    chevronRight,    // a chevron pointing right: opens the entry
    star,            // a five-pointed star: a favourite
    starOutline,     // the star's outline: not a favourite
    bin,             // a waste bin with a lid: delete
    target,     // two rings with a centre dot: a target emblem
    laser,      // a beam from the lower left ending in a spot with rays
    volume,     // a loudspeaker with two sound waves
    volumeOff,  // the loudspeaker with a cross beside it
    play,       // a triangle pointing right
    skipNext,   // a triangle pointing right against an upright bar: skip ahead
    pause,      // two upright bars
    sway,       // a pendulum: a rod from a pivot to a disc, with a swing arc
    save,       // a floppy disk
    sync,       // two arrows chasing each other around a circle: in progress
    miss,          // a bold diagonal cross: a shot that hit nothing
    monitor,       // a screen on a stand: a display
    construction,  // a hammer laid across a ruler: building a stage
    signIn,        // an arrow entering a door frame from the left: open
    eye,            // an open eye: show
    eyeOff,         // the eye crossed out: hide
    openBook,       // an open book: the manual
    headset,        // a headband with ear cups and a microphone: support
    saveToTray,     // an arrow down into a tray: stored away
    dashboardEdit,  // a dashboard of tiles with a pencil over its corner: build
    pointer,        // a mouse pointer arrow: targets to click
    flame,          // a flame: shots fired
    playlist,       // three list lines with a play triangle beside the last: a scene in line
    verified,       // a scalloped badge with a check mark cut out: confirmed
    ruler,          // a ruler lying across with its scale cut in: measure a distance
    polyline,       // a broken line through four points, each a dot: zones drawn on a picture
};

// The glyph filling a size × size box at the origin.
QPainterPath paintedIconPath(PaintedIcon icon, double size);
// Fills the glyph in colour with its box's top-left corner at (left, top).
void drawPaintedIcon(QPainter& painter, PaintedIcon icon, double left, double top, double size, const QColor& color);
// The glyph as an icon for buttons, in colour, at size logical pixels (sharp at ratios up to 3).
QIcon paintedIcon(PaintedIcon icon, const QColor& color, int size);

}  // namespace tarvona
