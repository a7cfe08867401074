#pragma once
// Association in a table of counts: Pearson's chi-square with a Monte Carlo
// p value from random tables with the same margins, Cramer's V and the
// contingency coefficient, cell residuals, and one column of sample counts
// tested against a column of expected values. Fisher's exact test is
// fisherexact (numerics/fisherexact.h); contingencyfisher runs it on a copy
// of the counts, as a background task does.

#include <QChar>
#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

struct Tcontingencycounts {
  TarrayII counts;  // [1..M][1..N]; empty after a refusal
  QString refusal;  // why no test can take the table; empty when one can
};

// The counts of the selection, each cell truncated to an integer; the
// refusal "Missing values not supported" at the first missing cell,
// "Negative values not supported" at the first negative one, or "All
// elements of table are zero": a table that no test of the window can take,
// refused once rather than by each test.
Tcontingencycounts contingencycounts(const Tmyarray& arr);

struct Tcntab {
  double chisq = 0, df = 0, prob = 1, cramrv = 0, ccc = 0;
  bool yates = false;  // two non-empty rows and two non-empty columns
};

// Pearson's chi-square of counts[1..ni][1..nj]: with row totals r_i, column
// totals c_j, total n, and r', c' the numbers of rows and columns whose
// total is not 0, df = (r' - 1)(c' - 1) and, over the cells, E = r_i c_j / n,
// chi2 = sum d^2/(E + 1e-10) with d = O - E; for r' = c' = 2 (Yates'
// correction) d = max(|O - E| - 0.5, 0) and cells with E = 0 add nothing
// (the correction clamped at 0, as R's chisq.test does). prob =
// gammq(df/2, chi2/2), 1 when df = 0. Cramer's V = sqrt(chi2/(n k)) with
// k = min(r', c') - 1 (0 when k <= 0); C = sqrt(chi2/(chi2 + n)).
Tcntab cntab1(const TarrayII& nn, std::int32_t ni, std::int32_t nj);

struct Tmontecarlo {
  double p = -1;    // -1 after a refusal
  QString refusal;  // why there is no p; empty otherwise
};

// The Monte Carlo p of the association chi-square: reps random tables with
// the margins of counts (randomtable, AS 159, from the runtime's generator),
// each compared by the statistic of cntab1 with chisqorg; p = (number at
// least chisqorg + 1)/(reps + 1). No p when randomtable refuses the margins,
// with the refusal "Error in Monte Carlo: zero row total" (zero column total,
// "total count > 200,000"), or an empty one for fewer than two rows or
// columns. The tables are drawn and evaluated in place. progress gets
// percentages.
Tmontecarlo montecarl(const TarrayII& counts, std::int32_t m, std::int32_t n, std::int32_t reps, double chisqorg,
                      const std::function<void(int)>& progress = {});

// Sample against expected values: column 1 of counts holds the observed
// counts O_i, column 2 of arr the expected values E_i as entered; E'_i =
// E_i sum O / sum E, chi2 = sum over E_i > 0 of (O_i - E'_i)^2/E'_i,
// df = M - 1, prob = gammq(df/2, chi2/2) (1 when df = 0).
Tcntab sampleexpected(const TarrayII& counts, const Tmyarray& arr);

// Fisher's exact test of a copy of the counts (fisherexact, exact
// throughout); the refusal of fisherexact when it could not.
struct Tcontingencyfisher {
  double p = 0;
  QString refusal;  // empty when p holds the test
};
Tcontingencyfisher contingencyfisher(TarrayII counts, std::int32_t m, std::int32_t n);

// The residual views of the grid, in the order of the window's combo.
enum Tresidualview : int {
  residraw,
  residstandardized,
  residadjusted,
  residp,
  residbonferroni,
  residexpected
};
// The values of the residual grid [1..M][1..N]; NaN where the view has no
// value ("N/A"). For the association table, with E = r_i c_j / n, d = O - E:
// raw d, standardized d/sqrt E, adjusted a = d/sqrt(E (1 - r_i/n)(1 - c_j/n)),
// p = erfcomp(|a|/sqrt 2), Bonferroni min(p M N, 1), or E (Agresti,
// Categorical Data Analysis, 2.4.5). Sample against expected: d = O_i - E_i
// with E_i as entered, raw d or d/sqrt E_i in column 1 and 0 in column 2,
// NaN in both columns for the other views.
TarrayDD contingencyresiduals(const TarrayII& counts, const Tmyarray& arr, bool expected, Tresidualview view);

}  // namespace vemra
