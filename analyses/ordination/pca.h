#pragma once
// Principal components analysis of a data matrix (Jolliffe 2002, Principal
// Component Analysis, 2nd ed.): the eigenvalues and eigenvectors of the
// variance-covariance or correlation matrix of the analysed variables, found
// by the singular value decomposition of the centred (and, for the
// correlation matrix, standardised) data matrix itself, never of a p x p
// cross-product matrix, so that many more variables than rows can be
// analysed. Rows are samples, columns variables; matrices and vectors are
// used from index 1 and missing cells hold missingvalue.
//
// Options: the first `envn` selected columns are supplementary variables
// (correlated with the scores, not analysed); missing cells are imputed by
// column means or iteratively (rank-2 reconstruction); the components can be
// those of the within-group or the between-group variation of the first group
// column. A failure ends the run with its refusal in the result; callers
// keep their earlier result on failure.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

class Tdisttriangle;

enum class Tpcagroups { disregard, withingroup, betweengroup };

struct Tpcaoptions {
  bool correlation = false;   // "Correlation" instead of "Variance-covariance"
  Tpcagroups groups = Tpcagroups::disregard;
  bool iterative = false;     // "Iterative imputation" instead of "Mean value imputation"
  std::int32_t envn = 0;      // supplementary variables: the first envn selected columns
  std::int32_t bootn = 0;     // bootstrap replicates asked for (0 = none)
};

// The results of one run. p = N - envn analysed variables.
struct Tpcaresult {
  QString refusal;              // why the run failed; empty after success
  // Error boxes of a run that went on, in order: "Zero variance" for each
  // pair of a supplementary variable and a component without spread.
  QStringList warnings;
  std::int32_t M = 0, N = 0, p = 0, envn = 0;
  std::int32_t ng = 0;          // groups of the first group column
  bool correlation = false;
  bool groupsinforce = false;   // within- or between-group with at least two groups
  std::int32_t numcomp = 0;     // components kept: p, but at most (rows of the analysed matrix) - 1
  std::int32_t listed = 0;      // components offered in the lists: 1..numcomp as offeredcomponents finds them
  TarrayDD arr;                 // M x p: imputed, centred and (correlation) standardised data
  // The data were decomposed times 2^unitexponent (uniteigenanalysis): d
  // and totalvariance are in that unit squared, scores and arr in the
  // data's own unit.
  std::int32_t unitexponent = 0;
  TarrayD d;                    // eigenvalues 1..p in the unit, descending (0 beyond the data's rank bound)
  // p x q, q = min(p, rows of the analysed matrix): eigenvector k in column
  // k, signed so that each column sums to >= 0 (the others have eigenvalue 0)
  TarrayDD V;
  TarrayDD scores;              // M x numcomp: row i's score on component k
  TarrayDD loadcorr;            // p x numcomp: column j of arr with the scores on component k
  // The Euclidean distances between the rows of arr, built by rowdistances
  // when a plot first needs them and then shared by the copies of the result.
  mutable std::shared_ptr<const Tdisttriangle> distances;
  TarrayDD envcorr;             // envn x numcomp: supplementary variable e with the scores on k
  double totalvariance = 0;     // sum of |d_k|, k = 1..numcomp, in the unit
  double determinant = 0;       // handed to Bartlett's test
  double kmo = 0;               // Kaiser-Meyer-Olkin measure (correlation matrix only)
  TarrayDD bootfrom;            // M x p, imputed but not centred; only when a bootstrap was asked for

  // Bootstrap outputs (pcabootstrap.h). bootn is the number of replicates of
  // the bootstrap that ran (0 = none ran); bootok is false when it ran but
  // ended on a failure, leaving no limits.
  std::int32_t bootn = 0;
  bool bootok = false;
  TarrayD booteiglo, booteighi;      // 1..numcomp: limits of the percent of variance
  TarrayDD bootloadlo, bootloadhi;   // p x numcomp: limits of the coefficient [j][c]
};

// The Euclidean distances between the rows of r.arr (which has no missing
// cell after a successful run), built on the first call.
const Tdisttriangle& rowdistances(const Tpcaresult& r);

// The number of missing cells of the record, supplementary columns included.
std::int32_t missingcells(const Tmyarray& data);

// "PCA handles maximum 10,000 columns" for a record of more than 10,000
// columns (supplementary ones included), else an empty text.
QString pcacolumnlimitrefusal(std::int32_t columns);

