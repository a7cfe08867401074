#pragma once
// Linear discriminant analysis as canonical variates analysis (Campbell &
// Atchley 1981, Syst. Zool. 30: 268-280; Mardia, Kent & Bibby 1979, ch. 11-12):
// the axes that maximise the between-groups variation relative to the pooled
// within-groups covariance S = W / (q - ng), scaled so that CV' S CV = I, the
// rows' scores on them, and the classification of every row to the group
// with the nearest mean in the Mahalanobis metric of S, also with each row
// left out (jackknifed). Matrices and vectors are used from index 1; a row
// without a group carries missinggroup.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tcvaresult {
  std::int32_t n = 0, mk = 0, ng = 0, nax = 0, q = 0;  // q: number of grouped rows
  TarrayI nwg;         // [1..ng] full-data group sizes
  TarrayDD Gmeans;     // [1..ng][1..mk] group means of the centred data
  TarrayDD covW;       // [1..mk][1..mk] S, or S^-1 once the classification ran
  TarrayD eigenvalues; // [1..nax] eigenvalues of W^-1 Bb, descending
  TarrayDD CV;         // [1..mk][1..nax] canonical coefficients ("C")
  TarrayDD CVvis;      // [1..mk][1..nax] S * CV ("WcovC", the biplot vectors)
  TarrayDD CVscores;   // [1..n][1..nax] scores of every row
  TarrayI classified;  // [1..n] predicted group (errtype 0 or 2)
  TarrayI jackknifed;  // [1..n] group with the row left out; missinggroup when none
  std::int32_t errtype = 0;  // 0 success, 1 classification failed, 2 cross-validation failed
  // The boxes of the run, which goes on after each, in order: "Jacobi did
  // not converge" for a decomposition that did not, then the classification
  // warning (errtype 1, an information box) or the cross-validation error
  // (errtype 2, an error box).
  QStringList warnings;
  // The power of the data's unit in each field (numerics/dataunit.h); covW
  // is S (unit^2) or S^-1 (1 / unit^2) by the run's outcome, converted
  // beside the call.
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tcvaresult;
    field(&T::n, 0), field(&T::mk, 0), field(&T::ng, 0), field(&T::nax, 0), field(&T::q, 0), field(&T::nwg, 0);
    field(&T::Gmeans, 1), field(&T::covW, 0), field(&T::eigenvalues, 0), field(&T::CV, -1), field(&T::CVvis, 1);
    field(&T::CVscores, 0), field(&T::classified, 0), field(&T::jackknifed, 0), field(&T::errtype, 0);
    field(&T::warnings, 0);
  }
};

// The refusal of a selection before cva: the first failed check's text, or
// an empty string. data[1..m][1..n] may hold missing cells; colnames[1..n].
QString cvarefusal(const TarrayDD& data, std::int32_t m, std::int32_t n, const TarrayI& groups,
                   std::int32_t ng, const QStringList& colnames);

// The whole analysis of B[1..n][1..mk] (centred in place by the grand mean of
// the grouped rows), groups[1..n] in 1..ng or missinggroup. Requires q > ng
// (cvarefusal). A singular S adds the classification warning (errtype 1); a
// singular S' of some left-out row adds the cross-validation error once, for
// the first such row in row order (errtype 2). Left-out rows whose group
// is emptied drop that group from the candidates and from the degrees of
// freedom q - 1 - (non-empty groups); a row left with no candidate or no
// positive divisor keeps missinggroup. Each S'^-1 comes from S^-1 by a
// rank-one (Sherman-Morrison) update, or from gaussinvert where S' is nearly
// singular. The left-out rows run on all cores when
// parallel is true, with results identical to the sequential run. The
// data are analysed in the unit of a power of two in which their largest
// deviation from the grouped mean lies near 1, so that the floor of the
// within-groups eigenvalues is relative to the data's spread; every result
// is given in the data's unit.
Tcvaresult cva(TarrayDD& B, std::int32_t n, std::int32_t mk, const TarrayI& groups, std::int32_t ng,
               bool parallel = true);

// The messages of the failures.
QString cvaclassificationwarning();
QString cvacrossvalidationerror();

}  // namespace vemra
