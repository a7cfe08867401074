#include <gtest/gtest.h>

#include <analyses/univariate/fandt.h>

namespace vemra {
namespace {

const QChar fandtpoint = QLatin1Char('.');

// SciPy: stats.ttest_ind_from_stats(m1, sqrt(v1), n1, m2, sqrt(v2), n2,
// equal_var=True / False); F p = 2 min(f.sf, f.cdf) with the larger variance
// on top. Case 1: t -3.2485601206, p 0.0042273772, Welch t -3.4152598730,
// p 0.0029083979, F 2, p 0.3344996827. Case 2 (the larger variance second):
// t 0.3652713794, p 0.7172396721, Welch 0.7071067812, p 0.4880477482, F 9,
// p 0.0447205837.
TEST(Fandt, AgainstScipy) {
  EXPECT_EQ(fandttests({"10.2", "4.5", "12", "12.9", "2.25", "9"}, fandtpoint),
            "<b><i>F</i> :</b><ind x=\"100\">2<ind x=\"200\"><b><i>p</i> (same var.)</b>:<ind x=\"310\">0.3345<br>"
            "<b><i>t</i> :</b><ind x=\"100\">-3.2486<ind x=\"200\"><b><i>p</i> (same mean)</b>:<ind x=\"310\">0.0042274<br>"
            "<b>Uneq. var. <i>t</i> :</b><ind x=\"100\">-3.4153<ind x=\"200\"><b><i>p</i> (same mean)</b>:<ind "
            "x=\"310\">0.0029084<br>");
  const QString second = fandttests({"3", "1", "5", "2.5", "9", "30"}, fandtpoint);
  EXPECT_TRUE(second.startsWith(QStringLiteral("<b><i>F</i> :</b><ind x=\"100\">9<ind x=\"200\"><b><i>p</i> (same "
                                               "var.)</b>:<ind x=\"310\">0.044721<br>")));
  EXPECT_TRUE(second.contains(QStringLiteral("<ind x=\"100\">0.36527<ind x=\"200\"><b><i>p</i> (same mean)</b>:<ind "
                                             "x=\"310\">0.71724<br>")));
  EXPECT_TRUE(second.contains(QStringLiteral("<ind x=\"100\">0.70711<ind x=\"200\"><b><i>p</i> (same mean)</b>:<ind "
                                             "x=\"310\">0.48805<br>")));
}

// One message, the first in the order of reading; a bad variance before a
// bad size. A mean may be negative or zero.
TEST(Fandt, Messages) {
  struct Tcase {
    Tfandtinput in;
    const char* message;
  };
  const Tcase cases[] = {
      {{"", "", "", "", "", ""}, "Invalid value for mean 1<br>"},
      {{"1", "x", "", "", "", ""}, "Invalid value for variance 1<br>"},
      {{"1", "1", "2.5", "", "", ""}, "Invalid value for sample 1 size N<br>"},
      {{"1", "1", "5", "m", "", ""}, "Invalid value for mean 2<br>"},
      {{"1", "1", "5", "2", "", ""}, "Invalid value for variance 2<br>"},
      {{"1", "1", "5", "2", "1", "2.5"}, "Invalid value for sample 2 size<br>"},
      {{"1", "0", "1", "2", "1", "5"}, "Invalid value (negative or zero) for variance<br>"},
      {{"1", "1", "5", "2", "-1", "5"}, "Invalid value (negative or zero) for variance<br>"},
      {{"1", "1", "1", "2", "1", "5"}, "Invalid value for sample size N<br>"},
      {{"1", "1", "5", "2", "1", "0"}, "Invalid value for sample size N<br>"},
  };
  for (const Tcase& c : cases) EXPECT_EQ(fandttests(c.in, fandtpoint), QString::fromLatin1(c.message));
  EXPECT_TRUE(fandttests({"-4", "1", "5", "0", "1", "5"}, fandtpoint).contains(QStringLiteral("<ind x=\"100\">-")));
}

}  // namespace
}  // namespace vemra