// The whole computation of one run on the record. Its refusal ("PCA handles
// maximum 10,000 columns", "No values for variable ...", "Zero variance in
// column", "SVD did not converge", "Total variance is zero", ...) is empty on
// success; the other fields are unspecified after a refusal.
Tpcaresult principalcomponents(const Tmyarray& data, const Tpcaoptions& options);

// Eigenvalues d_j = w_j^2 / (r - 1) of the r x p matrix a from its thin
// singular value decomposition, descending (d[1..p], 0 beyond the q =
// min(r, p) that the data have), with the eigenvectors in the columns of V
// (p x q); false when the decomposition did not converge (svdfailuretext,
// numerics/numfailures.h). Singular values and eigenvector elements within
// rounding of 0 are 0 (eigen.h). The vectors of axes of eigenvalue 0 are
// as the decomposition left them (see nullaxes.h).
bool eigenanalysis(const TarrayDD& a, std::int32_t r, std::int32_t p, TarrayD& d, TarrayDD& V);

// eigenanalysis of a times the power of two 2^unitexponent that brings
// magnitudes beyond 2^-64 .. 2^64 near 1 (ordinaryunitscale; 2^0 otherwise):
// the eigenvectors are those of a, the eigenvalues d those of a times
// 2^(2 unitexponent), so that data near 1E-300 do not square to 0 nor data
// near 1E160 to infinity. Percentages of variance are the same in any unit.
bool uniteigenanalysis(const TarrayDD& a, std::int32_t r, std::int32_t p, TarrayD& d, TarrayDD& V,
                       std::int32_t& unitexponent);
// The components offered in the lists: 1..numcomp up to the first whose
// eigenvalue d_k (found in the unit 2^unitexponent, uniteigenanalysis) is
// below 1e-30 in the unit where the data's largest magnitude lies in
// [0.5, 1) (unitscalefor): data near 1E-17 offer the components that the
// same data near 1 do, while identical rows, whose centring leaves residues
// near 1E-16 of that magnitude, offer none. magnitude: the largest |value|
// of the analysed data before centring, in their own unit.
std::int32_t offeredcomponents(const TarrayD& d, std::int32_t numcomp, std::int32_t unitexponent, double magnitude);
// An eigenvalue found in the unit 2^unitexponent, in the data's own unit:
// d / 2^(2 unitexponent) (0 where that underflows).
double owneigenvalue(double d, std::int32_t unitexponent);
// Its square root, the standard deviation along the axis in the data's own
// unit: sqrt(d) / 2^unitexponent.
double owneigenvalueroot(double d, std::int32_t unitexponent);

// True when the rows' scores on an axis of this eigenvalue are all 0: the
// scores on axis k of the decomposed matrix have the sum of squares
// (r - 1) d_k, so a zero eigenvalue leaves only rounding in them. Not with
// groups in force: the rows are then scored on the axes of the within- or
// between-group matrix, whose null axes may still spread them.
bool nullscoreaxis(double eigenvalue, bool groupsinforce);

// Imputes the missing cells of the M x p matrix a in place by the rank-2
// singular value reconstruction of the (standardised, for the correlation
// matrix) data, starting from column means and repeating until the imputed
// cells change by less than 0.0001 (root of the summed squared changes, each
// change in units of its column's standard deviation over the known cells,
// so that the stop is the same in any unit) or 101 reconstructions are made. A column without a known cell keeps its
// missing cells. Ends early when a decomposition fails (err := 1, "SVD did
// not converge") or, for the correlation matrix, on a column of one value
// (err := 2, "Zero variance in column"); err is left as it is otherwise.
void iterate_missing(TarrayDD& a, std::int32_t M, std::int32_t p, bool correlation, std::int32_t& err);

// Each column of the rows x cols matrix a minus the mean of its known cells.
// Returns the first column without a known cell (left as it is, and the
// columns after it too), or 0.
std::int32_t centrecolumns(TarrayDD& a, std::int32_t rows, std::int32_t cols);
// The largest |a[i][j]| over the known cells of each column j = 1..cols (0
// for a column without one): the magnitude against which the column's
// spread is told from rounding.
TarrayD columnmagnitudes(const TarrayDD& a, std::int32_t rows, std::int32_t cols);
// Whether the known cells of column j of the centred matrix a have no spread
// within rounding of magnitude, the largest |value| the column was formed
// from before centring (Troundingspread, numerics/roundingzero.h): ten values
// 0.7 centre to residues near 1E-16, which are no spread, as ten values 5
// centre to 0.
bool columnwithoutspread(const TarrayDD& a, std::int32_t rows, std::int32_t j, double magnitude);
// Sets the known cells of every column of the centred rows x cols matrix a
// that has no spread (columnwithoutspread with magnitude[j]) to exactly 0,
// so that the residues of its centring make no axis, variance or
// correlation of their own; and, in the other columns, each cell within
// rounding of 0 relative to magnitude[j] (Troundingspread): a value equal to
// its column's mean, whose deviation is the rounding of that mean (0.2
// beside 0.1 and 0.3 centres to -2.8E-17), deviates by 0 and scores 0.
void clearroundingcolumns(TarrayDD& a, std::int32_t rows, std::int32_t cols, const TarrayD& magnitude);
// Each (centred) column divided by sqrt(sum x^2 / (k - 1)) over its k known
// cells. Returns the first column without spread (columnwithoutspread with
// magnitude[j]), leaving it and the columns after it as they are; else 0.
std::int32_t standardisecolumns(TarrayDD& a, std::int32_t rows, std::int32_t cols, const TarrayD& magnitude);

