// The normal, gamma and binomial deviates on the seeded uniform generator.
// Each deviate holds the generator it draws from for all of its draws.

#include <cmath>

#include "random.h"
#include "truncate.h"
#include "randomstate.h"

namespace vemra {

namespace {

// Inverse transform for a small mean: walk up the probabilities q^n,
// q^n * (g/1 - r), ... until the uniform falls below one; a walk past 110
// starts again with a fresh uniform.
std::int64_t binomialinverse(Trandomposition& st, std::int64_t n, double pp, double q) {
  // Since randombinomial comes here only with n pp <= 30 and pp <= 0.5, q^n is at least about
  // 2^-60 and does not underflow.
  const double qn = std::pow(q, static_cast<double>(n));
  const double r = pp / q;
  const double g = r * (static_cast<double>(n) + 1.0);
  for (;;) {
    std::int64_t ix = 0;
    double f = qn;
    double u = randomuniformfrom(st);
    bool restart = false;
    while (u >= f) {
      if (ix > 110) {
        restart = true;
        break;
      }
      u -= f;
      ++ix;
      // The ratio of neighbouring probabilities, r (n + 1 - ix) / ix. For n = 2, pp = 0.5: r = 1,
      // g = 3, f runs 0.25, 0.5, 0.25. Past ix = n it is 0 but for rounding, so a leftover u walks
      // on to the cap.
      f *= g / static_cast<double>(ix) - r;
    }
    if (!restart) return ix;
  }
}

// The correction term of Stirling's formula used by the BTPE acceptance test.
double stirlingterm(double t) {
  const double t2 = t * t;
  // Over 166320 the coefficients are 1/12, 1/360, 1/1260, 1/1680 and 1/1188, nested in 1/t^2 with
  // alternating signs.
  return (13860.0 - (462.0 - (132.0 - (99.0 - 140.0 / t2) / t2) / t2) / t2) / t / 166320.0;
}

// Rejection sampling for n pp > 30: the constructor lays a hat of triangle, parallelogram and two
// exponential tails over f(x)/f(m), which is 1 at the mode m; draw picks a point under it and
// accept tests it.
struct Tbtpe {
  double n, pp, q, np, npq, ffm, fm, xm, xl, xr, c, xll, xlr, p1, p2, p3, p4;
  std::int64_t m, nint;

  Tbtpe(std::int64_t trials, double p, double qq) : pp(p), q(qq), nint(trials) {
    n = static_cast<double>(trials);
    np = n * pp;
    ffm = np + pp;
    m = truncate(ffm);
    fm = static_cast<double>(m);
    npq = np * q;
    // For n = 100, pp = 0.4: m = 40, npq = 24, p1 = 7.5, xl = 33, xr = 48. The added half puts
    // both edges on whole numbers.
    p1 = std::trunc(2.195 * std::sqrt(npq) - 4.6 * q) + 0.5;
    xm = fm + 0.5;
    xl = xm - p1;
    xr = xm + p1;
    c = 0.134 + 20.5 / (15.3 + fm);
    double a = (ffm - xl) / (ffm - xl * pp);
    xll = a * (1.0 + 0.5 * a);
    a = (xr - ffm) / (xr * q);
    xlr = a * (1.0 + 0.5 * a);
    // p1 to p4 are cumulative areas, so a uniform on [0, p4) picks each region in proportion to
    // its area.
    p2 = p1 * (1.0 + 2.0 * c);
    p3 = p2 + c / xll;
    p4 = p3 + c / xlr;
  }

  // Explicit evaluation of f(ix)/f(m) by the recursion of the probabilities.
  bool acceptexplicit(std::int64_t ix, double v) const {
    double f = 1.0;
    const double r = pp / q;
    const double g = (n + 1.0) * r;
    if (m < ix)
      for (std::int64_t i = m + 1; i <= ix; ++i) f *= g / static_cast<double>(i) - r;
    else if (m > ix)
      for (std::int64_t i = ix + 1; i <= m; ++i) f /= g / static_cast<double>(i) - r;
    return v <= f;
  }

  // Squeeze on the normal approximation, then Stirling's formula.
  bool acceptsqueeze(std::int64_t ix, double k, double v) const {
    const double amaxp = (k / npq) * ((k * (k / 3.0 + 0.625) + 0.1666666666666) / npq + 0.5);
    const double ynorm = -k * k / (2.0 * npq);
    const double alv = std::log(v);
    // Only a v within amaxp of the normal curve pays for the logarithms below.
    if (alv < ynorm - amaxp) return true;
    if (alv > ynorm + amaxp) return false;
    const double x1 = static_cast<double>(ix) + 1.0;
    const double f1 = fm + 1.0;
    const double z = n + 1.0 - fm;
    const double w = n - static_cast<double>(ix) + 1.0;
    const double bound = xm * std::log(f1 / x1) + (n - fm + 0.5) * std::log(z / w) +
                         static_cast<double>(ix - m) * std::log(w * pp / (x1 * q)) +
                         stirlingterm(f1) + stirlingterm(z) + stirlingterm(x1) + stirlingterm(w);
    return alv <= bound;
  }

