#pragma once
// Bootstrap confidence intervals of a principal components analysis: the rows
// are resampled with replacement, each replicate is centred (and
// standardised) and decomposed again, its components are matched to the
// full-data components by the largest absolute correlation of their
// coefficients and signed to agree with them, and the 2.5 % and 97.5 % order
// statistics of the replicates give the limits of each component's percent of
// variance and of each coefficient (Peres-Neto, Jackson and Somers 2003,
// Ecology 84: 2347, with the simple percentile interval).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include "pca.h"

namespace vemra {

// Receives the progress in percent: the window's run shows it and ends there
// once "Stop" is pressed.
using Tpcaprogress = std::function<void(int percent)>;

// B replicates (1..100) from r.bootfrom, with row numbers drawn from the
// runtime's generator (runtimerandom(M), M per replicate in row order).
// progress is called before every 100th replicate. Component c of the full
// data (c = 1..numcomp in turn) takes the replicate component among c..q
// (q = min(M, p): with fewer rows than variables the others have no variance
// and no defined direction) whose coefficients correlate most strongly with
// its own (the first on ties), its coefficients turned when that
// correlation is negative. Sets r.bootn = B, r.bootok
// and the limits (percentilelimits) of the components 1..numcomp. A replicate
// column without spread (correlation matrix: "Zero variance in column in
// bootstrap replicate") or of total variance 0 ("Total variance is zero in
// bootstrap replicate") ends the bootstrap with that warning, the limits left
// at 0 (bootok false); a component without spread in the matching warns
// "Zero variance" once. The refusal "SVD did not converge" when a
// decomposition failed, which fails the whole run.
struct Tpcabootoutcome {
  QString refusal;       // empty unless the run fails
  QStringList warnings;  // error boxes of a bootstrap that ended or went on, in order
};
Tpcabootoutcome pcabootstrap(Tpcaresult& r, std::int32_t B, const Tpcaprogress& progress = {});

// Columns 1..count of the p x count matrix v as rows of p coefficients, with
// the sums and the sums of squares about the mean that Pearson's r needs,
// and whether the coefficients are equal within rounding (Troundingspread):
// a column without spread, which corrvec does not correlate.
struct Tcomponentcolumns {
  Tcomponentcolumns(const TarrayDD& v, std::int32_t p, std::int32_t count);
  TarrayDD values;
  TarrayD sum, squares;
  std::vector<bool> flat;  // [1..count]
};

// Matches a replicate's components (q = its number of columns) to the full
// data's: for c = 1..nc in turn, the replicate component among positions
// c..q whose coefficients correlate most strongly (corrvec, absolute value)
// with those of full component c is swapped to position c, a later one only
// when stronger beyond rounding (rangewithinrounding: correlations equal in
// exact arithmetic are a tie), its eigenvalue in e carried along. at[k] := the
// replicate column now at position k; sign[c] := -1 where that correlation is
// negative, else 1. A correlation with a column without spread is taken as 0
// and raises zerovariance (the caller reports it).
void matchcomponents(const Tcomponentcolumns& full, const Tcomponentcolumns& replicate, std::int32_t p,
                     std::int32_t nc, TarrayD& e, TarrayI& at, std::vector<double>& sign, bool& zerovariance);

// Sorts the replicate values x[1..B] ascending and takes the simple
// percentile limits: lower x[trunc(0.025 B) + 1], upper x[trunc(0.975 B)]
// (so B = 100 takes elements 3 and 97, B = 40 elements 2 and 39); a single
// replicate has no upper limit (missingvalue).
void percentilelimits(TarrayD& x, std::int32_t B, double& lower, double& upper);

}  // namespace vemra
