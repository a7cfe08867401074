/*
 * Checks the test of one observed proportion against a hypothetical one, from typed strings to
 * finished text. singleproportion takes its three inputs as strings and returns a refusal message
 * together with a test; an empty refusal marks the test as valid. The numbers are compared with
 * reference values, and the text tests hand the whole result to singleproportiontext and
 * singleproportionnote.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/univariate/proportion.h>
#include <analyses/univariate/proportiontexts.h>

namespace vemra {
namespace {

// The observed proportion of 10 against 0.5; the count is phat N rounded
// half to even. R: binom.test(k, 10)$conf.int for the exact interval,
// prop.test(3, 10, 0.5, correct = FALSE) p 0.205903210732, the normal
// interval 0.3 -+ 1.96 sqrt(0.3 0.7/10) = (0.0159690157747, 0.5840309842253).
TEST(Proportion, ObservedAgainstHypothetical) {
  struct Tcase {
    const char* observed;
    double exactlower, exactupper;
  };
  // The inputs are strings because parsing is tested too: a decimal comma is read like a point.
  const Tcase cases[] = {
      {"0.3", 0.0667395111777, 0.6524528500600},
      {"0", 0, 0.308497107819},
      {"1", 0.691502892181, 1},
      {"0.25", 0.0252107263268, 0.5560954623076},  // 2.5 -> 2: binom.test(2, 10)
      {"0,35", 0.121552258120, 0.737621923393},    // 3.5 -> 4: binom.test(4, 10)
  };
  for (const Tcase& c : cases) {
    const Tsingleproportion r =
        singleproportion(QString::fromLatin1(c.observed), QStringLiteral("10"), QStringLiteral("0.5"));
    ASSERT_TRUE(r.refusal.isEmpty()) << c.observed;
    // The tolerance is relative to the limit, so an expected limit of 0, as for the observed
    // proportion 0, has to be met exactly.
    EXPECT_NEAR(r.test.exactlower, c.exactlower, 1e-6 * c.exactlower) << c.observed;
    EXPECT_NEAR(r.test.exactupper, c.exactupper, 1e-6 * c.exactupper) << c.observed;
  }
  const Tproportiontest r =
      singleproportion(QStringLiteral("0.3"), QStringLiteral("10"), QStringLiteral("0.5")).test;
  EXPECT_EQ(r.n, 10);
  EXPECT_EQ(r.p0, 0.5);
  // Z takes its standard error from the hypothetical proportion, (0.3 - 0.5)^2 / (0.5 0.5 / 10) =
  // 1.6, whereas the normal interval below takes its own from the observed 0.3.
  EXPECT_NEAR(r.z, -std::sqrt(1.6), 1e-12);  // prop.test X-squared 1.6
  EXPECT_NEAR(r.p, 0.205903210732, 1e-6);
  EXPECT_NEAR(r.normallower, 0.0159690157747, 1e-12);
  EXPECT_NEAR(r.normalupper, 0.5840309842253, 1e-12);
  // At the ends the normal interval shrinks to the point.
  const Tproportiontest none = singleproportion(QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("0.5")).test;
  EXPECT_EQ(none.normallower, 0);
  EXPECT_EQ(none.normalupper, 0);
}

// The first invalid input gives its refusal.
TEST(Proportion, Refusals) {
  struct Tcase {
    const char *observed, *size, *hypothetical, *refusal;
  };
  // Rows with several bad inputs fix the order of the checks: observed proportion, hypothetical
  // proportion, then N. A hypothetical 0 or 1 is refused, as its standard error would be zero and
  // Z would divide by it, although an observed 0 or 1 is accepted above. N must be a whole number,
  // and 1 is too small.
  const Tcase cases[] = {
      {"x", "x", "x", "Invalid value for observed proportion"},
      {"0.5", "x", "x", "Invalid value for hypothetical proportion"},
      {"0.5", "10.5", "0.5", "Invalid value for sample size N"},
      {"1.5", "1", "0", "Invalid value for observed proportion"},
      {"0.5", "1", "0", "Invalid value for hypothetical proportion"},
      {"0.5", "10", "1", "Invalid value for hypothetical proportion"},
      {"0.5", "1", "0.5", "Invalid value for sample size N"},
  };
  for (const Tcase& c : cases)
    EXPECT_EQ(singleproportion(QString::fromLatin1(c.observed), QString::fromLatin1(c.size),
                               QString::fromLatin1(c.hypothetical))
                  .refusal,
              QString::fromLatin1(c.refusal))
        << c.observed << " " << c.size << " " << c.hypothetical;
}

// The window's text and the persona's note; a refusal as one line.
TEST(Proportiontexts, TextAndNote) {
  const QChar point = QLatin1Char('.');
  const Tsingleproportion r =
      singleproportion(QStringLiteral("0.3"), QStringLiteral("10"), QStringLiteral("0.5"));
  // The interval limits carry four significant digits without trailing zeros, so 0.58403 reads
  // 0.584, while Z keeps a fifth digit.
  EXPECT_EQ(singleproportiontext(r, point),
            "<b>Observed proportion:</b><ind x=\"170\">0.3<br>"
            "<b><i>N</i> </b>:<ind x=\"170\">10<br>"
            "<b>95% conf. interval (exact):</b><ind x=\"170\">(0.06674 0.6525)<br>"
            "<b>95% conf. interval (normal):</b><ind x=\"170\">(0.01597 0.584)<br><br>"
            "<b>Hypothetical proportion:</b><ind x=\"170\">0.5<br><br>"
            "<b><i>Z</i> </b>:<ind x=\"170\">-1.2649<br>"
            "<b><i>p</i> (same)</b>:<ind x=\"170\">0.2059<br><br>");
  // The note rounds Z to four digits, -1.265 where the text has -1.2649; p = 0.2059 leads to the
  // wording "not significantly".
  EXPECT_EQ(singleproportionnote(r, point),
            "<i>Oltra says:</i> The observed proportion 0.3 is not significantly different from 0.5 "
            "(<i>Z</i> = -1.265, <i>p</i> = 0.2059).");
  // The empty size and hypothetical proportion do not matter, because the observed proportion is
  // refused first.
  EXPECT_EQ(singleproportiontext(singleproportion(QStringLiteral("x"), QString(), QString()), point),
            "Invalid value for observed proportion<br>");
}

}  // namespace
}  // namespace vemra
