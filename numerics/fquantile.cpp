/*
 * Evaluates the regularised incomplete beta function and inverts it to obtain quantiles of the F
 * distribution and exact 95 per cent limits for a proportion. incbet picks a power series or one
 * of two continued fractions according to where x lies, working on the mirrored problem when that
 * converges better. invincbeta runs a small state machine on top of incbet, alternating bracketing
 * with one round of Newton steps and starting, for larger shapes, from normquantile.
 * fupperquantile turns the F tail into a beta quantile, and clopperpearson reaches it through
 * finv. The bracket and the current point live in one search object per call, so nothing is shared
 * between calls.
 */
#include "fquantile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "mathfunctions.h"

namespace vemra {

namespace {

constexpr double E = 1.1102230246251565e-16;  // 2^-53
// While a + b stays below this, Gamma(a + b) fits in a double and the direct product form can be
// used; above it the callers work with logarithms.
constexpr double MAXGAM = 171.6243769563027;
constexpr double MAXLOG = 709.782712893384;
constexpr double MINLOG = -708.3964185322641;
constexpr double BIG = 4503599627370496.0;  // 2^52
constexpr double BIGINV = 2.220446049250313e-16;

// ln(Gamma(a + b) / (Gamma(a) Gamma(b))), and the ratio itself. Gamma(a) Gamma(b)
// is about 1/(a b) for tiny shapes and passes the range of a double below
// a b = 5.6e-309; the ratio then comes from its logarithm.
double L(double a, double b) { return lngamma6(a + b) - lngamma6(a) - lngamma6(b); }
double G(double a, double b) {
  const double denominator = std::exp(lngamma6(a)) * std::exp(lngamma6(b));
  if (std::isinf(denominator)) return std::exp(L(a, b));
  return std::exp(lngamma6(a + b)) / denominator;
}

// The continued fraction by its three-term recurrence, from the start values
// k[0..7] of its coefficients; k2 and k6 advance by dk2 and dk6.
double continuedfraction(double k[8], double z, double dk2, double dk6) {
  // p and q are successive numerators and denominators of the convergents; each pass applies two
  // coefficients, one negative and one positive. If the ratio has not settled after 301 passes,
  // the latest one is returned.
  double p2 = 0, q2 = 1, p1 = 1, q1 = 1, ans = 1, r = 1;
  for (int n = 0; n < 301; ++n) {
    double xk = -(z * k[0] * k[1]) / (k[2] * k[3]);
    double pk = p1 + p2 * xk, qk = q1 + q2 * xk;
    p2 = p1, p1 = pk, q2 = q1, q1 = qk;
    xk = (z * k[4] * k[5]) / (k[6] * k[7]);
    pk = p1 + p2 * xk, qk = q1 + q2 * xk;
    p2 = p1, p1 = pk, q2 = q1, q1 = qk;
    // A zero denominator leaves r at the previous convergent instead of dividing by zero.
    if (qk != 0) r = pk / qk;
    double tol = 1;
    if (r != 0) {
      tol = std::fabs((ans - r) / r);
      ans = r;
    }
    if (tol < 3 * E) break;
    k[0] += 1, k[1] += dk2, k[2] += 2, k[3] += 2, k[4] += 1, k[5] += dk6, k[6] += 2, k[7] += 2;
    // All four values are scaled by the same power of two, so their ratio is unchanged while
    // overflow and underflow are kept away.
    if (std::fabs(qk) + std::fabs(pk) > BIG) p1 *= BIGINV, p2 *= BIGINV, q1 *= BIGINV, q2 *= BIGINV;
    if (std::fabs(qk) < BIGINV || std::fabs(pk) < BIGINV) p1 *= BIG, p2 *= BIG, q1 *= BIG, q2 *= BIG;
  }
  return ans;
}

// Horner's rule over n coefficients; with a leading 1 when leadingone.
double polynomial(const double* c, int n, double x, bool leadingone) {
  // Starting from 1 makes c[0] the second coefficient, so n entries then describe a polynomial of
  // degree n rather than n - 1.
  double s = leadingone ? 1 : 0;
  for (int i = 0; i < n; ++i) s = s * x + c[i];
  return s;
}

}  // namespace

// Sums x^a G(a, b) (1/a + (1 - b) x / (a + 1) + ...). The first two terms are added last, after
// the smaller ones, to limit rounding. For a = b = 1 the terms after 1/a vanish and the result is
// x.
double betapseries(double a, double b, double x) {
  double u = (1 - b) * x, v = u / (a + 1);
  const double t1 = v, z = E / a;
  double t = u, n = 2, s = 0;
  while (std::fabs(v) > z) {
    t *= (n - b) * x / n;
    v = t / (a + n);
    s += v;
    n += 1;
  }
  s += t1 + 1 / a;
  u = a * std::log(x);
  if (a + b < MAXGAM && std::fabs(u) < MAXLOG) return s * G(a, b) * std::pow(x, a);
  // Logarithmic form for large shapes or extreme powers; a result below the normal range of a
  // double becomes 0.
  const double w = L(a, b) + u + std::log(s);
  return w < MINLOG ? 0 : std::exp(w);
}

double betacfrac1(double a, double b, double x) {
  double k[8] = {a, a + b, a, a + 1, 1, b - 1, a + 1, a + 2};
  return continuedfraction(k, x, 1, -1);
}

// Works in x / (1 - x); the caller must still divide the value by 1 - x, as incbet does.
double betacfrac2(double a, double b, double x) {
  double k[8] = {a, b - 1, a, a + 1, 1, a + b, a + 1, a + 2};
  return continuedfraction(k, x / (1 - x), -1, 1);
}

double incbet(double a, double b, double x) {
  if (a <= 0 || b <= 0) return 0;
  if (x <= 0 || x >= 1) return x == 1 ? 1 : 0;
  if (b * x <= 1 && x <= 0.95) return std::min(betapseries(a, b, x), 1.0);
  double xc = 1 - x;
  bool reversed = false;
  // Above the mean a / (a + b) the identity I(a, b, x) = 1 - I(b, a, 1 - x) is used. For a = 2, b
  // = 3, x = 0.5 the mean is 0.4, so I(3, 2, 0.5) = 0.3125 comes from the series and 0.6875 is
  // returned.
  if (x > a / (a + b)) {
    std::swap(a, b);
    std::swap(x, xc);
    reversed = true;
  }
  double t;
  if (reversed && b * x <= 1 && x <= 0.95) {
    t = betapseries(a, b, x);
  } else {
    // The sign shows on which side of (a - 1) / (a + b - 2) x lies when a + b > 2, and selects the
    // fraction.
    const double w = x * (a + b - 2) - (a - 1) < 0 ? betacfrac1(a, b, x) : betacfrac2(a, b, x) / xc;
    const double y = a * std::log(x), u = b * std::log(xc);
    if (a + b < MAXGAM && std::fabs(y) < MAXLOG && std::fabs(u) < MAXLOG) {
      t = std::pow(xc, b) * std::pow(x, a) / a * w * G(a, b);
    } else {
      const double s = y + u + L(a, b) + std::log(w / a);
      t = s < MINLOG ? 0 : std::exp(s);
    }
  }
  // The last digits of lngamma6 can lift the value of a tiny shape just above 1.
  t = std::min(t, 1.0);
  // A tiny complement would round to exactly 1, so the result is held at 1 - E for x below 1.
  if (reversed) return t <= E ? 1 - E : 1 - t;
  return t;
}

namespace {

// The search of invincbeta: a bracket [x0, x1] with incbet values yl, yh,
// narrowed by interval halving and refined by Newton steps; the problem is
// flipped to (b, a, 1 - y) whenever the solution lies near 1.
class Tbetasearch {
 public:
  Tbetasearch(double a0, double b0, double y0) : a0_(a0), b0_(b0), y0_(y0) {}
  double solve();

