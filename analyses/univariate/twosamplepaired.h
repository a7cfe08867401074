#pragma once
// The tests of the two-sample paired tests window on the complete pairs of
// two columns: a header with the samples' sizes, means and medians; the
// paired t test with its 95 % interval, the exact permutation test of the
// mean difference and the JZS Bayes factor; the sign test; and the Wilcoxon
// signed-rank test with normal, Monte Carlo and exact probabilities and the
// Vargha-Delaney A. Plain functions of the pairs that return their numbers;
// none touches a window, so they run on a background task. The Monte Carlo test draws from the runtime generator
// (runtimerandom); the enumerations run on all cores.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tcolumn;

// The complete pairs (both cells present) in row order, vec1[1..n] and
// vec2[1..n], and the names of the two columns (as in the sheet).
struct Tpairedsamples {
  QString name1, name2;
  std::int32_t n = 0;
  TarrayD vec1, vec2;
};

struct Tpairedoptions {
  bool parallel = true;  // false: everything on the calling thread
};

// The exact tests run up to this many pairs (the permutation test) or
// non-zero differences (Wilcoxon); the Monte Carlo test takes this many rounds.
inline constexpr std::int32_t pairedexactmaxn = 22;
inline constexpr std::int32_t pairedmontecarlorounds = 99999;

// The complete pairs of two columns lined up row by row (lineuprows): the
// values of one row where both are present, in row order.
Tpairedsamples completepairs(const Tcolumn& c1, const Tcolumn& c2);
// The differences vec1[i] - vec2[i], from index 1.
TarrayD paireddifferences(const Tpairedsamples& s);
// Whether the values of pair i are equal within rounding of their magnitude
// (rangewithinrounding): 0.3 and 0.1 + 0.2 are, and their difference is 0.
bool pairequal(const Tpairedsamples& s, std::int32_t i);
// Whether every pair is equal: the samples are identical.
bool pairsidentical(const Tpairedsamples& s);

// The paired t test of the differences d = vec1 - vec2.
struct Tpairedttest {
  QString refusal;  // zero variance of the differences: none of the numbers below
  double meandifference = 0;     // |mean of d|
  double lower = 0, upper = 0;   // its 95 % interval
  double t = 0, df = 0, p = 1;   // t of the signed mean of d
  bool exact = false;            // whether the exact permutation test ran (N <= pairedexactmaxn)
  double exactp = 1;
  double bayesfactor = 0;        // of unequal against equal means
};

// The sign test on the n0 non-zero differences.
struct Tpairedsigntest {
  std::int32_t n0 = 0;
  std::int32_t r = 0;  // the larger of the counts of positive and negative differences
  double p = 1;
};

// The Wilcoxon signed-rank test on the n0 non-zero differences.
struct Tpairedwilcoxon {
  std::int32_t n0 = 0;
  double w = 0;                   // the smaller signed-rank sum
  double z = 0, p = 1;            // its normal approximation
  double montecarlop = 1;         // (reaching rounds + 1)/(pairedmontecarlorounds + 1)
  bool exact = false;             // whether the exact test ran (n0 <= pairedexactmaxn)
  double exactp = 1;
  double varghadelaneya = 0;      // the share of positive differences; NaN when n0 is 0
};

// Everything the window shows: the samples' sizes, means and medians and the three tests.
struct Tpairedtests {
  QString name1, name2;
  std::int32_t n = 0;
  double mean1 = 0, mean2 = 0, median1 = 0, median2 = 0;
  Tpairedttest ttest;
  Tpairedsigntest sign;
  Tpairedwilcoxon wilcoxon;
};

// The t test of the mean difference, the exact permutation test (up to
// pairedexactmaxn pairs) and the Bayes factor (bayesttest with N and N - 1
// degrees of freedom); differences without spread (Troundingspread, each
// difference of the size of the larger of its two values) refuse the three.
Tpairedttest pairedttest(const Tpairedsamples& s, const Tpairedoptions& o);
// The sign test: r, the larger of the counts of positive and negative
// differences among the N0 non-zero ones (of the pairs not pairequal), and the two-sided binomial p,
// min(1, 2 P(X >= r)) for X ~ Bin(N0, 1/2) (as R's binom.test).
Tpairedsigntest pairedsigntest(const Tpairedsamples& s);
// The Wilcoxon test: W, the smaller signed-rank sum of the non-zero
// differences, its normal approximation, pairedmontecarlorounds random sign
// patterns, the exact p (up to pairedexactmaxn differences) and the
// Vargha-Delaney A, the share of positive differences.
Tpairedwilcoxon pairedwilcoxontest(const Tpairedsamples& s, const Tpairedoptions& o);
// The samples' summaries and the three tests in that order.
Tpairedtests pairedtests(const Tpairedsamples& s, const Tpairedoptions& o);

// The exact permutation p of the mean difference: the share of the 2^n sign
// patterns of d[1..n] (n <= 40) whose |sum| reaches the observed |sum| (equal
// within a relative 1e-12 counts, so that the observed pattern and its mirror
// always do). Each pattern's sum adds a sum over the lower half of the
// positions to one over the upper half; the patterns are split by their upper
// half over all cores (parallel true) and the integer counts added in order.
double exactpairedttest(const TarrayD& d, std::int32_t n, bool parallel = true);

}  // namespace vemra
