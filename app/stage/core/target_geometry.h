#pragma once

#include <string>
#include <vector>

#include "app/stage/core/paper_target_style.h"
#include "app/stage/core/plane_geometry.h"
#include "app/stage/core/target_path.h"

namespace tarvona {

// Vector geometry and zone scoring of the paper and steel faces. Each style has
// its own target units (millimetres of the IPSC cardboard, inches of the IDPA
// one, face units of the rest); the TS-9 zone paths are given in 0..1 of the box.
// Immutable; every operation may be called from any thread.
class TargetGeometry {
public:
    // What a shot at one point of the face scores.
    struct ZoneScore {
        bool hit = false;
        std::string name;
        int points = 0;

        friend bool operator==(const ZoneScore&, const ZoneScore&) = default;
    };

    // gongInches: the gong's diameter; 8 wherever no gong is involved.
    explicit TargetGeometry(PaperTargetStyle style, double gongInches = 8);

    PaperTargetStyle style() const { return _style; }
    double gongInches() const { return _gongInches; }

    // The style's size in target units.
    Size size() const;
    // The outer shape that a shot must land on.
    TargetPath outline() const;
    // The shape inside which a shot scores.
    TargetPath scoringOutline() const;
    // A point 0..1 of the box in target units.
    Point point(Point p) const;

    TargetPath idpaHead() const;
    TargetPath idpaBody() const;
    static const TargetPath& ts9Body();
    static const TargetPath& ts9Zero();
    static const TargetPath& ts9Three();
    static const TargetPath& ts9Two();
    static const TargetPath& ts9Five();

    // The corner lists of the polygonal faces, clockwise on screen.
    static const std::vector<Point>& ipscOctagon();
    static const std::vector<Point>& ipscAZone();
    static const std::vector<Point>& ipscCZone();
    static const std::vector<Point>& idpaSilhouette();
    static const std::vector<Point>& idpaMinusOneOctagon();

    static TargetPath polygon(const std::vector<Point>& points);
    // The polygon moved inwards by distance (outwards when negative).
    static std::vector<Point> insetPolygon(const std::vector<Point>& points, double distance);
    // Hit test that forgives a point lying exactly on an edge: the point itself,
    // then nudged by 1e-7 right, left, down and up.
    static bool contains(const TargetPath& path, Point p);
    // Ring value 1..10 of a distance in units of the outer radius; 0 off the face.
    static int ringScore(double x);

    // Score of a point 0..1 of the box.
    ZoneScore score(Point p) const;

private:
    const TargetPath& fixedScoringOutline() const;
    ZoneScore scoreTs9(Point p) const;
    ZoneScore scoreFace(Point q) const;

    PaperTargetStyle _style;
    double _gongInches;
};

}  // namespace tarvona
