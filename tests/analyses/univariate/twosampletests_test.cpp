#include <gtest/gtest.h>

#include <thread>

#include <analyses/univariate/twosampletests.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>
#include <numerics/twosample.h>

namespace vemra {
namespace {

TarrayD valuesof(std::initializer_list<double> v) {
  TarrayD a(static_cast<std::ptrdiff_t>(v.size()) + 1);
  std::copy(v.begin(), v.end(), a.begin() + 1);
  return a;
}

Ttwosamples twosamples(std::initializer_list<double> x, std::initializer_list<double> y) {
  return {QStringLiteral("x"), QStringLiteral("y"), static_cast<std::int32_t>(x.size()),
          static_cast<std::int32_t>(y.size()), valuesof(x), valuesof(y)};
}

// Seven and six values with a tie inside x and one across the samples.
Ttwosamples fixture() { return twosamples({4.2, 5.1, 3.8, 6.0, 5.1, 4.7, 7.3}, {2.9, 3.5, 4.7, 3.2, 5.0, 3.9}); }

Ttwosampleoptions fewreplicates() {
  Ttwosampleoptions o;
  o.tbootN = o.tpermN = o.fpermN = o.mwpermN = o.kspermN = o.cvbootN = 199;
  return o;
}

// Every fragment of a text, in order.
void expectfragments(const QString& text, const QStringList& fragments) {
  qsizetype at = 0;
  for (const QString& f : fragments) {
    const qsizetype found = text.indexOf(f, at);
    EXPECT_GE(found, 0) << "missing after " << at << ": " << f.toStdString() << "\nin " << text.toStdString();
    if (found >= 0) at = found + f.size();
  }
}

// References for the fixture, 5 significant digits unless said otherwise:
// R t.test(x, y, var.equal = TRUE) t 2.2674424834, p 0.0445069374, qt(0.975,
// 11) 2.2009851601; t.test(x, y) t 2.3304847587, p 0.0404392453, df
// 10.70224396, qt(0.975, df) 2.2084793723; var.test(x, y) F 1.9738276990, p
// 0.4725536118, qf(0.975, 6, 5) 6.9777018585; combn(13, 6): exact t p
// 0.0413752914, exact F p 0.5751748252; the Bayes factor below; Cohen's D
// 1.2615 (4 digits, "Very large").
TEST(Twosampletests, TTestsAgainstR) {
  seedrandom(1);
  const Ttwosampletab tab = ttests(fixture(), fewreplicates());
  expectfragments(tab.text,
                  {"<b><font color=\"gcBrown\">t tests for equal means</font></b><br><br><i><b>x</b></i><ind "
                   "x=\"220\"><i><b>y</b></i><br><b>N:</b><ind x=\"100\">7<ind x=\"220\"><b>N:</b><ind x=\"320\">6<br>",
                   "<b>Mean:</b><ind x=\"100\">5.1714<ind x=\"220\"><b>Mean:</b><ind x=\"320\">3.8667<br>",
                   "<b>Variance:</b><ind x=\"100\">1.379<ind x=\"220\"><b>Variance:</b><ind x=\"320\">0.69867<br><br>",
                   "<b>Difference between means:</b><ind x=\"220\">1.3048<br>",
                   "<b><i>t</i> :</b><ind x=\"100\">2.2674<ind x=\"220\"><b><i>p</i> (same mean)</b>:<ind "
                   "x=\"320\">0.044507<ind x=\"440\"><b>Critical <i>t</i> value (p=0.05):</b><ind x=\"600\">2.201<br>",
                   "<font color=\"gcBrown\"><b>Uneq. var. <i>t</i> :</b><ind x=\"100\">2.3305<ind x=\"220\"><b><i>p</i> "
                   "(same mean)</b>:<ind x=\"320\">0.040439</font><ind x=\"440\"><b>Critical <i>t</i> value "
                   "(p=0.05):</b><ind x=\"600\">2.2085<br>",
                   "<b>Exact permutation:</b><ind x=\"220\"><b><i>p</i> (same mean)</b>:<ind x=\"320\">0.041375<br>",
                   "<br><b>Bayes factor:</b><ind x=\"220\">1.937<ind x=\"410\"><b>Cohen´s <i>D</i>:</b><ind "
                   "x=\"540\">1.261<br>No evidence for either equal or unequal means<ind x=\"540\">Very large effect "
                   "size<br>"});
  ASSERT_TRUE(tab.hasnote);
  EXPECT_EQ(tab.note,
            "<i>Oltra says:</i> A lot of stuff here, but the most important is perhaps the \"Unequal variance t test\" "
            "(Welch test). It reports significant difference in means (<i>t</i> = 2.33, <i>p</i> = 0.0404). You should "
            "also report the effect size, e.g. the Cohen <i>D</i>. Careful with the permutation test - it assumes "
            "equal variances!");
  // The Part's rule is the composite midpoint rule with 3^12 intervals on
  // [0, 50000]: R sum(f((1:n - 0.5) h)) h gives 1.93685069409618; the JZS
  // integral to infinity (integrate) 1.93662864321378, 1.2e-4 apart.
  const double bf = bayesttest(2.2674424833927294, 42.0 / 13.0, 11.0);
  EXPECT_NEAR(bf, 1.93685069409618, 1e-12);
  EXPECT_NEAR(bf, 1.93662864321378, 2e-4 * 1.9366);

  const Ttwosampletab f = Ftests(fixture(), fewreplicates());
  expectfragments(f.text, {"<b><i>F</i> :</b><ind x=\"100\">1.9738<ind x=\"200\"><b><i>p</i> (same var.)</b>:<ind "
                           "x=\"310\">0.47255<br><b>Critical <i>F</i> value (p=0.05):</b><ind x=\"200\">6.9777<br>",
                           "<b>Exact permutation:</b><ind x=\"200\"><b><i>p</i> (same var.)</b>:<ind x=\"310\">0.57517"});
  EXPECT_TRUE(f.text.endsWith(QStringLiteral("0.57517")));
  EXPECT_EQ(f.note, "<i>Oltra says:</i> The classical <i>F</i> test indicates no significant difference in variance "
                    "(<i>F</i> = 1.97, <i>p</i> = 0.473).");
}

// The exact tests count the observed split once, as the share of all splits:
// 1, 2, 3 against 4, 5, 6 is one of the two most extreme of C(6, 3) = 20.
// N = 26 has the exact lines, N = 27 not.
TEST(Twosampletests, ExactTestsCountTheObservedSplitOnce) {
  EXPECT_DOUBLE_EQ(exactttest(twosamples({1, 2, 3}, {4, 5, 6})), 0.1);
  // Equal means: every split reaches a difference of 0.
  EXPECT_DOUBLE_EQ(exactttest(twosamples({1, 2, 3}, {3, 2, 1})), 1.0);
  // Mirror splits reach the observed ratio exactly though summed otherwise.
  EXPECT_DOUBLE_EQ(exactftest(twosamples({0.1, 0.2, 0.3}, {0.4, 0.5, 0.6})), 1.0);
  Ttwosampleoptions o = fewreplicates();
  for (std::int32_t n2 : {13, 14}) {
    std::vector<double> y(n2);
    for (std::int32_t i = 0; i < n2; ++i) y[i] = 0.37 * i * i - 2.0 * i;
    Ttwosamples s = twosamples({1, 5, 2, 8, 3, 9, 4, 7, 6, 11, 10, 12, 15}, {});
    s.n2 = n2;
    s.vec2 = TarrayD(n2 + 1);
    std::copy(y.begin(), y.end(), s.vec2.begin() + 1);
    const bool exact = n2 == 13;
    EXPECT_EQ(ttests(s, o).text.contains(QStringLiteral("Exact permutation")), exact);
    EXPECT_EQ(Ftests(s, o).text.contains(QStringLiteral("Exact permutation")), exact);
    EXPECT_EQ(manntests(s, o).text.contains(QStringLiteral("Exact permutation")), exact);
  }
}

// R wilcox.test(x, y, exact = FALSE, correct = TRUE): W 35.5 (U 6.5), p
// 0.0449077783, z 2.0055172519; the exact p by combn over the midranks
// 0.0378787879. SciPy brunnermunzel(x, y): -3.1055587924, p 0.0101277567, df
// 10.8798083068; phat 0.1547619048, Vargha-Delaney A 0.8452380952.
TEST(Twosampletests, MannWhitneyAndBrunnerMunzelAgainstRAndSciPy) {
  setruntimeseed(7);
  const Ttwosampletab tab = manntests(fixture(), fewreplicates());
  const QString equal = QStringLiteral("<ind x=\"200\"><b><i>p</i> (equal)</b>:<ind x=\"310\">");
  expectfragments(tab.text,
                  {"<i><b>x</b></i><ind x=\"200\"><i><b>y</b></i><br>",
                   "<b>Mean rank:</b><ind x=\"100\">9.0714<ind x=\"200\"><b>Mean rank:</b><ind x=\"310\">4.5833<br><br>",
                   "<b><i>U </i>:</b><ind x=\"100\">6.5<br><b><i>z</i> :</b><ind x=\"100\">2.0055" + equal + "0.044908<br>",
                   "<b>Exact permutation:</b>" + equal + "0.037879<br>",
                   "<br><b>Vargha-Delaney <i>A</i> effect size:</b><ind x=\"200\">0.8452 (large)",
                   "<b><i>phat </i>:</b><ind x=\"100\">0.15476<ind x=\"200\"><b><i>BM </i></b>:<ind x=\"310\">-3.1056",
                   "<br><b><i>df </i>:</b><ind x=\"100\">10.88" + equal + "0.010128<br>"});
  EXPECT_FALSE(tab.hasnote);

  // No overlap: BM undefined, its p values 0, df not computed.
  const Tmannwhit apart = mannwhit(twosamples({1, 2, 3}, {4, 5, 6}), 99);
  EXPECT_DOUBLE_EQ(apart.exactp, 0.1);
  EXPECT_FALSE(apart.overlap);
  EXPECT_EQ(apart.bmp, 0.0);
  EXPECT_EQ(apart.bmmontecarlop, 0.0);
  const QString text = manntests(twosamples({1, 2, 3}, {4, 5, 6}), fewreplicates()).text;
  expectfragments(text, {"Undefined (no overlap)<br><b><i>df </i>:</b><ind x=\"100\">N/A" + equal + "0<br>"});
}

// The continuity correction stops at zero: U at n1 n2 / 2 and half a unit
// below both give z = 0 and p = 1, as R's wilcox.test. Constant samples give
// every p 1.
TEST(Twosampletests, MannWhitneyContinuityAndEqualValues) {
  for (const Ttwosamples& s : {twosamples({1, 2, 3}, {1, 2, 3}), twosamples({1, 2, 3.5}, {1, 2, 3})}) {
    const Tmannwhit r = mannwhit(s, 0);
    EXPECT_EQ(r.z, 0.0);
    EXPECT_NEAR(r.p, 1.0, 1e-6);  // erfcomp(0) is 1 within its 1.2e-7
  }
  EXPECT_EQ(mannwhitneyz(4.5, 3, 3, 0.0), 0.0);
  EXPECT_GT(mannwhitneyz(3.5, 3, 3, 0.0), 0.0);
  const Tmannwhit same = mannwhit(twosamples({2, 2, 2}, {2, 2, 2, 2}), 99);
  EXPECT_EQ(same.p, 1.0);
  EXPECT_EQ(same.bm, 0.0);
  EXPECT_EQ(same.bmp, 1.0);
  EXPECT_EQ(same.montecarlop, 1.0);
  EXPECT_EQ(same.bmmontecarlop, 1.0);
  EXPECT_EQ(same.exactp, 1.0);
  EXPECT_FALSE(same.bmdefined);
}

// SciPy median_test(x, y, ties = "below"): chi2 0.853125, p 0.3556697910;
// R fisher.test of the table: 0.2657342657. With 1..4 against 1..4 every
// cell lies on its expectation: chi2 0, p 1 (SciPy as well).
TEST(Twosampletests, MoodMedianTest) {
  const Ttwosampletab tab = moodtests(fixture(), fewreplicates());
  EXPECT_EQ(tab.text,
            "<b><font color=\"gcBrown\">Mood test for equal medians</font></b><br><br><i><b>x</b></i><ind "
            "x=\"200\"><i><b>y</b></i><br><b>N:</b><ind x=\"100\">7<ind x=\"200\"><b>N:</b><ind "
            "x=\"310\">6<br><br><b>Chi<sup>2</sup>:</b><ind x=\"100\">0.85312<ind x=\"200\"><b><i>p</i> (same "
            "med.):</b><ind x=\"310\">0.35567<br><b>Fisher exact</b><ind x=\"200\"></b><b><i>p</i> (same "
            "med.):</b><ind x=\"310\">0.26573<br>");
  expectfragments(moodtests(twosamples({1, 2, 3, 4}, {1, 2, 3, 4}), {}).text,
                  {"<ind x=\"100\">0<ind x=\"200\"><b><i>p</i> (same med.):</b><ind x=\"310\">1<br>"});
  // More than half the values at the largest value: no value above the
  // median, df 0, p 1.
  expectfragments(moodtests(twosamples({1, 9, 9}, {9, 9, 2}), {}).text,
                  {"<b><i>p</i> (same med.):</b><ind x=\"310\">1<br>"});
  // Fisher's refusal stands in place of its p.
  Ttwosamples big = twosamples({}, {});
  big.n1 = big.n2 = 2600;
  big.vec1 = TarrayD(2601);
  big.vec2 = TarrayD(2601);
  for (int i = 1; i <= 2600; ++i) big.vec1[i] = big.vec2[i] = i;
  expectfragments(moodtests(big, {}).text,
                  {"<b>Fisher exact</b><ind x=\"200\"></b>Table too large for Fisher´s exact test<br>"});
}

// R ks.test(x, y): D 0.5714285714; p = Q_KS((ne + 0.12 + 0.11/ne) D) by
// SciPy special.kolmogorov: 0.1550441791. SciPy anderson_ksamp([x, y],
// midrank = False).statistic: Z 2.0314353212; p from the Part's
// approximation (1 - 0.3461 exp(-1.0332 Z)) 0.99638: 0.0459.
TEST(Twosampletests, KolmogorovSmirnovAndAndersonDarling) {
  seedrandom(3);
  const Ttwosampletab ks = kstests(fixture(), fewreplicates());
  expectfragments(ks.text, {"<b><i>D</i> :</b><ind x=\"100\">0.57143<ind x=\"200\"><b><i>p</i> (same dist.)</b>:<ind "
                            "x=\"310\">0.15504<br><b>Monte Carlo permutation:</b><ind x=\"200\"><b><i>p</i> (same "
                            "dist.)</b>:<ind x=\"310\">"});
  EXPECT_TRUE(ks.note.startsWith(QStringLiteral(
      "<i>Oltra says:</i> The Kolmogorov-Smirnov test indicates no significant difference in distribution (<i>D</i> = "
      "0.571, <i>p</i> = 0.155).")));
  EXPECT_TRUE(ks.note.endsWith(QStringLiteral(
      " By the way, equal distribution is a strange thing to test for. Are you sure you want this?")));

  const Ttwosampletab ad = adtest(fixture(), fewreplicates());
  expectfragments(ad.text, {"<b><i>Z</i> :</b><ind x=\"100\">2.0314<ind x=\"230\"><b><i>p</i> (same dist.)</b>:<ind "
                            "x=\"330\">0.0459<br><b>Monte Carlo permutation, N=999:</b>"});
  EXPECT_TRUE(ad.note.startsWith(QStringLiteral(
      "<i>Oltra says:</i> The Anderson-Darling test indicates significant difference in distribution")));

  // Identical samples: D = 0 and every shuffle is a hit.
  const TarrayD a = valuesof({1, 2, 2, 3}), b = valuesof({1, 2, 2, 3});
  EXPECT_EQ(kstwoperm(a, b, 99, 0.0), 1.0);
}

// Ties across the samples: a shuffle's distance is measured after each run of
// equal values, as the observed one. Every split of 1, 2, 2, 2, 2, 3 into
// halves has D = 1/3 (reached in different orders of summing), so every
// shuffle is a hit.
TEST(Twosampletests, KolmogorovSmirnovPermutationsUseTheObservedDistance) {
  TarrayD x = valuesof({1, 2, 2}), y = valuesof({2, 2, 3});
  double d = 0, p = 0;
  kstwosample(3, 3, x, y, d, p);
  EXPECT_NEAR(d, 1.0 / 3.0, 1e-15);
  seedrandom(11);
  EXPECT_EQ(kstwoperm(x, y, 999, d), 1.0);
}

// The Anderson-Darling permutations run below 4000 values.
TEST(Twosampletests, AndersonDarlingPermutationsStopAt4000) {
  for (std::int32_t n : {3999, 4000}) {
    Ttwosamples s = twosamples({}, {});
    s.n1 = n / 2;
    s.n2 = n - s.n1;
    s.vec1 = TarrayD(s.n1 + 1);
    s.vec2 = TarrayD(s.n2 + 1);
    for (std::int32_t i = 1; i <= s.n1; ++i) s.vec1[i] = std::sin(i);
    for (std::int32_t i = 1; i <= s.n2; ++i) s.vec2[i] = std::cos(i) * 1.1;
    const QString t = adtest(s, fewreplicates()).text;
    EXPECT_EQ(t.contains(QStringLiteral("N=999")), n == 3999);
    EXPECT_EQ(t.contains(QStringLiteral("not executed because of large sample size")), n == 4000);
  }
}

// R with the Part's formulas (log deviations, qnorm scores, ave over ties):
// T 3.7380811147, expected T 4.0583357793, z -0.2066061049, p 0.4181587461
// and 0.8363174921; CV 22.708011259 and 21.617142095 (sd/mean).
TEST(Twosampletests, CoefficientsOfVariation) {
  seedrandom(5);
  const Ttwosampletab tab = cvartests(fixture(), fewreplicates());
  expectfragments(tab.text,
                  {"<b><font color=\"gcBrown\">Fligner-Kileen test for equal coefficients of variation</font></b>",
                   "<b>CV:</b><ind x=\"100\">22.708<ind x=\"220\"><b>CV:</b><ind x=\"330\">21.617<br>",
                   "<b>95% conf.:</b><ind x=\"100\">(", "<br><br><b><i>T </i>:</b><ind x=\"100\">3.7381<br>",
                   "<b>Expected <i>T </i>:</b><ind x=\"100\">4.0583<br>", "<b><i>z </i>:</b><ind x=\"100\">-0.20661<br>",
                   "<b><i>p</i> (one-tailed):</b><ind x=\"100\">0.41816<br>",
                   "<b><i>p</i> (two-tailed):</b><ind x=\"100\">0.83632<br>"});
  // Samples of one spread: T equals its expectation, z is 0 rather than the
  // rounding residue of their difference (-3.8239E-16).
  const Ttwosamples same = twosamples({1, 2, 3}, {1, 2, 3});
  expectfragments(cvartests(same, fewreplicates()).text,
                  {"<b><i>z </i>:</b><ind x=\"100\">0<br>", "<b><i>p</i> (two-tailed):</b><ind x=\"100\">1<br>"});
  // Stops after the head at the first sample with a value not positive.
  const QString stopped = cvartests(twosamples({1, 0, 2}, {-1, 2, 3}), {}).text;
  EXPECT_TRUE(stopped.endsWith(QStringLiteral("<b>Zero or negative value in column 1</b><br>")));
  EXPECT_FALSE(stopped.contains(QStringLiteral("column 2")));
}

// Fewer than 39 bootstrap replicates have no 2.5 % order statistic: the
// limits show "N/A" (0 included); 39 give numbers.
TEST(Twosampletests, BootstrapLimitsNeedAtLeast39Replicates) {
  for (std::int32_t b : {0, 38, 39}) {
    Ttwosampleoptions o = fewreplicates();
    o.tbootN = o.cvbootN = b;
    const bool na = b < 39;
    EXPECT_EQ(ttests(fixture(), o).text.contains(QStringLiteral("(bootstrap):</b><ind x=\"220\">N/A<br>")), na) << b;
    EXPECT_EQ(cvartests(fixture(), o).text.contains(QStringLiteral("<b>95% conf.:</b><ind x=\"100\">N/A")), na) << b;
  }
}

// Zero variance: the t tab stops with its message and no note, the F tab
// says so in its note; equal values leave the Epps-Singleton W2 undefined
// (infinite in the routine), which reads N/A rather than INF.
TEST(Twosampletests, ConstantSamples) {
  const Ttwosamples s = twosamples({2, 2, 2}, {2, 2, 2});
  const Ttwosampletab t = ttests(s, {});
  EXPECT_TRUE(t.text.endsWith(QStringLiteral("<b>Zero variance, can not perform tests<br>")));
  EXPECT_FALSE(t.hasnote);
  const Ttwosampletab f = Ftests(s, {});
  EXPECT_TRUE(f.text.endsWith(QStringLiteral("<b>Zero variance, can not perform tests</b><br>")));
  EXPECT_EQ(f.note, "<i>Oltra says:</i> It seems that one or both samples consists of all identical values,  so there "
                    "is zero variance. The F test can then not be computed.");
  expectfragments(eppstest(s, {}).text, {"<b><i>W<sub>2</sub></i> :</b><ind x=\"100\">N/A<ind x=\"200\"><b><i>p</i> "
                                         "(same dist.)</b>:<ind x=\"310\">1<br><br>Small sample correction was applied"
                                         "<br><br>Distributions are not significantly different<br>"});
}

// A seeded run repeats its texts; one thread and all cores give the same
// texts and leave the generators in the same state.
TEST(Twosampletests, SeededRunsRepeatOnOneThreadAndOnAll) {
  const Ttwosamples s = twosamples({4.2, 5.1, 3.8, 6.0, 5.1, 4.7, 7.3, 5.5, 6.1, 4.4, 3.3, 8.0, 5.2, 4.9},
                                   {2.9, 3.5, 4.7, 3.2, 5.0, 3.9, 4.1, 2.2, 3.3, 4.8, 5.9, 3.0});
  auto run = [&s](bool parallel) {
    Ttwosampleoptions o;
    o.tbootN = o.tpermN = o.fpermN = o.mwpermN = o.kspermN = o.cvbootN = 2999;
    o.parallel = parallel;
    seedrandom(9);
    setruntimeseed(9);
    QStringList texts;
    for (auto* test : {ttests, Ftests, manntests, kstests, adtest, cvartests}) texts << test(s, o).text;
    texts << QString::number(randomuniform(), 'g', 17) << QString::number(runtimerandom(1000000));
    return texts;
  };
  const QStringList sequential = run(false);
  EXPECT_EQ(run(true), sequential);
  EXPECT_EQ(run(true), sequential);
}

// Two tasks drawing from the shared generators at once both finish with
// valid texts.
TEST(Twosampletests, ConcurrentRunsFinish) {
  Ttwosampleoptions o;
  o.tbootN = o.tpermN = o.kspermN = o.cvbootN = 20000;
  Ttwosampletab a, b;
  std::thread first([&] { a = ttests(fixture(), o); });
  std::thread second([&] { b = kstests(fixture(), o); });
  const Ttwosampletab c = cvartests(fixture(), o);
  first.join();
  second.join();
  for (const QString& text : {a.text, b.text, c.text}) {
    EXPECT_FALSE(text.contains(QStringLiteral("NAN"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("INF"))) << text.toStdString();
  }
}

}  // namespace
}  // namespace vemra
