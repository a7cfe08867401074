#pragma once
// The modern analogue technique: dissimilarities between taxon compositions,
// the default dissimilarity threshold and the analogue estimates. No
// widgets. Matrices and vectors are used from index 1.

#include <QString>

#include <cstdint>

#include <numerics/records.h>

namespace vemra {

// The items of "Dissimilarity measure", in their order.
enum class Tmatmeasure { manhattan, sqrdeuclid, sqrdcosine, canberra, sqrdstdeuclid, sqrdchord, sqrdchi2, braycurtis };
// The items of "Weighting", in their order.
enum class Tmatweighting { equal, inversedissimilarity, inverserank };

// The rows' taxon cells (columns 2..numcolumns) divided by the row totals of
// their known cells; a missing cell stays missing. Refusal "Row " + name +
// " has sum zero - please remove" for the first row whose total is 0 (then
// no proportions).
QString matproportions(const Tmyarray& data, TarrayDD& proportions);

// result[i][j] := dissimilarity of row i of a (na rows) to row j of b (nb
// rows), over the ntax taxa known in both rows (c of them) and multiplied by
// ntax / c, except Bray-Curtis:
//   Manhattan            sum |a - b|
//   Squared Euclidean    sum (a - b)^2
//   Squared cosine       sum (a / sqrt A - b / sqrt B)^2, A = sum a^2, B = sum b^2; 0 when A or B is 0
//   Canberra             sum |a - b| / (a + b), terms with a + b = 0 adding nothing
//   Sqrd std Euclidean   sum (a - b)^2 / s_k, s_k the standard deviation of taxon k over
//                        the rows of b (divisor count - 1); terms with s_k = 0 adding nothing
//                        (0 also for shares equal within rounding, numerics/roundingzero.h)
//   Squared chord        sum (sqrt a - sqrt b)^2
//   Squared chi2         sum (a - b)^2 / (a + b), terms with a + b = 0 adding nothing
//   Bray-Curtis          sum |a - b| / sum (a + b), 0 when the denominator is 0, at most 1
// With a and b the same matrix (na = nb) one half is computed and mirrored.
// The rows are computed on all cores (parallel false: on this thread), the
// same values either way.
TarrayDD matdissimilarities(Tmatmeasure measure, const TarrayDD& a, std::int32_t na, const TarrayDD& b,
                            std::int32_t nb, std::int32_t ntax, bool parallel = true);

// The entries of moddist below the diagonal, row by row, sorted ascending
// by heap sort: nmod (nmod - 1) / 2 of them.
TarrayD matsorteddistances(const TarrayDD& moddist, std::int32_t nmod);
// The default threshold: the entry at rank trunc(0.1 ndist) of the sorted
// list, 0 with fewer than 10 pairs.
double matdefaultthreshold(const TarrayD& sorted);

struct Tmatoptions {
  Tmatweighting weighting = Tmatweighting::equal;
  std::int32_t nretain = 5;     // "N analogs:"
  double threshold = 0;         // "Dist. thresh.:"
  bool jump = false;            // "Jump method"
  double jumplevel = 0;         // "Jump level:", percent
};

// The analogue estimate of each target row p = 1..ntarget of dist (its
// dissimilarities to the nmod modern samples): the modern samples ranked by
// dissimilarity (heap sort carrying their numbers); with leaveout the entry
// of the target itself (number p) dropped. When the nearest lies beyond the
// threshold, or at 0 with a weighting other than "Equal", its value alone.
// Otherwise the weighted mean of env over ranks i = 1..nretain (at most the
// list) within the threshold, weights 1, 1 / d_i or 1 / i; with the jump
// method the walk stops after the analogue at rank i >= 2 whose jump
// (d_i / d_(i-1) - 1) 100 (100 when d_(i-1) = 0) reaches the jump level.
TarrayD matrecon(const TarrayDD& dist, const TarrayD& env, std::int32_t nmod, std::int32_t ntarget, bool leaveout,
                 const Tmatoptions& options);

}  // namespace vemra
