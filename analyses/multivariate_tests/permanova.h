#pragma once
// One-way non-parametric multivariate analysis of variance (PERMANOVA;
// Anderson 2001): from the squared distances D2 between n rows,
// SST = sum_{i<j} D2[i][j] / n and SSW = sum_{i<j, same group} D2[i][j] / n_g,
// F = ((SST - SSW) / (k - 1)) / (SSW / (n - k)). With repeated measures (k
// groups of n_s rows, subject s at the s-th row of every group) the variation
// between subjects SSB_subj = SST - sum_{i<j, same subject} D2[i][j] / k is
// removed: SSE = SSW - SSB_subj and F = ((SST - SSW) / (k - 1)) /
// (SSE / ((n_s - 1)(k - 1))), as adonis2(d ~ subject + group, strata =
// subject) of vegan on balanced designs. SST - SSW and SSE within rounding
// of SST are exactly 0: groups with one centroid have F = 0, subjects that
// explain all variation within the groups an infinite F, in every unit. A
// shuffle ties the observed F within rounding where it sums other squared
// distances equal in exact arithmetic (1 - 3 beside 5 - 7 in tenths): it
// counts. No widgets.

#include <QStringList>

#include <cstdint>
#include <vector>

#include <numerics/distancechoices.h>
#include <numerics/distancelist.h>
#include <numerics/permutation.h>
#include <numerics/records.h>

#include "testdistances.h"
#include "triangle.h"

namespace vemra {

// The sums of squares of one design of n rows: the squared distances above
// the diagonal packed by Ttriangle, with what no permutation changes.
class Tpermanovass {
 public:
  // d: distances [1..n][1..n], read above the diagonal and squared in their
  // power-of-two unit (unitsquares), in which the sums are held; groupn:
  // rows per label (labels 1..K, the sizes in the whole selection); k: the
  // groups of the design (K for the main test, 2 for a pair); subjects: n_s
  // with repeated measures, 0 without.
  Tpermanovass(const TarrayDD& d, std::int32_t n, const TarrayI& groupn, std::int32_t k, std::int32_t subjects);
  Tpermanovass() : triangle_(0) {}

  double sst() const { return sst_; }
  // A sum of squares of the design in the data's unit.
  double indataunit(double ss) const { return ss / unit_ / unit_; }
  // SSW of a labelling, summed row by row above the diagonal.
  double ssw(const std::int32_t* labels) const;
  // SSE = SSW - SSB_subj of a labelling with the SSW it has.
  double sse(double ssw) const;
  // The pseudo-F of a labelling with the SSW it has.
  double F(double ssw) const;

 private:
  Ttriangle triangle_;
  double unit_ = 1;  // the power of two the distances were squared times
  std::vector<double> d2_;
  std::vector<double> groupn_;  // rows per label
  std::int32_t labelcount_ = 0, k_ = 0, subjects_ = 0;
  double sst_ = 0, ssbsubj_ = 0;
};

struct Tpermanova {
  std::int32_t M = 0, pg = 0, N = 0;
  std::int32_t subjects = 0;  // n_s with repeated measures, else 0
  TarrayI labels;  // group of each row as read
  double sst = 0, ssw = 0, sse = 0, F = 0, p = 1;  // the sums in the data's unit
  bool withinspread = false;  // SSW above 0, in the distances' own unit
  Tpermanovass design;
  QStringList warnings;  // the words of the groups a "Mixed" build dropped
  QString refusal;       // the words of a failed distance build
};

// The design of the whole selection and its statistic ("Mixed" with the
// choice given); only the words (warnings, refusal) after a failed distance
// build. Test withinspread before permuting: without it the test cannot be
// made.
Tpermanova permanovaprepare(const Tmyarray& selection, Tdistanceitem item, bool repeated, const Tmixedchoice& mixed);
// The N permutations of the main test (within subjects with repeated
// measures, else Fisher-Yates over all rows): result.p.
void permanovapermute(Tpermanova& result, std::int32_t N, Tpermutationrun& run);
// The pairwise tests with N permutations each (subject swaps with repeated
// measures, else n random transpositions); a pair with SSW = 0 gets p = 1
// and no F (no permutations). "Mixed" takes one answer per pair, in pair
// order. A failed distance build ends them (see Tpairtests).
Tpairtests permanovapairs(const Tmyarray& selection, Tdistanceitem item, bool repeated, std::int32_t N,
                          const Tmixedanswers& mixed, Tpermutationrun& run);

}  // namespace vemra
