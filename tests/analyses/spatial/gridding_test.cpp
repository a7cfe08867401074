#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/spatial/gridding.h>
#include <numerics/lapackcalls.h>
#include <numerics/svdfit.h>

namespace vemra {
namespace {

// Ten points with a trend. No pair distance lies within 0.0035 of an inner
// boundary of 5 bins, and the first of them holds no pair.
const std::vector<double> gx = {1.2, 3.5, 7.1, 2.8, 9.4, 5.5, 0.4, 6.6, 8.3, 4.1};
const std::vector<double> gy = {2.1, 8.4, 1.7, 5.5, 6.2, 3.9, 9.1, 7.7, 3.3, 0.6};
const std::vector<double> gz = {5.3, 7.9, 4.2, 6.8, 8.8, 5.9, 7.1, 9.2, 6.3, 3.7};

Tmyarray griddingarray(const std::vector<std::vector<double>>& rows) {
  Tmyarray a;
  a.numrows = static_cast<std::int32_t>(rows.size());
  a.numcolumns = rows.empty() ? 0 : static_cast<std::int32_t>(rows[0].size());
  a.arr = TarrayDD(a.numrows + 1, a.numcolumns + 1);
  for (std::int32_t i = 1; i <= a.numrows; ++i) {
    a.rownames << QStringLiteral("p%1").arg(i);
    for (std::int32_t j = 1; j <= a.numcolumns; ++j) a.arr[i][j] = rows[i - 1][j - 1];
  }
  return a;
}

Tgriddingpoints tenpoints() {
  std::vector<std::vector<double>> rows;
  for (std::size_t k = 0; k < gx.size(); ++k) rows.push_back({gx[k], gy[k], gz[k]});
  return griddingpoints(griddingarray(rows));
}

TEST(Gridding, RefusesSelectionsAndPacksCompleteRows) {
  const double na = missingvalue;
  EXPECT_EQ(griddingrefusal(griddingarray({{1, 2}, {3, 4}, {5, 6}, {7, 8}})), "Three columns required (x, y, z)");
  const Tmyarray five = griddingarray({{1, 2, 3}, {2, na, 1}, {4, 1, 2}, {na, 5, 5}, {3, 3, 3}});
  EXPECT_EQ(griddingrefusal(five), "At least 4 rows must be selected");
  const Tmyarray four = griddingarray({{1, 2, 3}, {2, na, 1}, {4, 1, 2}, {0, 5, 5}, {3, 3, na}, {3, 3, 3}});
  EXPECT_EQ(griddingrefusal(four), "");
  const Tgriddingpoints p = griddingpoints(four);
  ASSERT_EQ(p.n, 4);
  EXPECT_EQ(p.x[2], 4);
  EXPECT_EQ(p.y[3], 5);
  EXPECT_EQ(p.zorg[4], 3);
  EXPECT_EQ(p.names, QStringList({"p1", "p3", "p4", "p6"}));
}

TEST(Gridding, TrendAndSemivariogramBinsMatchLeastSquares) {
  const Tgriddingpoints p = tenpoints();
  // numpy.linalg.lstsq(c_[1, x, y], z)
  EXPECT_NEAR(p.b0, 2.70898513, 1e-8);
  EXPECT_NEAR(p.b1, 0.22201944, 1e-8);
  EXPECT_NEAR(p.b2, 0.56192573, 1e-8);
  EXPECT_TRUE(p.warnings.isEmpty());
  EXPECT_NEAR(p.maxx, 9.982484660644362, 1e-12);
  // The pairs binned by hand in numpy (bins [a, b), the last [a, b]); the
  // empty first bin is left out.
  const Tsemibins bins = griddingbins(p, 5);
  ASSERT_EQ(bins.count, 4);
  const double d[] = {3.14988823, 5.0200111, 7.07120813, 9.53538853};
  const double s[] = {0.28889124, 0.60319702, 0.57668418, 0.30204044};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_NEAR(bins.d[j], d[j - 1], 1e-8);
    EXPECT_NEAR(bins.s[j], s[j - 1], 1e-8);
  }
  // One bin holds every pair, the largest included.
  const Tsemibins one = griddingbins(p, 1);
  ASSERT_EQ(one.count, 1);
  const TarrayD all = griddingdistances(p);
  ASSERT_EQ(all.length(), 46);
  double sum = 0;
  for (std::ptrdiff_t q = 1; q < all.length(); ++q) sum += all[q];
  EXPECT_NEAR(one.d[1], sum / 45, 1e-12);
  // numpy.linalg.lstsq(c_[1, spherical(d / 6)], s): nugget, scale, chisq, r2, F
  const Tsvdfit fit = svdfit(bins.d, bins.s, bins.count, 2,
                             [](double h, TarrayD& f) {
                               f[1] = 1;
                               f[2] = semimodel(h, {Tsemimodel::spherical, 0, 1, 6});
                             });
  EXPECT_NEAR(fit.a[1], -0.17091317, 1e-8);
  EXPECT_NEAR(fit.a[2], 0.66746568, 1e-8);
  EXPECT_NEAR(fit.chisq, 0.06196043095564596, 1e-12);
  EXPECT_NEAR(fit.r2, 0.28906386347569635, 1e-10);
  EXPECT_NEAR(fit.F, 0.8131922084841569, 1e-10);
}

// Points on one line leave the plane free across the line: the trend rises
// along the line alone (the least-squares slope of z on the position along
// it), whatever the unit and the origin of the coordinates. By hand: z = 1 +
// 2t at (t, 2t) or (1 + t, 1 + 2t) rises 2 per step of length sqrt(5) along
// (1, 2) / sqrt(5), so (b1, b2) = (0.4, 0.8); b0 = 1, or 1 - 0.4 - 0.8 = -0.2.
TEST(Gridding, CollinearPointsGetTheTrendAlongTheirLine) {
  struct {
    std::vector<std::vector<double>> rows;
    double b0, b1, b2;
  } const cases[] = {
      {{{0, 0, 1}, {1, 2, 3}, {2, 4, 5}, {3, 6, 7}}, 1, 0.4, 0.8},
      {{{1, 1, 1}, {2, 3, 3}, {3, 5, 5}, {4, 7, 7}}, -0.2, 0.4, 0.8},
  };
  for (const auto& c : cases) {
    const Tgriddingpoints p = griddingpoints(griddingarray(c.rows));
    EXPECT_EQ(p.warnings, QStringList{"Error in Gauss - singular matrix"});
    EXPECT_NEAR(p.b0, c.b0, 1e-9);
    EXPECT_NEAR(p.b1, c.b1, 1e-9);
    EXPECT_NEAR(p.b2, c.b2, 1e-9);
  }
}

// Points at two places, each of one z value: (2, 4, 1.5) and (1, 32, 2.5)
// alternating, and the same in decimals (times 0.7 and 0.1, and times 0.6
// with every second row a unit in its last place higher). Every sheet is
// collinear and fitted exactly: the same report, residuals of exactly 0
// and a trend that follows the unit. By hand (fractions): the trend rises
// 1 / 785 (-1, 28) along the line, b0 = 1.5 - 110 / 785. The decimals were
// solved as a plane decided by rounding, with residuals of 1E-16 and a
// semivariogram of 1E-31.
TEST(Gridding, PointsAtTwoPlacesGiveOneTrendInEveryUnit) {
  struct {
    double factor;
    bool bumped;
  } const twins[] = {{1, false}, {0.7, false}, {0.1, false}, {0.6, true}};
  for (const auto& twin : twins) {
    SCOPED_TRACE(twin.factor);
    std::vector<std::vector<double>> rows;
    for (int k = 0; k < 8; ++k) {
      std::vector<double> row = k % 2 ? std::vector<double>{1, 32, 2.5} : std::vector<double>{2, 4, 1.5};
      for (double& v : row) {
        v = QString::number(v * twin.factor, 'g', 12).toDouble();
        if (twin.bumped && k % 2) v = std::nextafter(v, HUGE_VAL);
      }
      rows.push_back(row);
    }
    const Tgriddingpoints p = griddingpoints(griddingarray(rows));
    EXPECT_EQ(p.warnings, QStringList{"Error in Gauss - singular matrix"});
    for (std::int32_t k = 1; k <= p.n; ++k) EXPECT_EQ(p.z[k], 0.0) << k;
    EXPECT_NEAR(p.b0 / twin.factor, 1.5 - 110.0 / 785, 1e-12);
    EXPECT_NEAR(p.b1, -1.0 / 785, 1e-12);
    EXPECT_NEAR(p.b2, 28.0 / 785, 1e-12);
  }
}

// Eight points of one z value have no residuals and a semivariogram of
// zeros, whose starting model kriging finds singular: with z = 0.7 (or 0.3
// beside 0.1 + 0.2) as with z = 5, where 0.7 left residuals of 1E-16, a
// starting scale of 1.05E-31 and a kriged surface of that noise.
TEST(Gridding, ConstantZHasNoResidualsWithinRounding) {
  const double x[] = {1, 4, 2, 7, 5, 3, 8, 6}, y[] = {2, 1, 6, 3, 7, 4, 5, 8};
  for (const double z : {5.0, 0.7, 0.3, 0.1 + 0.2}) {
    std::vector<std::vector<double>> rows;
    for (int k = 0; k < 8; ++k) rows.push_back({x[k], y[k], k % 2 == 0 || z != 0.3 ? z : 0.1 + 0.2});
    const Tgriddingpoints p = griddingpoints(griddingarray(rows));
    for (std::int32_t k = 1; k <= p.n; ++k) EXPECT_EQ(p.z[k], 0.0) << z << ' ' << k;
    const Tsemibins bins = griddingbins(p, 10);
    for (std::int32_t j = 1; j <= bins.count; ++j) EXPECT_EQ(bins.s[j], 0.0) << z << ' ' << j;
    Tgriddingoptions o;
    o.M = o.N = 5;
    o.method = Tgriddingmethod::kriging;
    o.semi = semistart(bins, p.maxx, Tsemimodel::spherical);
    EXPECT_EQ(o.semi.scale, 0.0) << z;
    EXPECT_EQ(griddingcompute(p, o).failure, Tgriddingfailure::singular) << z;
    // The other methods map the constant itself.
    o.method = Tgriddingmethod::spline;
    const Tgriddingresult spline = griddingcompute(p, o);
    ASSERT_EQ(spline.failure, Tgriddingfailure::none) << z;
    for (std::int32_t i = 1; i <= o.M; ++i)
      for (std::int32_t j = 1; j <= o.N; ++j) EXPECT_NEAR(spline.grd[i][j], z, 1e-14) << z;
  }
}

struct Tgriddingcase {
  const char* name;
  Tgriddingmethod method;
  Tsemimodel model;
  double nodes[5];  // at (1, 1), (1, 4), (3, 2), (5, 4), (2, 3) of 5 x 4 nodes
  double se[5];     // kriging standard errors there
  double jack[10];
};

// References (/usr/bin/python3, numpy 1.24, scipy 1.10):
// - inverse distance over the 3 nearest by hand;
// - splines: scipy.interpolate.RBFInterpolator(P / 1000, r,
//   kernel = "thin_plate_spline" | "linear", degree = 1), "linear" (-r) giving
//   the same surface as U = r;
// - kriging: numpy.linalg.solve of the ordinary kriging system [[Gamma, 1],
//   [1', 0]] [lambda, mu] = [g, 1] with nugget 0.1, scale 1.2, range 6,
//   value lambda' r, standard error sqrt(lambda' g + mu);
// each plus the least-squares trend; the jackknife repeats each on the other
// nine points.
const Tgriddingcase griddingcases[] = {
    {"inverse", Tgriddingmethod::inverse, Tsemimodel::spherical,
     {7.479445605652195, 10.634827797813553, 6.534197969105584, 4.38736807344824, 8.756627098781172},
     {0, 0, 0, 0, 0},
     {4.12333241, 8.30117583, 5.05868219, 6.56399301, 8.43939921, 5.83293783, 8.05515774, 8.51401575, 6.03909007,
      3.91530624}},
    {"thinplate", Tgriddingmethod::spline, Tsemimodel::spherical,
     {7.2071996725239496, 10.886300243765085, 6.529724870767359, 3.8508908938770556, 8.846319854431291},
     {0, 0, 0, 0, 0},
     {4.44939, 8.24263165, 4.7545281, 6.54917532, 9.08123687, 6.22028501, 7.86072661, 8.63597535, 5.82905104,
      3.72342218}},
    {"multiquadric", Tgriddingmethod::multiquadric, Tsemimodel::spherical,
     {7.342276652030415, 10.669078677469185, 6.502199278548723, 4.360431872683389, 8.787139469469189},
     {0, 0, 0, 0, 0},
     {3.86341579, 8.25394045, 5.02087813, 6.5112124, 8.51779984, 6.13393387, 8.33418829, 8.56074299, 5.98682947,
      4.00156261}},
    {"spherical", Tgriddingmethod::kriging, Tsemimodel::spherical,
     {7.47566801791944, 10.456050410778166, 6.518714423687811, 4.6978745749081385, 8.778046957654249},
     {0.6877049276141002, 1.1483995718722833, 0.7279381193351354, 1.1322646028101604, 0.6553181352320371},
     {4.17597384, 8.23760671, 4.9829276, 6.5025859, 8.55660933, 6.05378218, 7.910302, 8.59631427, 6.05630734,
      3.9391833}},
    {"exponential", Tgriddingmethod::kriging, Tsemimodel::exponential,
     {7.479787338457198, 10.581770170152717, 6.4553478268358235, 4.510744661730283, 8.703347102892689},
     {0.6097919703911547, 0.948270506515978, 0.6196880281480937, 0.9401856823453859, 0.5701818355348816},
     {4.0235451, 8.26841751, 5.08545006, 6.47625516, 8.44530644, 6.12260684, 8.03284273, 8.55419217, 6.07543788,
      3.98663064}},
    {"gaussian", Tgriddingmethod::kriging, Tsemimodel::gaussian,
     {7.311115667761935, 10.958572698464838, 6.478104400758954, 4.097283862292399, 8.671890775675257},
     {0.4568960511485302, 0.7436489176391301, 0.39617657676548573, 0.7348273293406059, 0.3957682978912003},
     {4.46941846, 8.22388093, 4.74040601, 6.56074604, 8.97116213, 6.19549648, 7.62422197, 8.68352578, 5.86601479,
      3.77465819}},
    {"cubic", Tgriddingmethod::kriging, Tsemimodel::cubic,
     {7.431106390213895, 10.394329837215501, 6.564824265037751, 4.747777932835097, 8.835105717196564},
     {0.5460975679034181, 1.1789721799191595, 0.5865106984975972, 1.1651057459469163, 0.5262807480575983},
     {4.11746181, 8.28000131, 5.0628529, 6.45860373, 8.52939047, 6.01173195, 7.96846646, 8.5367889, 6.00911198,
      3.96235392}},
};

// The options of a run with leave-one-out estimates: the method, the
// neighbourhood, M x N nodes and the kriging model.
Tgriddingoptions crossvalidated(Tgriddingmethod method, std::int32_t nn, std::int32_t M, std::int32_t N,
                                const Tsemiparameters& semi) {
  Tgriddingoptions o;
  o.method = method;
  o.nn = nn;
  o.M = M;
  o.N = N;
  o.semi = semi;
  o.crossvalidate = true;
  return o;
}

TEST(Gridding, MethodsMatchTheirReferencesAtNodesAndInTheJackknife) {
  const Tgriddingpoints p = tenpoints();
  const int nodes[5][2] = {{1, 1}, {1, 4}, {3, 2}, {5, 4}, {2, 3}};
  for (const Tgriddingcase& c : griddingcases) {
    SCOPED_TRACE(c.name);
    const Tgriddingresult r = griddingcompute(p, crossvalidated(c.method, 3, 5, 4, {c.model, 0.1, 1.2, 6}));
    ASSERT_EQ(r.failure, Tgriddingfailure::none);
    for (int k = 0; k < 5; ++k) {
      EXPECT_NEAR(r.grd[nodes[k][0]][nodes[k][1]], c.nodes[k], 1e-9);
      EXPECT_NEAR(r.varians[nodes[k][0]][nodes[k][1]], c.se[k], 1e-9);
    }
    for (int l = 1; l <= 10; ++l) EXPECT_NEAR(r.jack[l], c.jack[l - 1], 1e-7);
  }
}

TEST(Gridding, NodesOnPointsAndTheSquare) {
  // Two rows and two columns put the nodes on the corners of the square;
  // four points at the corners of a square are their own nearest nodes.
  const Tgriddingpoints p = griddingpoints(griddingarray({{0, 0, 1}, {10, 0, 2}, {0, 10, 4}, {10, 10, 9}}));
  const Tgriddingsquare s = boundgridding(p.x, p.y, p.n);
  EXPECT_DOUBLE_EQ(s.minx, -0.25);
  EXPECT_DOUBLE_EQ(s.maxy, 10.25);
  Tgriddingoptions o;
  o.M = o.N = 2;
  o.nn = 1;
  const Tgriddingresult r = griddingcompute(p, o);
  // nn = 1 gives the nearest point's residual plus the trend at the node.
  const auto expected = [&](int k, double x, double y) { return p.z[k] + p.b0 + p.b1 * x + p.b2 * y; };
  EXPECT_NEAR(r.grd[1][1], expected(3, -0.25, 10.25), 1e-12);
  EXPECT_NEAR(r.grd[1][2], expected(4, 10.25, 10.25), 1e-12);
  EXPECT_NEAR(r.grd[2][1], expected(1, -0.25, -0.25), 1e-12);
  EXPECT_NEAR(r.grd[2][2], expected(2, 10.25, -0.25), 1e-12);

  // A node exactly on a point takes that point's value with every method.
  const Tgriddingpoints q = griddingpoints(griddingarray({{-1, -1, 1}, {1, -1, 2}, {-1, 1, 4}, {1, 1, 9}, {0, 0, 3}}));
  for (const auto m : {Tgriddingmethod::inverse, Tgriddingmethod::spline, Tgriddingmethod::multiquadric,
                       Tgriddingmethod::kriging}) {
    o.method = m;
    o.M = o.N = 3;
    o.nn = 5;
    o.semi = {Tsemimodel::exponential, 0, 1, 2};
    const Tgriddingresult c = griddingcompute(q, o);
    EXPECT_NEAR(c.grd[2][2], 3, 1e-9) << static_cast<int>(m);
  }
}

TEST(Gridding, FailuresAndEdgeCasesOfTheSystems) {
  const Tgriddingpoints p = tenpoints();
  Tgriddingoptions o;
  o.M = o.N = 3;
  o.nn = 11;
  EXPECT_EQ(griddingcompute(p, o).failure, Tgriddingfailure::neighbourhood);
  // A neighbourhood of n uses all n - 1 others in the jackknife; a point with
  // another at the same place takes that point's residual.
  o.nn = 10;
  o.crossvalidate = true;
  const Tgriddingresult all = griddingcompute(p, o);
  ASSERT_EQ(all.failure, Tgriddingfailure::none);
  o.nn = 9;
  EXPECT_EQ(griddingcompute(p, o).jack[4], all.jack[4]);
  const Tgriddingpoints twin =
      griddingpoints(griddingarray({{0, 0, 1}, {4, 0, 2}, {0, 4, 4}, {4, 4, 9}, {4, 4, 7}}));
  o.nn = 4;
  const Tgriddingresult t = griddingcompute(twin, o);
  EXPECT_NEAR(t.jack[4] - (twin.b0 + twin.b1 * 4 + twin.b2 * 4), twin.z[5], 1e-12);

  // Two points at the same place make the spline and (without nugget) the
  // kriging system singular.
  o.crossvalidate = false;
  for (const auto m : {Tgriddingmethod::spline, Tgriddingmethod::kriging}) {
    o.method = m;
    o.semi = {Tsemimodel::spherical, 0, 1, 3};
    EXPECT_EQ(griddingcompute(twin, o).failure, Tgriddingfailure::singular) << static_cast<int>(m);
  }
  // A negative nugget can give a negative kriging variance: its standard
  // error is 0.
  o.method = Tgriddingmethod::kriging;
  o.semi = {Tsemimodel::gaussian, -5, 1, 3};
  o.M = o.N = 9;
  const Tgriddingresult neg = griddingcompute(p, o);
  ASSERT_EQ(neg.failure, Tgriddingfailure::none);
  int zeros = 0;
  for (int i = 1; i <= 9; ++i)
    for (int j = 1; j <= 9; ++j) {
      EXPECT_GE(neg.varians[i][j], 0);
      zeros += neg.varians[i][j] == 0;
    }
  EXPECT_GT(zeros, 0);
}

// Two points at one place make the spline, multiquadric and (without
// nugget) kriging systems singular, also where their coordinates differ by
// rounding alone: the sheet times 0.1 and 0.7 as typed, the second (4, 4)
// a unit in its last place apart. Those were solved into surfaces of
// rounding (1E12 at the centre of a map of values 1 to 9).
TEST(Gridding, PointsAtOnePlaceWithinRoundingMakeTheSystemsSingular) {
  for (const double factor : {1.0, 0.1, 0.7}) {
    std::vector<std::vector<double>> rows = {{0, 0, 1}, {4, 0, 2}, {0, 4, 4}, {4, 4, 9}, {4, 4, 7}};
    for (auto& row : rows)
      for (double& v : row) v = QString::number(v * factor, 'g', 12).toDouble();
    if (factor != 1) rows[4][0] = std::nextafter(rows[4][0], HUGE_VAL);
    const Tgriddingpoints p = griddingpoints(griddingarray(rows));
    Tgriddingoptions o;
    o.M = o.N = 3;
    o.semi = {Tsemimodel::spherical, 0, factor * factor, 3 * factor};
    for (const auto m : {Tgriddingmethod::spline, Tgriddingmethod::multiquadric, Tgriddingmethod::kriging}) {
      o.method = m;
      EXPECT_EQ(griddingcompute(p, o).failure, Tgriddingfailure::singular) << factor << ' ' << int(m);
    }
  }
}

// x, y and z in another unit (the kriging model's range in it, its nugget
// and scale in its square): every method gives the same surface, its
// standard errors and its leave-one-out estimates in that unit.
TEST(Gridding, EveryMethodInEveryUnit) {
  const Tgriddingpoints own = tenpoints();
  for (const auto m : {Tgriddingmethod::inverse, Tgriddingmethod::spline, Tgriddingmethod::multiquadric,
                       Tgriddingmethod::kriging}) {
    const Tgriddingoptions o = crossvalidated(m, 3, 5, 4, {Tsemimodel::spherical, 0.1, 1.2, 6});
    const Tgriddingresult base = griddingcompute(own, o);
    ASSERT_EQ(base.failure, Tgriddingfailure::none);
    for (double unit : {1e-6, 0x1p-20, 0x1p-40, 1e-15, 1e-19, 1e19, 1e-45, 1e-91, 1e-150, 0x1p40, 1e45, 1e91}) {
      SCOPED_TRACE(unit);
      std::vector<std::vector<double>> rows;
      for (std::size_t k = 0; k < gx.size(); ++k) rows.push_back({gx[k] * unit, gy[k] * unit, gz[k] * unit});
      const Tgriddingpoints p = griddingpoints(griddingarray(rows));
      Tgriddingoptions u = o;
      u.semi = {Tsemimodel::spherical, 0.1 * unit * unit, 1.2 * unit * unit, 6 * unit};
      const Tgriddingresult r = griddingcompute(p, u);
      EXPECT_EQ(r.failure, Tgriddingfailure::none) << static_cast<int>(m);
      if (r.failure != Tgriddingfailure::none) continue;
      for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 4; ++j) {
          EXPECT_NEAR(r.grd[i][j] / unit, base.grd[i][j], 1e-8 * std::fabs(base.grd[i][j])) << static_cast<int>(m);
          EXPECT_NEAR(r.varians[i][j] / unit, base.varians[i][j], 1e-8) << static_cast<int>(m);
        }
      for (int l = 1; l <= 10; ++l) EXPECT_NEAR(r.jack[l] / unit, base.jack[l], 1e-8) << static_cast<int>(m);
    }
  }
}

