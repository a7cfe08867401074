// The studentized range distribution: algorithm AS 190 (Lund and Lund 1983)
// and the quadrature of Copenhaver and Holland (1988).

#include <cmath>
#include <limits>

#include "distributions.h"
#include "mathfunctions.h"

namespace vemra {

namespace {

// One row of the AS 190 grid at gk = gmid + gstep: the integrand over the
// degrees-of-freedom columns, outward on both sides of the centre.
struct Tas190 {
  static constexpr double pcutj = 0.00003, pcutk = 0.0001, step = 0.45, vmax = 120.0;
  static constexpr double cv1 = 0.193064705, cv2 = 0.293525326, cvmax = 0.39894228;
  static constexpr double cv[4] = {0.318309886, -0.00268132716, 0.00347222222, 0.0833333333};
  static constexpr int jmin = 3, jmax = 15, kmin = 7, kmax = 15;

  double q, v, r, g, gmid, r1, c, h = 0.0;
  // Columns 1..jmax lie on one side of the centre, jmax + 1..2 jmax on the other. They depend on q
  // and v but not on gk, so the rows share them.
  double qw[2 * jmax + 1] = {}, vw[2 * jmax + 1] = {};

  Tas190(double qq, double vv, double rr) : q(qq), v(vv), r(rr) {
    g = step * std::pow(r, -0.2);
    gmid = 0.5 * std::log(r);
    r1 = r - 1.0;
    c = std::log(r * g * cvmax);
    // Above vmax h stays 0 and c has no degrees-of-freedom factor; row then returns its centre
    // term alone.
    if (v <= vmax) {
      h = step * std::pow(v, -0.5);
      const double vh = 0.5 * v;
      double cvv;
      if (v == 1.0)
        cvv = cv1;
      else if (v == 2.0)
        cvv = cv2;
      else
        cvv = std::sqrt(vh) * cv[0] / (1.0 + ((cv[1] / vh + cv[2]) / vh + cv[3]) / vh);
      c = std::log(cvv * r * g * h);
    }
    qw[1] = -1.0;
    qw[jmax + 1] = -1.0;
  }

  double row(double gk, int k, double pk2) {
    // pk2 is the value two evaluations back, which is the previous row on the same side of gmid;
    // once that side has died out its further rows count as 0.
    if (pk2 <= pcutk && k > kmin) return 0.0;
    const double w0 = c - gk * gk / 2.0;
    const double pz = normtail(gk, true);
    // The normal mass between gk - q and gk. Rounding can leave it at 0, hence the test before
    // each logarithm.
    double x = normtail(gk - q, true) - pz;
    double pk = x > 0.0 ? std::exp(w0 + r1 * std::log(x)) : 0.0;
    if (v > vmax) return pk;
    double hs = h;
    for (int jump = 0; jump <= jmax; jump += jmax, hs = -hs) {
      for (int j = 1; j <= jmax; ++j) {
        const int jj = j + jump;
        // An entry not above 0 is still to be computed; q > 0 makes the filled ones positive, so
        // each column is worked out once.
        if (qw[jj] <= 0.0) {
          const double hj = hs * j;
          if (j < jmax) qw[jj + 1] = -1.0;
          const double ehj = std::exp(hj);
          qw[jj] = q * ehj;
          // This exponent is 0 at hj = 0 and negative elsewhere, which is why the centre term
          // above carries no such weight.
          vw[jj] = v * (hj + 0.5 - ehj * ehj / 2.0);
        }
        double pj = 0.0;
        x = normtail(gk - qw[jj], true) - pz;
        if (x > 0.0) pj = std::exp(w0 + vw[jj] + r1 * std::log(x));
        pk += pj;
        // Up to row kmin the first side takes at least jmin + 1 = 4 columns, so a small early term
        // does not end it.
        if (pj <= pcutj && (jj > jmin || k > kmin)) break;
      }
    }
    return pk;
  }

