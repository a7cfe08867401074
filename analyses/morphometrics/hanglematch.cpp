/*
 * Aligns closed outlines by rotating their Fourier coefficients, harmonic r turning by r times the
 * angle. HTREE drives the work: it runs DIST on all pairs of group means, then repeatedly joins
 * the nearest pair through CMEAN and runs DIST again for the pairs of the joined group. DIST keeps
 * the best of several descents made by distdescent. The joins change only copies of the matrices;
 * the caller's coefficients are rotated once, in the last loop, by the angles summed per outline.
 */
#include "hanglematch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <numerics/interrupt.h>
#include <numerics/parallel.h>

namespace vemra {

namespace {

constexpr double hanglepi = 3.141592653589793;
constexpr int distmaxsteps = 1000;

// (re + i im) * (pre + i pim) in place.
inline void hanglemultiply(double& re, double& im, double pre, double pim) {
  // The new real part waits in r because the next line still needs the old re.
  const double r = re * pre - im * pim;
  im = re * pim + im * pre;
  re = r;
}

// The descent of DIST from one starting angle: returns D^2 at the angle
// where it stops, and the angle in phi.
double distdescent(int cols, const double* ire, const double* iim, const double* jre, const double* jim, double s,
                   double& phi) {
  int steps = 0;
  int previous = 0;
  for (;;) {
    double g1 = 0.0, g2 = 0.0, d2 = 0.0;
    // e^(i r phi) for r = 2, 3, ... by successive multiplication with e^(i phi).
    const double c1 = std::cos(phi), s1 = std::sin(phi);
    double co = std::cos(2.0 * phi), si = std::sin(2.0 * phi);
    for (int c = 1; c <= cols; ++c) {
      const double r = c + 1;
      if (c > 1) hanglemultiply(co, si, c1, s1);
      const double wre = jre[c] * co - jim[c] * si;
      const double wim = jre[c] * si + jim[c] * co;
      // g1 and g2 are the first and second derivatives of D^2 at phi, and d2 is D^2 itself, so
      // every return hands back the value belonging to the phi it leaves.
      g1 += 2.0 * r * (ire[c] * wim - iim[c] * wre);
      g2 += 2.0 * r * r * (ire[c] * wre + iim[c] * wim);
      const double dre = ire[c] - wre, dim = iim[c] - wim;
      d2 += dre * dre + dim * dim;
    }
    // When s is 0 every product is 0 and so is g1, which ends the descent here before anything is
    // divided by s.
    if (g1 == 0.0 || steps == distmaxsteps) return d2;
    // The step goes to where the slope could first reach zero if the third derivative stayed at
    // its bound s, so apart from rounding it cannot pass the nearest minimum. The two forms below
    // are the same root, written to avoid subtracting nearly equal numbers. With g1 = -4 and s =
    // 2, g2 = 3 gives m = 8 and a step of 1, while g2 = -3 gives m = 8 and a step of 4.
    const double m = std::fabs(g2) + std::sqrt(2.0 * std::fabs(g1) * s + g2 * g2);
    double step;
    if (g2 >= 0.0)
      step = -2.0 * g1 / m;
    else
      step = g1 < 0.0 ? m / s : -m / s;
    const int sign = g1 < 0.0 ? -1 : 1;
    const double next = phi + step;
    // Near the minimum the step can be lost in rounding and leave phi unchanged; without this test
    // the loop would run on to its step limit.
    if ((sign == -1 && next <= phi) || (sign == 1 && next >= phi)) return d2;
    if (previous != 0 && sign != previous) return d2;
    phi = next;
    previous = sign;
    ++steps;
  }
}

// Rotates the coefficients (columns 1..cols) by e^(i r angle) per harmonic r
// = column + 1, through complexpow.
void rotatebyangle(int cols, double* re, double* im, double angle) {
  const double co = std::cos(angle), si = std::sin(angle);
  for (int c = 1; c <= cols; ++c) {
    double pre, pim;
    complexpow(co, si, c + 1, pre, pim);
    hanglemultiply(re[c], im[c], pre, pim);
  }
}

// The pairs i < j of HTREE in one triangle, j-major: (1,2), (1,3), (2,3), ...
inline std::size_t pairindex(int i, int j) {
  // Needs i < j. For example (2,4) gives 3 * 2 / 2 + 1 = 4, after the three pairs with j up to 3.
  return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(j - 2) / 2 + static_cast<std::size_t>(i - 1);
}

}  // namespace

void complexpow(double cre, double cim, std::int64_t expo, double& outre, double& outim) {
  const double e = static_cast<double>(expo);
  const double modulus = std::pow(std::sqrt(cre * cre + cim * cim), e);
  const double argument = std::atan2(cim, cre) * e;
  outre = modulus * std::cos(argument);
  outim = modulus * std::sin(argument);
}

Thanglepair DIST(int imax, int ini, int inj, const TarrayDD& cre, const TarrayDD& cim) {
  const int cols = imax - 2;
  const double* ire = cre[ini].data();
  const double* iim = cim[ini].data();
  const double* jre = cre[inj].data();
  const double* jim = cim[inj].data();
  double s = 0.0;
  for (int c = 1; c <= cols; ++c) {
    const double r = c + 1;
    s += 2.0 * std::hypot(ire[c], iim[c]) * std::hypot(jre[c], jim[c]) * (r * r * r);
  }
  // The 2n + 1 starts divide the full circle evenly, n being the highest harmonic: imax = 4 gives
  // n = 3 and 7 starts 2 pi / 7 apart.
  const int n = imax - 1;
  Thanglepair best;
  for (int i = 0; i <= 2 * n; ++i) {
    double phi = i * hanglepi / (n + 0.5);
    const double d = std::sqrt(distdescent(cols, ire, iim, jre, jim, s, phi));
    // The first start must be taken unconditionally, since best.dist begins at 0 and no distance
    // is below that.
    if (i == 0 || d < best.dist) best = {d, phi};
  }
  // HTREE applies fractions of this angle, and for those a full turn matters: half of 350 degrees
  // is a different rotation from half of -10 degrees.
  if (best.angle > hanglepi) best.angle -= 2.0 * hanglepi;
  return best;
}

void CMEAN(int imax, int ini, int inj, TarrayDD& cre, TarrayDD& cim, double fi, double fj, double si, double sj) {
  const double ico = std::cos(si), isi = std::sin(si), jco = std::cos(sj), jsi = std::sin(sj);
  for (int c = 1; c <= imax - 2; ++c) {
    double pre, pim, qre, qim;
    complexpow(ico, isi, c + 1, pre, pim);
    complexpow(jco, jsi, c + 1, qre, qim);
    // Both outlines are rotated as local copies, so outline inj keeps its coefficients and only
    // ini is overwritten.
    double are = cre[ini][c], aim = cim[ini][c], bre = cre[inj][c], bim = cim[inj][c];
    hanglemultiply(are, aim, pre, pim);
    hanglemultiply(bre, bim, qre, qim);
    cre[ini][c] = fi * are + fj * bre;
    cim[ini][c] = fi * aim + fj * bim;
  }
}

std::vector<std::pair<int, int>> HTREE(int ncoeff, int nr, TarrayDD& coeffsre, TarrayDD& coeffsim,
                                       const std::function<void(int)>& progress) {
  const int cols = ncoeff - 2;
  TarrayDD gre = coeffsre, gim = coeffsim;  // the group means
  std::vector<double> weight(nr + 1, 1.0), angle(nr + 1, 0.0);
  std::vector<int> group(nr + 1);
  for (int o = 1; o <= nr; ++o) group[o] = o;
  // One entry per pair, nr (nr - 1) / 2 in total: for nr = 4 the last index is 5 and the size 6.
  std::vector<Thanglepair> pairs(nr >= 2 ? pairindex(nr - 1, nr) + 1 : 0);

  // The first search, about half the work: all pairs, j in blocks that end
  // before each multiple of 10.
  const double pairs2 = static_cast<double>(nr) * nr;
  for (int first = 2; first <= nr;) {
    // With nr = 25 the blocks are 2..9, 10..19 and 20..25. Each j writes only its own entries of
    // pairs, so the parallel calls do not collide.
    const int last = std::min(nr, (first / 10 + 1) * 10 - 1);
    checkinterrupt();
    if (progress) progress(static_cast<int>(50.0 * first * first / pairs2));
    parallelfor(first, last, [&](std::int64_t j) {
      for (int i = 1; i < j; ++i) pairs[pairindex(i, static_cast<int>(j))] = DIST(ncoeff, i, static_cast<int>(j), gre, gim);
    });
    first = last + 1;
  }

  std::vector<int> active;
  for (int g = 1; g <= nr; ++g) active.push_back(g);
  // The nearest pair in scan order; of equal distances the later pair.
  auto candidate = [&](int& ci, int& cj) {
    // Needs at least two active groups. The list stays in ascending order, which gives pairindex
    // its lower group first.
    ci = active[0];
    cj = active[1];
    double best = pairs[pairindex(ci, cj)].dist;
    for (std::size_t b = 2; b < active.size(); ++b)
      for (std::size_t a = 0; a < b; ++a) {
        const double d = pairs[pairindex(active[a], active[b])].dist;
        if (d <= best) {
          best = d;
          ci = active[a];
          cj = active[b];
        }
      }
  };

  std::vector<std::pair<int, int>> joins;
  for (int join = 1; join < nr; ++join) {
    int i = 0, j = 0;
    candidate(i, j);
    joins.emplace_back(i, j);
    const double theta = pairs[pairindex(i, j)].angle;
    const double ni = weight[i], nj = weight[j];
    const double fi = ni / (ni + nj), fj = nj / (ni + nj);
    // The turns differ by exactly theta, and the heavier group turns less: weights 3 and 1 with
    // theta = 0.8 give si = -0.2 and sj = 0.6.
    const double si = -fj * theta, sj = fi * theta;
    CMEAN(ncoeff, i, j, gre, gim, fi, fj, si, sj);
    weight[i] = ni + nj;
    weight[j] = 0.0;
    for (int o = 1; o <= nr; ++o) {
      int& g = group[o];
      if (g == i) {
        // An outline gets one turn per join. Those of group j are renamed in the same branch that
        // turns them, so they do not get si as well.
        angle[o] += si;
      } else if (g == j) {
        angle[o] += sj;
        g = i;
      }
    }
    std::erase(active, j);
    checkinterrupt();
    const double left = static_cast<double>(active.size());
    if (progress) progress(static_cast<int>(100.0 - 50.0 * left * left / pairs2));
    // A single group has no pair left to evaluate or to choose from.
    if (active.size() < 2) break;
    std::vector<int> others;
    for (int g : active)
      if (g != i) others.push_back(g);
    parallelfor(0, static_cast<std::int64_t>(others.size()) - 1, [&](std::int64_t k) {
      const int g = others[k];
      const int lo = std::min(g, i), hi = std::max(g, i);
      // Group i has a new mean, so its stored distances are stale; pairs without i are still
      // valid. The lower group goes first, as in the first search, which keeps the sign of the
      // angle consistent.
      pairs[pairindex(lo, hi)] = DIST(ncoeff, lo, hi, gre, gim);
    });
  }

  for (int o = 1; o <= nr; ++o) rotatebyangle(cols, coeffsre[o].data(), coeffsim[o].data(), angle[o]);
  return joins;
}

}  // namespace vemra
