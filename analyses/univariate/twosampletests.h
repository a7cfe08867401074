#pragma once
// The tests of the two-sample tests window, one procedure per tab: t tests
// and the F test (twosamplemeans.cpp), Mann-Whitney, Brunner-Munzel and the
// Mood median test (twosampleranks.cpp), Kolmogorov-Smirnov, Anderson-Darling,
// Epps-Singleton and the coefficients of variation (twosampledistributions.cpp).
// Each is a plain function of the samples (and of the number boxes where it
// draws or enumerates; Mann-Whitney is mannwhit below) and returns the
// numbers of its tab, with a refusal text where the data leave the test
// undefined; none touches a window, so they run on a background task. The
// texts of the tabs are written from these results by twosampletabs.h.
//
// Random draws: the t bootstrap and permutations, the F permutations, the
// Kolmogorov-Smirnov and Anderson-Darling shuffles and the bootstrap of the
// coefficients of variation take the program's seeded generator
// (randomuniform); the Mann-Whitney and Brunner-Munzel relabelling takes the
// runtime generator (runtimerandom). Work that can be split runs on all
// cores with the result of one thread.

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

// The samples of values1[1..n1] and values2[1..n2] (n the length - 1), with
// values equal within rounding in either or across both (0.3 beside 0.1 +
// 0.2) made one value (joinroundingtiesinplace), as identical values are:
// every tab's ranks, medians, steps of the distribution functions and
// spreads then read them as ties and as no spread, as they read the exact
// values.
Ttwosamples twosamplesof(const QString& name1, const QString& name2, TarrayD values1, TarrayD values2);

// The number boxes under the tabs, as whole numbers.
struct Ttwosampleoptions {
  std::int32_t tbootN = 9999;   // "t test": "Bootstrap N:"
  std::int32_t tpermN = 9999;   // "t test": "Permutation N:"
  std::int32_t fpermN = 9999;   // "F test"
  std::int32_t mwpermN = 9999;  // "Mann-Whitney"
  std::int32_t kspermN = 9999;  // "Kolm-Smirnov"
  std::int32_t cvbootN = 9999;  // "Coeff of variation"
  bool parallel = true;  // false: everything on the calling thread
};

// A 95 % interval. A bootstrap of fewer than 39 replicates has no 2.5 %
// order statistic and leaves it without limits.
struct Tlimits {
  bool exist = false;
  double lower = 0, upper = 0;
  // The power of the samples' unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    field(&Tlimits::exist, 0), field(&Tlimits::lower, 1), field(&Tlimits::upper, 1);
  }
};

// The "t test" tab. With a zero variance in either sample the refusal is set
// and only the samples' means, intervals and variances are computed.
struct Tttestresult {
  double mean1 = 0, mean2 = 0, var1 = 0, var2 = 0;
  Tlimits meanlimits1, meanlimits2;  // t intervals of each mean
  QString refusal;
  double difference = 0;             // |mean1 - mean2|
  Tlimits parametric, bootstrap;     // of the difference
  double t = 0, p = 1, tcritical = 0;  // pooled variance; t signed as mean1 - mean2
  double welcht = 0, welchp = 1, welchdf = 0, welchcritical = 0;
  double montecarlop = 1;            // tpermN shuffles
  bool exact = false;                // N <= 26: exactp computed
  double exactp = 1;
  double bayesfactor = 0, cohend = 0;
  // The power of the samples' unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tttestresult;
    field(&T::mean1, 1), field(&T::mean2, 1), field(&T::var1, 2), field(&T::var2, 2), field(&T::meanlimits1, 1);
    field(&T::meanlimits2, 1), field(&T::refusal, 0), field(&T::difference, 1), field(&T::parametric, 1);
    field(&T::bootstrap, 1), field(&T::t, 0), field(&T::p, 0), field(&T::tcritical, 0), field(&T::welcht, 0);
    field(&T::welchp, 0), field(&T::welchdf, 0), field(&T::welchcritical, 0), field(&T::montecarlop, 0);
    field(&T::exact, 0), field(&T::exactp, 0), field(&T::bayesfactor, 0), field(&T::cohend, 0);
  }
};

// The "F test" tab; a zero variance sets the refusal and leaves the test out.
struct Tftestresult {
  double var1 = 0, var2 = 0;
  QString refusal;
  double f = 0, p = 1, df1 = 0, df2 = 0, fcritical = 0;
  double montecarlop = 1;  // fpermN shuffles
  bool exact = false;      // N <= 26: exactp computed
  double exactp = 1;
  // The power of the samples' unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tftestresult;
    field(&T::var1, 2), field(&T::var2, 2), field(&T::refusal, 0), field(&T::f, 0), field(&T::p, 0);
    field(&T::df1, 0), field(&T::df2, 0), field(&T::fcritical, 0), field(&T::montecarlop, 0);
    field(&T::exact, 0), field(&T::exactp, 0);
  }
};

