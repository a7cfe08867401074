#pragma once
// The tests of the two-sample tests window, one procedure per tab: t tests
// and the F test (twosamplemeans.cpp), Mann-Whitney, Brunner-Munzel and the
// Mood median test (twosampleranks.cpp), Kolmogorov-Smirnov, Anderson-Darling,
// Epps-Singleton and the coefficients of variation (twosampledistributions.cpp).
// Each is a plain function of the samples and the options and returns its
// tab's text in the result markup, with the persona's note where it composes
// one; none touches a window, so they run on a background task.
//
// Random draws: the t bootstrap and permutations, the F permutations, the
// Kolmogorov-Smirnov and Anderson-Darling shuffles and the bootstrap of the
// coefficients of variation take the program's seeded generator
// (randomuniform); the Mann-Whitney and Brunner-Munzel relabelling takes the
// runtime generator (runtimerandom). Work that can be split runs on all
// cores with the result of one thread.

#include <QChar>
#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The two samples: their names (as in the sheet) and their non-missing
// values, vec1[1..n1] and vec2[1..n2], in sheet order.
struct Ttwosamples {
  QString name1, name2;
  std::int32_t n1 = 0, n2 = 0;
  TarrayD vec1, vec2;
};

// The number boxes under the tabs, as whole numbers, and how numbers are
// written.
struct Ttwosampleoptions {
  std::int32_t tbootN = 9999;   // "t test": "Bootstrap N:"
  std::int32_t tpermN = 9999;   // "t test": "Permutation N:"
  std::int32_t fpermN = 9999;   // "F test"
  std::int32_t mwpermN = 9999;  // "Mann-Whitney"
  std::int32_t kspermN = 9999;  // "Kolm-Smirnov"
  std::int32_t cvbootN = 9999;  // "Coeff of variation"
  QChar decimalseparator = QLatin1Char('.');
  bool parallel = true;  // false: everything on the calling thread
};

// A tab's text and, when the procedure composed one, its persona note.
struct Ttwosampletab {
  QString text;
  bool hasnote = false;
  QString note;
};

Ttwosampletab ttests(const Ttwosamples& s, const Ttwosampleoptions& o);
Ttwosampletab Ftests(const Ttwosamples& s, const Ttwosampleoptions& o);
Ttwosampletab manntests(const Ttwosamples& s, const Ttwosampleoptions& o);
Ttwosampletab moodtests(const Ttwosamples& s, const Ttwosampleoptions& o);
Ttwosampletab kstests(const Ttwosamples& s, const Ttwosampleoptions& o);
Ttwosampletab adtest(const Ttwosamples& s, const Ttwosampleoptions& o);
Ttwosampletab eppstest(const Ttwosamples& s, const Ttwosampleoptions& o);
Ttwosampletab cvartests(const Ttwosamples& s, const Ttwosampleoptions& o);

// The JZS Bayes factor of a two-sample t test (Rouder et al. 2009): a Cauchy
// prior of scale r = sqrt(2)/2 on the effect size, written as an integral over
// g of f(g) = (1 + ne g r^2)^(-1/2) (1 + t^2/((1 + ne g r^2) nu))^(-(nu+1)/2)
// (2 pi)^(-1/2) g^(-3/2) exp(-1/(2g)) from 0 to 50000 by 13 stages of the
// extended midpoint rule (Numerical Recipes, midpnt), divided by
// (1 + t^2/nu)^(-(nu+1)/2). ne = n1 n2/N, nu = N - 2. Above 1 favours
// unequal means.
double bayesttest(double t, double ne, double nu);

// The exact p of the pooled t test by enumerating the k-subsets of the pooled
// values (sample 1 first), k = min(n1, n2) (n2 when equal): the share of
// subsets whose absolute difference of means reaches the observed one (equal
// within a relative 1e-12). The observed split is one of the subsets.
double exactttest(const Ttwosamples& s, bool parallel = true);
// The exact p of the F test: the samples centred on their own means and
// pooled; the share of the k-subsets with both variances non-zero whose larger
// over smaller variance reaches the observed one (within a relative 1e-12).
// 1 when no subset has two non-zero variances.
double exactftest(const Ttwosamples& s, bool parallel = true);

// The results of the Mann-Whitney and Brunner-Munzel tests.
struct Tmannwhit {
  double u = 0, z = 0, p = 1;     // U = min(U1, n1 n2 - U1) and its normal test
  double montecarlop = 1;         // relabelling, P replicates
  double exactp = 1;              // only for N <= 26
  double a = 0.5, phat = 0.5;     // Vargha-Delaney A; the Brunner-Munzel phat
  double sum1 = 0, sum2 = 0;      // rank sums
  bool overlap = true;            // the samples' ranges overlap
  bool bmdefined = true;          // BM and df exist (overlap, not all equal, spread)
  double bm = 0, df = 0, bmp = 1; // Brunner-Munzel statistic, df and p
  double bmmontecarlop = 1;
};

// Mann-Whitney U with tie-corrected normal approximation, P relabellings of
// the pooled ranks by the runtime generator (each replicate N exchanges of a
// sample-1 and a sample-2 position, the walk carried on between replicates),
// the exact p (N <= 26) and the Brunner-Munzel test (Brunner and Munzel 2000)
// with its own relabelling p from the same walk.
Tmannwhit mannwhit(const Ttwosamples& s, std::int32_t permutations, bool parallel = true);

// The Monte Carlo p of the Kolmogorov-Smirnov distance d of the ascending
// samples x[1..n1], y[1..n2]: P shuffles of the pooled values (x first) with
// randomuniform, each continuing from the previous order; a hit when the
// shuffle's distance (ksdistance) reaches d within a relative 1e-12.
// p = (hits + 1)/(P + 1).
double kstwoperm(const TarrayD& x, const TarrayD& y, std::int32_t permutations, double d, bool parallel = true);

}  // namespace vemra
