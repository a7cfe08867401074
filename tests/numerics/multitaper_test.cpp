#include <gtest/gtest.h>

#include <numerics/multitaper.h>
#include <numerics/tridiagonal.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../support/scripteddialogs.h"
#include "numericstesting.h"

namespace vemra {
namespace {

struct Ttapers {
  TarrayD lambda, tapers, tapsum;
  Ttapers(std::int32_t n, std::int32_t nwin, double npi)
      : lambda(nwin + 1), tapers(static_cast<std::ptrdiff_t>(n) * nwin + 1), tapsum(nwin + 1) {
    EXPECT_EQ(dpsstapers(n, nwin, lambda, npi, tapers, tapsum), 1);
  }
};

// The retention factors are the asymptotic formulas, not the eigenvalue
// ratios that SciPy returns; both are listed, the formulas to be met closely
// and the ratios roughly.
struct Ttapercase {
  std::int32_t n, nwin;
  double npi;
  std::vector<std::int32_t> at;               // sample positions
  std::vector<std::vector<double>> expected;  // by taper, at those positions
  std::vector<double> formulas, ratios;
};

const Ttapercase tapercases[] = {
    // SciPy: scipy.signal.windows.dpss(64, 3, 3, return_ratios=True), tapers * sqrt(64)
    {64, 3, 3.0, {0, 1, 2, 10, 31, 32, 50, 63},
     {{0.0028515536818699448, 0.00632951028055091, 0.011746206690896219, 0.2018275476214095, 1.8376320840940246,
       1.8376320840940248, 0.3807867820921813, 0.0028515536818699404},
      {0.020057939726429386, 0.03889934906405262, 0.06536172159309535, 0.6474454064275886, 0.11891450886093133,
       -0.11891450886095094, -1.0064019502339998, -0.020057939726429327},
      {0.09471376577750454, 0.15894210912012297, 0.2394912677480966, 1.2615410968176264, -1.2268455192321766,
       -1.2268455192321768, 1.5308797911178844, 0.09471376577750472}},
     {0.9999998582534921, 0.9999893125650903, 0.9995970931960226},
     {0.9999998730411325, 0.9999911515902711, 0.9997233692255527}},
    // SciPy: dpss(512, 4, 7, return_ratios=True), tapers * sqrt(512)
    {512, 7, 4.0, {0, 100, 255, 256, 400},
     {{9.805917328890271e-05, 0.1781603560597471, 1.9838621701237622, 1.983862170123765, 0.25588882042550426},
      {0.000908118035463388, 0.5865680701290379, 0.018788284395859986, -0.01878828439541114, -0.7691748483133096},
      {0.005724626778435536, 1.196513414060588, -1.3520828262408242, -1.3520828262408309, 1.4029888619656625},
      {0.028173417198660237, 1.646164553782976, -0.02151493589885066, 0.02151493589874842, -1.650295934506425},
      {0.11356429546290321, 1.397504877838769, 1.110298090788013, 1.1102980907880116, 1.023368121156006},
      {0.3786871664260933, 0.3093820323396176, 0.02176892907809845, -0.02176892907817822, 0.2557182322017925},
      {1.0127281431654263, -0.8588267157725273, -0.9182474637869213, -0.918247463786916, -1.089920068555385}},
     {0.9999999996943467, 0.9999999692723831, 0.9999984554615103, 0.9999482420184297, 0.9986991800426739,
      0.9851669842468994, 0.9253646346447404},
     {0.9999999997060651, 0.9999999723665235, 0.9999987915370867, 0.9999675878087003, 0.9994104943163805,
      0.9925077219167547, 0.9366649347333368}},
};

TEST(Dpsstapers, MatchSlepianSequences) {
  for (const Ttapercase& c : tapercases) {
    const Ttapers t(c.n, c.nwin, c.npi);
    for (std::int32_t k = 0; k < c.nwin; ++k) {
      const double* v = &t.tapers[static_cast<std::ptrdiff_t>(k) * c.n];
      // Up to sign. Inverse iteration stops at a residual of about 1.25e-15
      // times the sum of the matrix's absolute values, which bounds the
      // tapers' accuracy at about 1e-9 for n = 512.
      const double sign = v[c.at[1]] * c.expected[k][1] < 0 ? -1.0 : 1.0;
      for (std::size_t j = 0; j < c.at.size(); ++j)
        EXPECT_NEAR(sign * v[c.at[j]], c.expected[k][j], 1e-8) << c.n << " taper " << k << " at " << c.at[j];
      double squares = 0, sum = 0;
      for (std::int32_t i = 0; i < c.n; ++i) {
        squares += v[i] * v[i];
        sum += v[i];
      }
      EXPECT_NEAR(squares / c.n, 1.0, 1e-12) << k;
      EXPECT_NEAR(t.tapsum[k], sum, 1e-9) << k;
      if (k % 2 == 1) {
        EXPECT_NEAR(t.tapsum[k], 0.0, 1e-6) << k;  // antisymmetric
      }
      EXPECT_NEAR(t.lambda[k + 1], c.formulas[k], 1e-15) << k;
      EXPECT_NEAR(t.lambda[k + 1], c.ratios[k], 2e-2) << k;
    }
    for (std::int32_t k = 1; k < c.nwin; ++k) EXPECT_LT(t.lambda[k + 1], t.lambda[k]);
  }
}

// ||T z - w z|| and the inner products of the vectors, for the tridiagonal
// matrix (d, e).
void expecteigenvectors(const TarrayD& d, const TarrayD& e, const TarrayD& w, const TarrayD& z, std::int32_t n,
                        std::int32_t m) {
  auto at = [&](std::int32_t i, std::int32_t r) { return z[static_cast<std::ptrdiff_t>(r - 1) * n + i - 1]; };
  for (std::int32_t r = 1; r <= m; ++r) {
    for (std::int32_t i = 1; i <= n; ++i) {
      double tz = d[i] * at(i, r);
      if (i > 1) tz += e[i] * at(i - 1, r);
      if (i < n) tz += e[i + 1] * at(i + 1, r);
      EXPECT_NEAR(tz, w[r] * at(i, r), 1e-12) << r << " " << i;
    }
    for (std::int32_t s = 1; s <= r; ++s) {
      double dot = 0;
      for (std::int32_t i = 1; i <= n; ++i) dot += at(i, r) * at(i, s);
      EXPECT_NEAR(dot, r == s ? 1.0 : 0.0, 1e-12) << r << " " << s;
    }
  }
}

TEST(Tridiagonal, CloseEigenvaluesOfWilkinsonsMatrix) {
  // W21+: d = |i - 11|, off-diagonal 1; its largest eigenvalues come in
  // pairs that agree to 14 digits, so their vectors are orthogonalised.
  const std::int32_t n = 21;
  TarrayD d(n + 1), e(n + 1), e2(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    d[i] = std::abs(i - 11);
    e[i] = i > 1 ? 1.0 : 0.0;
    e2[i] = e[i] * e[i];
  }
  double eps1 = 0, lb, ub;
  TarrayD w(5), z(4 * n);
  TarrayI ind(5);
  std::int32_t ierr = -1;
  tridiagbisect(n, eps1, d, e, e2, lb, ub, 18, 4, w, ind, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_LT(eps1, 0);  // replaced by the relative precision
  // SciPy: scipy.linalg.eigh_tridiagonal(d, e, eigvals_only=True)[17:]
  const double expected[] = {9.210678647304919, 9.210678647361332, 10.746194182903322, 10.746194182903393};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_NEAR(w[r], expected[r - 1], 1e-13) << r;
    EXPECT_EQ(ind[r], 1);
  }
  EXPECT_LE(lb, w[1]);
  EXPECT_GE(ub, w[4]);
  tridiaginverse(n, d, e, e2, 4, w, ind, z, ierr);
  EXPECT_EQ(ierr, 0);
  expecteigenvectors(d, e, w, z, n, 4);
}

TEST(Tridiagonal, SplitMatrix) {
  // Two equal blocks on rows 1-3 and 5-7 and the isolated row 4.
  const std::int32_t n = 7;
  const TarrayD d = test::vec0({0, 1, 2, 3, 5, 1, 2, 3});
  const TarrayD e = test::vec0({0, 0, 1, 1, 0, 0, 1, 1});
  TarrayD e2(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) e2[i] = e[i] * e[i];
  double eps1 = 0, lb, ub;
  TarrayD w(n + 1), z(n * n);
  TarrayI ind(n + 1);
  std::int32_t ierr = -1;
  tridiagbisect(n, eps1, d, e, e2, lb, ub, 1, n, w, ind, ierr);
  EXPECT_EQ(ierr, 0);
  // SciPy: scipy.linalg.eigh_tridiagonal(d, e, eigvals_only=True)
  const double expected[] = {0.26794919243112325, 0.26794919243112325, 2.0000000000000027, 2.0000000000000027,
                             3.732050807568877,   3.732050807568877,   5.0};
  for (int r = 1; r <= n; ++r) EXPECT_NEAR(w[r], expected[r - 1], 1e-13) << r;
  EXPECT_EQ(ind[7], 2);  // the isolated row is the second submatrix
  EXPECT_EQ(w[7], 5.0);
  tridiaginverse(n, d, e, e2, n, w, ind, z, ierr);
  EXPECT_EQ(ierr, 0);
  expecteigenvectors(d, e, w, z, n, n);
  // Each vector lives on the rows of its own submatrix.
  for (int r = 1; r <= n; ++r) {
    const int first = ind[r] == 1 ? 1 : ind[r] == 2 ? 4 : 5, last = ind[r] == 1 ? 3 : ind[r] == 2 ? 4 : 7;
    for (int i = 1; i <= n; ++i) {
      if (i < first || i > last) {
        EXPECT_EQ(z[(r - 1) * n + i - 1], 0.0) << r << " " << i;
      }
    }
  }
}

// The series of the spectrum fixture: sin(2 pi 0.19 j) + 0.5 cos(2 pi 0.07 j)
// + 0.1 j / 32, j = 0..31.
const std::vector<double> series32 = {
    0.5, 1.385315012121261, 1.0095091008030337, -0.2920593479826449, -1.0792173857211342, -0.5872846205211844,
    0.351109902753857, 0.39916831582972845, -0.5652214765084288, -1.2827317140929753, -0.7110437494799468,
    0.6328684117611476, 1.2877006482181874, 0.6501702773367336, -0.3045205748447748, -0.2866137362273723,
    0.6631742008755583, 1.2293019776568161, 0.5066084143370594, -0.8189258267995465, -1.2930650134826283,
    -0.488309144893662, 0.48928547190170235, 0.4155870060335198, -0.5060141984672111, -0.9218749999999992,
    -0.07398490690214381, 1.1986002488093053, 1.4766186330303375, 0.5189781058350325, -0.4527980191076787,
    -0.2996721526978339};

struct Tspectrum {
  TarrayD ospec, dof, fvalues;
  explicit Tspectrum(std::int32_t nf) : ospec(nf + 1), dof(nf + 1), fvalues(nf + 1) {}
};

TEST(Multitaper, SpectraMatchTheirDefinitions) {
  // The reference: the definitions evaluated with SciPy's tapers
  // (dpss(32, 3, 3) * sqrt(32)), numpy's np.fft.rfft(x * taper, 64), inorm 1
  // (eigenspectra / 32^2), the retention factors of the formulas and the
  // adaptive iteration as described (start at the mean of the first two
  // eigenspectra, stop at relative change 3e-4 keeping the old value).
  const std::int32_t n = 32, klen = 64, nf = 33;
  const Ttapers t(n, 3, 3.0);
  const int at[] = {0, 1, 5, 12, 13, 24, 31, 32};
  const double hires[] = {0.0865953723477083,  0.11164708085963229,   0.12607689790712523,   0.26073919863957445,
                          0.24728644080973494, 0.0011194222779626973, 0.0001655111542210706, 0.0007497010276748137};
  const double adaptive[] = {0.007489564278710259, 0.012456835324183969,  0.01589498662311017,
                             0.0679762012362525,   0.06114476160348078,   1.0222599927501864e-09,
                             4.520436956124522e-11, 1.4883751283415554e-09};
  const double dof[] = {5.996371343909411, 5.998146356670708, 5.99872574514359,   6.00033533704948,
                        6.000280422359849, 2.0006422011354954, 2.0003631047343653, 2.0008020665459387};
  const double fvalues[] = {0.08811685992031174, 0.10011948118053923, 17.35415881688857, 232.20229424445697,
                            6.117571204759024,   0.9303367032656793,  0.016152728157339688, 1.010029596177437};
  const TarrayD data = test::vec0(series32);
  Tspectrum one(nf), two(nf);
  multitaper(data, n, 1, 3, 3.0, 1, 1.0, one.ospec, one.dof, one.fvalues, t.lambda, t.tapers, t.tapsum, klen);
  multitaper(data, n, 2, 3, 3.0, 1, 1.0, two.ospec, two.dof, two.fvalues, t.lambda, t.tapers, t.tapsum, klen);
  for (int j = 0; j < 8; ++j) {
    const int i = at[j] + 1;
    EXPECT_NEAR(one.ospec[i], hires[j], 1e-9 * hires[j]) << at[j];
    EXPECT_NEAR(two.ospec[i], adaptive[j], 1e-8 * adaptive[j]) << at[j];
    EXPECT_NEAR(two.dof[i], dof[j], 1e-8) << at[j];
    EXPECT_NEAR(one.fvalues[i], fvalues[j], 1e-8 * fvalues[j]) << at[j];
    EXPECT_EQ(two.fvalues[i], one.fvalues[i]);
  }
  for (int i = 1; i <= nf; ++i) {
    EXPECT_EQ(one.dof[i], 2.0) << i;
    EXPECT_GE(two.dof[i], 2.0) << i;
  }
}

TEST(Multitaper, SinusoidPeaksAtItsFrequency) {
  const std::int32_t n = 64, klen = 256, nf = 129;
  const Ttapers t(n, 3, 3.0);
  TarrayD data(n);
  for (int j = 0; j < n; ++j) data[j] = std::cos(2 * std::numbers::pi * 8 * j / n + 0.3);
  for (std::int32_t kind : {1, 2}) {
    Tspectrum s(nf);
    multitaper(data, n, kind, 3, 3.0, 1, 1.0, s.ospec, s.dof, s.fvalues, t.lambda, t.tapers, t.tapsum, klen);
    // 8 cycles in 64 samples: frequency 32 of the 256-point transform, at 33.
    int peak = 1, fpeak = 1;
    for (int i = 2; i <= nf; ++i) {
      if (s.ospec[i] > s.ospec[peak]) peak = i;
      if (s.fvalues[i] > s.fvalues[fpeak]) fpeak = i;
    }
    EXPECT_EQ(peak, 33) << kind;
    EXPECT_EQ(fpeak, 33) << kind;
    EXPECT_GT(s.fvalues[33], 1e3) << kind;
  }
}

TEST(Multitaper, SeriesOfZeros) {
  const std::int32_t n = 16, klen = 32, nf = 17;
  const Ttapers t(n, 3, 2.5);
  const TarrayD zeros(n);
  {
    // The high-resolution estimate cannot take the root of 0: it says so
    // once, by its result, and shows nothing.
    test::TdialogScope scope;
    Tspectrum s(nf);
    EXPECT_FALSE(
        multitaper(zeros, n, 1, 3, 2.5, 0, 1.0, s.ospec, s.dof, s.fvalues, t.lambda, t.tapers, t.tapsum, klen));
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
    for (int i = 1; i <= nf; ++i) EXPECT_EQ(s.ospec[i], 0.0) << i;
  }
  test::TdialogScope scope;
  Tspectrum s(nf);
  EXPECT_TRUE(multitaper(zeros, n, 2, 3, 2.5, 0, 1.0, s.ospec, s.dof, s.fvalues, t.lambda, t.tapers, t.tapsum, klen));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  for (int i = 1; i <= nf; ++i) {
    EXPECT_EQ(s.ospec[i], 0.0) << i;
    EXPECT_EQ(s.dof[i], 6.0) << i;
  }

  Tspectrum untouched(nf);
  untouched.ospec[1] = 7;
  multitaper(zeros, n, 3, 3, 2.5, 0, 1.0, untouched.ospec, untouched.dof, untouched.fvalues, t.lambda, t.tapers,
             t.tapsum, klen);
  EXPECT_EQ(untouched.ospec[1], 7.0);  // an unknown kind computes nothing
}

TEST(Mtpaddedfft, LayoutOfThePaddedTransform) {
  const TarrayD series = test::vec0({1.5, -2, 0.25, 3, 1});
  TarrayD amp(9);
  amp.fill(9.0);
  mtpaddedfft(series, 5, 8, amp);
  // numpy: np.fft.rfft([1.5, -2, 0.25, 3, 1], 8); the transform here has
  // exponent sign +, so its imaginary parts are the negatives.
  EXPECT_DOUBLE_EQ(amp[0], 3.75);
  EXPECT_DOUBLE_EQ(amp[1], 1.75);
  const double expected[3][2] = {
      {-3.0355339059327378, -0.9571067811865477}, {2.25, 5.0}, {4.035533905932738, -0.4571067811865477}};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(amp[2 * i], expected[i - 1][0], 1e-14) << i;
    EXPECT_NEAR(amp[2 * i + 1], -expected[i - 1][1], 1e-14) << i;
  }
  EXPECT_EQ(amp[8], 9.0);  // passes through

  TarrayD v = test::vec0({1, 2, 3, 4, 5, 6, 7});
  mtzeropad(v, 5, 5);
  mtzeropad(v, 6, 4);
  EXPECT_EQ(v[5], 6.0);
  mtzeropad(v, 2, 5);
  EXPECT_EQ(v[1], 2.0);
  EXPECT_EQ(v[2], 0.0);
  EXPECT_EQ(v[4], 0.0);
  EXPECT_EQ(v[5], 6.0);
}

}  // namespace
}  // namespace vemra
