/*
 * Checks how custom target zones and rules are read from JSON, refused, written back, copied and
 * hit. Most tests are tables: each row takes a fresh valid object, makes one change and compares
 * the message of the format error, with an empty string for success. Zones are checked alone and
 * as part of the rules, since the rules reader reads its zones and lets their message through. The
 * last test covers the text helpers for trimming and counting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/stage/core/custom_target_format_error.h"
#include "app/stage/core/custom_target_rules.h"
#include "engine/core/text_units.h"

namespace tarvona {
namespace {

// The tests compare the whole text, so the two messages also tell which reader refused the input.
const std::string zoneMessage = "Nieprawidłowa strefa tarczy.";
const std::string rulesMessage = "Nieprawidłowe zasady własnej tarczy.";

// Bounds are left, top, right and bottom as fractions of the target, so this zone is 0.2 wide and
// 0.2 high.
Json rectangleZone() {
    return Json::parse(R"({"name": "A", "shape": "rectangle", "role": "score", "points": 5,
                           "bounds": [0.2, 0.2, 0.4, 0.4]})");
}

// The bounds are exactly the box around the three vertices. The reader insists on that, so a test
// that moves a vertex on this box has to move the bounds too.
Json triangleZone() {
    return Json::parse(R"({"name": "T", "shape": "polygon", "role": "score", "points": 3,
                           "bounds": [0.1, 0.1, 0.5, 0.6], "vertices": [[0.1, 0.1], [0.5, 0.1], [0.3, 0.6]]})");
}

Json rulesWith(Json zones) {
    Json rules = Json::object();
    rules["zones"] = std::move(zones);
    // Written as an explicit null, which reads the same as a missing key: no points are set for a
    // hit outside the zones.
    rules["outsidePoints"] = nullptr;
    rules["onHit"] = "hide";
    rules["hitsToHide"] = 2;
    return rules;
}

// The message of the format error that reading raises, or "" when it reads.
std::string readingError(const std::function<void()>& read) {
    // Only the format error is caught. Any other exception, such as one from the JSON library on a
    // wrong type, escapes and fails the test, so the readers have to turn bad input into their own
    // error.
    try {
        read();
    } catch (const CustomTargetFormatError& e) {
        return e.what();
    }
    return "";
}

std::string zoneError(const Json& zone) {
    return readingError([&] { CustomTargetZone::fromJson(zone); });
}

std::string rulesError(const Json& rules) {
    return readingError([&] { CustomTargetRules::fromJson(rules); });
}

// One change to a valid zone object and whether the changed zone still reads.
struct ZoneCase {
    const char* what;
    std::function<void(Json&)> change;
    bool accepted;
};

void expectZoneCases(const Json& valid, const std::vector<ZoneCase>& cases) {
    for (const auto& c : cases) {
        // Each case starts from its own copy, so changes do not pile up from one row to the next.
        Json zone = valid;
        c.change(zone);
        // A refused zone must always give the zone message, whatever was wrong with it.
        EXPECT_EQ(zoneError(zone), c.accepted ? "" : zoneMessage) << c.what;
    }
}

std::string repeated(std::string_view piece, int count) {
    std::string text;
    // The count is of pieces, not bytes: 80 times "ł" makes 160 bytes.
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// Points must be a whole number from -1000 to 1000, and 5.0 is refused because it is stored as a
// floating-point number. A no-shoot zone needs points below 0, while a score zone may have them.
// Bounds lie in 0 to 1 and must span at least 0.001 each way: a right edge of 0.2009 leaves just
// 0.0009.
TEST(CustomTargetZoneReading, EveryRuleOfTheZoneObject) {
    // The name may have 80 UTF-16 units, counted before blanks are trimmed: two blanks and 78
    // letters pass, two and 79 do not. "ł" is two bytes but one unit. The emoji takes two units,
    // so 40 of them make 80 and 41 make 82.
    expectZoneCases(rectangleZone(), {
        {"as given", [](Json&) {}, true},
        {"80 code units with blanks", [](Json& z) { z["name"] = "  " + repeated("a", 78); }, true},
        {"81 code units with blanks", [](Json& z) { z["name"] = "  " + repeated("a", 79); }, false},
        {"80 two-byte letters", [](Json& z) { z["name"] = repeated("ł", 80); }, true},
        {"40 characters beyond U+FFFF", [](Json& z) { z["name"] = repeated("😀", 40); }, true},
        {"41 characters beyond U+FFFF", [](Json& z) { z["name"] = repeated("😀", 41); }, false},
        {"blank name", [](Json& z) { z["name"] = " \t\u00a0\u3000 "; }, false},
        {"name not text", [](Json& z) { z["name"] = 5; }, false},
        {"no name", [](Json& z) { z.erase("name"); }, false},
        {"points 1000", [](Json& z) { z["points"] = 1000; }, true},
        {"points -1000", [](Json& z) { z["points"] = -1000; }, true},
        {"points 1001", [](Json& z) { z["points"] = 1001; }, false},
        {"points 5.0", [](Json& z) { z["points"] = 5.0; }, false},
        {"score zone with -5", [](Json& z) { z["points"] = -5; }, true},
        {"no-shoot with 0", [](Json& z) { z["role"] = "noShoot", z["points"] = 0; }, false},
        {"no-shoot with -1", [](Json& z) { z["role"] = "noShoot", z["points"] = -1; }, true},
        {"obstacle", [](Json& z) { z["role"] = "obstacle"; }, true},
        {"unknown role", [](Json& z) { z["role"] = "bonus"; }, false},
        {"unknown shape", [](Json& z) { z["shape"] = "circle"; }, false},
        {"ellipse", [](Json& z) { z["shape"] = "ellipse"; }, true},
        {"integer bounds", [](Json& z) { z["bounds"] = Json::parse("[0, 0, 1, 1]"); }, true},
        {"three bounds", [](Json& z) { z["bounds"] = Json::parse("[0, 0, 1]"); }, false},
        {"bound above 1", [](Json& z) { z["bounds"][2] = 1.5; }, false},
        {"bound as text", [](Json& z) { z["bounds"][0] = "0.2"; }, false},
        {"narrower than 0.001", [](Json& z) { z["bounds"][2] = 0.2009; }, false},
        {"lower than 0.001", [](Json& z) { z["bounds"][3] = 0.2009; }, false},
        {"vertices ignored for a rectangle", [](Json& z) { z["vertices"] = "anything"; }, true},
        {"not an object", [](Json& z) { z = Json::array(); }, false},
    });
    Json padded = rectangleZone();
    padded["name"] = "  " + repeated("a", 78);
    // The blanks count towards the limit but are gone from the name that is kept.
    EXPECT_EQ(CustomTargetZone::fromJson(padded).name, repeated("a", 78));
}

TEST(CustomTargetZoneReading, PolygonRules) {
    // The stated bounds may differ from the box of the vertices by rounding only: 5e-10 passes and
    // 2e-9 does not.
    expectZoneCases(triangleZone(), {
        {"as given", [](Json&) {}, true},
        {"bounds off by 5e-10", [](Json& z) { z["bounds"][2] = 0.5 + 5e-10; }, true},
        {"bounds off by 2e-9", [](Json& z) { z["bounds"][2] = 0.5 + 2e-9; }, false},
        {"top off by 2e-9", [](Json& z) { z["bounds"][1] = 0.1 - 2e-9; }, false},
        {"no vertices", [](Json& z) { z.erase("vertices"); }, false},
        {"two vertices", [](Json& z) { z["vertices"].erase(2); }, false},
        {"repeated vertex",
         [](Json& z) { z["vertices"] = Json::parse("[[0.1, 0.1], [0.5, 0.1], [0.5, 0.1], [0.3, 0.6]]"); }, false},
        {"vertices on one line",
         [](Json& z) {
             // Both steps are 0.2 across and 0.25 down, so the three points enclose no area. The
             // bounds are restated to match them, which leaves the missing area as the reason for
             // refusal.
             z["vertices"] = Json::parse("[[0.1, 0.1], [0.3, 0.35], [0.5, 0.6]]");
             z["bounds"] = Json::parse("[0.1, 0.1, 0.5, 0.6]");
         },
         false},
        {"vertex of three numbers", [](Json& z) { z["vertices"][0] = Json::parse("[0.1, 0.1, 0]"); }, false},
        {"vertex outside 0..1", [](Json& z) { z["vertices"][0] = Json::parse("[-0.1, 0.1]"); }, false},
        {"33 vertices",
         [](Json& z) {
             Json many = Json::array();
             for (int i = 0; i < 33; ++i) {
                 const double a = i * 6.283185307179586 / 33;
                 // The angle grows by 2π / 33 a step, so the points are all different, and a
                 // radius of 0.4 around the centre keeps them between 0.1 and 0.9.
                 many.push_back(Json::array({0.5 + 0.4 * std::cos(a), 0.5 + 0.4 * std::sin(a)}));
             }
             z["vertices"] = many;
         },
         false},
    });
}

// hitsToHide must be present and a whole number from 1 to 20, and onHit and zones are required as
// well. Only outsidePoints may be left out; when given, it has the same range of -1000 to 1000 as
// a zone's points.
TEST(CustomTargetRulesReading, EveryRuleOfTheRulesObject) {
    const struct {
        const char* what;
        std::function<void(Json&)> change;
        // An empty string means that the changed rules are accepted.
        std::string error;
    } cases[] = {
        {"as given", [](Json&) {}, ""},
        {"hitsToHide 0", [](Json& r) { r["hitsToHide"] = 0; }, rulesMessage},
        {"hitsToHide 21", [](Json& r) { r["hitsToHide"] = 21; }, rulesMessage},
        {"hitsToHide 2.0", [](Json& r) { r["hitsToHide"] = 2.0; }, rulesMessage},
        {"hitsToHide 1", [](Json& r) { r["hitsToHide"] = 1; }, ""},
        {"hitsToHide 20", [](Json& r) { r["hitsToHide"] = 20; }, ""},
        {"no hitsToHide", [](Json& r) { r.erase("hitsToHide"); }, rulesMessage},
        {"no outsidePoints", [](Json& r) { r.erase("outsidePoints"); }, ""},
        {"outsidePoints 1000", [](Json& r) { r["outsidePoints"] = 1000; }, ""},
        {"outsidePoints -1000", [](Json& r) { r["outsidePoints"] = -1000; }, ""},
        {"outsidePoints 1001", [](Json& r) { r["outsidePoints"] = 1001; }, rulesMessage},
        {"outsidePoints as text", [](Json& r) { r["outsidePoints"] = "5"; }, rulesMessage},
        {"no onHit", [](Json& r) { r.erase("onHit"); }, rulesMessage},
        {"unknown onHit", [](Json& r) { r["onHit"] = "vanish"; }, rulesMessage},
        {"keep", [](Json& r) { r["onHit"] = "keep"; }, ""},
        {"no zones", [](Json& r) { r.erase("zones"); }, rulesMessage},
        {"zones not a list", [](Json& r) { r["zones"] = Json::object(); }, rulesMessage},
        {"zone entry not an object", [](Json& r) { r["zones"].push_back(3); }, rulesMessage},
        {"bad zone", [](Json& r) { r["zones"][0]["points"] = 5000; }, zoneMessage},
        {"not an object", [](Json& r) { r = Json::array(); }, rulesMessage},
    };
    for (const auto& c : cases) {
        // One valid zone is enough here; the "bad zone" case spoils it and expects the zone's
        // message, while an entry that is no object gets the message of the rules.
        Json rules = rulesWith(Json::array({rectangleZone()}));
        c.change(rules);
        EXPECT_EQ(rulesError(rules), c.error) << c.what;
    }
}

TEST(CustomTargetRulesReading, AtMostSixtyFourZones) {
    Json zones = Json::array();
    // The same zone is repeated, so equal names and overlapping bounds are no reason to refuse a
    // list.
    for (int i = 0; i < 64; ++i) zones.push_back(rectangleZone());
    EXPECT_EQ(CustomTargetRules::fromJson(rulesWith(zones)).zones.size(), 64u);
    zones.push_back(rectangleZone());
    EXPECT_EQ(rulesError(rulesWith(zones)), rulesMessage);
}

TEST(CustomTargetRulesJson, WritesItsKeysInOrderAndReadsBackTheSame) {
    Json source = rulesWith(Json::array({rectangleZone(), triangleZone()}));
    source["outsidePoints"] = -3;
    const CustomTargetRules rules = CustomTargetRules::fromJson(source);
    // Stops the test when the value is absent, since the next line reads through the optional.
    ASSERT_TRUE(rules.outsidePoints);
    EXPECT_EQ(*rules.outsidePoints, -3);
    EXPECT_EQ(rules.onHit, CustomHitAction::hide);
    EXPECT_EQ(rules.hitsToHide, 2);

    // Compared as text, so the order of the keys is part of the check. Only the polygon writes
    // vertices; the rectangle leaves the key out.
    const std::string text = rules.toJson().dump();
    EXPECT_EQ(text,
              R"({"zones":[{"name":"A","shape":"rectangle","role":"score","points":5,"bounds":[0.2,0.2,0.4,0.4]},)"
              R"({"name":"T","shape":"polygon","role":"score","points":3,"bounds":[0.1,0.1,0.5,0.6],)"
              R"("vertices":[[0.1,0.1],[0.5,0.1],[0.3,0.6]]}],"outsidePoints":-3,"onHit":"hide","hitsToHide":2})");
    // Through text and back, as the editor checks before saving.
    EXPECT_EQ(CustomTargetRules::fromJson(Json::parse(text)), rules);

    CustomTargetRules none = rules;
    none.outsidePoints.reset();
    // An absent value is written as null and not dropped, so the key is there in every written
    // file.
    EXPECT_TRUE(none.toJson()["outsidePoints"].is_null());
}

TEST(CustomTargetZoneEditing, CopyWithKeepsTheShape) {
    const CustomTargetZone zone = CustomTargetZone::fromJson(triangleZone());
    // Only name, points and role can be replaced. Shape, bounds and vertices come along unchanged,
    // so they still fit each other without a new check.
    const CustomTargetZone changed = zone.copyWith("Głowa", -10, CustomZoneRole::noShoot);
    EXPECT_EQ(changed.name, "Głowa");
    EXPECT_EQ(changed.points, -10);
    EXPECT_EQ(changed.role, CustomZoneRole::noShoot);
    EXPECT_EQ(changed.shape, zone.shape);
    EXPECT_EQ(changed.bounds, zone.bounds);
    EXPECT_EQ(changed.vertices, zone.vertices);
    // Left-out arguments keep the old values, so a call with none gives an equal zone.
    EXPECT_EQ(zone.copyWith(), zone);
    // Takes the smallest and largest value of each axis on its own, so the order of the points
    // does not matter: x runs from 0.1 to 0.5 and y from 0.1 to 0.6.
    EXPECT_EQ(CustomTargetZone::polygonBounds({{0.3, 0.6}, {0.1, 0.2}, {0.5, 0.1}}), (Rect{0.1, 0.1, 0.5, 0.6}));
}

TEST(CustomTargetZoneHitTest, EdgesAndShapes) {
    Json ellipse = rectangleZone();
    ellipse["shape"] = "ellipse";
    // Gives a centre of (0.5, 0.25) with radii 0.5 and 0.25. The point (1, 0.25) is thus just on
    // the edge, while the corner (1, 0.5) of the bounds gives 1 + 1 = 2 in the ellipse formula and
    // is outside.
    ellipse["bounds"] = Json::parse("[0, 0, 1, 0.5]");
    Json square = triangleZone();
    // Vertices and bounds are replaced together, because fromJson refuses a polygon whose box does
    // not match.
    square["vertices"] = Json::parse("[[0.1, 0.1], [0.5, 0.1], [0.5, 0.5], [0.1, 0.5]]");
    square["bounds"] = Json::parse("[0.1, 0.1, 0.5, 0.5]");
    const CustomTargetZone rectangleZoneValue = CustomTargetZone::fromJson(rectangleZone());
    const CustomTargetZone ellipseZone = CustomTargetZone::fromJson(ellipse);
    const CustomTargetZone squareZone = CustomTargetZone::fromJson(square);
    const CustomTargetZone triangle = CustomTargetZone::fromJson(triangleZone());

    // Edges belong to a zone, with a small allowance for rounding: 5e-10 past the right edge is
    // still inside, 2e-9 is not. The triangle's point (0.12, 0.5) lies within its bounds but left
    // of its side, which is at x = 0.26 there. A NaN coordinate is never inside.
    const struct {
        // A reference, so the zones above have to outlive the table.
        const CustomTargetZone& zone;
        Point p;
        bool inside;
    } cases[] = {
        {rectangleZoneValue, {0.4000000005, 0.3}, true},
        {rectangleZoneValue, {0.400000002, 0.3}, false},
        {rectangleZoneValue, {0.2, 0.2}, true},
        {ellipseZone, {1, 0.25}, true},
        {ellipseZone, {1, 0.5}, false},
        {ellipseZone, {0.5, 0.25}, true},
        {squareZone, {0.5, 0.3}, true},  // right edge: the crossing rule alone leaves it out
        {squareZone, {0.3, 0.5}, true},
        {squareZone, {0.5000001, 0.3}, false},
        {triangle, {0.3, 0.3}, true},
        {triangle, {0.12, 0.5}, false},
        {triangle, {std::nan(""), 0.3}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.zone.contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

TEST(CustomTargetRulesZoneAt, TheEarlierZoneTakesTheOverlap) {
    Json second = rectangleZone();
    second["name"] = "B";
    // Overlaps the first zone between 0.3 and 0.4 on both axes, so (0.35, 0.35) lies in both.
    second["bounds"] = Json::parse("[0.3, 0.3, 0.6, 0.6]");
    const CustomTargetRules rules = CustomTargetRules::fromJson(rulesWith(Json::array({rectangleZone(), second})));
    ASSERT_NE(rules.zoneAt({0.35, 0.35}), nullptr);
    // The order of the list decides, not size or points, so reordering the zones changes how a hit
    // in the overlap is scored.
    EXPECT_EQ(rules.zoneAt({0.35, 0.35})->name, "A");
    EXPECT_EQ(rules.zoneAt({0.5, 0.5})->name, "B");
    // A point in no zone gives a null pointer, which callers must check before use.
    EXPECT_EQ(rules.zoneAt({0.9, 0.9}), nullptr);
}

TEST(TextUnits, TrimsUnicodeSpaceAndCountsUtf16Units) {
    // The no-break space, the U+FEFF mark and the newline go from the ends, while the wide space
    // inside the text stays.
    EXPECT_EQ(trimmedText("\u00a0 Cel\u2003X \ufeff\n"), "Cel\u2003X");
    EXPECT_EQ(trimmedText(" \t "), "");
    // Six letters in ten bytes: each of the four Polish letters takes two bytes in UTF-8 but one
    // unit in UTF-16.
    EXPECT_EQ(utf16Length("Zażółć"), 6u);
    EXPECT_EQ(utf16Length("😀a"), 3u);
    // The length is passed explicitly, so exactly these two bytes are counted. Neither forms a
    // character: 0xFF never occurs in UTF-8, and 0xC3 lacks the byte that should follow it.
    EXPECT_EQ(utf16Length(std::string("\xff\xc3", 2)), 2u);  // broken bytes count one each
}

}  // namespace
}  // namespace tarvona
