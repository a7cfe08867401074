/*
 * Places three circles whose areas and pairwise overlaps follow given counts, then cuts them into
 * the seven regions of the diagram. The path is compute_venn3_areas, solve_venn3_circles,
 * compute_venn3_regions; regionsize and label_position then measure a region and place its label.
 * A region is a circle, a closed chain of arcs, or empty with just a label place. Chains run with
 * the region on their left, so a counter-clockwise arc bulges outwards and a clockwise one cuts
 * in. Arc angles are in degrees.
 */
#include "venngeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <numerics/rootbisect.h>

namespace vemra {

namespace {

// Marks an absent coordinate or angle. It is compared with ==, so it has to be passed on
// unchanged.
constexpr double vennnone = 2147483647.0;
// One absolute tolerance for lengths, areas and degrees alike; it suits circles whose areas are
// fractions of a total of 1.
constexpr double venntol = 1e-10;
constexpr double degperrad = 180.0 / std::numbers::pi;

bool samepoint(Tvennpoint a, Tvennpoint b) { return std::fabs(a.x - b.x) < venntol && std::fabs(a.y - b.y) < venntol; }

Tvennpoint nopoint() { return {vennnone, vennnone}; }

// The angle of a point seen from a centre.
double angleseen(Tvennpoint centre, Tvennpoint p) { return vector_angle_in_degrees(p.x - centre.x, p.y - centre.y); }

Tregion arcgon(std::initializer_list<Tarc> arcs) {
  Tregion r = init_VennArcgonRegion(static_cast<int>(arcs.size()));
  std::copy(arcs.begin(), arcs.end(), r.arcs.begin());
  return r;
}

Tregion emptyregion() { return init_VennEmptyRegion(vennnone, vennnone); }

}  // namespace

// The overlap of circles of radii a and b at distance d, less the wanted area. It falls as d
// grows, so its zero is the distance sought. The first two branches cover separate and nested
// circles and keep the acos arguments within -1..1.
double fx(double d, double a, double b, double area) {
  double lens;
  if (d >= a + b) {
    lens = 0;
  } else if (d <= std::fabs(b - a)) {
    lens = b <= a ? std::numbers::pi * b * b : std::numbers::pi * a * a;
  } else {
    // Two sectors less the kite between the centres and the crossings. For a = b = d = 1 this is
    // 1.0472 + 1.0472 - 0.8660 = 1.2284.
    lens = b * b * std::acos((d * d + b * b - a * a) / (2 * d * b)) +
           a * a * std::acos((d * d + a * a - b * b) / (2 * d * a)) -
           0.5 * std::sqrt((-d + b + a) * (d + b - a) * (d - b + a) * (d + b + a));
  }
  return lens - area;
}

double rtbis(double x1, double x2, double xacc, double a, double b, double area) {
  return rtbisect([=](double d) { return fx(d, a, b, area); }, x1, x2, xacc);
}

double find_distance_by_area(double r, double R, double a) {
  // The smaller radius goes first, so that R - r, the lower end of the search, is not negative.
  if (r > R) std::swap(r, R);
  if (std::fabs(a) < venntol) return r + R;
  // For full overlap the circles are set just beyond touching from inside, so that their outlines
  // still cross: radii 0.3 and 0.5 give 0.2001.
  if (std::fabs(std::numbers::pi * r * r - a) < venntol || std::fabs(std::numbers::pi * R * R - a) < venntol)
    return std::fabs(R - r + 0.0001);
  return rtbis(R - r, R + r, 0.0001, r, R, a);
}

Tvenn3areas compute_venn3_areas(const Tvenn3counts& counts, bool proportional) {
  // The weights when not proportional: each set gets 2.25 of 4.75 and each pair 0.75 of 4.75,
  // which makes three equal circles with equal overlaps.
  std::array<double, 7> q = {1, 1, 0.5, 1, 0.5, 0.5, 0.25};
  if (proportional) q = {counts.c100, counts.c010, counts.c110, counts.c001, counts.c101, counts.c011, counts.c111};
  double s = 0;
  for (double w : q) s += w;
  Tvenn3areas a;
  if (s < 1e-6) {
    a.A_a = a.A_b = a.A_c = 1e-6;
    return a;
  }
  // Fractions of the total keep the sizes in range of the fixed tolerances, however large the
  // counts are.
  for (double& w : q) w /= s;
  // The floor gives an empty set a tiny circle; circle_circle_intersection divides by the radius,
  // which must not be zero.
  a.A_a = std::max(q[0] + q[2] + q[4] + q[6], 1e-6);
  a.A_b = std::max(q[1] + q[2] + q[5] + q[6], 1e-6);
  a.A_c = std::max(q[3] + q[4] + q[5] + q[6], 1e-6);
  a.A_ab = q[2] + q[6];
  a.A_bc = q[5] + q[6];
  a.A_ac = q[4] + q[6];
  a.A_abc = q[6];
  return a;
}

void position_venn3_circles_generic(Tvenncircles& c, double dab, double dbc, double dac) {
  // The first circle sits at the origin, the second on the x axis and the third below it, by the
  // law of cosines. Three distances of 2 give x = 1 and y = -1.732. When the first two centres
  // coincide, x is 0 to avoid dividing by zero.
  const double x = std::fabs(dab) <= venntol ? 0.0 : (dac * dac - dbc * dbc + dab * dab) / 2 / dab;
  c.x = {0, dab, x};
  // Rounding can leave the radicand slightly below zero for a flat triangle.
  c.y = {0, 0, -std::sqrt(std::max(dac * dac - x * x, 0.0))};
}

void normalize_by_center_of_mass(Tvenncircles& c) {
  double w = 0, mx = 0, my = 0;
  for (int i = 0; i < 3; ++i) {
    // The squared radius stands for the circle's area, as the common factor pi cancels in mx / w.
    const double wi = c.r[i] * c.r[i];
    w += wi;
    mx += wi * c.x[i];
    my += wi * c.y[i];
  }
  if (w < venntol) return;
  for (int i = 0; i < 3; ++i) {
    c.x[i] -= mx / w;
    c.y[i] -= my / w;
  }
}

namespace {

// Shortens each pair distance (in order) that exceeds the sum of the other two.
void fixtriangle(std::array<double, 3>& d) {
  for (int i = 0; i < 3; ++i) {
    const double p = d[(i + 1) % 3], q = d[(i + 2) % 3];
    // Distances 5, 1, 2 cannot form a triangle; 5 becomes 2 + 0.8 * 1 = 2.8, which can. That pair
    // then overlaps more than its area asks for. Later passes see the shortened value.
    if (d[i] > p + q) d[i] = std::max(p, q) + 0.8 * std::min(p, q);
  }
}

}  // namespace

Tvenncircles solve_venn3_circles(const Tvenn3areas& areas) {
  Tvenncircles c;
  c.r = {std::sqrt(areas.A_a / std::numbers::pi), std::sqrt(areas.A_b / std::numbers::pi),
         std::sqrt(areas.A_c / std::numbers::pi)};
  // Pair k joins circles k and k + 1 (mod 3): ab, bc, ca.
  const std::array<double, 3> pairarea = {areas.A_ab, areas.A_bc, areas.A_ac};
  std::array<double, 3> d = {find_distance_by_area(c.r[0], c.r[1], areas.A_ab),
                             find_distance_by_area(c.r[1], c.r[2], areas.A_bc),
                             find_distance_by_area(c.r[2], c.r[0], areas.A_ac)};
  // The number of overlapping pairs picks the arrangement: a triangle for three, otherwise a row
  // along the x axis.
  int m = 0;
  for (double a : pairarea) m += a > venntol;
  c.x = {0, 0, 0};
  c.y = {0, 0, 0};
  if (m == 3) {
    fixtriangle(d);
    position_venn3_circles_generic(c, d[0], d[1], d[2]);
  } else if (m == 2) {
    // Pair j is the one without overlap, so circle j2, which belongs to both other pairs, goes
    // between j and j1. If only ac is empty, j = 2 and the second circle is in the middle.
    int j = 0;
    while (pairarea[j] > venntol) ++j;
    const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
    c.x[j2] = d[j2];
    c.x[j1] = d[j2] + d[j1];
    // The outer circles must stay apart even if that alters their overlaps with the middle one.
    // With radii 1 at 0 and 1.8 the edges 1 and 0.8 meet halfway at 0.9, and the centres move to
    // -0.10001 and 1.90001.
    if (c.x[j] + c.r[j] > c.x[j1] - c.r[j1]) {
      const double mid = (c.x[j] + c.r[j] + c.x[j1] - c.r[j1]) / 2;
      c.x[j] = mid - c.r[j] - 0.00001;
      c.x[j1] = mid + c.r[j1] + 0.00001;
    }
  } else if (m == 1) {
    int k = 0;
    while (!(pairarea[k] > venntol)) ++k;
    const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
    c.x[k1] = d[k];
    // The third circle starts a tenth of its radius beyond the right edge of circle k1.
    c.x[k2] = d[k] + c.r[k1] + 1.1 * c.r[k2];
  } else {
    c.x[1] = c.r[0] + 1.1 * c.r[1];
    c.x[2] = c.x[1] + c.r[1] + 1.1 * c.r[2];
  }
  normalize_by_center_of_mass(c);
  return c;
}

// Finds the crossings from the cosine c of the angle at ca between the line of centres and a
// crossing. Seen from ca towards cb, p1 is on the right and p2 on the left, so the arc of circle a
// from p1 counter-clockwise to p2 lies inside circle b; subtractfromcircle depends on this order.
// Unit circles at (0, 0) and (1, 0) give (0.5, -0.866) and (0.5, 0.866).
bool circle_circle_intersection(Tvennpoint ca, double ra, Tvennpoint cb, double rb, Tvennpoint& p1, Tvennpoint& p2) {
  p1 = p2 = nopoint();
  const double dx = cb.x - ca.x, dy = cb.y - ca.y;
  const double d = std::hypot(dx, dy);
  // Concentric circles, equal ones included, count as having no crossing, so callers must tell
  // those cases apart themselves.
  if (d < venntol) return false;
  double c = (d * d + ra * ra - rb * rb) / (2 * d * ra);
  // Beyond 1 the circles are apart or nested. The small allowance accepts touching circles, for
  // which p1 and p2 coincide, and the clamp keeps the square root real.
  if (std::fabs(c) > 1.00000000001) return false;
  c = std::clamp(c, -1.0, 1.0);
  const double s = std::sqrt(1 - c * c);
  const double ux = dx / d, uy = dy / d;
  const Tvennpoint m = {ca.x + ra * c * ux, ca.y + ra * c * uy};
  p1 = {m.x + ra * s * uy, m.y - ra * s * ux};
  p2 = {m.x - ra * s * uy, m.y + ra * s * ux};
  return true;
}

double vector_angle_in_degrees(double vx, double vy) { return std::atan2(vy, vx) * degperrad; }

bool point_in_circle(Tvennpoint p, Tvennpoint centre, double radius) {
  return std::hypot(p.x - centre.x, p.y - centre.y) <= radius;
}

double box_product(double x1, double y1, double x2, double y2) { return x1 * y2 - y1 * x2; }

Tarc init_Arc(Tvennpoint centre, double radius, double from_angle, double to_angle, bool direction) {
  return {centre.x, centre.y, radius, from_angle, to_angle, direction ? 1.0 : -1.0, direction};
}

// The turn from start to end in the arc's own direction: counter-clockwise from 350 to 10 is -340,
// hence 20. Equal angles mean an empty arc, not a whole circle.
double arc_length_degrees(const Tarc& a) {
  double length = a.sign * (a.to_angle - a.from_angle);
  if (length > 360) return 360;
  while (length < 0) length += 360;
  return length;
}

double arc_length_radians(const Tarc& a) { return arc_length_degrees(a) / degperrad; }

Tvennpoint arc_angle_as_point(const Tarc& a, double angle) {
  return {a.centerx + a.radius * std::cos(angle / degperrad), a.centery + a.radius * std::sin(angle / degperrad)};
}

Tvennpoint arc_start_point(const Tarc& a) { return arc_angle_as_point(a, a.from_angle); }
Tvennpoint arc_end_point(const Tarc& a) { return arc_angle_as_point(a, a.to_angle); }

Tvennpoint arc_mid_point(const Tarc& a) {
  return arc_angle_as_point(a, a.from_angle + a.sign * arc_length_degrees(a) / 2);
}

double arc_point_as_angle(const Tarc& a, Tvennpoint p) { return angleseen({a.centerx, a.centery}, p); }

bool arc_lies_on_circle(const Tarc& a, Tvennpoint centre, double radius) {
  return std::fabs(a.centerx - centre.x) < venntol && std::fabs(a.centery - centre.y) < venntol &&
         std::fabs(a.radius - radius) < venntol;
}

// The area between the arc and its chord. It also holds beyond a half turn, where sin(theta) is
// negative and the segment exceeds half the disc.
double arc_segment_area(const Tarc& a) {
  const double theta = arc_length_radians(a);
  return a.radius * a.radius / 2 * (theta - std::sin(theta));
}

namespace {

// Brings an offset into 0..360 with both ends kept, so that a whole turn does not collapse to 0.
double intoturn(double e) {
  while (e < 0) e += 360;
  while (e > 360) e -= 360;
  return e;
}

}  // namespace

// Both limits become offsets from the arc's start along its direction, and vennnone keeps the
// arc's own end. An arc counter-clockwise from 170 to -170 has f = 20, so its end is rewritten as
// 190.
Tarc arc_subarc(const Tarc& a, double from, double to) {
  if (from == vennnone) from = a.from_angle;
  if (to == vennnone) to = a.to_angle;
  double e = intoturn(a.sign * (from - a.from_angle));
  const double f = intoturn(a.sign * (to - a.from_angle));
  // Without this, an e just above f by rounding would give almost a whole circle instead of an
  // empty piece.
  if (std::fabs(e - f) < venntol) e = f;
  Tarc sub = a;
  sub.from_angle = a.from_angle + a.sign * e;
  sub.to_angle = a.from_angle + a.sign * f;
  return sub;
}

Tarc arc_subarc_between_points(const Tarc& a, Tvennpoint p, Tvennpoint q) {
  return arc_subarc(a, p.x == vennnone ? vennnone : arc_point_as_angle(a, p),
                    q.x == vennnone ? vennnone : arc_point_as_angle(a, q));
}

void arc_fix_360_to_0(Tarc& a) {
  // Nearly equal angles in the wrong order would otherwise measure as almost 360 degrees.
  if (std::fabs(a.from_angle - a.to_angle) < venntol) a.from_angle = a.to_angle;
}

Tarc arc_reversed(const Tarc& a) {
  return init_Arc({a.centerx, a.centery}, a.radius, a.to_angle, a.from_angle, !a.direction);
}

// Returns how many crossings lie on the arc and gives them in the order met along it. A single one
// is put in p1, leaving p2 without a point.
int arc_intersect_circle(const Tarc& a, Tvennpoint centre, double radius, Tvennpoint& p1, Tvennpoint& p2) {
  Tvennpoint c1, c2;
  p1 = p2 = nopoint();
  if (!circle_circle_intersection({a.centerx, a.centery}, a.radius, centre, radius, c1, c2)) return 0;
  const double length = arc_length_degrees(a);
  constexpr double fullturn = 359.9999999999;
  auto position = [&](Tvennpoint p) {
    double e = a.sign * (arc_point_as_angle(a, p) - a.from_angle);
    while (e < 0) e += 360;
    // On an arc short of a full circle, an offset of nearly 360 is the start point displaced by
    // rounding; as 0 it sorts first.
    if (length < fullturn && e > fullturn) e = 0;
    return e;
  };
  const double e1 = position(c1), e2 = position(c2);
  const bool on1 = e1 < length + venntol || e1 > fullturn;
  const bool on2 = e2 < length + venntol || e2 > fullturn;
  if (on1 && on2) {
    p1 = c1;
    p2 = c2;
    if (!(e2 > e1)) std::swap(p1, p2);
    return 2;
  }
  if (on1) p1 = c1;
  if (on2) p1 = c2;
  return on1 || on2 ? 1 : 0;
}

Tregion init_VennCircleRegion(Tvennpoint centre, double radius) {
  Tregion r;
  r.regtype = Tregiontype::Circle;
  r.centerx = centre.x;
  r.centery = centre.y;
  r.radius = std::fabs(radius);
  return r;
}

Tregion init_VennEmptyRegion(double label_x, double label_y) {
  Tregion r;
  r.label_x = label_x;
  r.label_y = label_y;
  return r;
}

Tregion init_VennArcgonRegion(int numarcs) {
  Tregion r;
  r.regtype = Tregiontype::Arcgon;
  r.numarcs = numarcs;
  return r;
}

// A region in two pieces keeps only its label place, not its arcs.
Tregion init_VennMultipieceRegion(double label_x, double label_y) { return init_VennEmptyRegion(label_x, label_y); }

namespace {

// A disc wholly inside a circle region would cut a hole, which no region can
// hold: the difference becomes an Empty region labelled in the middle of the
// ring's widest part, the intersection the disc itself.
Tregionpair cuthole(const Tregion& region, Tvennpoint centre, double radius) {
  double ux = region.centerx - centre.x, uy = region.centery - centre.y;
  const double d = std::hypot(ux, uy);
  if (d < venntol) {
    ux = 1;
    uy = 0;
  } else {
    ux /= d;
    uy /= d;
  }
  // Halfway between the disc's edge and the region's far edge. A disc of radius 0.4 at (0.3, 0) in
  // a unit circle at the origin gives 0.85, so the label goes to (-0.55, 0).
  const double reach = (radius + region.radius + d) / 2;
  return {init_VennEmptyRegion(centre.x + ux * reach, centre.y + uy * reach), init_VennCircleRegion(centre, radius)};
}

Tregionpair subtractfromcircle(const Tregion& region, Tvennpoint centre, double radius) {
  const Tvennpoint c0 = {region.centerx, region.centery};
  const double r0 = region.radius;
  const double d = std::hypot(centre.x - c0.x, centre.y - c0.y);
  if (d > radius + r0 - venntol) return {region, emptyregion()};
  if (d < venntol) {
    if (radius > r0 - venntol) return {emptyregion(), region};
    return cuthole(region, centre, radius);
  }
  Tvennpoint p1, p2;
  if (!circle_circle_intersection(c0, r0, centre, radius, p1, p2)) {
    if (r0 <= radius) return {emptyregion(), region};
    return cuthole(region, centre, radius);
  }
  // Touching from inside a larger disc: the region lies wholly within it.
  if (samepoint(p1, p2) && radius > r0) return {emptyregion(), region};
  double a1 = angleseen(c0, p1), a2 = angleseen(c0, p2);
  double b1 = angleseen(centre, p1), b2 = angleseen(centre, p2);
  // For a disc touching from inside the two crossings merge. The nudges make the disc's arc nearly
  // a whole turn and the region's arc within the disc nearly nothing, where equal angles would
  // make both empty.
  if (std::fabs(b1 - b2) < venntol) b1 = b2 - 5e-11;
  if (std::fabs(a1 - a2) < venntol) a2 = a1 + 5e-11;
  // The difference follows the disc's edge clockwise and returns round the outside of the region;
  // the intersection is the lens of the two inner arcs.
  return {arcgon({init_Arc(centre, radius, b1, b2, false), init_Arc(c0, r0, a2, a1, true)}),
          arcgon({init_Arc(c0, r0, a1, a2, true), init_Arc(centre, radius, b2, b1, true)})};
}

// The three parts of an arc cut at p and q: start to p, p to q, q to end.
struct Tarcparts {
  Tarc head, middle, tail;
};
Tarcparts cutarc(const Tarc& a, Tvennpoint p, Tvennpoint q) {
  Tarcparts parts;
  parts.head = arc_subarc_between_points(a, nopoint(), p);
  parts.tail = arc_subarc_between_points(a, q, nopoint());
  // The middle part takes its limits from its neighbours, so the three parts join exactly.
  parts.middle = arc_subarc(a, parts.head.to_angle, parts.tail.from_angle);
  return parts;
}

Tarc circlearc(Tvennpoint centre, double radius, Tvennpoint from, Tvennpoint to, bool direction) {
  Tarc a = init_Arc(centre, radius, angleseen(centre, from), angleseen(centre, to), direction);
  arc_fix_360_to_0(a);
  return a;
}

Tregionpair subtractfromlens(const Tregion& region, Tvennpoint centre, double radius) {
  const Tarc& a1 = region.arcs[0];
  const Tarc& a2 = region.arcs[1];
  // When the disc is one of the circles that bound the region, a counter-clockwise arc means the
  // region lies within it and a clockwise arc means outside.
  for (const Tarc* a : {&a1, &a2})
    if (arc_lies_on_circle(*a, centre, radius))
      return a->direction ? Tregionpair{emptyregion(), region} : Tregionpair{region, emptyregion()};
  // The arcs form a closed chain, so their two starts are the region's two corners.
  const Tvennpoint s1 = arc_start_point(a1), s2 = arc_start_point(a2);
  Tvennpoint p, q, u, v;
  int k1 = 0, k2 = 0;
  // Crossings at a corner of the region are ambiguous: grow the disc by tiny
  // steps until none lies there (at most 1000 steps).
  for (int step = 0; step <= 1000; ++step) {
    k1 = arc_intersect_circle(a1, centre, radius, p, q);
    k2 = arc_intersect_circle(a2, centre, radius, u, v);
    bool atcorner = false;
    for (int i = 0; i < 4; ++i) {
      const int count = i < 2 ? k1 : k2;
      const Tvennpoint point = std::array<Tvennpoint, 4>{p, q, u, v}[i];
      if (i % 2 < count && (samepoint(point, s1) || samepoint(point, s2))) atcorner = true;
    }
    if (!atcorner || step == 1000) break;
    // The enlarged radius, at most 1e-7 more, is also used for the arcs built below, so that they
    // fit the crossings found.
    radius += 1e-10;
  }
  const bool inside = point_in_circle(s1, centre, radius);
  if (k1 + k2 == 0) return inside ? Tregionpair{emptyregion(), region} : Tregionpair{region, emptyregion()};
  // The disc crosses both arcs twice, leaving a piece at each corner and one in the middle. inside
  // tells whether the corner pieces are the intersection or the difference.
  if (k1 == 2 && k2 == 2) {
    const Tarcparts c1 = cutarc(a1, p, q), c2 = cutarc(a2, u, v);
    const Tarc k1arc = circlearc(centre, radius, p, v, inside);
    const Tarc k2arc = circlearc(centre, radius, u, q, inside);
    const Tregion piece1 = arcgon({c1.head, k1arc, c2.tail});
    const Tregion piece2 = arcgon({c2.head, k2arc, c1.tail});
    const Tvennpoint at = multipiece_label_position(piece1, piece2);
    const Tregion pieces = init_VennMultipieceRegion(at.x, at.y);
    // The new edges are walked backwards here, because the middle lies on their other side.
    const Tregion middle = arcgon({c1.middle, arc_reversed(k2arc), c2.middle, arc_reversed(k1arc)});
    return inside ? Tregionpair{middle, pieces} : Tregionpair{pieces, middle};
  }
  // Only one arc, ap, is crossed. With the corners outside, the disc bites into that side; with
  // them inside, only the bulge between the crossings is left outside. A single crossing serves as
  // both cut points.
  if (k1 == 0 || k2 == 0) {
    const Tarc& ap = k1 == 0 ? a2 : a1;
    const Tarc& ao = k1 == 0 ? a1 : a2;
    const Tvennpoint pp = k1 == 0 ? u : p;
    const Tvennpoint qq = (k1 == 0 ? k2 : k1) == 2 ? (k1 == 0 ? v : q) : pp;
    const Tarcparts c = cutarc(ap, pp, qq);
    if (!inside) {
      const Tarc karc = circlearc(centre, radius, pp, qq, false);
      return {arcgon({c.head, karc, c.tail, ao}), arcgon({c.middle, arc_reversed(karc)})};
    }
    const Tarc karc = circlearc(centre, radius, qq, pp, false);
    return {arcgon({c.middle, karc}), arcgon({c.head, arc_reversed(karc), c.tail, ao})};
  }
  // Each arc is cut once, so one corner is in the disc and the other outside; the new edge joins
  // the two cuts.
  const Tarcparts c1 = cutarc(a1, p, p), c2 = cutarc(a2, u, u);
  if (inside) {
    const Tarc karc = circlearc(centre, radius, u, p, false);
    return {arcgon({c2.head, karc, c1.tail}), arcgon({c2.tail, c1.head, arc_reversed(karc)})};
  }
  const Tarc karc = circlearc(centre, radius, p, u, false);
  return {arcgon({c1.head, karc, c2.tail}), arcgon({c1.tail, c2.head, arc_reversed(karc)})};
}

}  // namespace

Tregionpair subtract_and_intersect_circle(const Tregion& region, Tvennpoint centre, double radius) {
  switch (region.regtype) {
    case Tregiontype::Circle:
      return subtractfromcircle(region, centre, radius);
    case Tregiontype::Arcgon:
      if (region.numarcs == 2) return subtractfromlens(region, centre, radius);
      return {region, emptyregion()};
    default:
      // A region without outline passes through unchanged in both parts, so its label place
      // survives later cuts.
      return {region, region};
  }
}

std::array<Tregion, 7> compute_venn3_regions(const Tvenncircles& c) {
  const Tvennpoint ca = {c.x[0], c.y[0]}, cb = {c.x[1], c.y[1]}, cc = {c.x[2], c.y[2]};
  const Tregion a = init_VennCircleRegion(ca, c.r[0]);
  const Tregion b = init_VennCircleRegion(cb, c.r[1]);
  const Tregion cr = init_VennCircleRegion(cc, c.r[2]);
  const Tregionpair ab = subtract_and_intersect_circle(a, cb, c.r[1]);
  const Tregionpair abc = subtract_and_intersect_circle(ab.intersection, cc, c.r[2]);
  const Tregionpair anotb = subtract_and_intersect_circle(ab.difference, cc, c.r[2]);
  const Tregionpair bnota = subtract_and_intersect_circle(b, ca, c.r[0]);
  const Tregionpair bnotac = subtract_and_intersect_circle(bnota.difference, cc, c.r[2]);
  const Tregionpair cnota = subtract_and_intersect_circle(cr, ca, c.r[0]);
  const Tregionpair cnotab = subtract_and_intersect_circle(cnota.difference, cb, c.r[1]);
  // The order matches the weights in compute_venn3_areas: a, b, ab, c, ac, bc, abc.
  return {anotb.difference,   bnotac.difference,   abc.difference,  cnotab.difference,
          anotb.intersection, bnotac.intersection, abc.intersection};
}

double regionsize(const Tregion& r) {
  switch (r.regtype) {
    case Tregiontype::Circle:
      return std::numbers::pi * r.radius * r.radius;
    case Tregiontype::Arcgon: {
      double chords = 0, segments = 0;
      for (int i = 0; i < r.numarcs; ++i) {
        const Tvennpoint s = arc_start_point(r.arcs[i]), e = arc_end_point(r.arcs[i]);
        // Half the sum of the cross products is the area of the polygon of chords; the segments
        // then add outward arcs and subtract inward ones. In a lens the chords cancel: two 120
        // degree arcs of radius 1 give 2 * 0.6142 = 1.2284.
        chords += box_product(s.x, s.y, e.x, e.y);
        segments += r.arcs[i].sign * arc_segment_area(r.arcs[i]);
      }
      return chords / 2 + segments;
    }
    default:
      return 0;
  }
}

Tvennpoint label_position(const Tregion& r) {
  switch (r.regtype) {
    case Tregiontype::Circle:
      return {r.centerx, r.centery};
    case Tregiontype::Arcgon: {
      // The point halfway between the two arcs' middles; for the lens of unit circles at (0, 0)
      // and (1, 0) it is (0.5, 0).
      if (r.numarcs == 2) {
        const Tvennpoint m1 = arc_mid_point(r.arcs[0]), m2 = arc_mid_point(r.arcs[1]);
        return {(m1.x + m2.x) / 2, (m1.y + m2.y) / 2};
      }
      // With more arcs, the mean of their middles weighted by their length in degrees, so short
      // arcs hardly move the label.
      double w = 0, x = 0, y = 0;
      for (int i = 0; i < r.numarcs; ++i) {
        const double l = arc_length_degrees(r.arcs[i]);
        const Tvennpoint m = arc_mid_point(r.arcs[i]);
        w += l;
        x += l * m.x;
        y += l * m.y;
      }
      return {x / w, y / w};
    }
    default:
      return {r.label_x, r.label_y};
  }
}

Tvennpoint multipiece_label_position(const Tregion& a, const Tregion& b) {
  return regionsize(a) > regionsize(b) ? label_position(a) : label_position(b);
}

}  // namespace vemra
