/*
 * Holds the editor's working copy of a picture target and the rules for changing it, without any
 * widgets. Pointer input adds, redraws or moves a zone, or previews the score at a point;
 * coordinates are fractions of the picture from 0 to 1. Typed points are kept both as text and,
 * once they parse, as a number in the zone or the outside rule, and save judges the text. Methods
 * that change the selection or the drawing also refresh those texts, and some raise fieldRevision
 * so the dialog rebuilds its fields.
 */
#include "app/training/custom_target_editor_state.h"

#include <algorithm>
#include <charconv>

#include "app/stage/core/custom_target_format_error.h"
#include "engine/core/text_units.h"

namespace tarvona {

namespace {

// A no-shoot zone starts below zero because save refuses one with 0 or more points.
int defaultPoints(CustomZoneRole role) {
    switch (role) {
        case CustomZoneRole::noShoot: return -10;
        case CustomZoneRole::obstacle: return 0;
        case CustomZoneRole::score: break;
    }
    return 5;
}

Point clampedToPicture(Point p) { return {std::clamp(p.x, 0.0, 1.0), std::clamp(p.y, 0.0, 1.0)}; }

// Orders the corners so a drag may run in any direction: from (0.6, 0.2) to (0.1, 0.5) gives left
// 0.1, top 0.2, right 0.6, bottom 0.5.
Rect spanned(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// The words stay in Polish here because save writes them into the hitboxes; the zone list
// translates them for display.
const char* customZoneRoleWord(CustomZoneRole role) {
    switch (role) {
        case CustomZoneRole::noShoot: return "No-shoot";
        case CustomZoneRole::obstacle: return "Przeszkoda";
        case CustomZoneRole::score: break;
    }
    return "Punktowana";
}

// The whole text must be a number within the limit. "12a", "-", "+5" and the empty text give
// nothing, and so does a number too large for int, which from_chars reports as an error.
std::optional<int> editorPoints(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    if (value < -CustomTargetEditorState::pointsLimit || value > CustomTargetEditorState::pointsLimit) {
        return std::nullopt;
    }
    return value;
}

CustomTargetEditorState::CustomTargetEditorState(TargetTypeDefinition definition)
    : _definition(std::move(definition)) {
    name = _definition.name + nameSuffix;
    // Taken from the stored rules before anything reads it: a stored none stays none.
    if (const auto& rules = _definition.customRules) {
        zones = rules->zones;
        outsidePoints = rules->outsidePoints;
        action = rules->onHit;
        hits = rules->hitsToHide;
    } else {
        // A target without stored rules counts 0 points outside its zones, which is not the same
        // as a miss.
        outsidePoints = 0;
    }
    showFieldValues();
}

// The pointer leads into zones, so it must not be used after a zone is added or erased.
const CustomTargetZone* CustomTargetEditorState::selected() const {
    if (selectedZone < 0 || selectedZone >= int(zones.size())) return nullptr;
    return &zones[std::size_t(selectedZone)];
}

std::optional<CustomTargetZone> CustomTargetEditorState::provisionalZone() const {
    if (!drawing || drawShape == CustomZoneShape::polygon || !dragStart || !dragCurrent) return std::nullopt;
    return newZone(spanned(*dragStart, *dragCurrent));
}

// Asking for a redraw with no zone selected falls back to drawing a new one.
void CustomTargetEditorState::begin(bool redraw) {
    drawing = true;
    redrawIndex = redraw && selected() ? std::optional(selectedZone) : std::nullopt;
    dragStart.reset();
    dragCurrent.reset();
    polygonPoints.clear();
}

void CustomTargetEditorState::cancelDrawing() {
    drawing = false;
    redrawIndex.reset();
    polygonPoints.clear();
    dragStart.reset();
    dragCurrent.reset();
}

void CustomTargetEditorState::chooseShape(CustomZoneShape shape) {
    drawShape = shape;
    polygonPoints.clear();
    dragStart.reset();
    dragCurrent.reset();
}

// A redrawn zone takes name, role and points from the one it replaces. A new one scores 5 and is
// numbered by the count: with three zones present it becomes "Strefa 4". It reads redrawIndex, so
// it must run before cancelDrawing.
CustomTargetZone CustomTargetEditorState::newZone(Rect bounds, std::vector<Point> vertices) const {
    const CustomTargetZone* base =
        redrawIndex && *redrawIndex < int(zones.size()) ? &zones[std::size_t(*redrawIndex)] : nullptr;
    CustomTargetZone zone;
    zone.name = base ? base->name : "Strefa " + std::to_string(zones.size() + 1);
    zone.shape = drawShape;
    zone.bounds = bounds;
    zone.role = base ? base->role : CustomZoneRole::score;
    zone.points = base ? base->points : 5;
    zone.vertices = std::move(vertices);
    return zone;
}

// Puts the zone in its old place, which keeps its priority, or at the end, where it has the
// lowest. cancelDrawing comes after this because it clears redrawIndex.
void CustomTargetEditorState::finish(CustomTargetZone zone) {
    if (redrawIndex && *redrawIndex >= 0 && *redrawIndex < int(zones.size())) {
        zones[std::size_t(*redrawIndex)] = std::move(zone);
        selectedZone = *redrawIndex;
    } else {
        zones.push_back(std::move(zone));
        selectedZone = int(zones.size()) - 1;
    }
    ++fieldRevision;
    cancelDrawing();
    showFieldValues();
}

void CustomTargetEditorState::closePolygon() {
    if (!canClosePolygon()) return;
    const Rect bounds = CustomTargetZone::polygonBounds(polygonPoints);
    finish(newZone(bounds, polygonPoints));
}

// While a polygon is drawn a press adds a corner, up to the maximum; for the other shapes it does
// nothing, as they are drawn by dragging.
void CustomTargetEditorState::press(Point p) {
    p = clampedToPicture(p);
    if (!drawing) {
        preview(p);
    } else if (drawShape == CustomZoneShape::polygon && polygonPoints.size() < maximumPolygonPoints) {
        polygonPoints.push_back(p);
    }
}

void CustomTargetEditorState::startDrag(Point p) {
    p = clampedToPicture(p);
    if (drawing) {
        if (drawShape == CustomZoneShape::polygon) return;
        dragStart = p;
        dragCurrent = p;
    } else if (const CustomTargetZone* zone = selected(); zone && zone->contains(p)) {
        moveAnchor = p;
    }
}

void CustomTargetEditorState::updateDrag(Point p) {
    p = clampedToPicture(p);
    if (drawing) {
        if (drawShape != CustomZoneShape::polygon && dragStart) dragCurrent = p;
        return;
    }
    const CustomTargetZone* zone = selected();
    if (!moveAnchor || !zone) return;
    // The zone stays inside the picture: the step is cut at its edges.
    const Rect& b = zone->bounds;
    // With left 0.1 and right 0.4 the step may lie between -0.1 and 0.6, so a pull of -0.3 moves
    // the zone by -0.1 and keeps its width.
    const double dx = std::clamp(p.x - moveAnchor->x, -b.left, 1 - b.right);
    const double dy = std::clamp(p.y - moveAnchor->y, -b.top, 1 - b.bottom);
    CustomTargetZone moved = *zone;
    moved.bounds = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
    // Corners shift by the same step as the bounds; otherwise a polygon would part from its box.
    for (Point& vertex : moved.vertices) vertex = {vertex.x + dx, vertex.y + dy};
    zones[std::size_t(selectedZone)] = std::move(moved);
    moveAnchor = p;
}

void CustomTargetEditorState::endDrag() {
    moveAnchor.reset();
    if (!drawing || drawShape == CustomZoneShape::polygon || !dragStart || !dragCurrent) return;
    const Rect bounds = spanned(*dragStart, *dragCurrent);
    // A drag that is too narrow or too low, such as a mere click, is dropped, but drawing stays on
    // for another try.
    if (bounds.width() >= smallestDrag && bounds.height() >= smallestDrag) {
        finish(newZone(bounds));
        return;
    }
    dragStart.reset();
    dragCurrent.reset();
}

void CustomTargetEditorState::select(int index) {
    if (index < 0 || index >= int(zones.size())) return;
    selectedZone = index;
    ++fieldRevision;
    showFieldValues();
}

void CustomTargetEditorState::moveZone(int from, int to) {
    if (from < 0 || to < 0 || from >= int(zones.size()) || to >= int(zones.size())) return;
    std::swap(zones[std::size_t(from)], zones[std::size_t(to)]);
    // The selection follows the moved zone, even if another one was selected before.
    select(to);
}

void CustomTargetEditorState::moveUp(int index) { moveZone(index, index - 1); }

void CustomTargetEditorState::moveDown(int index) { moveZone(index, index + 1); }

void CustomTargetEditorState::deleteSelected() {
    if (!selected()) return;
    zones.erase(zones.begin() + selectedZone);
    selectedZone = -1;
    showFieldValues();
}

void CustomTargetEditorState::edit(CustomTargetZone zone) {
    if (!selected()) return;
    zones[std::size_t(selectedZone)] = std::move(zone);
}

void CustomTargetEditorState::typeZoneName(const std::string& text) {
    if (const CustomTargetZone* zone = selected()) edit(zone->copyWith(text));
}

// Text that is no number yet, such as "-", is kept as typed while the zone holds its last valid
// points.
void CustomTargetEditorState::typeZonePoints(const std::string& text) {
    zonePointsText = text;
    const CustomTargetZone* zone = selected();
    if (const auto points = editorPoints(text); zone && points) edit(zone->copyWith({}, *points));
}

void CustomTargetEditorState::chooseRole(CustomZoneRole role) {
    const CustomTargetZone* zone = selected();
    // Choosing the same role again returns here, so it does not reset the points to the default.
    if (!zone || zone->role == role) return;
    edit(zone->copyWith({}, defaultPoints(role), role));
    showFieldValues();
}

void CustomTargetEditorState::setMissOutside(bool miss) {
    outsidePoints = miss ? std::nullopt : std::optional(0);
    showFieldValues();
}

// A valid number is taken over only while outside points are in use, so typing cannot switch off
// the miss rule.
void CustomTargetEditorState::typeOutsidePoints(const std::string& text) {
    outsidePointsText = text;
    if (const auto points = editorPoints(text); points && outsidePoints) outsidePoints = *points;
}

void CustomTargetEditorState::showFieldValues() {
    const CustomTargetZone* zone = selected();
    zonePointsText = zone ? std::to_string(zone->points) : std::string();
    outsidePointsText = outsidePoints ? std::to_string(*outsidePoints) : std::string();
}

// Asks in order of precedence: transparent pixels miss whatever zone lies there, then the zone
// found by zoneAt counts, then the outside rule.
void CustomTargetEditorState::preview(Point p) {
    if (!mask) return;
    if (!mask->contains(p, {double(mask->width()), double(mask->height())})) {
        previewText = "MISS — przezroczyste otoczenie";
        return;
    }
    CustomTargetRules rules;
    rules.zones = zones;
    const CustomTargetZone* zone = rules.zoneAt(p);
    if (!zone) {
        previewText = outsidePoints ? "OBRZEŻE: " + std::to_string(*outsidePoints) + " pkt" : "MISS — poza strefami";
        return;
    }
    if (zone->role == CustomZoneRole::obstacle) {
        previewText = zone->name + ": przeszkoda, 0 pkt";
        return;
    }
    previewText = zone->name + ": " + std::to_string(zone->points) + " pkt";
    if (zone->role == CustomZoneRole::noShoot) *previewText += " • NO-SHOOT";
}

// Checks the fields first and reports all their errors together; then the name and mask, then the
// rules. Any failure returns nothing and leaves its reason in the state.
std::optional<TargetTypeDefinition> CustomTargetEditorState::save() {
    zoneNameError.reset();
    zonePointsError.reset();
    outsidePointsError.reset();
    if (const CustomTargetZone* zone = selected()) {
        if (trimmedText(zone->name).empty()) zoneNameError = zoneNameMissing;
        if (zone->role != CustomZoneRole::obstacle) {
            const auto points = editorPoints(zonePointsText);
            // For a no-shoot zone -1 passes and 0 is refused. An obstacle is skipped, as it has no
            // points field.
            if (!points || (zone->role == CustomZoneRole::noShoot && *points >= 0)) zonePointsError = zonePointsInvalid;
        }
    }
    if (outsidePoints && !editorPoints(outsidePointsText)) outsidePointsError = outsidePointsInvalid;
    if (zoneNameError || zonePointsError || outsidePointsError) return std::nullopt;

    const std::string trimmedName = trimmedText(name);
    if (!mask || trimmedName.empty() || utf16Length(trimmedName) > std::size_t(maximumNameUnits)) {
        message = nameOrPictureMissing;
        return std::nullopt;
    }

    CustomTargetRules rules;
    rules.zones = zones;
    rules.outsidePoints = outsidePoints;
    rules.onHit = action;
    rules.hitsToHide = hits;
    // The rules as the stage file will hold them: what its reader refuses is not saved.
    CustomTargetRules stored;
    // Writes the rules to text and reads them back, so the zones in the result are those a later
    // load would give.
    try {
        const auto text = compactJson(rules.toJson());
        const auto json = parseJson(text);
        if (!json) throw CustomTargetFormatError(CustomTargetRules::formatMessage);
        stored = CustomTargetRules::fromJson(*json);
    } catch (const CustomTargetFormatError& error) {
        message = error.what();
        return std::nullopt;
    }
    message.reset();

    TargetTypeDefinition result;
    result.name = trimmedName;
    result.description = _definition.description;
    result.kind = TargetKind::customImage;
    result.dimensions = _definition.dimensions;
    result.scoringModel = "Własne strefy: " + std::to_string(stored.zones.size()) + "; priorytet od góry listy";
    result.hitboxes.clear();
    for (const CustomTargetZone& zone : stored.zones) {
        const bool obstacle = zone.role == CustomZoneRole::obstacle;
        result.hitboxes.push_back(
            {zone.name, customZoneRoleWord(zone.role), obstacle ? "przeszkoda" : std::to_string(zone.points) + " pkt"});
    }
    result.imageSource = _definition.imageSource;
    result.isAsset = _definition.isAsset;
    // Moved last, because the scoring text and the hitboxes above are made from these zones.
    result.customRules = std::move(stored);
    return result;
}

}  // namespace tarvona