 private:
  // Each step names its successor and solve loops until done. halve hands over to newton, and a
  // second entry into newton ends the search.
  enum class Tnext { halve, newton, done };
  Tnext start();
  Tnext halve();
  Tnext newton();
  // Replaces only a_, b_ and y_; a caller that flips in mid-search must also mirror x_, recompute
  // yx_ and reset the bracket.
  void useproblem(bool reversed);
  double result() const;

  const double a0_, b0_, y0_;
  double a_ = 0, b_ = 0, y_ = 0;  // the working problem
  double x_ = 0, yx_ = 0;
  double x0_ = 0, x1_ = 1, yl_ = 0, yh_ = 1;
  // Relative tolerance for halve, applied both to the bracket width and to the error in y; newton
  // tightens it before the final halving.
  double tol_ = 0;
  bool reversed_ = false, newtondone_ = false;
};

void Tbetasearch::useproblem(bool reversed) {
  reversed_ = reversed;
  a_ = reversed ? b0_ : a0_;
  b_ = reversed ? a0_ : b0_;
  y_ = reversed ? 1 - y0_ : y0_;
}

double Tbetasearch::solve() {
  Tnext next = start();
  while (next != Tnext::done) next = next == Tnext::halve ? halve() : newton();
  return result();
}

// The first estimate: the middle for small parameters, else the normal
// approximation of the beta quantile.
Tbetasearch::Tnext Tbetasearch::start() {
  if (a0_ <= 1 || b0_ <= 1) {
    tol_ = 1e-6;
    useproblem(false);
    x_ = a_ / (a_ + b_);
    yx_ = incbet(a_, b_, x_);
    return Tnext::halve;
  }
  tol_ = 1e-4;
  double g = -normquantile(y0_);
  useproblem(y0_ > 0.5);
  // g must belong to the working y_, which is at most 0.5, so it changes sign together with the
  // flip.
  if (reversed_) g = -g;
  const double lgm = (g * g - 3) / 6;
  const double h = 2 / (1 / (2 * a_ - 1) + 1 / (2 * b_ - 1));
  const double d = 2 * (g * std::sqrt(h + lgm) / h -
                        (1 / (2 * b_ - 1) - 1 / (2 * a_ - 1)) * (lgm + 5.0 / 6 - 2 / (3 * h)));
  if (d < MINLOG) {
    x_ = 0;
    return Tnext::done;
  }
  x_ = a_ / (a_ + b_ * std::exp(d));
  yx_ = incbet(a_, b_, x_);
  // Newton steps need a close start: within 20 per cent of y_ they begin at once, otherwise the
  // bracket is narrowed first.
  return std::fabs((yx_ - y_) / y_) < 0.2 ? Tnext::newton : Tnext::halve;
}

Tbetasearch::Tnext Tbetasearch::halve() {
  // dir counts consecutive moves of the same end, positive for x0_ and negative for x1_; di is the
  // fraction of the bracket at which the next point is placed. A change of side resets di to 0.5.
  int dir = 0;
  double di = 0.5;
  for (int i = 0; i < 100; ++i) {
    // The first pass uses the point already held in x_ and yx_, so the caller must have set both.
    if (i != 0) {
      x_ = x0_ + di * (x1_ - x0_);
      if (x_ == 1) x_ = 1 - E;
      if (x_ == 0) {
        di = 0.5;
        x_ = x0_ + di * (x1_ - x0_);
        if (x_ == 0) return Tnext::done;
      }
      yx_ = incbet(a_, b_, x_);
      if (std::fabs((x1_ - x0_) / (x1_ + x0_)) < tol_ || std::fabs((yx_ - y_) / y_) < tol_)
        return Tnext::newton;
    }
    if (yx_ < y_) {
      x0_ = x_;
      yl_ = yx_;
      if (dir < 0) {
        dir = 0;
        di = 0.5;
      } else if (dir > 3) {
        // Repeated moves of x0_ push the next point ever closer to x1_: di = 0.5 becomes 0.75 by
        // the halving rule below, and 0.75 becomes 0.9375 here. The other branch mirrors this
        // towards x0_.
        di = 1 - (1 - di) * (1 - di);
      } else if (dir > 1) {
        di = di / 2 + 0.5;
      } else {
        di = (y_ - yx_) / (yh_ - yl_);
      }
      ++dir;
      // The solution lies above 0.75, where 1 - x loses digits. The mirrored solution is below
      // 0.25, and the search restarts there with a full bracket.
      if (x0_ > 0.75) {
        useproblem(!reversed_);
        x_ = 1 - x_;
        yx_ = incbet(a_, b_, x_);
        x0_ = 0, yl_ = 0, x1_ = 1, yh_ = 1;
        return Tnext::halve;
      }
    } else {
      x1_ = x_;
      if (reversed_ && x1_ < E) {
        x_ = 0;
        return Tnext::done;
      }
      yh_ = yx_;
      if (dir > 0) {
        dir = 0;
        di = 0.5;
      } else if (dir < -3) {
        di = di * di;
      } else if (dir < -1) {
        di = di / 2;
      } else {
        di = (yx_ - y_) / (yh_ - yl_);
      }
      --dir;
    }
  }
  if (x0_ >= 1) {
    x_ = 1 - E;
    return Tnext::done;
  }
  if (x_ <= 0) {
    x_ = 0;
    return Tnext::done;
  }
  return Tnext::newton;
}

Tbetasearch::Tnext Tbetasearch::newton() {
  // One round per search: this entry after the second halving accepts x_ as it stands.
  if (newtondone_) return Tnext::done;
  newtondone_ = true;
  const double lg = L(a_, b_);
  for (int i = 0; i < 8; ++i) {
    if (i != 0) yx_ = incbet(a_, b_, x_);
    // A value outside the bracket's own values can only be rounding noise in a monotone function,
    // so the nearer end is taken instead.
    if (yx_ < yl_) {
      x_ = x0_;
      yx_ = yl_;
    } else if (yx_ > yh_) {
      x_ = x1_;
      yx_ = yh_;
    } else if (yx_ < y_) {
      x0_ = x_;
      yl_ = yx_;
    } else {
      x1_ = x_;
      yh_ = yx_;
    }
    if (x_ == 1 || x_ == 0) break;
    // Logarithm of the beta density, the derivative of incbet in x. If it underflows the step
    // cannot be formed and x_ is kept; if it overflows, halving takes over.
    const double dd = (a_ - 1) * std::log(x_) + (b_ - 1) * std::log(1 - x_) + lg;
    if (dd < MINLOG) return Tnext::done;
    if (dd > MAXLOG) break;
    const double step = (yx_ - y_) / std::exp(dd);
    double xt = x_ - step;
    // The step left the bracket. x_ equals x1_ here, so the formula gives the midpoint: x0_ = 0.1
    // and x_ = x1_ = 0.3 give 0.2. The upper case works the same way with x_ equal to x0_.
    if (xt <= x0_) {
      xt = x0_ + 0.5 * ((x_ - x0_) / (x1_ - x0_)) * (x_ - x0_);
      if (xt <= 0) break;
    }
    if (xt >= x1_) {
      xt = x1_ - 0.5 * ((x1_ - x_) / (x1_ - x0_)) * (x1_ - x_);
      if (xt >= 1) break;
    }
    x_ = xt;
    if (std::fabs(step / x_) < 128 * E) return Tnext::done;
  }
  tol_ = 256 * E;
  return Tnext::halve;
}

double Tbetasearch::result() const {
  if (reversed_) return x_ <= E ? 1 - E : 1 - x_;
  return x_;
}

}  // namespace

// Returns x with incbet(a, b, x) = y; the ends are answered here because the search divides by y
// and by its complement after a flip.
double invincbeta(double a, double b, double y) {
  if (y <= 0) return 0;
  if (y >= 1) return 1;
  return Tbetasearch(a, b, y).solve();
}

double normquantile(double y) {
  static const double P0[5] = {-59.96335010141079, 98.00107541859997, -56.67628574690703,
                               13.931260938727968, -1.2391658386738125};
  static const double Q0[8] = {1.9544885833814176, 4.676279128988815,  86.36024213908905,
                               -225.46268785411937, 200.26021238006066, -82.03722561683334,
                               15.90562251262117,   -1.1833162112133};
  static const double P1[9] = {4.0554489230596245,  31.525109459989388,  57.16281922464213,
                               44.08050738932008,   14.684956192885803,  2.1866330685079025,
                               -0.14025607917135449, -0.03504246268278482, -8.574567851546854e-4};
  static const double Q1[8] = {15.779988325646675,  45.39076351288792,   41.3172038254672,
                               15.04253856929075,   2.504649462083094,   -0.14218292285478779,
                               -0.03808064076915783, -9.332594808954574e-4};
  static const double P2[9] = {3.2377489177694603,    6.915228890689842,     3.9388102529247444,
                               1.3330346081580755,    0.20148538954917908,   0.012371663481782003,
                               3.0158155350823543e-4, 2.6580697468673755e-6, 6.239745391849833e-9};
  static const double Q2[8] = {6.02427039364742,      3.6798356385616087,    1.3770209948908132,
                               0.21623699359449663,   0.013420400608854318,  3.2801446468212774e-4,
                               2.8924786474538068e-6, 6.790194080099813e-9};
  if (y <= 0) return -1e40;
  if (y >= 1) return 1e40;
  bool negate = true;
  // The upper tail is mapped to the lower one by symmetry. y = 0.975 becomes 0.025, giving s of
  // about 2.716 and a result of about +1.96.
  if (y > 0.8646647167633873) {
    y = 1 - y;
    negate = false;
  }
  if (y > 0.1353352832366127) {
    const double w = y - 0.5, w2 = w * w;
    return (w + w * (w2 * polynomial(P0, 5, w2, false) / polynomial(Q0, 8, w2, true))) *
           2.5066282746310007;
  }
  const double s = std::sqrt(-2 * std::log(y));
  const double x0 = s - std::log(s) / s, z = 1 / s;
  // s = 8 corresponds to y = exp(-32), about 1.3e-14; beyond it a second pair of polynomials
  // serves the far tail.
  const double x1 = s < 8 ? z * polynomial(P1, 9, z, false) / polynomial(Q1, 8, z, true)
                          : z * polynomial(P2, 9, z, false) / polynomial(Q2, 8, z, true);
  const double x = x0 - x1;
  return negate ? -x : x;
}

// p is the upper tail probability. Unlike fupperquantile, which returns NaN, this answers invalid
// arguments with 0 and also refuses degrees of freedom below 1.
double finv(double df1, double df2, double p) {
  if (df1 < 1 || df2 < 1 || p <= 0 || p > 1) return 0;
  return fupperquantile(df1, df2, p);
}

double fupperquantile(double df1, double df2, double p) {
  if (!(df1 > 0) || !(df2 > 0) || !(p > 0) || !(p <= 1)) return std::numeric_limits<double>::quiet_NaN();
  // The upper tail at f = df2 / df1, where the beta argument df2 / (df2 + df1 f) is 0.5. Comparing
  // it with p shows which form keeps the solution in the lower half.
  const double w = incbet(df2 / 2, df1 / 2, 0.5);
  // A small p is solved directly, since 1 - p would lose its digits. With df1 = df2 = 2 and p =
  // 0.05, w is 0.5, x is 0.05 and f is 1.9 / 0.1 = 19.
  if (w > p || p < 0.001) {
    const double x = invincbeta(df2 / 2, df1 / 2, p);
    return (df2 - df2 * x) / (df1 * x);
  }
  const double x = invincbeta(df1 / 2, df2 / 2, 1 - p);
  return df2 * x / (df1 * (1 - x));
}

// Expects 0 <= k <= n. k = 0 and k = n are set apart because a degree of freedom would be 0 there.
// For k = 0, n = 1 the upper quantile is 39, so upper = 1 / (1 + 1/39) = 0.975.
void clopperpearson(double k, double n, double& lower, double& upper) {
  lower = k == 0 ? 0.0 : 1.0 / (1.0 + (n - k + 1.0) / (k * finv(2.0 * k, 2.0 * (n - k + 1.0), 0.975)));
  upper = k == n ? 1.0 : 1.0 / (1.0 + (n - k) / ((k + 1.0) * finv(2.0 * (k + 1.0), 2.0 * (n - k), 0.025)));
}

}  // namespace vemra
