#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/stage/core/custom_target_rules.h"
#include "app/stage/core/plane_geometry.h"
#include "app/stage/core/target_alpha_mask.h"
#include "app/stage/core/target_type_definition.h"

namespace tarvona {

// What the zone editor of a picture target works on: the new type's name, the
// zones in priority order, the rules for the whole target, the zone being drawn
// and the typed texts of the number fields. Points are fractions 0..1 of the
// picture. The dialog shows it and turns the shooter's gestures into its
// operations; every rule of the editor lives here. Main thread only.
class CustomTargetEditorState {
public:
    static constexpr int maximumNameUnits = 160;       // UTF-16 code units of the trimmed name
    static constexpr std::size_t maximumPolygonPoints = 32;
    static constexpr double smallestDrag = 0.005;      // of the picture's width and height
    static constexpr int pointsLimit = 1000;           // points lie within ±pointsLimit
    static constexpr int mostHitsToHide = 20;

    static constexpr const char* nameSuffix = " — własna";
    static constexpr const char* zoneNameMissing = "Wpisz nazwę strefy";
    static constexpr const char* zonePointsInvalid = "Wpisz poprawne punkty; no-shoot wymaga kary ujemnej";
    static constexpr const char* outsidePointsInvalid = "Wpisz liczbę od −1000 do 1000";
    static constexpr const char* nameOrPictureMissing = "Wpisz nazwę (1–160 znaków) i poczekaj na wczytanie obrazu.";
    static constexpr const char* pictureUnreadable = "Nie można wczytać obrazu tarczy.";

    explicit CustomTargetEditorState(TargetTypeDefinition definition);

    const TargetTypeDefinition& definition() const { return _definition; }

    std::string name;
    std::vector<CustomTargetZone> zones;
    std::optional<int> outsidePoints;  // none: a shot outside every zone misses
    CustomHitAction action = CustomHitAction::inherit;
    int hits = 1;  // 1..20
    int selectedZone = -1;
    int fieldRevision = 0;  // the zone fields show the zone again when it moves on
    CustomZoneShape drawShape = CustomZoneShape::ellipse;
    const TargetAlphaMask* mask = nullptr;  // the picture's, once loaded
    std::optional<std::string> message;
    std::optional<std::string> previewText;
    bool drawing = false;
    std::optional<int> redrawIndex;  // the zone being drawn again; none for a new one
    std::optional<Point> dragStart;
    std::optional<Point> dragCurrent;
    std::optional<Point> moveAnchor;  // the pointer's last point while the selected zone moves
    std::vector<Point> polygonPoints;

    // The texts of the number fields as typed: the selected zone's points and the
    // points outside the zones. Set again whenever the fields show the values.
    std::string zonePointsText;
    std::string outsidePointsText;
    // The messages of the field checks of the last save, shown under the fields.
    std::optional<std::string> zoneNameError;
    std::optional<std::string> zonePointsError;
    std::optional<std::string> outsidePointsError;

    const CustomTargetZone* selected() const;
    bool canAddZone() const { return mask != nullptr && zones.size() < CustomTargetRules::maximumZones; }
    bool canClosePolygon() const { return drawing && drawShape == CustomZoneShape::polygon && polygonPoints.size() >= 3; }
    // The zone spanned by the two drag points while a rectangle or ellipse is dragged out.
    std::optional<CustomTargetZone> provisionalZone() const;

    // Drawing.
    void begin(bool redraw = false);
    void cancelDrawing();
    void chooseShape(CustomZoneShape shape);
    CustomTargetZone newZone(Rect bounds, std::vector<Point> vertices = {}) const;
    // A redrawn zone whose place no longer holds a zone (rows moved or deleted
    // while drawing) is added as a new one.
    void finish(CustomTargetZone zone);
    void closePolygon();

    // Pointer input on the picture.
    void press(Point p);
    void startDrag(Point p);
    void updateDrag(Point p);
    void endDrag();

    // The zone list.
    void select(int index);
    void moveUp(int index);
    void moveDown(int index);
    void deleteSelected();

    // The selected zone's fields, as the shooter changes them.
    void edit(CustomTargetZone zone);
    void typeZoneName(const std::string& text);
    void typeZonePoints(const std::string& text);
    void chooseRole(CustomZoneRole role);
    // The target-wide fields.
    void setMissOutside(bool miss);
    void typeOutsidePoints(const std::string& text);

    // The text of a click's result on the picture; needs the mask.
    void preview(Point p);

    // The new target type, or nothing with the reason in the field errors or in
    // message. A CustomTargetFormatError of the rules shows its own text; any
    // other error propagates.
    std::optional<TargetTypeDefinition> save();

    // The field texts as the values are now (after a selection, a role change, …).
    void showFieldValues();

private:
    void moveZone(int from, int to);

    TargetTypeDefinition _definition;
};

// "Punktowana", "No-shoot" or "Przeszkoda": the role as the zone list and the hit zones name it.
const char* customZoneRoleWord(CustomZoneRole role);

// The whole text as an integer within ±1000, or nothing.
std::optional<int> editorPoints(const std::string& text);

}  // namespace tarvona
