/*
 * Exercises the state behind the zone editor without a widget, by calling it as the pointer and
 * the fields would and then reading its public members and what save() returns. Positions are
 * fractions of the picture, from 0 to 1. To draw, a shape is chosen, begin() opens the drawing,
 * and then either presses and closePolygon() or one drag produce the zone. The same drag calls
 * move the selected zone when no drawing is open, and a press then previews a score. Typed text is
 * kept apart from the values it sets, and save() does the final checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/training/custom_target_editor_state.h"

namespace tarvona {
namespace {

// A 10 × 10 mask whose two left columns are transparent.
TargetAlphaMask maskWithClearLeftEdge() {
    // Every byte starts at 255, so each pixel is opaque until its alpha is cleared.
    std::vector<std::uint8_t> rgba(10 * 10 * 4, 255);
    for (int y = 0; y < 10; ++y) {
        // Alpha is the fourth byte of a pixel. For x = 1, y = 0 the index is 4 * 1 + 3 = 7.
        // Columns 0 and 1 of 10 make every position with x below 0.2 transparent.
        for (int x = 0; x < 2; ++x) rgba[std::size_t(4 * (y * 10 + x) + 3)] = 0;
    }
    return *TargetAlphaMask::fromRgba(10, 10, rgba.data(), rgba.size());
}

// Without rules the editor starts from its defaults; with them it reopens a target that already
// has zones.
TargetTypeDefinition pictureType(std::optional<CustomTargetRules> rules = std::nullopt) {
    TargetTypeDefinition type;
    type.name = "Sylwetka";
    type.description = "mój cel";
    type.dimensions = "A4";
    type.imageSource = "/tmp/sylwetka.png";
    type.customRules = std::move(rules);
    return type;
}

// Leaves the vertices empty, so it suits rectangles and ellipses; polygons are drawn through the
// state instead.
CustomTargetZone zone(const std::string& name, Rect bounds, CustomZoneRole role = CustomZoneRole::score,
                      int points = 5, CustomZoneShape shape = CustomZoneShape::rectangle) {
    CustomTargetZone z;
    z.name = name;
    z.shape = shape;
    z.bounds = bounds;
    z.role = role;
    z.points = points;
    return z;
}

// An editor with its picture's mask loaded.
class EditorStateTest : public ::testing::Test {
protected:
    // The state keeps only a pointer to this mask. Declared first, the mask is destroyed after the
    // state that points to it.
    TargetAlphaMask mask = maskWithClearLeftEdge();
    CustomTargetEditorState state{pictureType()};

    void SetUp() override { state.mask = &mask; }

    // What the drag does depends on the state before it: an open drawing makes a zone, otherwise a
    // selected zone under the start point moves.
    void drag(Point from, Point to) {
        state.startDrag(from);
        state.updateDrag(to);
        state.endDrag();
    }
    // Always opens a new zone, even with another one selected, and leaves rectangle as the chosen
    // shape. The zone it makes ends up selected.
    void drawRectangle(Rect r) {
        state.chooseShape(CustomZoneShape::rectangle);
        state.begin();
        drag({r.left, r.top}, {r.right, r.bottom});
    }
};

TEST(EditorStateStart, TakesTheStoredRulesOrTheDefaults) {
    // Each value set here differs from the default checked below, so a stored rule that was
    // dropped on reopening would show.
    CustomTargetRules missOutside;
    missOutside.zones = {zone("A", {0.2, 0.2, 0.4, 0.4})};
    missOutside.outsidePoints = std::nullopt;
    missOutside.onHit = CustomHitAction::hide;
    missOutside.hitsToHide = 7;
    TargetTypeDefinition reopened = pictureType(missOutside);
    reopened.name = "Sylwetka — własna";

    const CustomTargetEditorState fresh(pictureType());
    EXPECT_EQ(fresh.name, "Sylwetka — własna");
    EXPECT_TRUE(fresh.zones.empty());
    EXPECT_EQ(fresh.outsidePoints, 0);
    EXPECT_EQ(fresh.action, CustomHitAction::inherit);
    EXPECT_EQ(fresh.hits, 1);
    EXPECT_EQ(fresh.selectedZone, -1);
    EXPECT_EQ(fresh.drawShape, CustomZoneShape::ellipse);
    EXPECT_EQ(fresh.outsidePointsText, "0");

    const CustomTargetEditorState again(reopened);
    // The suffix is appended without looking for an earlier one, so a copy of a copy carries it
    // twice.
    EXPECT_EQ(again.name, "Sylwetka — własna — własna");
    EXPECT_EQ(again.zones, missOutside.zones);
    EXPECT_EQ(again.outsidePoints, std::nullopt);
    EXPECT_EQ(again.action, CustomHitAction::hide);
    EXPECT_EQ(again.hits, 7);
}

TEST_F(EditorStateTest, ZonesCanBeAddedOnlyWithThePictureAndBelowSixtyFourZones) {
    EXPECT_TRUE(state.canAddZone());
    state.mask = nullptr;
    EXPECT_FALSE(state.canAddZone());
    state.mask = &mask;
    // Fills the list to the limit directly, since only the count matters here; removing one zone
    // opens a place again.
    state.zones.assign(CustomTargetRules::maximumZones, zone("Z", {0.3, 0.3, 0.5, 0.5}));
    EXPECT_FALSE(state.canAddZone());
    state.zones.pop_back();
    EXPECT_TRUE(state.canAddZone());
}

TEST_F(EditorStateTest, APolygonTakesThirtyTwoPointsAndClosesFromThree) {
    state.chooseShape(CustomZoneShape::polygon);
    state.begin();
    state.press({0.3, 0.3});
    state.press({0.6, 0.3});
    EXPECT_FALSE(state.canClosePolygon());
    // With two points the call is ignored: the drawing stays open and its points are kept.
    state.closePolygon();
    EXPECT_TRUE(state.drawing);
    state.press({0.5, 0.7});
    EXPECT_TRUE(state.canClosePolygon());
    // These are 37 more presses on top of 3 points. The first 29 fill the polygon to 32 and the
    // last 8 are dropped.
    for (int i = 3; i < 40; ++i) state.press({0.3 + 0.01 * (i % 10), 0.8});
    EXPECT_EQ(state.polygonPoints.size(), 32u);
    // A drag while placing points adds none.
    drag({0.1, 0.1}, {0.9, 0.9});
    EXPECT_EQ(state.polygonPoints.size(), 32u);

    // Cut back to the first three points so that the expected vertices and bounds can be written
    // out.
    state.polygonPoints.resize(3);
    const int revision = state.fieldRevision;
    state.closePolygon();
    ASSERT_EQ(state.zones.size(), 1u);
    const CustomTargetZone& made = state.zones[0];
    EXPECT_EQ(made.shape, CustomZoneShape::polygon);
    EXPECT_EQ(made.name, "Strefa 1");
    EXPECT_EQ(made.points, 5);
    EXPECT_EQ(made.vertices, (std::vector<Point>{{0.3, 0.3}, {0.6, 0.3}, {0.5, 0.7}}));
    // The bounds are the smallest box around the vertices: x runs from 0.3 to 0.6 and y from 0.3
    // to 0.7.
    EXPECT_EQ(made.bounds, (Rect{0.3, 0.3, 0.6, 0.7}));
    EXPECT_EQ(state.selectedZone, 0);
    // Adding the zone and selecting it count as one change of the fields, not two.
    EXPECT_EQ(state.fieldRevision, revision + 1);
    EXPECT_FALSE(state.drawing);
    EXPECT_TRUE(state.polygonPoints.empty());
}

TEST_F(EditorStateTest, ADragUnderTheSmallestSizeDrawsNothingAndDrawingGoesOn) {
    state.chooseShape(CustomZoneShape::rectangle);
    state.begin();
    // The drag is 0.2 high but only 0.004 wide, so one side that is too short is enough to refuse
    // it.
    drag({0.5, 0.5}, {0.504, 0.7});
    EXPECT_TRUE(state.zones.empty());
    EXPECT_TRUE(state.drawing);
    // The start point is cleared although the drawing stays open, so the next drag begins afresh.
    EXPECT_FALSE(state.dragStart);
    // While dragged the zone is shown provisionally; a large enough drag makes it.
    state.startDrag({0.7, 0.7});
    state.updateDrag({0.5, 0.5});
    // The drag runs from the lower right to the upper left, yet left stays below right and top
    // below bottom, because the corners are put in order.
    ASSERT_TRUE(state.provisionalZone());
    EXPECT_EQ(state.provisionalZone()->bounds, (Rect{0.5, 0.5, 0.7, 0.7}));
    state.endDrag();
    ASSERT_EQ(state.zones.size(), 1u);
    EXPECT_EQ(state.zones[0].bounds, (Rect{0.5, 0.5, 0.7, 0.7}));
    EXPECT_FALSE(state.drawing);
}

TEST_F(EditorStateTest, RolesSetTheirDefaultPointsAndTheChecksRunAtSave) {
    drawRectangle({0.3, 0.3, 0.6, 0.6});
    // The role goes to the selected zone, which is the one just drawn, and replaces its 5 points
    // in both the value and the text.
    state.chooseRole(CustomZoneRole::noShoot);
    EXPECT_EQ(state.zones[0].points, -10);
    EXPECT_EQ(state.zonePointsText, "-10");

    // 0 is taken by the zone as typed, and refused for a no-shoot zone at save only.
    state.typeZonePoints("0");
    EXPECT_EQ(state.zones[0].points, 0);
    EXPECT_FALSE(state.zonePointsError);
    EXPECT_FALSE(state.save());
    EXPECT_EQ(state.zonePointsError, CustomTargetEditorState::zonePointsInvalid);

    // Text that is no number in range leaves the zone's last good value.
    state.typeZonePoints("-");
    state.typeZonePoints("-1001");
    EXPECT_EQ(state.zones[0].points, 0);

    // The text "-1001" was refused for the no-shoot zone, but it no longer blocks the save once
    // the zone is an obstacle.
    state.chooseRole(CustomZoneRole::obstacle);
    EXPECT_EQ(state.zones[0].points, 0);
    EXPECT_TRUE(state.save());
    EXPECT_FALSE(state.zonePointsError);

    // A name made of spaces alone counts as missing.
    state.typeZoneName("   ");
    EXPECT_FALSE(state.save());
    EXPECT_EQ(state.zoneNameError, CustomTargetEditorState::zoneNameMissing);
}

TEST_F(EditorStateTest, ThePointsOutsideTheZonesFollowTheSwitchAndAreCheckedAtSave) {
    state.setMissOutside(true);
    EXPECT_EQ(state.outsidePoints, std::nullopt);
    // A miss is stored as no value at all, so turning the switch off has to supply a number again,
    // and that number is 0.
    state.setMissOutside(false);
    EXPECT_EQ(state.outsidePoints, 0);
    state.typeOutsidePoints("12");
    EXPECT_EQ(state.outsidePoints, 12);
    state.typeOutsidePoints("12-");
    EXPECT_EQ(state.outsidePoints, 12);
    // The value is still a good 12, but the save judges the text in the field, and "12-" is no
    // number.
    EXPECT_FALSE(state.save());
    EXPECT_EQ(state.outsidePointsError, CustomTargetEditorState::outsidePointsInvalid);
    // With misses outside the zones the points field has no say, so its bad text stops blocking
    // the save.
    state.setMissOutside(true);
    EXPECT_TRUE(state.save());
}

TEST_F(EditorStateTest, APolygonTheStoredFormatRefusesIsNotSavedAndEveryEditStays) {
    // Closing accepts both shapes, as each has at least three points; it is the save that applies
    // the stricter rules of the stored format.
    const std::vector<std::vector<Point>> polygons = {
        {{0.2, 0.5}, {0.4, 0.5}, {0.6, 0.5}},              // on one line
        {{0.2, 0.2}, {0.2, 0.2}, {0.6, 0.3}, {0.4, 0.7}},  // one point clicked twice
    };
    for (const auto& points : polygons) {
        CustomTargetEditorState editor(pictureType());
        editor.mask = &mask;
        editor.chooseShape(CustomZoneShape::polygon);
        editor.begin();
        for (const Point& p : points) editor.press(p);
        editor.closePolygon();
        ASSERT_EQ(editor.zones.size(), 1u);
        // A copy taken before the save, to prove that a refused save alters no zone.
        const std::vector<CustomTargetZone> drawn = editor.zones;
        EXPECT_FALSE(editor.save());
        EXPECT_EQ(editor.message, CustomTargetZone::formatMessage);
        EXPECT_EQ(editor.zones, drawn);
    }
}

TEST_F(EditorStateTest, TheSelectedZoneDraggedAgainstAnEdgeStopsThereAndKeepsItsSize) {
    drawRectangle({0.2, 0.3, 0.4, 0.5});
    // The press lies inside the selected zone and no drawing is open, so it takes hold of the
    // zone.
    state.startDrag({0.3, 0.4});
    ASSERT_TRUE(state.moveAnchor);
    state.updateDrag({0.0, 0.4});  // 0.3 to the left: the zone stops at the left edge
    EXPECT_NEAR(state.zones[0].bounds.left, 0.0, 1e-12);
    EXPECT_NEAR(state.zones[0].bounds.width(), 0.2, 1e-12);
    // The pointer is the anchor: moving back right moves the zone at once.
    state.updateDrag({0.05, 0.4});
    // After the stop the pointer stood at 0.0, so moving to 0.05 shifts the zone by 0.05. Measured
    // from the first press at 0.3, it would be 0.2 - 0.25 = -0.05 and the zone would still stick
    // to the edge.
    EXPECT_NEAR(state.zones[0].bounds.left, 0.05, 1e-12);
    state.endDrag();
    EXPECT_FALSE(state.moveAnchor);

    // A polygon's points move with its bounds; a drag outside the zone moves nothing.
    state.chooseShape(CustomZoneShape::polygon);
    state.begin();
    for (const Point p : {Point{0.6, 0.6}, Point{0.9, 0.6}, Point{0.75, 0.9}}) state.press(p);
    state.closePolygon();
    // The drag asks for +0.2 in x and -0.2 in y. The right side at 0.9 has room for only 0.1,
    // while y moves in full, from 0.9 to 0.7 for the lowest vertex: each axis is limited by
    // itself.
    drag({0.75, 0.7}, {0.95, 0.5});
    EXPECT_NEAR(state.zones[1].bounds.right, 1.0, 1e-12);
    EXPECT_NEAR(state.zones[1].vertices[1].x, 1.0, 1e-12);
    EXPECT_NEAR(state.zones[1].vertices[2].y, 0.7, 1e-12);
    const CustomTargetZone before = state.zones[1];
    drag({0.1, 0.1}, {0.3, 0.3});
    EXPECT_EQ(state.zones[1], before);
    EXPECT_TRUE(state.save());
}

TEST_F(EditorStateTest, AClickOnThePictureTellsWhatAShotThereScores) {
    state.zones = {zone("Głowa", {0.0, 0.0, 0.5, 0.5}),
                   zone("Ręce", {0.5, 0.0, 1.0, 0.5}, CustomZoneRole::noShoot, -10),
                   zone("Osłona", {0.5, 0.5, 1.0, 1.0}, CustomZoneRole::obstacle, 0)};
    state.outsidePoints = std::nullopt;
    // The transparent surroundings decide first, then the zones, then the points outside them. The
    // point at x = 0.05 falls in column 0 of the mask, so it misses although a zone covers it.
    const struct {
        Point at;
        std::optional<int> outside;
        const char* text;
    } cases[] = {
        {{0.05, 0.2}, std::nullopt, "MISS — przezroczyste otoczenie"},  // transparent, though inside "Głowa"
        {{0.3, 0.2}, std::nullopt, "Głowa: 5 pkt"},
        {{0.7, 0.2}, std::nullopt, "Ręce: -10 pkt • NO-SHOOT"},
        {{0.7, 0.7}, std::nullopt, "Osłona: przeszkoda, 0 pkt"},
        {{0.3, 0.7}, std::nullopt, "MISS — poza strefami"},
        {{0.3, 0.7}, 3, "OBRZEŻE: 3 pkt"},
    };
    for (const auto& c : cases) {
        state.outsidePoints = c.outside;
        // No drawing is open, so the press writes the preview instead of placing a vertex.
        state.press(c.at);
        EXPECT_EQ(state.previewText, c.text) << c.at.x << "," << c.at.y;
    }
}

TEST_F(EditorStateTest, ARedrawnZoneKeepsItsNameRoleAndPointsAndTakesTheNewShape) {
    drawRectangle({0.2, 0.2, 0.4, 0.4});
    drawRectangle({0.5, 0.5, 0.7, 0.7});
    state.chooseRole(CustomZoneRole::noShoot);
    state.typeZoneName("Zakładnik");
    state.select(1);
    state.chooseShape(CustomZoneShape::ellipse);
    // With true the selected zone is redrawn in place: its shape and bounds are replaced and the
    // count stays at two.
    state.begin(true);
    drag({0.6, 0.2}, {0.9, 0.4});
    ASSERT_EQ(state.zones.size(), 2u);
    const CustomTargetZone& redrawn = state.zones[1];
    EXPECT_EQ(redrawn.name, "Zakładnik");
    EXPECT_EQ(redrawn.role, CustomZoneRole::noShoot);
    EXPECT_EQ(redrawn.points, -10);
    EXPECT_EQ(redrawn.shape, CustomZoneShape::ellipse);
    EXPECT_EQ(redrawn.bounds, (Rect{0.6, 0.2, 0.9, 0.4}));
    EXPECT_EQ(state.selectedZone, 1);
}

TEST_F(EditorStateTest, AZoneRedrawnAfterItsRowWasDeletedIsAddedAsANewZone) {
    drawRectangle({0.2, 0.2, 0.4, 0.4});
    drawRectangle({0.5, 0.5, 0.7, 0.7});
    state.begin(true);  // the last zone, selected
    ASSERT_EQ(state.redrawIndex, 1);
    // One zone remains, so the remembered index 1 points past the end of the list. The drawing
    // stays open and its drag must append, and the new name counts from the list: 1 + 1 gives
    // "Strefa 2".
    state.deleteSelected();
    drag({0.6, 0.6}, {0.8, 0.8});
    ASSERT_EQ(state.zones.size(), 2u);
    EXPECT_EQ(state.zones[1].name, "Strefa 2");
    EXPECT_EQ(state.zones[1].bounds, (Rect{0.6, 0.6, 0.8, 0.8}));
    EXPECT_EQ(state.selectedZone, 1);
    EXPECT_FALSE(state.redrawIndex);
}

TEST_F(EditorStateTest, RowsMoveUpAndDownWithTheirSelection) {
    for (int i = 0; i < 3; ++i) drawRectangle({0.1 * i + 0.2, 0.2, 0.1 * i + 0.3, 0.3});
    const int revision = state.fieldRevision;
    // The last zone drawn is selected at index 2. The order goes from 1, 2, 3 to 1, 3, 2.
    state.moveUp(2);
    EXPECT_EQ(state.zones[1].name, "Strefa 3");
    EXPECT_EQ(state.selectedZone, 1);
    // Now the order is 3, 1, 2. The selection follows the row that was moved, not the zone
    // selected before, so index 1 now means "Strefa 1".
    state.moveDown(0);
    EXPECT_EQ(state.zones[1].name, "Strefa 1");
    EXPECT_EQ(state.selectedZone, 1);
    state.moveUp(0);  // the first row has no row above
    state.moveDown(2);
    EXPECT_EQ(state.zones[0].name, "Strefa 3");
    // Two moves took effect; the two refused at the ends of the list must not raise the count.
    EXPECT_EQ(state.fieldRevision, revision + 2);
}

TEST_F(EditorStateTest, TheNameMustHoldOneTo160CharactersAndThePictureMustBeLoaded) {
    const struct {
        const char* what;
        std::string name;
        bool maskLoaded;
    } refused[] = {
        {"spaces only", "   ", true},
        {"161 characters", std::string(161, 'x'), true},
        {"160 emoji, 320 units", [] {
             std::string s;
             for (int i = 0; i < 160; ++i) s += "\xF0\x9F\x8E\xAF";
             return s;
         }(), true},
        {"no picture yet", "Sylwetka", false},
    };
    for (const auto& c : refused) {
        // A new editor for each case keeps a message from the previous one out of the check.
        CustomTargetEditorState editor(pictureType());
        editor.mask = c.maskLoaded ? &mask : nullptr;
        editor.name = c.name;
        EXPECT_FALSE(editor.save()) << c.what;
        EXPECT_EQ(editor.message, CustomTargetEditorState::nameOrPictureMissing) << c.what;
    }
    // The string has 164 characters, but the surrounding spaces are removed before counting, which
    // leaves exactly the permitted 160.
    state.name = "  " + std::string(160, 'x') + "  ";
    EXPECT_TRUE(state.save());
}

TEST_F(EditorStateTest, SavingMakesANewTypeWithTheRulesAsStored) {
    drawRectangle({0.2, 0.2, 0.4, 0.4});
    state.typeZoneName(" Głowa ");
    drawRectangle({0.5, 0.5, 0.7, 0.7});
    state.chooseRole(CustomZoneRole::obstacle);
    state.name = "  Moja tarcza ";
    state.typeOutsidePoints("-3");
    state.action = CustomHitAction::keep;
    // The hit count is stored even though the action keeps the target, so it is not reset on
    // saving.
    state.hits = 4;
    const std::optional<TargetTypeDefinition> saved = state.save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "Moja tarcza");
    EXPECT_EQ(saved->kind, TargetKind::customImage);
    EXPECT_EQ(saved->description, "mój cel");
    EXPECT_EQ(saved->dimensions, "A4");
    EXPECT_EQ(saved->imageSource, "/tmp/sylwetka.png");
    EXPECT_FALSE(saved->isAsset);
    EXPECT_EQ(saved->scoringModel, "Własne strefy: 2; priorytet od góry listy");
    // The hitboxes are derived from the zones in list order, with the role and score as display
    // text; an obstacle shows a word in place of points.
    EXPECT_EQ(saved->hitboxes, (std::vector<TargetHitboxDefinition>{{"Głowa", "Punktowana", "5 pkt"},
                                                                     {"Strefa 2", "Przeszkoda", "przeszkoda"}}));
    ASSERT_TRUE(saved->customRules);
    EXPECT_EQ(saved->customRules->zones[0].name, "Głowa");
    EXPECT_EQ(saved->customRules->outsidePoints, -3);
    EXPECT_EQ(saved->customRules->onHit, CustomHitAction::keep);
    EXPECT_EQ(saved->customRules->hitsToHide, 4);
    // What the stage file will read back is what was saved.
    EXPECT_EQ(CustomTargetRules::fromJson(saved->customRules->toJson()), *saved->customRules);
}

}  // namespace
}  // namespace tarvona