// The "Mood median" tab: the counts above the pooled median make the 2 x 2
// table; chi-square with Yates' correction, and Fisher's exact p unless
// Fisher's routine refused the table (its message in fisherrefusal).
struct Tmoodresult {
  double median = 0;
  std::int32_t above1 = 0, above2 = 0;
  std::int32_t df = 0;
  double chi2 = 0, p = 1;
  double fisherp = 1;
  QString fisherrefusal;
};

// The "Kolm-Smirnov" tab.
struct Tksresult {
  double d = 0, p = 1;
  double montecarlop = 1;  // kspermN shuffles
};

// The "Anderson" tab: A2, its standardised Z and approximate p, and below
// 4000 values the p of 999 shuffles.
struct Tadresult {
  double a2 = 0, z = 0, p = 1;
  bool permuted = false;
  std::int32_t permutations = 0;
  double montecarlop = 1;
};

// The "Epps-Singleton" tab; a singular covariance sets the refusal.
struct Teppsresult {
  QString refusal;
  double w = 0, p = 1;       // w infinite for samples without spread
  bool smallsample = false;  // both samples below 25: the correction applied
};

// The "Coeff of variation" tab: the coefficients (percent) with bootstrap
// intervals and the Fligner-Killeen test on the log deviations. A value not
// positive sets the refusal and leaves everything out; a zero standard error
// of T leaves out z and its p.
struct Tcvarresult {
  QString refusal;
  double cv1 = 0, cv2 = 0;
  Tlimits limits1, limits2;
  double t = 0, expectedt = 0;
  bool ztested = false;
  double z = 0, p1 = 1, p2 = 1;  // p one- and two-tailed
};

Tttestresult ttests(const Ttwosamples& s, const Ttwosampleoptions& o);
Tftestresult Ftests(const Ttwosamples& s, const Ttwosampleoptions& o);
Tmoodresult moodtests(const Ttwosamples& s);
Tksresult kstests(const Ttwosamples& s, const Ttwosampleoptions& o);
Tadresult adtest(const Ttwosamples& s);
Teppsresult eppstest(const Ttwosamples& s);
Tcvarresult cvartests(const Ttwosamples& s, const Ttwosampleoptions& o);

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
// pooled; the share of the k-subsets with spread in both groups (centred
// values not equal within the rounding of the data's largest magnitude,
// Troundingspread) whose larger over smaller variance reaches the observed
// one (within a relative 1e-12).
// 1 when no subset has two non-zero variances.
double exactftest(const Ttwosamples& s, bool parallel = true);

// The results of the Mann-Whitney and Brunner-Munzel tests.
struct Tmannwhitresult {
  double u = 0, z = 0, p = 1;     // U = min(U1, n1 n2 - U1) and its normal test
  double montecarlop = 1;         // relabelling, P replicates
  double exactp = 1;              // only for N <= 26
  double a = 0.5, phat = 0.5;     // Vargha-Delaney A; the Brunner-Munzel phat
  double sum1 = 0, sum2 = 0;      // rank sums
  bool overlap = true;            // the samples' ranges overlap
  bool bmdefined = true;          // BM and df exist (overlap, not all equal, spread)
  double bm = 0, df = 0, bmp = 1; // Brunner-Munzel statistic, df and p
  double bmmontecarlop = 1;
  bool exact = false;             // N <= 26: exactp computed
};

// Mann-Whitney U with tie-corrected normal approximation, P relabellings of
// the pooled ranks by the runtime generator (each replicate N exchanges of a
// sample-1 and a sample-2 position, the walk carried on between replicates),
// the exact p (N <= 26) and the Brunner-Munzel test (Brunner and Munzel 2000)
// with its own relabelling p from the same walk. The "Mann-Whitney" tab shows
// it with the mwpermN box as P.
Tmannwhitresult mannwhit(const Ttwosamples& s, std::int32_t permutations, bool parallel = true);

// The Monte Carlo p of the Kolmogorov-Smirnov distance d of the ascending
// samples x[1..n1], y[1..n2]: P shuffles of the pooled values (x first) with
// randomuniform, each continuing from the previous order; a hit when the
// shuffle's distance (ksdistance) reaches d within a relative 1e-12.
// p = (hits + 1)/(P + 1).
double kstwoperm(const TarrayD& x, const TarrayD& y, std::int32_t permutations, double d, bool parallel = true);

}  // namespace vemra
