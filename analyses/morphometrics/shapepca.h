#pragma once
// Principal components of shape coordinates (relative warps of aligned
// landmarks; also turning angles of outlines and elliptic Fourier
// coefficients): the coordinates are taken as they stand, missing cells are
// imputed or left out pairwise, the components are those of the whole data,
// or of the within-group or between-group variation of the first group
// column, and the eigenvalues d_c = w_c^2 / (R - 1) come from the singular
// value decomposition of the centred R x N matrix (Jolliffe 2002, Principal
// Component Analysis, 2nd ed.). An optional bootstrap over the rows gives
// percentile limits of each component's percent of variance.
//
// A failure ends the run with its refusal in the result; callers keep their
// earlier result on failure.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include <analyses/ordination/pca.h>
#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

enum class Tshapemissing { meanvalue, iterative, pairwise };

struct Tshapepcaoptions {
  Tshapemissing missing = Tshapemissing::meanvalue;  // used only when cells are missing
  Tpcagroups groups = Tpcagroups::disregard;
  std::int32_t bootn = 0;         // bootstrap replicates B (0 = none)
  std::int32_t progressevery = 500;  // the bootstrap reports progress every this many replicates
};

struct Tshapepcaresult {
  std::int32_t M = 0, N = 0;
  std::int32_t ng = 0;            // groups of the first group column
  bool groupsinforce = false;     // within- or between-group with at least two groups
  std::int32_t numcomp = 0;       // N, but at most (rows decomposed) - 1
  std::int32_t listed = 0;        // components offered to the plots (offeredcomponents, pca.h)
  TarrayDD arr;                   // M x N: imputed and centred; pairwise deletion keeps missing cells
  TarrayD meanshape;              // 1..N: column means after imputation, before centring
  TarrayDD distmat;               // M x M Euclidean distances of the rows of arr
  // The centred data were decomposed times 2^unitexponent
  // (uniteigenanalysis): d and totalvariance are in that unit squared,
  // arr, distmat and the scores in the data's own unit.
  std::int32_t unitexponent = 0;
  TarrayD d;                      // 1..N eigenvalues in the unit, descending (0 beyond the decomposition's rank)
  TarrayDD V;                     // N x q, q = min(N, rows decomposed): unit eigenvectors, each column summing to >= 0
  double totalvariance = 0;       // sum of |d_c|, c = 1..numcomp, in the unit
  // The run stopped at "No values for variable ..." (the windows treat it
  // apart from the other failures).
  bool novalues = false;
  QString refusal;      // why the run failed; empty after success
  QStringList warnings; // what the run met and went on from, in order (shown before the refusal)

  // Bootstrap: bootn replicates asked for and run (0: none, also when a group
  // mode refused it); bootok when limits were found (false after a failed
  // replicate, or with a single replicate, whose upper limit is missing).
  std::int32_t bootn = 0;
  bool bootrefused = false;       // asked for in a group mode: "Bootstrapping not yet supported ..."
  bool bootok = false;
  TarrayD booteiglo, booteighi;   // 1..numcomp, percent of variance; missingvalue where none
};

// Receives the bootstrap's progress in percent: the window's run shows it and
// ends there once "Stop" is pressed.
using Tshapeprogress = std::function<void(int percent)>;

// The whole computation on the record's data (one specimen per row). The
// refusal "No values for variable <name>" (+ " in group <group>"),
// "Matrix contains pairs of rows with no common known values", "SVD did not
// converge", "Total variance is zero" (also when not even the first
// component is offered, which rounding leaves of identical rows). A failure inside the bootstrap leaves
// the run a success without limits, with its warning; a bootstrap asked for
// in a group mode warns "Bootstrapping not yet supported for within- or
// between-group PCA".
Tshapepcaresult shapepca(const Tmyarray& data, const Tshapepcaoptions& options, const Tshapeprogress& progress = {});

// The factor of the scores on component c: 1, or with the eigenvalue scale
// 1 / sqrt(d_c), d_c in the data's own unit (0 when d_c = 0).
double shapescorefactor(const Tshapepcaresult& r, std::int32_t c, bool eigenvaluescale);
// The factor of the loadings on component c (the deformations along it): 1,
// or with the eigenvalue scale sqrt(d_c) (0 when d_c <= 0), so that a score
// is in standard deviations.
double shapeloadingfactor(const Tshapepcaresult& r, std::int32_t c, bool eigenvaluescale);
// Row i's score on component c: f_c sum_j arr[i][j] V[j][c] over the known
// cells of the row, 0 where the sum is within rounding of the sum of its
// terms' moduli (roundingzero.h); 0 on an axis of eigenvalue 0
// (nullscoreaxis, pca.h).
double shapescore(const Tshapepcaresult& r, std::int32_t i, std::int32_t c, bool eigenvaluescale);
// The scores of rows 1..M on component c.
TarrayD shapescores(const Tshapepcaresult& r, std::int32_t c, bool eigenvaluescale);

// Centres the columns of a (rows x cols) on their known cells
// (centrecolumns, pca.h), the deviations that rounding alone leaves taken
// as 0, as exact arithmetic leaves them: every deviation of a column without
// spread (clearroundingcolumns) and that of a value equal within rounding to
// its column's mean (rangewithinrounding: 1.05 beside the rounded mean of
// values whose exact mean it is).
void centreshapecolumns(TarrayDD& a, std::int32_t rows, std::int32_t cols);

// The unit eigenvectors V (cols x q, in columns) of the components of
// eigenvalue 0, d[c] = 0 after those of d[c] > 0: any orthonormal basis of
// what the others leave is theirs, and rounding picks one. Each is taken
// instead, in turn, from the unit vector of the variable that the vectors
// before it leave longest (the first of those equal within rounding), less
// its projections on them, so that data equal in exact arithmetic get the
// same axes in any unit.
void canonicalnullaxes(const TarrayD& d, TarrayDD& V, std::int32_t cols, std::int32_t q);

// Sets the missing cells of rows 1..rows, columns 1..cols of a to 0.
void zeromissingcells(TarrayDD& a, std::int32_t rows, std::int32_t cols);

// The percent of variance 100 d_c / totalvariance of components 1..numcomp.
TarrayD shapepercent(const Tshapepcaresult& r);

}  // namespace vemra
