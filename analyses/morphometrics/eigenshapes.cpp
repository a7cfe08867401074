/*
 * Converts outlines to turning angles and back. turningangles first finds one point count that
 * suits every row through resamplecount, then resamples each outline with makeinterp and takes its
 * angles with computephi; reconstructoutline goes the other way, from angles to points. Lengths
 * are those of the open polyline, even for closed outlines, where only computephi takes in the
 * edge from the last point to the first.
 */
#include "eigenshapes.h"

#include <cmath>
#include <numbers>

#include "landmarks.h"

namespace vemra {

namespace {

// An angle brought into [-pi, pi] by whole turns.
double intohalfturn(double a) {
  while (a < -std::numbers::pi) a += 2.0 * std::numbers::pi;
  while (a > std::numbers::pi) a -= 2.0 * std::numbers::pi;
  // The difference of two directions can be nearly a full turn: from 170 to -170 degrees it is
  // -340, returned as 20.
  return a;
}

// Whether the outline's points are all one point (samepoint): an outline of
// no length, though the rounding of 0.3 beside 0.1 + 0.2 gives it one.
bool onepoint(const Toutline& p) {
  for (std::int32_t k = 2; k <= p.n; ++k)
    if (!samepoint(p.x[k], p.y[k], p.x[1], p.y[1])) return false;
  return true;
}

}  // namespace

QString eigenshaperefusal(const Tmyarray& data) {
  const std::int32_t M = data.numrows, N = data.numcolumns;
  if (N <= 19) return QStringLiteral("At least 20 columns required (10 x,y pairs)");
  if (N % 2 != 0) return QStringLiteral("Even number of columns required (x/y)");
  if (M < 2) return QStringLiteral("At least two rows required");
  if (N > 10000) return QStringLiteral("PCA handles maximum 10,000 columns");
  if (missingcells(data) > 0) return QStringLiteral("Missing values not supported");
  // Comes after the test for missing cells, since a missing value would be measured as a
  // coordinate. Rows count from 1 but names from 0.
  for (std::int32_t i = 1; i <= M; ++i)
    if (const Toutline p = outlineofrow(data, i); onepoint(p) || outlinelength(p) == 0.0)
      return QStringLiteral("Outline of zero length in row ") + data.rownames.value(i - 1);
  return {};
}

Toutline outlineofrow(const Tmyarray& data, std::int32_t i) {
  Toutline p;
  p.n = data.numcolumns / 2;
  p.x = TarrayD(p.n + 1);
  p.y = TarrayD(p.n + 1);
  for (std::int32_t k = 1; k <= p.n; ++k) {
    p.x[k] = data.arr[i][2 * k - 1];
    p.y[k] = data.arr[i][2 * k];
  }
  return p;
}

double outlinelength(const Toutline& p) {
  double L = 0.0;
  for (std::int32_t k = 1; k < p.n; ++k) L += std::hypot(p.x[k + 1] - p.x[k], p.y[k + 1] - p.y[k]);
  return L;
}

Toutline makeinterp(const Toutline& in, std::int32_t outN, double totlen) {
  Toutline out;
  out.n = outN;
  out.x = TarrayD(outN + 1);
  out.y = TarrayD(outN + 1);
  out.x[1] = in.x[1];
  out.y[1] = in.y[1];
  out.x[outN] = in.x[in.n];
  out.y[outN] = in.y[in.n];
  std::int32_t j = 1;  // the end of the last segment walked
  double s = 0.0, l = 0.0;
  for (std::int32_t i = 2; i <= outN - 1; ++i) {
    const double a = (i - 1) * totlen / (outN - 1);
    // The targets increase, so the walk goes on from where the last one stopped.
    while (s < a && j < in.n) {
      ++j;
      l = std::hypot(in.x[j] - in.x[j - 1], in.y[j] - in.y[j - 1]);
      s += l;
    }
    // s - l is the length up to the segment's start. With segments of 3 and 5 and outN = 5 the
    // targets are 2 apart; target 4 falls on the second segment at t = (4 - 3) / 5 = 0.2. A last
    // segment of no length would divide by 0, so t = 1 takes its end.
    const double t = l > 0.0 ? (a - (s - l)) / l : 1.0;
    out.x[i] = in.x[j - 1] + t * (in.x[j] - in.x[j - 1]);
    out.y[i] = in.y[j - 1] + t * (in.y[j] - in.y[j - 1]);
  }
  return out;
}

double outlinedirection(double dx, double dy) {
  if (dx != 0.0) return std::atan2(dy, dx);
  return dy > 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
}

TarrayD computephi(const Toutline& p, std::int32_t Nang) {
  TarrayD phi(Nang + 1);
  const auto at = [&p](std::int32_t k) { return k > p.n ? k - p.n : k; };
  // For a closed outline of 5 points, i = 5 uses points 5, 1 and 2; an open one has two angles
  // fewer and never wraps.
  for (std::int32_t i = 1; i <= Nang; ++i) {
    const std::int32_t a = at(i), b = at(i + 1), c = at(i + 2);
    phi[i] = intohalfturn(outlinedirection(p.x[c] - p.x[b], p.y[c] - p.y[b]) -
                          outlinedirection(p.x[b] - p.x[a], p.y[b] - p.y[a]));
  }
  return phi;
}

std::int32_t resamplecount(const Toutline& p) {
  const double L = outlinelength(p);
  std::int32_t n = 3;
  while (n < p.n && outlinelength(makeinterp(p, n, L)) <= 0.99 * L) ++n;
  return n;
}

TmyarrayP turningangles(const Tmyarray& data, bool closed, std::int32_t& f) {
  const std::int32_t M = data.numrows;
  f = 3;
  for (std::int32_t i = 1; i <= M; ++i) f = std::max(f, resamplecount(outlineofrow(data, i)));
  // An open outline has no turn at its two ends, so f = 12 gives 10 angles, against 12 when
  // closed.
  const std::int32_t Nang = closed ? f : f - 2;
  auto a = std::make_unique<Tmyarray>(data);
  a->numcolumns = Nang;
  a->arr = TarrayDD(M + 1, Nang + 1);
  a->colnames.clear();
  for (std::int32_t j = 1; j <= Nang; ++j) a->colnames << QStringLiteral("Angle %1").arg(j);
  for (std::int32_t i = 1; i <= M; ++i) {
    const Toutline p = outlineofrow(data, i);
    const TarrayD phi = computephi(makeinterp(p, f, outlinelength(p)), Nang);
    std::copy(phi.begin() + 1, phi.end(), a->arr[i].begin() + 1);
  }
  return a;
}

Toutline reconstructoutline(const TarrayD& meanang, const TarrayDD& E, std::int32_t k, double sigma,
                            std::int32_t Nang) {
  Toutline q;
  q.n = Nang + 1;
  q.x = TarrayD(q.n + 1);
  q.y = TarrayD(q.n + 1);
  // Point 1 is never written, so it is the origin only because new arrays start at 0. Every step
  // has length 1, so the size is not restored; four angles of pi/2 trace a unit square back to its
  // start.
  double S = 0.0;
  for (std::int32_t i = 1; i <= Nang; ++i) {
    q.x[i + 1] = q.x[i] + std::cos(S);
    q.y[i + 1] = q.y[i] + std::sin(S);
    S += intohalfturn(sigma * E[i][k] + meanang[i]);
  }
  return q;
}

}  // namespace vemra
