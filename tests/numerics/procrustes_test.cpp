#include <QThreadPool>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <numerics/procrustes.h>
#include <numerics/runpool.h>
#include <numerics/svd.h>

namespace vemra {
namespace {

using Tprocrustesrows = std::vector<std::vector<double>>;

TarrayDD procrustesmatrix(const Tprocrustesrows& rows) {
  const auto cols = static_cast<std::ptrdiff_t>(rows.front().size());
  TarrayDD m(static_cast<std::ptrdiff_t>(rows.size()) + 1, cols + 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::ptrdiff_t j = 1; j <= cols; ++j) m[static_cast<std::ptrdiff_t>(i) + 1][j] = rows[i][j - 1];
  return m;
}

double procrustessize(const TarrayDD& x, std::ptrdiff_t i) {
  double s = 0;
  for (std::ptrdiff_t c = 1; c < x.cols(); ++c) s += x[i][c] * x[i][c];
  return std::sqrt(s);
}

// The largest difference between the specimens of x and those of the
// reference, each scaled to unit centroid size, after x is turned as a whole
// by the orthogonal matrix that fits it best onto the reference (a rotation
// only when proper is set).
double procrustesdistance(const TarrayDD& x, const Tprocrustesrows& reference, int d, bool proper) {
  const TarrayDD ref = procrustesmatrix(reference);
  const std::ptrdiff_t M = ref.length() - 1, C = ref.cols() - 1;
  TarrayDD a(x), b(ref);
  for (std::ptrdiff_t i = 1; i <= M; ++i) {
    const double sa = procrustessize(a, i), sb = procrustessize(b, i);
    for (std::ptrdiff_t c = 1; c <= C; ++c) {
      a[i][c] /= sa;
      b[i][c] /= sb;
    }
  }
  TarrayDD cross(d + 1, d + 1), v(d + 1, d + 1);
  TarrayD w(d + 1);
  for (std::ptrdiff_t i = 1; i <= M; ++i)
    for (std::ptrdiff_t k = 0; k < C; k += d)
      for (int r = 1; r <= d; ++r)
        for (int c = 1; c <= d; ++c) cross[r][c] += a[i][k + r] * b[i][k + c];
  std::int32_t err = 0;
  svd(cross, d, d, w, v, err);  // a'b = U W V'; R = U V'
  double R[4][4] = {};
  for (int r = 1; r <= d; ++r)
    for (int c = 1; c <= d; ++c)
      for (int j = 1; j <= d; ++j) R[r][c] += cross[r][j] * v[c][j];
  const double det = d == 2 ? R[1][1] * R[2][2] - R[1][2] * R[2][1]
                            : R[1][1] * (R[2][2] * R[3][3] - R[2][3] * R[3][2]) -
                                  R[1][2] * (R[2][1] * R[3][3] - R[2][3] * R[3][1]) +
                                  R[1][3] * (R[2][1] * R[3][2] - R[2][2] * R[3][1]);
  EXPECT_FALSE(proper && det < 0) << "the fit is the mirror image of the reference";
  double worst = 0;
  for (std::ptrdiff_t i = 1; i <= M; ++i)
    for (std::ptrdiff_t k = 0; k < C; k += d)
      for (int c = 1; c <= d; ++c) {
        double p = 0;
        for (int r = 1; r <= d; ++r) p += a[i][k + r] * R[r][c];
        worst = std::max(worst, std::fabs(p - b[i][k + c]));
      }
  return worst;
}

// Twice the signed area of a plane specimen's polygon: its sign is its
// handedness.
double procrustesarea(const TarrayDD& x, std::ptrdiff_t i) {
  const std::ptrdiff_t n = (x.cols() - 1) / 2;
  double s = 0;
  for (std::ptrdiff_t k = 1; k <= n; ++k) {
    const std::ptrdiff_t l = k % n + 1;
    s += x[i][2 * k - 1] * x[i][2 * l] - x[i][2 * l - 1] * x[i][2 * k];
  }
  return s;
}

// Five quadrilaterals, turned, scaled and shifted at random, the fourth also
// mirrored.
const Tprocrustesrows procrustesplane = {
    {-1.51, -1.97, -6.62, 3.22, -12.96, -0.1, -8.06, -6.08},
    {1.37, -4.56, 0.84, -8.75, 4.02, -9.82, 5.7, -5.22},
    {-3.98, -1.29, 1.96, -2.39, 3.45, 0.95, -1.05, 3.16},
    {0.1, -0.03, 7.45, 0.05, 8.62, -5.16, 3.01, -6.19},
    {1.34, 0.96, 3.66, 4.21, 2.04, 7.08, -1.56, 4.81},
};
// Four configurations of five landmarks in space, the third mirrored.
const Tprocrustesrows procrustesspace = {
    {-2.72, 4.19, 0.61, -4.17, 7.69, -1.07, -3.87, 4.72, 1.9, 1.14, 5.98, 2.34, -2.44, 7.46, 2.55},
    {-0.3, 0.52, 3.74, -2.57, 3.49, 1.53, -2.47, 0.77, 6.28, 3.18, 4.06, 4.94, -1.04, 3.8, 4.96},
    {2.31, -2.91, 2.87, 3.11, -4, 5.92, 3.65, -1.69, 2.88, 4.65, -5.39, 0.79, 5.52, -3.65, 3.79},
    {-4.1, -0.33, -0.32, -6, 0.97, 4.6, -2.92, 2.71, -0.02, -10.61, 2.21, -2.44, -7.19, 4.16, 2.69},
};

Tprocrustes procrustesfitplain(const Tprocrustesrows& rows, int dims, bool mirror) {
  Tprocrustesoptions options;
  options.dims = dims;
  options.majoraxis = false;
  options.mirror = mirror;
  return procrustes(procrustesmatrix(rows), options);
}

// References: generalised Procrustes analysis with scaling (Gower 1975;
// Ten Berge 1977) run to convergence in Python, each specimen rotated in turn
// onto the mean of the others by scipy.linalg.orthogonal_procrustes (for the
// proper fit, R = U diag(1, -1) V' from numpy.linalg.svd when det R < 0), then
// all rescaled by the first eigenvector (numpy.linalg.eigh) of their
// correlation matrix, until the misfit changes by less than 1e-15; specimens
// printed at unit centroid size. The rescaling and the stop rule of the plane
// fit differ from these (its rho and beta factors, its comparison with the
// first S0), the space fit stops at a misfit drop of 0.01: the tolerances
// allow for that.
TEST(Procrustes, PlaneFitAgreesWithGeneralisedProcrustesAnalysis) {
  const Tprocrustesrows mirrored = {
      {-0.427294469, -0.347834139, 0.2615978048, -0.3360933847, 0.447516356, 0.3148803946, -0.2818196918, 0.369047129},
      {-0.3899182679, -0.3151697504, 0.3162895112, -0.3250037649, 0.4347234402, 0.2234421359, -0.3610946835,
       0.4167313794},
      {-0.4940460787, -0.347491725, 0.3487624454, -0.2633628299, 0.4187997045, 0.2446125084, -0.2735160713,
       0.3662420465},
      {-0.496219046, -0.3586024535, 0.3243880997, -0.2954972387, 0.4038336538, 0.2970948668, -0.2320027075,
       0.3570048254},
      {-0.4158092585, -0.3923148011, 0.267563595, -0.2922098663, 0.4313890551, 0.2537717499, -0.2831433915,
       0.4307529175},
  };
  const Tprocrustesrows proper = {
      {-0.4480244745, -0.3206917861, 0.2402717198, -0.3516556204, 0.4661657799, 0.2865484556, -0.2584130252,
       0.3857989509},
      {-0.4065504002, -0.2934024527, 0.2980660895, -0.3417939561, 0.4462786458, 0.1993645602, -0.337794335,
       0.4358318486},
      {-0.5125515888, -0.319566731, 0.3336248658, -0.2822935926, 0.4317171945, 0.2210175011, -0.2527904715,
       0.3808428225},
      {-0.5878048214, -0.1712149328, -0.03386111947, 0.4374924935, 0.482515634, 0.1361089372, 0.1391503069,
       -0.4023864979},
      {-0.4387053584, -0.3665321967, 0.2494596744, -0.307809607, 0.4459041148, 0.227301866, -0.2566584309,
       0.4470399377},
  };
  for (const bool mirror : {true, false}) {
    const Tprocrustes p = procrustesfitplain(procrustesplane, 2, mirror);
    ASSERT_EQ(p.status, Tprocrustesstatus::ok);
    EXPECT_LT(procrustesdistance(p.coords, mirror ? mirrored : proper, 2, !mirror), 1e-4) << mirror;
    // The stop test compares with S0 of the start, which this fit does not
    // keep: all 1000 passes run.
    EXPECT_EQ(p.fit.passes, 1000);
    // The fourth specimen, a mirror image, is mirrored back only when allowed.
    EXPECT_EQ(procrustesarea(p.coords, 4) * procrustesarea(p.coords, 1) > 0, mirror);
  }
  const Tprocrustesrows space = {
      {0.1622423286, -0.2781192771, -0.008202148834, -0.265686025, -0.07337500498, 0.4818189616, 0.3158075058,
       -0.05014334282, 0.1055581759, -0.1757673908, 0.08472294986, -0.5787050237, -0.03659641855, 0.316914675,
       -0.0004699649728},
      {0.1005341997, -0.2916566194, -0.01042407071, -0.3030439268, -0.04061964929, 0.4113087039, 0.4494564644,
       0.01670937362, 0.1427148362, -0.2263393731, 0.09863057761, -0.5574644313, -0.02060736428, 0.2169363175,
       0.01386496191},
      {0.1312096549, -0.2954294739, 0.01598490618, -0.2682567417, -0.07342659128, 0.4568148256, 0.3511765263,
       -0.03435811254, 0.06515844857, -0.1605008349, 0.07503437114, -0.5802649404, -0.05362860452, 0.3281798066,
       0.0423067601},
      {0.159943629, -0.3385348246, 0.02013796543, -0.231970067, -0.01305189339, 0.3668366076, 0.3741777394,
       -0.04795572943, 0.1077797208, -0.2013574314, 0.08621517863, -0.5925073757, -0.10079387, 0.3133272688,
       0.09775308184},
  };
  const Tprocrustes p = procrustesfitplain(procrustesspace, 3, true);
  ASSERT_EQ(p.status, Tprocrustesstatus::ok);
  EXPECT_LT(procrustesdistance(p.coords, space, 3, false), 1e-2);
}

// Two specimens against scipy.spatial.procrustes(X1, X2) (which allows
// reflections), both results printed at unit centroid size.
TEST(Procrustes, PairsAgreeWithScipy) {
  const Tprocrustesrows plane = {
      {0.5465362918, -0.06976555867, 0.06314374293, 0.4211947796, -0.5366035682, 0.1071315189, -0.07307646654,
       -0.4585607399},
      {0.497157198, -0.06483014476, 0.01706552371, 0.4531834839, -0.4616658333, 0.1605475505, -0.05255688843,
       -0.5489008896},
  };
  const Tprocrustes p2 = procrustesfitplain({procrustesplane[0], procrustesplane[1]}, 2, true);
  ASSERT_EQ(p2.status, Tprocrustesstatus::ok);
  EXPECT_LT(procrustesdistance(p2.coords, plane, 2, false), 1e-4);

  const Tprocrustesrows space = {
      {-0.05068815234, -0.2991917563, -0.1079591816, -0.2893174409, 0.2768099748, -0.3844400125, -0.239945864,
       -0.211968637, 0.1043385993, 0.5845594711, -0.004608013849, 0.1767502455, -0.004608013849, 0.2389584324,
       0.2113103493},
      {-0.01750572194, -0.2692578855, -0.1499103433, -0.2110662828, 0.2986847197, -0.3590249154, -0.3417257475,
       -0.2426675937, 0.2167805193, 0.5886204834, 0.04697944039, 0.1517990563, -0.01832273115, 0.1662613191,
       0.1403556831},
  };
  const Tprocrustes p3 = procrustesfitplain({procrustesspace[0], procrustesspace[1]}, 3, true);
  ASSERT_EQ(p3.status, Tprocrustesstatus::ok);
  EXPECT_LT(procrustesdistance(p3.coords, space, 3, false), 1e-2);
}

// A copy turned about its centroid, and a mirror image: the fitted rows
// coincide (for the mirror image only where mirroring is allowed), centred,
// at unit centroid size. The plane pair of a copy needs a single pass.
TEST(Procrustes, TurnedAndMirroredCopiesCoincide) {
  const std::vector<double> quad = {0, 0, 4, 0, 5, 3, 1, 4};
  const std::vector<double> turned = {7, 0, 7, 4, 4, 5, 3, 1};   // a quarter turn, shifted
  const std::vector<double> swapped = {0, 0, 0, 4, 3, 5, 4, 1};  // reflected in the line y = x
  struct Tcase {
    std::vector<double> second;
    bool mirror;
    bool coincide;
  };
  for (const Tcase& t : {Tcase{turned, false, true}, Tcase{swapped, true, true}, Tcase{swapped, false, false}}) {
    const Tprocrustes p = procrustesfitplain({quad, t.second}, 2, t.mirror);
    ASSERT_EQ(p.status, Tprocrustesstatus::ok);
    if (t.second == turned) {
      EXPECT_EQ(p.fit.passes, 1);
    }
    double gap = 0;
    for (int c = 1; c <= 8; ++c) gap = std::max(gap, std::fabs(p.coords[1][c] - p.coords[2][c]));
    EXPECT_EQ(gap < 1e-12, t.coincide) << t.mirror;
    // Reflected in a diagonal, the best fit has a diagonal of exact zeros:
    // without mirroring the second specimen keeps its handedness all the same.
    if (!t.coincide) {
      EXPECT_LT(procrustesarea(p.coords, 1) * procrustesarea(p.coords, 2), 0);
    }
    for (int i = 1; i <= 2; ++i) {
      EXPECT_NEAR(procrustessize(p.coords, i), 1, 1e-12);
      EXPECT_NEAR(p.coords[i][1] + p.coords[i][3] + p.coords[i][5] + p.coords[i][7], 0, 1e-12);
    }
  }

  // In space: a turn about the axis (1, 2, 2) / 3 through the centroid, and
  // a mirror image (z negated); both come onto the first specimen.
  const std::vector<double> body = {0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 4, 2, 2, 2};
  std::vector<double> spun(15), flipped(body);
  const double u[3] = {1 / 3.0, 2 / 3.0, 2 / 3.0}, a = 0.7, ca = std::cos(a), sa = std::sin(a);
  for (int k = 0; k < 5; ++k) {
    const double* p = &body[3 * k];
    const double dot = u[0] * p[0] + u[1] * p[1] + u[2] * p[2];
    const double cross[3] = {u[1] * p[2] - u[2] * p[1], u[2] * p[0] - u[0] * p[2], u[0] * p[1] - u[1] * p[0]};
    for (int c = 0; c < 3; ++c) spun[3 * k + c] = p[c] * ca + cross[c] * sa + u[c] * dot * (1 - ca) + 5;
    flipped[3 * k + 2] = -body[3 * k + 2];
  }
  for (const std::vector<double>& second : {spun, flipped}) {
    const Tprocrustes p = procrustesfitplain({body, second}, 3, true);
    ASSERT_EQ(p.status, Tprocrustesstatus::ok);
    for (int c = 1; c <= 15; ++c) EXPECT_NEAR(p.coords[1][c], p.coords[2][c], 1e-9) << c;
  }
}

// A mirror image fitted without mirroring: the best proper rotation gives up
// the smaller singular value of Y'X. The decomposition leaves its values
// unsorted, and for this pair the smaller one comes first, so negating the
// second column of V would give a poor rotation. Reference: the Python
// generalised Procrustes analysis above with reflections excluded.
TEST(Procrustes, AMirrorImageWithoutMirroringGetsTheBestRotation) {
  const Tprocrustesrows reference = {
      {-0.002202685919, -0.5594822234, 0.4207130105, 0.03964834654, 0.07709400716, 0.5066177613, -0.4956043317,
       0.01321611551},
      {-0.320844474, -0.4583492485, -0.320844474, 0.2750095491, 0.2291746243, 0.4583492485, 0.4125143237,
       -0.2750095491},
  };
  const Tprocrustes p = procrustesfitplain({{0, 0, 4, 0, 5, 3, 1, 4}, {0, 0, 0, 4, 3, 5, 4, 1}}, 2, false);
  ASSERT_EQ(p.status, Tprocrustesstatus::ok);
  EXPECT_LT(procrustesdistance(p.coords, reference, 2, true), 1e-4);
}

// The three-dimensional fit word for word: the mean of the others and SS
// over all pairs formed anew for every specimen, the M x M correlation matrix
// built for the power iteration.
Tprocrustesfit plainprocrustes3d(TarrayDD& x, std::int32_t M, std::int32_t N) {
  const std::int32_t C = 3 * N;
  const auto misfit = [&] {
    double ss = 0;
    for (std::int32_t t = 1; t < M; ++t)
      for (std::int32_t u = t + 1; u <= M; ++u)
        for (std::int32_t c = 1; c <= C; ++c) ss += (x[t][c] - x[u][c]) * (x[t][c] - x[u][c]);
    return ss;
  };
  const auto norm2 = [&](std::int32_t i) {
    double s = 0;
    for (std::int32_t c = 1; c <= C; ++c) s += x[i][c] * x[i][c];
    return s;
  };
  Tprocrustesfit fit;
  TarrayDD a(4, 4), v(4, 4), corr(M + 1, M + 1);
  TarrayD w(4), z(C + 1), g(M + 1);
  double outerprevious = missingvalue;
  while (true) {
    double previous = missingvalue;
    while (true) {
      for (std::int32_t t = 1; t <= M; ++t) {
        double zz = 0;
        for (std::int32_t c = 1; c <= C; ++c) {
          z[c] = 0;
          for (std::int32_t i = 1; i <= M; ++i)
            if (i != t) z[c] += x[i][c];
          z[c] /= M - 1;
          zz += z[c] * z[c];
        }
        for (int r = 1; r <= 3; ++r)
          for (int c = 1; c <= 3; ++c) {
            a[r][c] = 0;
            for (std::int32_t k = 0; k < N; ++k) a[r][c] += z[3 * k + r] * x[t][3 * k + c];
            a[r][c] /= std::sqrt(norm2(t)) * std::sqrt(zz);
          }
        std::int32_t err = 0;
        svd(a, 3, 3, w, v, err);
        for (std::int32_t k = 0; k < N; ++k) {  // X_t R, R = V U'
          double p[3] = {};
          for (int c = 1; c <= 3; ++c)
            for (int j = 1; j <= 3; ++j)
              for (int l = 1; l <= 3; ++l) p[c - 1] += x[t][3 * k + j] * v[j][l] * a[c][l];
          for (int c = 1; c <= 3; ++c) x[t][3 * k + c] = p[c - 1];
        }
      }
      ++fit.passes;
      const double ss = misfit();
      const double drop = previous - ss;
      previous = ss;
      if (!(drop >= 0.01)) break;
    }
    for (std::int32_t u = 1; u <= M; ++u) {
      g[u] = 0;
      for (std::int32_t c = 1; c <= C; ++c) g[u] += x[u][c];
      g[u] /= C;
    }
    for (std::int32_t u = 1; u <= M; ++u)
      for (std::int32_t j = 1; j <= M; ++j) {
        corr[u][j] = 0;
        for (std::int32_t c = 1; c <= C; ++c) corr[u][j] += (x[u][c] - g[u]) * (x[j][c] - g[j]);
        corr[u][j] /= C - 1;
      }
    TarrayD sd(M + 1), e(M + 1), en(M + 1);
    for (std::int32_t u = 1; u <= M; ++u) e[u] = std::sqrt(1.0 / M);
    for (std::int32_t u = 1; u <= M; ++u) sd[u] = std::sqrt(corr[u][u]);
    for (std::int32_t u = 1; u <= M; ++u)
      for (std::int32_t j = 1; j <= M; ++j) corr[u][j] /= sd[u] * sd[j];
    for (int step = 1; step <= 100; ++step) {
      double len = 0, moved = 0;
      for (std::int32_t u = 1; u <= M; ++u) {
        en[u] = 0;
        for (std::int32_t j = 1; j <= M; ++j) en[u] += corr[u][j] * e[j];
        len += en[u] * en[u];
      }
      for (std::int32_t u = 1; u <= M; ++u) {
        en[u] /= std::sqrt(len);
        moved += (e[u] - en[u]) * (e[u] - en[u]);
      }
      e = en;
      if (std::sqrt(moved) < 0.01) break;
    }
    double T = 0;
    for (std::int32_t i = 1; i <= M; ++i) T += norm2(i);
    for (std::int32_t i = 1; i <= M; ++i) {
      const double f = std::sqrt(T / norm2(i)) * e[i];
      for (std::int32_t c = 1; c <= C; ++c) x[i][c] *= f;
    }
    ++fit.outer;
    const double ss = misfit();
    const double drop = outerprevious - ss;
    outerprevious = ss;
    if (!(drop >= 0.01)) break;
  }
  return fit;
}

// The running mean of the others, the pair sum as M sum ||X||^2 - ||sum X||^2
// and the factored correlation matrix change only the rounding: the same
// sweeps and rounds, the same coordinates.
TEST(Procrustes, SpaceFitTakesTheStepsOfThePlainForms) {
  Tprocrustesrows many = procrustesspace;
  for (int k = 0; k < 8; ++k) {  // twelve specimens in all, some far apart
    std::vector<double> s = procrustesspace[static_cast<std::size_t>(k % 4)];
    for (std::size_t c = 0; c < s.size(); ++c) s[c] = s[c] * (1 + 0.1 * k) + std::sin(3.0 * k + c) * (k % 3);
    many.push_back(s);
  }
  for (const Tprocrustesrows& rows : {procrustesspace, many}) {
    const auto M = static_cast<std::int32_t>(rows.size());
    TarrayDD fast = procrustesmatrix(rows), plain = fast;
    TarrayD sizes;
    ASSERT_EQ(procrustesprepare(fast, M, 5, 3, sizes), 0);
    procrustesprepare(plain, M, 5, 3, sizes);
    const Tprocrustesfit f = procrustes3d(fast, M, 5);
    const Tprocrustesfit g = plainprocrustes3d(plain, M, 5);
    ASSERT_EQ(f.status, Tprocrustesstatus::ok);
    EXPECT_EQ(f.passes, g.passes) << M;
    EXPECT_EQ(f.outer, g.outer) << M;
    EXPECT_GT(f.passes, f.outer) << M;
    for (std::int32_t i = 1; i <= M; ++i)
      for (int c = 1; c <= 15; ++c) EXPECT_NEAR(fast[i][c], plain[i][c], 1e-9) << i << " " << c;
  }
}

// The plane fits of a sweep spread over 8 threads (in blocks of 128
// specimens) give the bits of one.
TEST(Procrustes, PlaneFitIsTheSameOnOneAndOnEightThreads) {
  constexpr int count = 300;
  Tprocrustesrows many;
  for (int k = 0; k < count; ++k) {
    std::vector<double> s = procrustesplane[static_cast<std::size_t>(k % 5)];
    for (std::size_t c = 0; c < s.size(); ++c) s[c] += 0.3 * std::sin(1.7 * k + 2.3 * c);
    many.push_back(s);
  }
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  pool->setMaxThreadCount(8);
  TarrayDD one = procrustesmatrix(many), eight = one;
  TarrayD sizes;
  procrustesprepare(one, count, 4, 2, sizes);
  procrustesprepare(eight, count, 4, 2, sizes);
  const Tprocrustesfit f1 = RohlfSliceLs2D(one, count, 4, false, false);
  const Tprocrustesfit f8 = RohlfSliceLs2D(eight, count, 4, false, true);
  pool->setMaxThreadCount(threads);
  EXPECT_EQ(f1.passes, f8.passes);
  for (int i = 1; i <= count; ++i)
    for (int c = 1; c <= 8; ++c) ASSERT_EQ(one[i][c], eight[i][c]) << i << " " << c;
}

// "Rotate to major axis" leaves the pooled landmarks uncorrelated, the
// widest spread along x; "Keep size" (applied after it) gives each specimen
// back its centroid size from before the fit, which the result reports.
TEST(Procrustes, MajorAxisAndKeepSize) {
  for (const int d : {2, 3}) {
    const Tprocrustesrows& rows = d == 2 ? procrustesplane : procrustesspace;
    Tprocrustesoptions options;
    options.dims = d;
    const Tprocrustes p = procrustes(procrustesmatrix(rows), options);
    options.keepsize = true;
    const Tprocrustes sized = procrustes(procrustesmatrix(rows), options);
    ASSERT_EQ(p.status, Tprocrustesstatus::ok);
    ASSERT_EQ(sized.status, Tprocrustesstatus::ok);
    const TarrayDD input = procrustesmatrix(rows);
    const auto M = static_cast<std::ptrdiff_t>(rows.size());
    const std::ptrdiff_t C = input.cols() - 1;
    double s[3][3] = {}, mean[3] = {};
    for (std::ptrdiff_t i = 1; i <= M; ++i) {
      double centred = 0;
      for (int c = 0; c < d; ++c) {
        double m = 0;
        for (std::ptrdiff_t k = c + 1; k <= C; k += d) m += input[i][k];
        m /= static_cast<double>(C / d);
        for (std::ptrdiff_t k = c + 1; k <= C; k += d) centred += (input[i][k] - m) * (input[i][k] - m);
      }
      EXPECT_NEAR(sized.sizes[i], std::sqrt(centred), 1e-12);
      EXPECT_NEAR(procrustessize(sized.coords, i), sized.sizes[i], 1e-9);
      for (std::ptrdiff_t k = 1; k <= C; k += d)
        for (int r = 0; r < d; ++r) mean[r] += p.coords[i][k + r];
    }
    const double n = static_cast<double>(M * C / d);
    for (std::ptrdiff_t i = 1; i <= M; ++i)
      for (std::ptrdiff_t k = 1; k <= C; k += d)
        for (int r = 0; r < d; ++r)
          for (int c = 0; c < d; ++c) s[r][c] += (p.coords[i][k + r] - mean[r] / n) * (p.coords[i][k + c] - mean[c] / n);
    for (int r = 0; r < d; ++r)
      for (int c = 0; c < d; ++c)
        if (r != c) {
          EXPECT_NEAR(s[r][c] / s[0][0], 0, 1e-9) << d;
        }
    for (int r = 1; r < d; ++r) EXPECT_GE(s[r - 1][r - 1], s[r][r]) << d;
  }
}

// The fit is the same in any unit, the centroid sizes follow it: the squares
// of coordinates near 1E-200 underflowed ("All landmarks coincide" in row
// 1), near 1E-160 they were subnormal (the plane fit off from the fourth
// digit), near 1E300 they overflowed.
TEST(Procrustes, TheSameFitInEveryUnit) {
  const auto fitin = [](int d, double unit) {
    TarrayDD x = procrustesmatrix(d == 2 ? procrustesplane : procrustesspace);
    for (std::ptrdiff_t i = 1; i < x.length(); ++i)
      for (std::ptrdiff_t c = 1; c < x.cols(); ++c) x[i][c] *= unit;
    return procrustes(x, {.dims = d});
  };
  for (const int d : {2, 3}) {
    const Tprocrustes own = fitin(d, 1.0);
    ASSERT_EQ(own.status, Tprocrustesstatus::ok);
    for (const double unit : {1e-6, 1e6, 1e-160, 1e-200, 1e-300, 1e300}) {
      SCOPED_TRACE(testing::Message() << d << "D times " << unit);
      const Tprocrustes p = fitin(d, unit);
      ASSERT_EQ(p.status, Tprocrustesstatus::ok);
      for (std::ptrdiff_t i = 1; i < p.coords.length(); ++i) {
        EXPECT_NEAR(p.sizes[i] / unit, own.sizes[i], 1e-12 * own.sizes[i]) << i;
        for (std::ptrdiff_t c = 1; c < p.coords.cols(); ++c)
          EXPECT_NEAR(p.coords[i][c], own.coords[i][c], 1e-9) << i << " " << c;
      }
    }
  }
}

TEST(Procrustes, Refusals) {
  struct Tcase {
    Tprocrustesrows rows;
    int dims;
    Tprocrustesstatus status;
    std::int32_t badrow;
  };
  const Tcase cases[] = {
      {{{1, 2, 3, 4}}, 2, Tprocrustesstatus::toofew, 0},
      {{{1, 2, 3}, {4, 5, 6}}, 3, Tprocrustesstatus::toofew, 0},
      {{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}}, 2, Tprocrustesstatus::wrongcolumns, 0},
      {{{1, 2, 3, 4}, {1, 2, 3, 5}}, 3, Tprocrustesstatus::wrongcolumns, 0},
      {{{1, 2, 3, 4}, {1, missingvalue, 3, 5}}, 2, Tprocrustesstatus::missingvalues, 0},
      {{{1, 2, 3, 4}, {5, 5, 5, 5}, {2, 2, 2, 2}}, 2, Tprocrustesstatus::zerosize, 2},
      {{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 1, 2, 3}}, 3, Tprocrustesstatus::zerosize, 2},
      // Landmarks that coincide at 0.7 (or 0.1), whose rounded means left a
      // size near 1E-16 that was scaled up into a shape of noise.
      {{{1, 2, 3, 4, 5, 7}, {0.7, 0.3, 0.7, 0.3, 0.7, 0.3}, {2, 1, 4, 3, 1, 1}}, 2, Tprocrustesstatus::zerosize, 2},
      {{{1, 2, 3, 4, 5, 6, 7, 8, 8}, {0.1, 0.7, 0.3, 0.1, 0.7, 0.3, 0.1, 0.7, 0.3}},
       3,
       Tprocrustesstatus::zerosize,
       2},
      // A centroid size beyond the range of numbers.
      {{{1, 2, 3, 4}, {1.7e308, -1.7e308, -1.7e308, 1.7e308}}, 2, Tprocrustesstatus::nonfinite, 0},
  };
  for (const Tcase& t : cases) {
    Tprocrustesoptions options;
    options.dims = t.dims;
    const Tprocrustes p = procrustes(procrustesmatrix(t.rows), options);
    EXPECT_EQ(p.status, t.status) << procrustesmessage(t.status).toStdString();
    EXPECT_EQ(p.badrow, t.badrow);
  }
  EXPECT_EQ(procrustesmessage(Tprocrustesstatus::wrongcolumns), "Wrong number of columns");
  EXPECT_EQ(procrustesmessage(Tprocrustesstatus::ok), "");

  // A decomposition that fails stops the fit at once.
  for (const int d : {2, 3}) {
    TarrayDD x = procrustesmatrix({{1, 0, 0, 1, 0, 0}, {0, std::nan(""), 1, 0, 0, 0}});
    const Tprocrustesfit f = d == 2 ? RohlfSliceLs2D(x, 2, 3, true) : procrustes3d(x, 2, 2);
    EXPECT_EQ(f.status, Tprocrustesstatus::svdfailed) << d;
    EXPECT_EQ(f.passes, 0) << d;
  }
}

}  // namespace
}  // namespace vemra
