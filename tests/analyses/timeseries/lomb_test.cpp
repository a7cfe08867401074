#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>

#include <analyses/timeseries/lomb.h>
#include <numerics/arrays.h>
#include <numerics/runpool.h>

namespace vemra {
namespace {

TcolumnP lombcolumn(std::initializer_list<double> values, std::int32_t firstgridrow = 1) {
  auto c = std::make_unique<Tcolumn>();
  c->nall = static_cast<std::int32_t>(values.size());
  c->vec.setlength(c->nall + 1);
  c->gridrows.setlength(c->nall + 1);
  std::int32_t i = 0;
  for (double v : values) {
    ++i;
    c->vec[i] = v;
    c->gridrows[i] = firstgridrow + i - 1;
    if (!ismissing(v)) ++c->n;
  }
  return c;
}

Tcolumns lombcolumns(std::vector<TcolumnP> list) {
  Tcolumns c;
  c.numcolumns = static_cast<std::int32_t>(list.size());
  c.columnlist = std::move(list);
  return c;
}

Tlomb lombof(std::vector<double> t, std::vector<double> v) {
  const auto n = static_cast<std::int32_t>(t.size());
  TarrayD x(n + 1), y(n + 1);
  std::copy(t.begin(), t.end(), x.begin() + 1);
  std::copy(v.begin(), v.end(), y.begin() + 1);
  prepareperiodseries(x, y, n);
  return period(x, y, n, 8, 2);
}

TEST(Lombseries, OneColumnKeepsGapsTwoColumnsDropIncompletePairs) {
  std::vector<TcolumnP> one;
  one.push_back(lombcolumn({5, missingvalue, missingvalue, 7, 8}));
  TarrayD x, y;
  std::int32_t n = 0;
  EXPECT_EQ(loadtimeseries(lombcolumns(std::move(one)), x, y, n), QString());
  ASSERT_EQ(n, 3);
  EXPECT_EQ(x[1], 1.0);
  EXPECT_EQ(x[2], 4.0);  // a gap of two cells: a time step of three
  EXPECT_EQ(y[3], 8.0);

  std::vector<TcolumnP> two;
  two.push_back(lombcolumn({0.5, 1.5, missingvalue, 3.5}));
  two.push_back(lombcolumn({10, missingvalue, 30, 40}));
  ASSERT_EQ(loadtimeseries(lombcolumns(std::move(two)), x, y, n), QString());
  ASSERT_EQ(n, 2);
  EXPECT_EQ(x[2], 3.5);
  EXPECT_EQ(y[2], 40.0);
}

TEST(Lombseries, Refusals) {
  TarrayD x, y;
  std::int32_t n = 0;
  EXPECT_EQ(loadtimeseries(lombcolumns({}), x, y, n), QStringLiteral("No data selected"));
  std::vector<TcolumnP> three;
  for (int i = 0; i < 3; ++i) three.push_back(lombcolumn({1, 2, 3}));
  EXPECT_EQ(loadtimeseries(lombcolumns(std::move(three)), x, y, n),
            QStringLiteral("One or two columns must be selected"));
  std::vector<TcolumnP> single;
  single.push_back(lombcolumn({missingvalue, 4, missingvalue}));
  EXPECT_EQ(loadtimeseries(lombcolumns(std::move(single)), x, y, n),
            QStringLiteral("More than one value pair must be given"));
}

// scipy.signal.lombscargle(t, yd - yd.mean(), 2*pi*f) / np.var(yd, ddof=1),
// yd the centred series less its least-squares line, f = i / (8 T).
TEST(Lombperiod, AgreesWithScipyAndFindsPeakAndLevels) {
  const Tlomb r = lombof({0.0, 1.3, 2.1, 3.7, 4.2, 5.9, 7.0, 8.4, 9.1, 10.6, 12.0, 13.3},
                         {2.0, 3.1, 1.2, -0.5, 0.4, 2.8, 3.3, 1.1, -0.2, 0.9, 2.9, 3.6});
  ASSERT_EQ(r.nout, 96);
  const struct {
    int i;
    double f, p;
  } expected[] = {{1, 0.009398496240601503, 0.0007738467642693712}, {7, 0.06578947368421052, 0.6418652710437375},
                  {20, 0.18796992481203006, 3.8751287066656905},   {33, 0.3101503759398496, 0.027193345962861597},
                  {48, 0.45112781954887216, 0.6269389773794368},   {96, 0.9022556390977443, 0.9052671754720196}};
  for (const auto& e : expected) {
    EXPECT_NEAR(r.px[e.i], e.f, 1e-14 * e.f) << e.i;  // f summed step by step
    EXPECT_NEAR(r.py[e.i], e.p, 1e-9 * e.p) << e.i;
  }
  EXPECT_EQ(r.jmax, 18);
  EXPECT_NEAR(r.py[18], 5.079116672287992, 1e-9);
  // effm exp(-pmax) > 0.01 here: the exact form.
  EXPECT_NEAR(r.prob, 0.1391859289200703, 1e-9);
  EXPECT_NEAR(r.sig001, 7.783224016336036, 1e-12);
  EXPECT_NEAR(r.sig005, 6.149317499368566, 1e-12);
}

TEST(Lombperiod, PeakStaysBelowTheSearchLimitAndSmallProbabilityForm) {
  // A cosine at 0.8 cycles per unit: its own peak lies above 0.49 fhi.
  std::vector<double> t = {0.0, 0.9, 2.2, 2.8, 4.1, 5.2, 5.8, 7.1, 8.0, 8.7, 10.2, 11.0, 11.9, 13.1, 14.0, 14.8};
  std::vector<double> v;
  for (double ti : t) v.push_back(std::cos(6.283185307179586 * 0.8 * ti));
  const Tlomb r = lombof(t, v);
  ASSERT_EQ(r.nout, 128);
  EXPECT_NEAR(r.py[95], 7.315713917987384, 1e-8);  // the highest power, at f = 0.802
  EXPECT_EQ(r.jmax, 22);                            // the peak searched below 0.49 fhi = 0.5297
  EXPECT_NEAR(r.py[22], 3.65090930086561, 1e-8);

  // A strong pure sine: effm exp(-pmax) is below 0.01.
  std::vector<double> s(64), ts(64);
  for (int i = 0; i < 64; ++i) {
    ts[i] = i;
    s[i] = std::sin(6.283185307179586 * 0.125 * i);
  }
  const Tlomb strong = lombof(ts, s);
  const double pmax = strong.py[strong.jmax];
  EXPECT_DOUBLE_EQ(strong.prob, 2.0 * strong.nout / 8 * std::exp(-pmax));
  EXPECT_LT(strong.prob, 0.01);
}

// Values on a line leave nothing but rounding once the line is removed, and
// times all equal no span: refused rather than divided by. Decimal values on
// a line are refused as binary ones are, whatever rounding their times and
// the line leave.
TEST(Lombseries, SeriesWithoutSpreadOrSpanAreRefused) {
  const QString line = QStringLiteral("Zero variance after removing the linear trend");
  const std::vector<double> decimaltimes = {1.3, 2.6, 3.9, 5.2, 6.5, 7.8, 9.1, 10.4, 11.7, 13, 14.3, 15.6, 16.9};
  const struct {
    std::vector<double> t, v;
    QString refusal;
  } cases[] = {
      {{1, 3}, {2, 5}, line},                              // two pairs
      {{1, 2, 3, 4}, {0.1, 0.1, 0.1, 0.1}, line},          // a constant whose mean is not exact
      {decimaltimes, std::vector<double>(13, 0.5), line},  // a constant in binary
      {decimaltimes, std::vector<double>(13, 0.3), line},  // and in decimals only
      {{2000.1, 2000.2, 2000.3, 2000.4, 2000.5}, {0.7, 1.4, 2.1, 2.8, 3.5}, line},  // rising by 0.7
      {{0.1, 0.2, 0.3, 0.4}, {0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2}, line},             // 0.3 beside 0.1 + 0.2
      {{1, 2, 3, 5}, {2, 4, 6, 10}, line},                 // rising evenly
      {{1, 2, 3, 4}, {1e-300, 1e-300, 1e-300, 1e-300}, line},
      {{2, 2, 2}, {1, 5, 3}, QStringLiteral("The times must not all be equal")},
      {{0.3, 0.1 + 0.2, 0.3}, {1, 5, 3}, QStringLiteral("The times must not all be equal")},
      {{1, 2, 3, 4}, {1e6, 1e6 + 1e-3, 1e6, 1e6 + 2e-3}, QString()},  // a small spread is a spread
      {{2000.1, 2000.2, 2000.3, 2000.4, 2000.5}, {0.7, 1.4, 2.1, 2.8, 3.500001}, QString()},  // off the line
  };
  for (const auto& c : cases) {
    const auto n = static_cast<std::int32_t>(c.t.size());
    TarrayD x(n + 1), y(n + 1);
    std::copy(c.t.begin(), c.t.end(), x.begin() + 1);
    std::copy(c.v.begin(), c.v.end(), y.begin() + 1);
    EXPECT_EQ(prepareperiodseries(x, y, n), c.refusal) << c.v[1];
  }
}

// Values and times near 1E-300 or 1E140 give the powers of the same series
// at ordinary scale, not undefined ones from squares that underflow.
TEST(Lombperiod, PowersDoNotDependOnTheScale) {
  const std::vector<double> t = {0.0, 1.3, 2.1, 3.7, 4.2, 5.9, 7.0, 8.4, 9.1, 10.6, 12.0, 13.3};
  const std::vector<double> v = {2.0, 3.1, 1.2, -0.5, 0.4, 2.8, 3.3, 1.1, -0.2, 0.9, 2.9, 3.6};
  const Tlomb plain = lombof(t, v);
  for (const double tscale : {1.0, 1e-300, 1e140})
    for (const double vscale : {1e-300, 1e140}) {
      std::vector<double> ts = t, vs = v;
      for (double& ti : ts) ti *= tscale;
      for (double& vi : vs) vi *= vscale;
      const Tlomb scaled = lombof(ts, vs);
      ASSERT_EQ(scaled.nout, plain.nout);
      for (int i = 1; i <= plain.nout; ++i) {
        ASSERT_NEAR(scaled.py[i], plain.py[i], 1e-9 * plain.py[i]) << tscale << ' ' << vscale << ' ' << i;
        ASSERT_NEAR(scaled.px[i] * tscale, plain.px[i], 1e-12 * plain.px[i]);
      }
      EXPECT_EQ(scaled.jmax, plain.jmax);
    }
}

// Whole-number times at f = 0.5: every sine about the centre is 0 in exact
// arithmetic, so the sinusoid fitted there is the cosine alone and the sine
// term, a ratio of rounding residues, is 0 (it was 0.11683 at unit 1 and
// other values in other units). The power is half the sum of squares that
// the least-squares sinusoid removes, over the variance; numpy, with yd the
// series less its mean and least-squares line and t' = t - 6.5:
// A = column_stack([cos(2 pi f t'), sin(2 pi f t')]); fit = A @ lstsq(A, yd,
// rcond=None)[0]; 0.5 (yd @ yd - (yd - fit) @ (yd - fit)) / var(yd, ddof=1),
// rank 1 at f = 0.5 and 2 at f = 20/88.
TEST(Lombperiod, AFrequencyWithoutSinesKeepsTheCosineTerm) {
  std::vector<double> t, v = {2, 5, 3, 8, 6, 9, 4, 7, 10, 6, 11, 8};
  for (int i = 1; i <= 12; ++i) t.push_back(i);
  for (const double factor : {1.0, 0x1p-20, 0x1p40, 1e-150, 1e-298, 1e100}) {
    std::vector<double> ts = t, vs = v;
    for (double& ti : ts) ti *= factor;
    for (double& vi : vs) vi *= factor;
    const Tlomb r = lombof(ts, vs);
    EXPECT_NEAR(r.py[20], 0.3102071820644879, 1e-9) << factor;
    EXPECT_NEAR(r.py[44], 0.14920825060623474, 1e-9) << factor;  // f = 0.5
  }
}

// Three times, each repeated with one value: at the frequencies where the
// values cancel exactly the power is 0, in halves and in decimals that no
// binary fraction holds alike, not a ratio of rounding (4E-33 and 1E-30).
TEST(Lombperiod, ValuesThatCancelHaveNoPower) {
  std::vector<double> t, v;
  for (int i = 0; i < 20; ++i) {
    t.push_back(std::vector<double>{1.5, 2.5, 3}[i % 3]);
    v.push_back(std::vector<double>{2.25, 1.75, 3.25}[i % 3]);
  }
  const Tlomb own = lombof(t, v);
  for (const double factor : {1.4, 0.2}) {
    std::vector<double> ts = t, vs = v;
    for (double& ti : ts) ti *= factor;
    for (double& vi : vs) vi *= factor;
    const Tlomb r = lombof(ts, vs);
    for (std::int32_t k = 1; k <= own.nout; ++k)
      if (own.py[k] < 1e-12) {
        EXPECT_EQ(r.py[k], 0.0) << factor << " " << k;
      }
  }
  for (std::int32_t k = 1; k <= own.nout; ++k) EXPECT_TRUE(own.py[k] == 0 || own.py[k] > 1e-12) << k;
}

TEST(Lombperiod, ChunksOnOneAndEightThreadsAgree) {
  // 300 points, 2400 frequencies: several chunks, each restarting the
  // recurrence from direct sines and cosines.
  const int n = 300;
  TarrayD x(n + 1), y(n + 1);
  for (int i = 1; i <= n; ++i) {
    x[i] = i + 0.4 * std::sin(1.7 * i);
    y[i] = std::sin(0.9 * x[i]) + 0.3 * std::cos(2.3 * i * i);
  }
  prepareperiodseries(x, y, n);
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  int reports = 0;
  const Tlomb one = period(x, y, n, 8, 2, [&reports](int) { ++reports; });
  pool->setMaxThreadCount(8);
  const Tlomb eight = period(x, y, n, 8, 2);
  pool->setMaxThreadCount(threads);
  EXPECT_EQ(reports, 24);
  for (int i = 1; i <= one.nout; ++i) ASSERT_EQ(one.py[i], eight.py[i]) << i;
  EXPECT_EQ(one.jmax, eight.jmax);
}

}  // namespace
}  // namespace vemra