// "Optimize" then kriging on a sheet in another unit: the model fitted to
// the semivariogram is the one of the sheet near 1 (range in the unit,
// nugget and scale in its square), and so is the map. At 1E-100 the first
// range won a tie of errors underflowed to 0; at 1E100 no fit won over
// errors overflowed to infinity, leaving a model of zeros that kriging
// found "singular".
TEST(Gridding, OptimizedKrigingInEveryUnit) {
  const Tsemioptimum own = semioptimize(griddingbins(tenpoints(), 6), tenpoints().maxx);
  Tgriddingoptions o = crossvalidated(Tgriddingmethod::kriging, 3, 5, 4, own.parameters);
  const Tgriddingresult base = griddingcompute(tenpoints(), o);
  ASSERT_EQ(base.failure, Tgriddingfailure::none);
  for (double unit : {1e-17, 1e-100, 1e100}) {
    SCOPED_TRACE(unit);
    std::vector<std::vector<double>> rows;
    for (std::size_t k = 0; k < gx.size(); ++k) rows.push_back({gx[k] * unit, gy[k] * unit, gz[k] * unit});
    const Tgriddingpoints p = griddingpoints(griddingarray(rows));
    const Tsemioptimum best = semioptimize(griddingbins(p, 6), p.maxx);
    EXPECT_EQ(best.parameters.model, own.parameters.model);
    EXPECT_NEAR(best.parameters.range / unit, own.parameters.range, 1e-10 * own.parameters.range);
    EXPECT_NEAR(best.parameters.nugget / unit / unit, own.parameters.nugget, 1e-8 * std::fabs(own.parameters.nugget));
    EXPECT_NEAR(best.parameters.scale / unit / unit, own.parameters.scale, 1e-8 * std::fabs(own.parameters.scale));
    o.semi = best.parameters;
    const Tgriddingresult r = griddingcompute(p, o);
    ASSERT_EQ(r.failure, Tgriddingfailure::none);
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 4; ++j) EXPECT_NEAR(r.grd[i][j] / unit, base.grd[i][j], 1e-8 * std::fabs(base.grd[i][j]));
  }
}

