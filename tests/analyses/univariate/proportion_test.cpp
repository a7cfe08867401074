#include <gtest/gtest.h>

#include <analyses/univariate/proportion.h>

namespace vemra {
namespace {

const QChar proportionpoint = QLatin1Char('.');

// 0.3 of 10 against 0.5. R: binom.test(3, 10)$conf.int (0.06673951118,
// 0.6524528501); prop.test(3, 10, 0.5, correct = FALSE) p 0.2059032107.
TEST(Proportion, ObservedAgainstHypothetical) {
  const Tsingleproportion r =
      singleproportion(QStringLiteral("0.3"), QStringLiteral("10"), QStringLiteral("0.5"), proportionpoint);
  EXPECT_EQ(r.text,
            "<b>Observed proportion:</b><ind x=\"170\">0.3<br>"
            "<b><i>N</i> </b>:<ind x=\"170\">10<br>"
            "<b>95% conf. interval (exact):</b><ind x=\"170\">(0.06674 0.6525)<br>"
            "<b>95% conf. interval (normal):</b><ind x=\"170\">(0.01597 0.584)<br><br>"
            "<b>Hypothetical proportion:</b><ind x=\"170\">0.5<br><br>"
            "<b><i>Z</i> </b>:<ind x=\"170\">-1.2649<br>"
            "<b><i>p</i> (same)</b>:<ind x=\"170\">0.2059<br><br>");
  ASSERT_TRUE(r.hasnote);
  EXPECT_EQ(r.note,
            "<i>Oltra says:</i> The observed proportion 0.3 is not significantly different from 0.5 "
            "(<i>Z</i> = -1.265, <i>p</i> = 0.2059).");
}

// The count is phat N rounded half to even; the exact limits at the ends.
// R: binom.test(k, 10)$conf.int for k = 0, 2, 4, 10.
TEST(Proportion, CountAndExactLimits) {
  struct Tcase {
    const char* observed;
    const char* interval;
  };
  const Tcase cases[] = {
      {"0", "(0 0.3085)<br><b>95% conf. interval (normal):</b><ind x=\"170\">(0 0)"},
      {"1", "(0.6915 1)"},
      {"0.25", "(0.02521 0.5561)"},  // 2.5 -> 2: binom.test(2, 10)
      {"0.35", "(0.1216 0.7376)"},   // 3.5 -> 4: binom.test(4, 10)
  };
  for (const Tcase& c : cases) {
    const Tsingleproportion r = singleproportion(QString::fromLatin1(c.observed), QStringLiteral("10"),
                                                 QStringLiteral("0.5"), proportionpoint);
    EXPECT_TRUE(r.text.contains(QStringLiteral("(exact):</b><ind x=\"170\">") + QString::fromLatin1(c.interval)))
        << c.observed << " " << r.text.toStdString();
  }
}

// The first invalid input gives its message and no note.
TEST(Proportion, Refusals) {
  struct Tcase {
    const char *observed, *size, *hypothetical, *message;
  };
  const Tcase cases[] = {
      {"x", "x", "x", "Invalid value for observed proportion<br>"},
      {"0.5", "x", "x", "Invalid value for hypothetical proportion<br>"},
      {"0.5", "10.5", "0.5", "Invalid value for sample size N<br>"},
      {"1.5", "1", "0", "Invalid value for observed proportion<br>"},
      {"0.5", "1", "0", "Invalid value for hypothetical proportion<br>"},
      {"0.5", "10", "1", "Invalid value for hypothetical proportion<br>"},
      {"0.5", "1", "0.5", "Invalid value for sample size N<br>"},
  };
  for (const Tcase& c : cases) {
    const Tsingleproportion r = singleproportion(QString::fromLatin1(c.observed), QString::fromLatin1(c.size),
                                                 QString::fromLatin1(c.hypothetical), proportionpoint);
    EXPECT_EQ(r.text, QString::fromLatin1(c.message)) << c.observed << " " << c.size << " " << c.hypothetical;
    EXPECT_FALSE(r.hasnote);
  }
}

}  // namespace
}  // namespace vemra
