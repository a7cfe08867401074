#pragma once
// The geometry of the area-proportional Venn diagrams: the lens area of two
// circles and the bisection that finds the centre distance for a wanted
// overlap, the target areas and the placement of three circles, and a small
// algebra of circles, circular arcs and arc-bounded regions that splits three
// circles into their seven regions and finds a point inside each for its
// label. Angles are in degrees unless said otherwise; the missing value
// (2147483647) stands for "no value" in points, angles and label positions.
// Everything here is a small value computed on the stack.

#include <array>

namespace vemra {

struct Tvennpoint {
  double x = 0, y = 0;
};

// A circular arc from from_angle to to_angle (degrees, not normalised),
// counter-clockwise when direction is true (sign +1), else clockwise (-1).
struct Tarc {
  double centerx = 0, centery = 0, radius = 0;
  double from_angle = 0, to_angle = 0;
  double sign = 1;
  bool direction = true;
};

enum class Tregiontype { Empty, Circle, Arcgon, Multipiece };

// A region of the plane: Empty (with a label position, or the missing value
// for none; a region in two pieces is stored so, labelled in its larger
// piece), a Circle, or an Arcgon bounded by 2 to 4 arcs, each ending where
// the next begins.
struct Tregion {
  Tregiontype regtype = Tregiontype::Empty;
  double label_x = 2147483647.0, label_y = 2147483647.0;
  double centerx = 0, centery = 0, radius = 0;
  std::array<Tarc, 4> arcs{};
  int numarcs = 0;
};

// The lens area of two circles of radii a and b whose centres are d apart,
// minus the target: 0 for d >= a + b, the smaller disc for d <= |b - a|,
// else b^2 acos((d^2 + b^2 - a^2)/(2 d b)) + a^2 acos((d^2 + a^2 - b^2)/(2 d a))
// - sqrt((-d + b + a)(d + b - a)(d - b + a)(d + b + a))/2.
double fx(double d, double a, double b, double area);
// A root of fx in [x1, x2] by bisection (Numerical Recipes' rtbis): 0 when
// fx does not change sign over the interval; stops when the step is below
// xacc, fx is exactly 0, or after 100 halvings.
double rtbis(double x1, double x2, double xacc, double a, double b, double area);
// The centre distance of circles of radii r and R whose lens has area a:
// touching for a = 0, the smaller just inside the larger (0.0001 out) when a
// is the smaller disc's area, else rtbis over [R - r, R + r] to 0.0001.
double find_distance_by_area(double r, double R, double a);

// The seven region counts of a three-set diagram (first, second, third set
// membership in the digits) and the count in none.
struct Tvenn3counts {
  double c100 = 0, c010 = 0, c110 = 0, c001 = 0, c101 = 0, c011 = 0, c111 = 0, c000 = 0;
};
// Target areas of the sets, the pairs and the triple; the union has area 1.
struct Tvenn3areas {
  double A_a = 0, A_b = 0, A_c = 0, A_ab = 0, A_bc = 0, A_ac = 0, A_abc = 0;
};
// Three circles: centres and radii.
struct Tvenncircles {
  std::array<double, 3> x{}, y{}, r{};
};

// The target areas from the counts (proportional) or from the fixed weights
// 1, 1, 0.5, 1, 0.5, 0.5, 0.25; set areas are at least 1e-6.
Tvenn3areas compute_venn3_areas(const Tvenn3counts& counts, bool proportional);
// The three circles for the areas: radii sqrt(A/pi), pair distances by
// find_distance_by_area, the third centre by the triangle of the distances
// (shortened where they break the triangle inequality), pairs that do not
// overlap laid out along x; centred on the area-weighted centre of mass.
Tvenncircles solve_venn3_circles(const Tvenn3areas& areas);
// The centres of three circles with pair distances dab, dbc, dac: (0, 0),
// (dab, 0) and the third below the x axis.
void position_venn3_circles_generic(Tvenncircles& c, double dab, double dbc, double dac);
// Moves the centres so that their mean weighted by r^2 is the origin.
void normalize_by_center_of_mass(Tvenncircles& c);

// The two crossings of circle a with circle b (touching circles: two equal
// points); false without a crossing.
bool circle_circle_intersection(Tvennpoint ca, double ra, Tvennpoint cb, double rb, Tvennpoint& p1, Tvennpoint& p2);
// atan2(vy, vx) in degrees, in (-180, 180].
double vector_angle_in_degrees(double vx, double vy);
bool point_in_circle(Tvennpoint p, Tvennpoint centre, double radius);
double box_product(double x1, double y1, double x2, double y2);

Tarc init_Arc(Tvennpoint centre, double radius, double from_angle, double to_angle, bool direction);
double arc_length_degrees(const Tarc& a);
double arc_length_radians(const Tarc& a);
Tvennpoint arc_angle_as_point(const Tarc& a, double angle);
Tvennpoint arc_start_point(const Tarc& a);
Tvennpoint arc_end_point(const Tarc& a);
Tvennpoint arc_mid_point(const Tarc& a);
double arc_point_as_angle(const Tarc& a, Tvennpoint p);
bool arc_lies_on_circle(const Tarc& a, Tvennpoint centre, double radius);
// The area between the arc and its chord: r^2/2 (theta - sin theta).
double arc_segment_area(const Tarc& a);
// The part of the arc between two angles (the missing value: the arc's own
// end), same circle and direction.
Tarc arc_subarc(const Tarc& a, double from, double to);
// arc_subarc between the angles of two points (a missing x: the arc's end).
Tarc arc_subarc_between_points(const Tarc& a, Tvennpoint p, Tvennpoint q);
// An arc whose ends coincide (within 1e-10) becomes a zero-length arc.
void arc_fix_360_to_0(Tarc& a);
Tarc arc_reversed(const Tarc& a);
// The crossings of the circle with the arc, in the arc's direction; their number.
int arc_intersect_circle(const Tarc& a, Tvennpoint centre, double radius, Tvennpoint& p1, Tvennpoint& p2);

Tregion init_VennCircleRegion(Tvennpoint centre, double radius);
Tregion init_VennEmptyRegion(double label_x, double label_y);
Tregion init_VennArcgonRegion(int numarcs);
Tregion init_VennMultipieceRegion(double label_x, double label_y);

// The region less the disc (first) and the region within the disc (second).
struct Tregionpair {
  Tregion difference, intersection;
};
Tregionpair subtract_and_intersect_circle(const Tregion& region, Tvennpoint centre, double radius);
// The seven regions of three circles: first only, second only, first and
// second only, third only, first and third only, second and third only, all
// three.
std::array<Tregion, 7> compute_venn3_regions(const Tvenncircles& c);

double regionsize(const Tregion& r);
// A point for the region's label; x is the missing value for none.
Tvennpoint label_position(const Tregion& r);
Tvennpoint multipiece_label_position(const Tregion& a, const Tregion& b);

}  // namespace vemra