TEST(Gridding, OneAndManyThreadsAgree) {
  const Tgriddingpoints p = tenpoints();
  for (const auto m : {Tgriddingmethod::inverse, Tgriddingmethod::spline, Tgriddingmethod::kriging}) {
    Tgriddingoptions o = crossvalidated(m, 4, 100, 37, {Tsemimodel::exponential, 0.1, 1, 5});
    std::vector<int> reports;
    o.parallel = false;
    setlinalgthreads(1);
    const Tgriddingresult one = griddingcompute(p, o, [&](int percent) { reports.push_back(percent); });
    o.parallel = true;
    setlinalgthreads(8);
    const Tgriddingresult many = griddingcompute(p, o);
    setlinalgthreads(0);
    for (int i = 1; i <= o.M; ++i)
      for (int j = 1; j <= o.N; ++j) {
        ASSERT_EQ(one.grd[i][j], many.grd[i][j]);
        ASSERT_EQ(one.varians[i][j], many.varians[i][j]);
      }
    for (int l = 1; l <= p.n; ++l) EXPECT_EQ(one.jack[l], many.jack[l]);
    // Progress at the start of each block of 5 rows, then for the jackknife.
    ASSERT_GE(reports.size(), 21u);
    EXPECT_EQ(reports[0], 1);
    EXPECT_EQ(reports[1], 6);
    EXPECT_EQ(reports[19], 96);
    EXPECT_EQ(reports[20], 0);
  }
}

}  // namespace
}  // namespace vemra
