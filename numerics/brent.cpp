/*
 * Minimises a function of one variable in two stages. mnbrak walks downhill from two points until
 * three enclose a minimum, and brentsearch narrows such a triple by parabolic steps, falling back
 * on golden sections. brent wraps brentsearch with a fixed absolute tolerance and gathers its
 * results in a struct. The search evaluates the middle point afresh, so it needs only the three
 * positions.
 */
#include "brent.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vemra {

namespace {

constexpr double brentgold = 1.618034;      // golden ratio of the bracketing steps
constexpr double brentglimit = 100.0;       // largest parabolic step, in intervals
constexpr double brenttiny = 1e-20;         // smallest parabola denominator
constexpr double brentcgold = 0.381966;     // golden-section fraction
constexpr double brentzeps = 1e-10;         // absolute tolerance term
constexpr int brentitmax = 100;

// |a| with the sign of b (b = 0 counts as positive).
double brentsign(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

}  // namespace

void mnbrak(double& a, double& b, double& c, double& fa, double& fb, double& fc, const Tobjective& f) {
  fa = f(a);
  fb = f(b);
  if (fb > fa) {
    std::swap(a, b);
    std::swap(fa, fb);
  }
  c = b + brentgold * (b - a);
  fc = f(c);
  while (fb >= fc) {
    const double r = (b - a) * (fb - fc);
    const double q = (b - c) * (fb - fa);
    // The turning point of the parabola through a, b and c; the floor on the denominator prevents
    // a division by zero when they lie on a line.
    double u = b - ((b - c) * q - (b - a) * r) / (2.0 * brentsign(std::max(std::fabs(q - r), brenttiny), q - r));
    // From points 0, 1 and 2.618034 the limit is 162.8034.
    const double ulim = b + brentglimit * (c - b);
    double fu;
    if ((b - u) * (u - c) > 0.0) {
      fu = f(u);
      if (fu < fc) {
        a = b;
        b = u;
        fa = fb;
        fb = fu;
        return;
      }
      if (fu > fb) {
        c = u;
        fc = fu;
        return;
      }
      u = c + brentgold * (c - b);
      fu = f(u);
    } else if ((c - u) * (u - ulim) > 0.0) {
      fu = f(u);
      // Still falling at u, so the points move on once here and again at the end of the round.
      if (fu < fc) {
        b = c;
        c = u;
        u = c + brentgold * (c - b);
        fb = fc;
        fc = fu;
        fu = f(u);
      }
    } else if ((u - ulim) * (ulim - c) >= 0.0) {
      u = ulim;
      fu = f(u);
    } else {
      u = c + brentgold * (c - b);
      fu = f(u);
    }
    a = b;
    b = c;
    c = u;
    fa = fb;
    fb = fc;
    fc = fu;
  }
}

Tbrentminimum brent(double a, double b, double c, const Tobjective& f, double tol) {
  Tbrentminimum m;
  m.f = brentsearch(a, b, c, f, tol, brentzeps, m.x, m.converged);
  return m;
}

double brentsearch(double a, double b, double c, const Tobjective& f, double tol, double zeps, double& xmin,
                   bool& converged) {
  converged = false;
  double lo = std::min(a, c);
  double hi = std::max(a, c);
  double x = b, w = b, v = b;
  double fx = f(b);
  double fw = fx, fv = fx;
  double d = 0.0, e = 0.0;
  for (int iter = 1; iter <= brentitmax; ++iter) {
    const double xm = 0.5 * (lo + hi);
    const double tol1 = tol * std::fabs(x) + zeps;
    const double tol2 = 2.0 * tol1;
    // Holds once both ends of the bracket lie within tol2 of x.
    if (std::fabs(x - xm) <= tol2 - 0.5 * (hi - lo)) {
      converged = true;
      xmin = x;
      return fx;
    }
    bool golden = true;
    // e holds the step before last; it starts at 0, so the first round is a golden section.
    if (std::fabs(e) > tol1) {
      const double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2.0 * (q - r);
      if (q > 0.0) p = -p;
      q = std::fabs(q);
      const double etemp = e;
      e = d;
      // Refuses a step of at least half the one before last, or one that leaves the bracket. A q
      // of 0 is refused too, so p / q never divides by zero.
      if (!(std::fabs(p) >= std::fabs(0.5 * q * etemp) || p <= q * (lo - x) || p >= q * (hi - x))) {
        d = p / q;
        const double u = x + d;
        if (u - lo < tol2 || hi - u < tol2) d = brentsign(tol1, xm - x);
        golden = false;
      }
    }
    if (golden) {
      e = x >= xm ? lo - x : hi - x;
      d = brentcgold * e;
    }
    // Shorter steps are lengthened to tol1, which keeps trial points from crowding x.
    const double u = std::fabs(d) >= tol1 ? x + d : x + brentsign(tol1, d);
    const double fu = f(u);
    if (fu <= fx) {
      if (u >= x)
        lo = x;
      else
        hi = x;
      v = w;
      w = x;
      x = u;
      fv = fw;
      fw = fx;
      fx = fu;
    } else {
      if (u < x)
        lo = u;
      else
        hi = u;
      // x, w and v all start at b; the equality tests let new points replace these duplicates.
      if (fu <= fw || w == x) {
        v = w;
        w = u;
        fv = fw;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  // When the rounds run out the best point so far is returned, with converged still false.
  xmin = x;
  return fx;
}

}  // namespace vemra