// Pearson's r from the sums of k pairs: ((k sxy - sx sy) / (k (k - 1))) /
// (sqrt(ssx / (k - 1)) sqrt(ssy / (k - 1))), ssx and ssy the sums of squares
// about the means; the caller has checked that both are above 0.
double pearsonr(double k, double sx, double sy, double sxy, double ssx, double ssy);

// Pearson's r of column iu of u with column iv of v over the rows 1..n where
// both are known, from their deviations scaled by powers of two
// (pearsoncorrelation, numerics/descriptive.h), the same in any unit of
// either. A column whose known values are equal within rounding gives 0 and raises
// zerovariance (the caller reports it).
double corrvec(const TarrayDD& u, const TarrayDD& v, std::int32_t n, std::int32_t iu, std::int32_t iv,
               bool& zerovariance);

// Turns every eigenvector (column of V) whose elements sum to a negative
// number. Where the sum is zero within rounding of the elements' moduli
// (roundingzero.h), as for every axis of data whose rows have a constant sum
// (closed compositions, the turning angles of closed outlines), rounding
// would pick the sign: such a vector is turned when its leading element
// (leadingelement, numerics/eigen.h) is negative.
void signconvention(TarrayDD& V);

// The within-group matrix of the first group column of data over columns
// envn + 1..envn + p held in a (M x p): each known cell of a grouped row minus
// its group's mean of the column's known cells (rows of no group keep their
// values), then each column centred on its known cells. The between-group
// matrix: the ng x p group means, each column centred on the unweighted mean
// of the groups. Both return the refusal "No values for variable <name> in
// group <group>" for a group without a known cell in a column, else an
// empty text.
QString withingroupmatrix(const TarrayDD& a, std::int32_t M, std::int32_t p, const Tmyarray& data, std::int32_t envn,
                          TarrayDD& W);
QString betweengroupmatrix(const TarrayDD& a, std::int32_t M, std::int32_t p, const Tmyarray& data,
                           std::int32_t envn, TarrayDD& G);

// The percent of variance of the components 1..numcomp: 100 d_k / totalvariance.
TarrayD percentvariance(const Tpcaresult& r);

// The broken-stick model of n components in percent:
// b_k = (100 / n) sum_{m = k..n} 1 / m (Jackson 1993, Ecology 74: 2204).
TarrayD brokenstick(std::int32_t n);
// nb: the leading components whose percent of variance exceeds the broken
// stick; nk: the leading components above the average 100 / n (Kaiser-Guttman).
void informativecounts(const TarrayD& pct, std::int32_t& nb, std::int32_t& nk);

// Loading correlation of variable j with component k: the correlation of
// column j of arr with the scores on component k over all M rows; 0 when
// either has no spread. Without groups in force it is
// sign(V[j][k]) sqrt(V[j][k]^2 d_k / s_j^2); with them, d_k is the variance
// of the within- or between-group matrix along the axis, not of the scores,
// and that form would exceed 1.
double loadingcorrelation(const Tpcaresult& r, std::int32_t j, std::int32_t k);

// Bartlett's test of sphericity on the determinant (p' = numcomp components):
// chi2 = -(M - (2p' + 1 + 2/p') / 6) ln det, df = (p' + 2)(p' - 1) / 2 for the
// variance-covariance matrix; chi2 = -((M - 1) - (2p' + 5) / 6) ln det,
// df = p'(p' - 1) / 2 for the correlation matrix (Bartlett 1951); a negative
// chi2 counts as 0; prob = gammq(df / 2, chi2 / 2). Only for det > 0.
struct Tbartlett {
  double chi2 = 0, df = 0, prob = 0;
};
Tbartlett bartletttest(const Tpcaresult& r);

}  // namespace vemra
