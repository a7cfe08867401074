#include <gtest/gtest.h>

#include <cmath>

#include <analyses/univariate/fandt.h>
#include <analyses/univariate/fandttexts.h>

namespace vemra {
namespace {

// SciPy: stats.ttest_ind_from_stats(m1, sqrt(v1), n1, m2, sqrt(v2), n2,
// equal_var=True / False); F p = 2 min(f.sf, f.cdf) with the larger variance
// on top. The Welch degrees of freedom from R: (a + b)^2/(a^2/(n1 - 1) +
// b^2/(n2 - 1)) with a = v1/n1, b = v2/n2. Case 2 has the larger variance
// second, so F's degrees of freedom swap.
TEST(Fandt, AgainstScipy) {
  struct Tcase {
    Tfandtinput in;
    double f, pf, df1, df2, t, p, df, welcht, welchp, welchdf;
  };
  const Tcase cases[] = {
      {{"10.2", "4.5", "12", "12.9", "2.25", "9"}, 2, 0.3344996827, 11, 8, -3.2485601206, 0.0042273772, 19,
       -3.4152598730, 0.0029083979, 18.9655172414},
      {{"3", "1", "5", "2.5", "9", "30"}, 9, 0.0447205837, 29, 4, 0.3652713794, 0.7172396721, 33, 0.7071067812,
       0.4880477482, 19.0789473684},
  };
  for (const Tcase& c : cases) {
    const Tfandt r = fandttests(c.in);
    ASSERT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    const double got[] = {r.f, r.pf, r.df1, r.df2, r.t, r.p, r.df, r.welcht, r.welchp, r.welchdf};
    const double want[] = {c.f, c.pf, c.df1, c.df2, c.t, c.p, c.df, c.welcht, c.welchp, c.welchdf};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(got[i], want[i], 1e-6 * std::fabs(want[i])) << c.in.mean1.toStdString() << " " << i;
  }
}

// One refusal, the first in the order of reading; a bad variance before a
// bad size. Either decimal mark; a mean may be negative or zero.
TEST(Fandt, Refusals) {
  struct Tcase {
    Tfandtinput in;
    const char* refusal;
  };
  const Tcase cases[] = {
      {{"", "", "", "", "", ""}, "Invalid value for mean 1"},
      {{"1", "x", "", "", "", ""}, "Invalid value for variance 1"},
      {{"1", "1", "2.5", "", "", ""}, "Invalid value for sample 1 size N"},
      {{"1", "1", "5", "m", "", ""}, "Invalid value for mean 2"},
      {{"1", "1", "5", "2", "", ""}, "Invalid value for variance 2"},
      {{"1", "1", "5", "2", "1", "2.5"}, "Invalid value for sample 2 size"},
      {{"1", "0", "1", "2", "1", "5"}, "Invalid value (negative or zero) for variance"},
      {{"1", "1", "5", "2", "-1", "5"}, "Invalid value (negative or zero) for variance"},
      {{"1", "1", "1", "2", "1", "5"}, "Invalid value for sample size N"},
      {{"1", "1", "5", "2", "1", "0"}, "Invalid value for sample size N"},
  };
  for (const Tcase& c : cases) EXPECT_EQ(fandttests(c.in).refusal, QString::fromLatin1(c.refusal));
  const Tfandt negative = fandttests({"-4", "1", "5", "0,0", "1", "5"});
  EXPECT_TRUE(negative.refusal.isEmpty());
  EXPECT_NEAR(negative.t, -4 / std::sqrt(0.4), 1e-12);
}

// The text of a result, and a refusal as its one line.
TEST(Fandttext, ResultAndRefusal) {
  const QChar point = QLatin1Char('.');
  EXPECT_EQ(fandttext(fandttests({"10.2", "4.5", "12", "12.9", "2.25", "9"}), point),
            "<b><i>F</i> :</b><ind x=\"100\">2<ind x=\"200\"><b><i>p</i> (same var.)</b>:<ind x=\"310\">0.3345<br>"
            "<b><i>t</i> :</b><ind x=\"100\">-3.2486<ind x=\"200\"><b><i>p</i> (same mean)</b>:<ind x=\"310\">0.0042274<br>"
            "<b>Uneq. var. <i>t</i> :</b><ind x=\"100\">-3.4153<ind x=\"200\"><b><i>p</i> (same mean)</b>:<ind "
            "x=\"310\">0.0029084<br>");
  EXPECT_EQ(fandttext(fandttests({"1", "x", "", "", "", ""}), point), "Invalid value for variance 1<br>");
}

}  // namespace
}  // namespace vemra