  // Near the mode the recursion is short; far out the squeeze is not used. As k is whole, the
  // squeeze needs npq above 44.
  bool accept(std::int64_t ix, double v) const {
    const double k = std::fabs(static_cast<double>(ix - m));
    if (k <= 20.0 || k >= npq / 2.0 - 1.0) return acceptexplicit(ix, v);
    return acceptsqueeze(ix, k, v);
  }

  std::int64_t draw(Trandomposition& st) const {
    for (;;) {
      const double u = randomuniformfrom(st) * p4;
      double v = randomuniformfrom(st);
      std::int64_t ix;
      // Returned without a test: the triangle lies under the curve.
      if (u <= p1) return truncate(xm - p1 * v + u);  // triangle
      if (u <= p2) {                                  // parallelogram
        const double x = xl + (u - p1) / c;
        v = v * c + 1.0 - std::fabs(xm - x) / p1;
        if (v > 1.0 || v <= 0.0) continue;
        ix = truncate(x);
      } else if (u <= p3) {  // left exponential tail
        ix = truncate(xl + std::log(v) / xll);
        if (ix < 0) continue;
        // (u - p2) xll lies in [0, c], so the leftover of u becomes the height under the
        // exponential.
        v = v * (u - p2) * xll;
      } else {  // right exponential tail
        ix = truncate(xr - std::log(v) / xlr);
        if (ix > nint) continue;
        v = v * (u - p3) * xlr;
      }
      if (accept(ix, v)) return ix;
    }
  }
};

// The polar method on the position the caller holds.
double randomnormalfrom(Trandomposition& st) {
  // Each accepted pair gives two deviates; the spare waits in st, so the next call draws no
  // uniforms.
  if (st.gaussflag != 0) {
    st.gaussflag = 0;
    return st.gaussvalue;
  }
  double x1, x2, r;
  do {
    x1 = 2.0 * randomuniformfrom(st) - 1.0;
    x2 = 2.0 * randomuniformfrom(st) - 1.0;
    // Points outside the unit circle would bias the angle, and r = 0 would break the logarithm and
    // the division.
    r = x1 * x1 + x2 * x2;
  } while (r >= 1.0 || r == 0.0);
  const double f = std::sqrt(-2.0 * std::log(r) / r);
  st.gaussvalue = x1 * f;
  st.gaussflag = 1;
  return x2 * f;
}

}  // namespace

double randomnormal() {
  Tseededstream stream;
  Trandomposition& st = stream.position();
  return randomnormalfrom(st);
}

// Fills out[0..n-1], counted from 0; the caller provides the room.
void randomnormals(std::int64_t n, double* out) {
  Tseededstream stream;
  Trandomposition& st = stream.position();
  for (std::int64_t i = 0; i < n; ++i) out[i] = randomnormalfrom(st);
}

// Gamma deviate of whole-number shape a and unit scale; a < 1 gives 0 without drawing. Below 6 it
// is the sum of a exponentials, taken as one logarithm of a product; from 6 on, rejection from a
// Cauchy-shaped curve centred on am.
double randomgamma(std::int32_t a) {
  if (a < 1) return 0.0;
  Tseededstream stream;
  Trandomposition& st = stream.position();
  if (a < 6) {
    double x = 1.0;
    for (std::int32_t j = 1; j <= a; ++j) x *= randomuniformfrom(st);
    return -std::log(x);
  }
  const double am = a - 1.0;
  const double s = std::sqrt(2.0 * am + 1.0);
  for (;;) {
    double d1, d2;
    do {
      d1 = 2.0 * randomuniformfrom(st) - 1.0;
      d2 = 2.0 * randomuniformfrom(st) - 1.0;
    } while (d1 * d1 + d2 * d2 > 1.0);
    const double y = d2 / d1;
    const double x = s * y + am;
    // Must precede the logarithm of x / am.
    if (x <= 0.0) continue;
    const double e = (1.0 + y * y) * std::exp(am * std::log(x / am) - s * y);
    if (e >= randomuniformfrom(st)) return x;
  }
}

std::int64_t randombinomial(std::int64_t n, double p) {
  if (p >= 0.9999999) return n;
  if (p <= 0.0000001 || n == 0) return 0;
  const double pp = p < 1.0 - p ? p : 1.0 - p;
  const double q = 1.0 - pp;
  Tseededstream stream;
  Trandomposition& st = stream.position();
  const std::int64_t ix = static_cast<double>(n) * pp <= 30.0 ? binomialinverse(st, n, pp, q)
                                                               : Tbtpe(n, pp, q).draw(st);
  return p > 0.5 ? n - ix : ix;
}

}  // namespace vemra