  // Sums the rows outward from gmid: the offsets run 0, +g, -g, +2g, -2g and so on. The first pass
  // has gstep = 0 and so evaluates one row, the later ones two.
  double integrate() {
    double pk1 = 1.0, pk2 = 1.0, gstep = g, result = 0.0;
    for (int k = 1; k <= kmax; ++k) {
      gstep -= g;
      do {
        gstep = -gstep;
        const double pk = row(gmid + gstep, k, pk2);
        result += pk;
        // Two successive small rows lie on opposite sides of gmid, so both tails have to be
        // negligible before the sum ends.
        if (k > kmin && pk <= pcutk && pk1 <= pcutk) return result;
        pk2 = pk1;
        pk1 = pk;
      } while (gstep > 0.0);
    }
    return result;
  }
};

// The positive nodes of the 12- and 16-point Gauss-Legendre rules on [-1, 1],
// descending, with their weights.
constexpr double xleg[6] = {0.9815606342467192, 0.9041172563704748, 0.7699026741943047,
                            0.5873179542866175, 0.3678314989981802, 0.1252334085114689};
constexpr double aleg[6] = {0.04717533638651202, 0.10693932599531888, 0.1600783285433461,
                            0.20316742672306565, 0.23349253653835464, 0.2491470458134027};
constexpr double xlegq[8] = {0.9894009349916499, 0.9445750230732326, 0.8656312023878318,
                             0.755404408355003,  0.6178762444026438, 0.45801677765722737,
                             0.2816035507792589, 0.09501250983763745};
constexpr double alegq[8] = {0.027152459411754037, 0.062253523938647706, 0.09515851168249259,
                             0.12462897125553403,  0.14959598881657676,  0.16915651939500262,
                             0.1826034150449236,   0.18945061045506859};

}  // namespace

// ifault = 1 marks v < 1 or r < 2, with 0 returned; q <= 0 also returns 0 but is no fault by
// itself.
double studrangeprob(double q, double v, double r, std::int32_t& ifault) {
  ifault = 0;
  if (v < 1.0 || r < 2.0) ifault = 1;
  if (q <= 0.0 || ifault == 1) return 0.0;
  return Tas190(q, v, r).integrate();
}

// The probability that the range of cc standard normals stays below w, raised to the power rr: a
// closed term for the centre plus an integral from w / 2 up to 8.
double studrangeinf(double w, double rr, double cc) {
  const double qsqz = w / 2.0;
  if (qsqz >= 8.0) return 1.0;
  double pr = 1.0 - erfcomp(qsqz / std::sqrt(2.0));
  // Compares before taking the power: pr^cc below e^-50 counts as 0.
  pr = pr >= std::exp(-50.0 / cc) ? std::pow(pr, cc) : 0.0;
  const int wincr = w > 3.0 ? 2 : 3;
  // For w = 4 the range 2..8 is cut into 2..5 and 5..8.
  const double binc = (8.0 - qsqz) / wincr;
  double blb = qsqz, bub = blb + binc, einsum = 0.0;
  const double cc1 = cc - 1.0;
  for (int wi = 1; wi <= wincr; ++wi) {
    const double a = (bub + blb) / 2.0, b = (bub - blb) / 2.0;
    double elsum = 0.0;
    for (int jj = 1; jj <= 12; ++jj) {
      // jj = 1..6 takes the negative nodes and 7..12 the positive ones from j = 6 down to 1, so ac
      // rises with jj and the break below drops only points still farther out.
      const int j = jj <= 6 ? jj : 13 - jj;
      const double node = jj <= 6 ? -xleg[j - 1] : xleg[j - 1];
      const double ac = a + b * node;
      if (ac * ac > 60.0) break;
      const double pplus = 2.0 - erfcomp(ac / std::sqrt(2.0));
      const double pminus = 2.0 - erfcomp((ac - w) / std::sqrt(2.0));
      // Each half is a normal distribution function, so this is the mass between ac - w and ac.
      const double rinsum = pplus / 2.0 - pminus / 2.0;
      if (rinsum >= std::exp(-30.0 / cc1))
        elsum += aleg[j - 1] * std::exp(-ac * ac / 2.0) * std::pow(rinsum, cc1);
    }
    einsum += elsum * 2.0 * b * cc / std::sqrt(6.283185307179586);
    blb = bub;
    bub += binc;
  }
  pr += einsum;
  if (pr <= std::exp(-30.0 / rr)) return 0.0;
  pr = std::pow(pr, rr);
  return pr >= 1.0 ? 1.0 : pr;
}

// Averages studrangeinf over the distribution of the variance estimate, with u / 2 as the variance
// ratio. A q <= 0 gives 0 before the other arguments are checked; arguments out of range give NaN.
double studrangecdf(double q, double rr, double cc, double df) {
  if (q <= 0.0) return 0.0;
  if (df < 2.0 || rr < 1.0 || cc < 2.0) return std::numeric_limits<double>::quiet_NaN();
  if (df > 25000.0) return studrangeinf(q, rr, cc);
  const double f2 = df / 2.0;
  // The logarithm of the constant of the density of u, a gamma density with shape df / 2 and mean
  // 2; logarithms keep large df from overflowing.
  double f2lf = f2 * std::log(df) - df * std::log(2.0) - lngamma(f2);
  const double f21 = f2 - 1.0, ff4 = df / 4.0;
  // The density of u narrows as df grows, so the intervals, 2 ulen wide, shrink with it.
  const double ulen = df <= 100.0 ? 1.0 : df <= 800.0 ? 0.5 : df <= 5000.0 ? 0.25 : 0.125;
  f2lf += std::log(ulen);
  double ans = 0.0, otsum = 0.0;
  for (int i = 1; i <= 50; ++i) {
    otsum = 0.0;
    const double twa1 = (2 * i - 1) * ulen;
    for (int jj = 1; jj <= 16; ++jj) {
      const bool lower = jj <= 8;
      const int j = lower ? jj : jj - 8;
      const double xu = xlegq[j - 1] * ulen;
      const double u = lower ? twa1 - xu : twa1 + xu;
      const double t1 = f2lf + f21 * std::log(u) - u * ff4;
      if (t1 >= -30.0) otsum += studrangeinf(q * std::sqrt(u / 2.0), rr, cc) * alegq[j - 1] * std::exp(t1);
    }
    // Interval i ends at u = 2 i ulen, so a tiny sum counts as the tail only once u has reached
    // the mean 2. With ulen = 0.125 that is from i = 8 on; earlier intervals may be tiny because
    // they lie below the bulk.
    if (i * ulen >= 1.0 && otsum <= 1e-14) break;
    ans += otsum;
  }
  // The integral did not reach its tail within 50 intervals: no reliable value.
  if (otsum > 1e-14) return std::numeric_limits<double>::quiet_NaN();
  // Quadrature error can carry the sum slightly past 1.
  return ans > 1.0 ? 1.0 : ans;
}

}  // namespace vemra
