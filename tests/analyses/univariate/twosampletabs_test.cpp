/*
 * Pins, character for character, the marked-up text and the note that eight two-sample tabs build
 * from a test result, the samples and a decimal point. The first test runs the real tests on one
 * small fixture, with both random generators reseeded before each tab, so that even resampled
 * numbers can be compared exactly. The second fills result structs by hand to reach refusals and
 * left-out parts that the fixture doesn't produce, and compares mainly how the text ends. A change
 * to wording, tags, number format, replicate counts or the order of random draws shows up here as
 * a failed comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <analyses/univariate/twosampletabs.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

#include "twosamplefixture.h"

namespace vemra {
namespace {

// Each tab's test on the fixture with 199 replicates, both generators seeded,
// written with the decimal point.
Ttwosampletab fixturetab(int tab) {
  const Ttwosamples s = test::twosamplefixture();
  // With 199 replicates the Monte Carlo p values below come in steps of 1/200: the t test's 0.055
  // is 11/200 and the F test's 0.59 is 118/200. Changing the replicate number changes these
  // expected texts.
  const Ttwosampleoptions o = test::fewreplicates();
  // Both generators are reseeded on every call, and before the test runs, so a tab's numbers don't
  // depend on which tabs ran earlier. Moving the seeding out to the caller's loop would tie each
  // expected text to the draws of the tabs before it.
  seedrandom(101);
  setruntimeseed(201);
  const QChar point = QLatin1Char('.');
  // The case numbers are the row indexes of the table in TextsAndNotesOfEachTab; a tab moved here
  // must move there too.
  switch (tab) {
    case 0: return ttesttext(s, ttests(s, o), point);
    case 1: return Ftesttext(s, Ftests(s, o), point);
    // This test takes its replicate number alone, not the whole options. The number serves both
    // Monte Carlo lines of the tab: 0.035 is 7/200 for Mann-Whitney and 0.03 is 6/200 for
    // Brunner-Munzel.
    case 2: return manntext(s, mannwhit(s, o.mwpermN), point);
    case 3: return moodtext(s, moodtests(s), point);
    case 4: return kstext(s, kstests(s, o), point);
    // No options are passed, so fewreplicates() has no effect here: the text itself says N=999,
    // and its 0.042 is 42/1000.
    case 5: return adtext(s, adtest(s), point);
    case 6: return eppstext(s, eppstest(s), point);
    // Index 7 lands here, and so would any index out of range; the loop below must stay within 0
    // to 7.
    default: return cvartext(s, cvartests(s, o), point);
  }
}

// The whole text and note of each tab on the fixture, in tab order; an empty
// note: the tab has none.
TEST(Twosampletabs, TextsAndNotesOfEachTab) {
  struct Tcase {
    // Only labels a failure message; it is not compared with anything.
    const char* tab;
    const char* text;
    const char* note;
  };
  // Some expected numbers can be checked by hand. The exact permutation p values are fractions of
  // the 1716 ways to split 13 values into 7 and 6: 71/1716 = 0.041375 for t, 987/1716 = 0.57517
  // for F, 65/1716 = 0.037879 for Mann-Whitney. The value 4.7 in both samples counts as half a
  // pair, hence U = 6.5, phat = 6.5/42 = 0.15476 and A = 35.5/42 = 0.8452. D is 4/7, reached at
  // 5.0, where all of y but only 3 of the 7 x values are covered.
  const Tcase cases[] = {
      {"t test",
       "<b><font color=\"gcBrown\">t tests for equal means</font></b><br><br><i><b>x</b></i><ind x=\"220\"><"
       "i><b>y</b></i><br><b>N:</b><ind x=\"100\">7<ind x=\"220\"><b>N:</b><ind x=\"320\">6<br><b>Mean:</b><in"
       "d x=\"100\">5.1714<ind x=\"220\"><b>Mean:</b><ind x=\"320\">3.8667<br><b>95% conf.:</b><ind x=\"100\">(4"
       ".0854 6.2575)<ind x=\"220\"><b>95% conf.:</b><ind x=\"320\">(2.9895 4.7439)<br><b>Variance:</b><ind "
       "x=\"100\">1.379<ind x=\"220\"><b>Variance:</b><ind x=\"320\">0.69867<br><br><b>Difference between mean"
       "s:</b><ind x=\"220\">1.3048<br><b>95% conf. interval (parametric):</b><ind x=\"220\">(0.038245 2.571"
       "3)<br><b>95% conf. interval (bootstrap):</b><ind x=\"220\">(0.15952 2.3)<br><br><b><i>t</i> :</b><"
       "ind x=\"100\">2.2674<ind x=\"220\"><b><i>p</i> (same mean)</b>:<ind x=\"320\">0.044507<ind x=\"440\"><b>"
       "Critical <i>t</i> value (p=0.05):</b><ind x=\"600\">2.201<br><font color=\"gcBrown\"><b>Uneq. var. <"
       "i>t</i> :</b><ind x=\"100\">2.3305<ind x=\"220\"><b><i>p</i> (same mean)</b>:<ind x=\"320\">0.040439</"
       "font><ind x=\"440\"><b>Critical <i>t</i> value (p=0.05):</b><ind x=\"600\">2.2085<br><b>Monte Carlo "
       "permutation:</b><ind x=\"220\"><b><i>p</i> (same mean)</b>:<ind x=\"320\">0.055<br><b>Exact permutati"
       "on:</b><ind x=\"220\"><b><i>p</i> (same mean)</b>:<ind x=\"320\">0.041375<br><br><b>Bayes factor:</b"
       "><ind x=\"220\">1.937<ind x=\"410\"><b>Cohen´s <i>D</i>:</b><ind x=\"540\">1.261<br>No evidence for ei"
       "ther equal or unequal means<ind x=\"540\">Very large effect size<br>",
       "<i>Oltra says:</i> A lot of stuff here, but the most important is perhaps the \"Unequal variance "
       "t test\" (Welch test). It reports significant difference in means (<i>t</i> = 2.33, <i>p</i> = 0."
       "0404). You should also report the effect size, e.g. the Cohen <i>D</i>. Careful with the permuta"
       "tion test - it assumes equal variances!"},
      {"F test",
       "<b><font color=\"gcBrown\">F test for equal variances</font></b><br><br><i><b>x</b></i><ind x=\"200"
       "\"><i><b>y</b></i><br><b>N:</b><ind x=\"100\">7<ind x=\"200\"><b>N:</b><ind x=\"310\">6<br><b>Variance:"
       "</b><ind x=\"100\">1.379<ind x=\"200\"><b>Variance:</b><ind x=\"310\">0.69867<br><br><b><i>F</i> :</b>"
       "<ind x=\"100\">1.9738<ind x=\"200\"><b><i>p</i> (same var.)</b>:<ind x=\"310\">0.47255<br><b>Critical "
       "<i>F</i> value (p=0.05):</b><ind x=\"200\">6.9777<br><b>Monte Carlo permutation:</b><ind x=\"200\"><"
       "b><i>p</i> (same var.)</b>:<ind x=\"310\">0.59<br><b>Exact permutation:</b><ind x=\"200\"><b><i>p</i"
       "> (same var.)</b>:<ind x=\"310\">0.57517",
       "<i>Oltra says:</i> The classical <i>F</i> test indicates no significant difference in variance ("
       "<i>F</i> = 1.97, <i>p</i> = 0.473)."},
      {"Mann-Whitney",
       "<i><b>x</b></i><ind x=\"200\"><i><b>y</b></i><br><b>N:</b><ind x=\"100\">7<ind x=\"200\"><b>N:</b><ind"
       " x=\"310\">6<br><b>Mean rank:</b><ind x=\"100\">9.0714<ind x=\"200\"><b>Mean rank:</b><ind x=\"310\">4.5"
       "833<br><br><b><font color=\"gcBrown\">Mann-Whitney test for stochastic equality</font></b><br><b><"
       "i>U </i>:</b><ind x=\"100\">6.5<br><b><i>z</i> :</b><ind x=\"100\">2.0055<ind x=\"200\"><b><i>p</i> (e"
       "qual)</b>:<ind x=\"310\">0.044908<br><b>Monte Carlo permutation:</b><ind x=\"200\"><b><i>p</i> (equa"
       "l)</b>:<ind x=\"310\">0.035<br><b>Exact permutation:</b><ind x=\"200\"><b><i>p</i> (equal)</b>:<ind "
       "x=\"310\">0.037879<br><br><b>Vargha-Delaney <i>A</i> effect size:</b><ind x=\"200\">0.8452 (large)<b"
       "r><br><b><font color=\"gcBrown\">Brunner-Munzel test for stochastic equality</font></b><br><b><i>p"
       "hat </i>:</b><ind x=\"100\">0.15476<ind x=\"200\"><b><i>BM </i></b>:<ind x=\"310\">-3.1056<br><b><i>df"
       " </i>:</b><ind x=\"100\">10.88<ind x=\"200\"><b><i>p</i> (equal)</b>:<ind x=\"310\">0.010128<br><b>Mon"
       "te Carlo permutation:</b><ind x=\"200\"><b><i>p</i> (equal)</b>:<ind x=\"310\">0.03<br>",
       ""},
      {"Mood median",
       "<b><font color=\"gcBrown\">Mood test for equal medians</font></b><br><br><i><b>x</b></i><ind x=\"20"
       "0\"><i><b>y</b></i><br><b>N:</b><ind x=\"100\">7<ind x=\"200\"><b>N:</b><ind x=\"310\">6<br><br><b>Chi<"
       "sup>2</sup>:</b><ind x=\"100\">0.85312<ind x=\"200\"><b><i>p</i> (same med.):</b><ind x=\"310\">0.3556"
       "7<br><b>Fisher exact</b><ind x=\"200\"></b><b><i>p</i> (same med.):</b><ind x=\"310\">0.26573<br>",
       ""},
      {"Kolm-Smirnov",
       "<b><font color=\"gcBrown\">Kolmogorov-Smirnov test for equal distributions</font></b><br><br><i><b"
       ">x</b></i><ind x=\"200\"><i><b>y</b></i><br><b>N:</b><ind x=\"100\">7<ind x=\"200\"><b>N:</b><ind x=\"3"
       "10\">6<br><br><b><i>D</i> :</b><ind x=\"100\">0.57143<ind x=\"200\"><b><i>p</i> (same dist.)</b>:<ind"
       " x=\"310\">0.15504<br><b>Monte Carlo permutation:</b><ind x=\"200\"><b><i>p</i> (same dist.)</b>:<in"
       "d x=\"310\">0.17<br>",
       "<i>Oltra says:</i> The Kolmogorov-Smirnov test indicates no significant difference in distributi"
       "on (<i>D</i> = 0.571, <i>p</i> = 0.155). By the way, equal distribution is a strange thing to te"
       "st for. Are you sure you want this?"},
      {"Anderson",
       "<b><font color=\"gcBrown\">Anderson-Darling test for equal distributions</font></b><br><br><i><b>x"
       "</b></i><ind x=\"230\"><i><b>y</b></i><br><b>N:</b><ind x=\"100\">7<ind x=\"230\"><b>N:</b><ind x=\"330"
       "\">6<br><br><b><i>A<sup>2</sup><sub>mn</sub></i> :</b><ind x=\"100\">2.3495<br><b><i>Z</i> :</b><in"
       "d x=\"100\">2.0314<ind x=\"230\"><b><i>p</i> (same dist.)</b>:<ind x=\"330\">0.0459<br><b>Monte Carlo "
       "permutation, N=999:</b><ind x=\"230\"><b><i>p</i> (same dist.)</b>:<ind x=\"330\">0.042<br>",
       "<i>Oltra says:</i> The Anderson-Darling test indicates significant difference in distribution (<"
       "i>A<sup>2</sup></i> = 2.35, <i>p</i> = 0.0459). By the way, equal distribution is a strange thin"
       "g to test for. Are you sure you want this?"},
      {"Epps-Singleton",
       "<b><font color=\"gcBrown\">Epps-Singleton test for equal distributions</font></b><br><br><i><b>x</"
       "b></i><ind x=\"200\"><i><b>y</b></i><br><b>N:</b><ind x=\"100\">7<ind x=\"200\"><b>N:</b><ind x=\"310\">"
       "6<br><br><b><i>W<sub>2</sub></i> :</b><ind x=\"100\">3.384<ind x=\"200\"><b><i>p</i> (same dist.)</b"
       ">:<ind x=\"310\">0.49574<br><br>Small sample correction was applied<br><br>Distributions are not s"
       "ignificantly different<br>",
       ""},
      {"Coeff of variation",
       "<b><font color=\"gcBrown\">Fligner-Kileen test for equal coefficients of variation</font></b><br><"
       "br><i><b>x</b></i><ind x=\"220\"><i><b>y</b></i><br><b>N:</b><ind x=\"100\">7<ind x=\"220\"><b>N:</b><"
       "ind x=\"330\">6<br><b>CV:</b><ind x=\"100\">22.708<ind x=\"220\"><b>CV:</b><ind x=\"330\">21.617<br><b>9"
       "5% conf.:</b><ind x=\"100\">(15.699 35.558)<ind x=\"220\"><b>95% conf.:</b><ind x=\"330\">(17.645 35.7"
       "86)<br><br><b><i>T </i>:</b><ind x=\"100\">3.7381<br><b>Expected <i>T </i>:</b><ind x=\"100\">4.0583"
       "<br><b><i>z </i>:</b><ind x=\"100\">-0.20661<br><b><i>p</i> (one-tailed):</b><ind x=\"100\">0.41816<"
       "br><b><i>p</i> (two-tailed):</b><ind x=\"100\">0.83632<br>",
       ""},
  };
  // The bound has to follow the number of table rows: a row added without raising it would go
  // unchecked, and a larger bound would read past the table.
  for (int i = 0; i < 8; ++i) {
    const Ttwosampletab tab = fixturetab(i);
    // The expected text holds a character outside ASCII, the accent in "Cohen´s", so it must be
    // decoded as UTF-8; read as Latin-1 it would become two characters and the comparison would
    // fail.
    EXPECT_EQ(tab.text, QString::fromUtf8(cases[i].text)) << cases[i].tab;
    // The flag is checked apart from the wording: the first character of the expected note tells
    // whether the tab must report one.
    EXPECT_EQ(tab.hasnote, *cases[i].note != 0) << cases[i].tab;
    EXPECT_EQ(tab.note, QString::fromUtf8(cases[i].note)) << cases[i].tab;
  }
  // The decimal comma reaches the numbers of the text and the note.
  const Ttwosamples s = test::twosamplefixture();
  // Runs with default options and without reseeding, so only numbers that involve no random draws
  // may be compared here: the mean, the Welch t and its parametric p.
  const Ttwosampletab comma = ttesttext(s, ttests(s, {}), QLatin1Char(','));
  EXPECT_TRUE(comma.text.contains(QStringLiteral("<b>Mean:</b><ind x=\"100\">5,1714<"))) << comma.text.toStdString();
  // The note rounds more coarsely than the text: 2.3305 and 0.040439 in the tab appear here as
  // 2,33 and 0,0404.
  EXPECT_TRUE(comma.note.contains(QStringLiteral("(<i>t</i> = 2,33, <i>p</i> = 0,0404)"))) << comma.note.toStdString();
}

// Refusals and the parts a test leaves out show as the tab's last lines; the
// t tab then has no note, the F tab its own.
TEST(Twosampletabs, RefusalsAndOmittedLines) {
  const Ttwosamples s = test::twosamplefixture();
  const QChar point = QLatin1Char('.');
  const QString zero = QStringLiteral("Zero variance, can not perform tests");
  // Apart from the refusal the result keeps its default values. The text therefore ends its header
  // with a variance of 0, although the y of the fixture has 0.69867: the variance shown comes from
  // the result, not from the samples.
  Tttestresult t;
  t.refusal = zero;
  Tftestresult f;
  f.refusal = zero;
  // Refuses the Fisher part alone. Its label stays, and the refusal takes the place of the p value
  // on the same line.
  Tmoodresult mood;
  mood.fisherrefusal = QStringLiteral("Table too large for Fisher´s exact test");
  // Left at its defaults, which stand for a Monte Carlo test that was not run; the text then
  // explains the omission instead of showing a p value.
  Tadresult ad;
  Teppsresult epps;
  epps.refusal = QStringLiteral("Singular matrix, could not compute the test");
  Tcvarresult cv;
  // A refusal ends this tab straight after the sample sizes, so neither the coefficients nor T
  // appear.
  cv.refusal = QStringLiteral("Zero or negative value in column 2");
  // Has no refusal, unlike cv, so the text goes on past the sizes: intervals without limits read
  // N/A, T and its expectation are 0, and the z test is reported as failed.
  Tcvarresult flat;
  Tmannwhitresult apart;
  // Brunner-Munzel for samples that don't overlap. With bmdefined false the text says "Undefined
  // (no overlap)" in place of the infinite statistic and N/A for the degrees of freedom, while
  // both p values are still printed, as 0.
  apart.bm = std::numeric_limits<double>::infinity();
  apart.bmdefined = false;
  apart.bmp = apart.bmmontecarlop = 0.0;
  struct Tcase {
    Ttwosampletab tab;
    const char* ending;
  };
  // The first two rows must stay the t and the F tab, because the note checks after the loop pick
  // them by index.
  const Tcase cases[] = {
      {ttesttext(s, t, point), "<b>Variance:</b><ind x=\"320\">0<br><br><b>Zero variance, can not perform tests<br>"},
      {Ftesttext(s, f, point), "<br><br><b>Zero variance, can not perform tests</b><br>"},
      {moodtext(s, mood, point), "<b>Fisher exact</b><ind x=\"200\"></b>Table too large for Fisher´s exact test<br>"},
      {adtext(s, ad, point), "<br>Monte Carlo permutation test not executed because of large sample size<br>"},
      {eppstext(s, epps, point), "<br><br><i>Singular matrix, could not compute the test</i><br>"},
      {cvartext(s, cv, point), "<ind x=\"330\">6<br><b>Zero or negative value in column 2</b><br>"},
      {cvartext(s, flat, point),
       "<b>95% conf.:</b><ind x=\"100\">N/A<ind x=\"220\"><b>95% conf.:</b><ind x=\"330\">N/A<br><br><b><i>T "
       "</i>:</b><ind x=\"100\">0<br><b>Expected <i>T </i>:</b><ind x=\"100\">0<br><br>Zero standard error on "
       "<i>T</i>, <i>z</i> test failed<br>"},
      {manntext(s, apart, point),
       "<ind x=\"310\">Undefined (no overlap)<br><b><i>df </i>:</b><ind x=\"100\">N/A<ind x=\"200\"><b><i>p</i> "
       "(equal)</b>:<ind x=\"310\">0<br><b>Monte Carlo permutation:</b><ind x=\"200\"><b><i>p</i> "
       "(equal)</b>:<ind x=\"310\">0<br>"},
  };
  // Comparing the end also proves that nothing follows the refusal, which a search anywhere in the
  // text would miss.
  for (const Tcase& c : cases)
    EXPECT_TRUE(c.tab.text.endsWith(QString::fromUtf8(c.ending))) << c.tab.text.toStdString();
  EXPECT_FALSE(cases[0].tab.hasnote);
  // The match is exact, including the two spaces after "values,".
  EXPECT_EQ(cases[1].tab.note,
            "<i>Oltra says:</i> It seems that one or both samples consists of all identical values,  so there is "
            "zero variance. The F test can then not be computed.");
  // The bootstrap interval of the difference without limits reads N/A.
  Tttestresult few = ttests(s, {});
  // Clears only the bootstrap interval of a test that otherwise succeeded, so the rest of the tab
  // is still written. The line sits in the middle of the text, which is why it is searched for
  // rather than compared with the end.
  few.bootstrap = {};
  EXPECT_TRUE(ttesttext(s, few, point).text.contains(QStringLiteral("(bootstrap):</b><ind x=\"220\">N/A<br>")));
}

}  // namespace
}  // namespace vemra
