#pragma once
// Canonical correspondence analysis (ter Braak 1986, Ecology 67: 1167; the
// weighted-regression form of Legendre & Legendre 2012, Numerical Ecology,
// 3rd ed., section 11.2) of a table of counts (sites in rows, species in
// columns M + 1..numcolumns of the selection) on the environmental variables
// in columns 1..M. The matrix of contributions to chi-square Qb is regressed,
// sites weighted by their totals, on the environment centred on its weighted
// mean and divided by its weighted standard deviation; the fitted values are
// decomposed into canonical axes. Mystery rows (all M environmental cells
// missing, the last rows of the selection) are placed afterwards from their
// counts alone. Matrices and vectors are used from index 1.
//
// A failure leaves its refusal in the result; callers keep their earlier
// result on failure. Negative counts, in the sites or the mystery rows, have
// no contributions to chi-square: "Negative values not allowed for
// correspondence analysis" (negativecountsrefusal, shares.h).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

struct Tccaresult {
  QString refusal;           // why the run failed; empty after success
  // Error boxes before the end of the run, in order: "Jacobi did not
  // converge" for each decomposition that did not (its estimates are kept).
  // A singular value decomposition that did not converge is the refusal
  // "SVD did not converge".
  QStringList warnings;
  std::int32_t M = 0, P = 0, N = 0, Nmyst = 0;
  std::int32_t numaxes = 0;  // min(P - 1, M, N - 1), fewer where the others' eigenvalues are rounding
  TarrayDD X;                // N x M: environment, imputed, unstandardised
  TarrayD fi, fj;            // site totals 1..N, species totals 1..P over the sites
  double fpp = 0;            // grand total over the sites
  TarrayDD Qb;               // N x P contributions to chi-square (0 for a species of one share, within rounding)
  double totalinert = 0;     // sum of the squares of Qb
  TarrayD fimyst, fjmyst;    // mystery-row totals; species totals over all rows
  double fppmyst = 0;
  TarrayDD Qbmyst;           // Nmyst x P
  TarrayD lambda;            // 1..P canonical eigenvalues, decreasing, none negative, 0 within rounding of 0
  TarrayDD U;                // P x P eigenvectors in the columns
  TarrayDD Vhat, Vhatmyst;   // N x P and Nmyst x P site scores
  TarrayDD Cor;              // M x numaxes: biplot scores of the environmental variables
};

// The computation on the record with M environmental columns and Nmyst
// mystery rows at the bottom (found by mysteryrows, constrained.h). progress
// receives 5, 10, 15, 35, 40, 45, 50, 70, 75, 80, 85 and 100 along the way.
// The refusal is empty on success; the other fields are unspecified after one.
Tccaresult canonicalcorrespondence(const Tmyarray& data, std::int32_t M, std::int32_t Nmyst,
                                   const std::function<void(int)>& progress);

// The constrained core on the environment r.X with its rows taken in the order
// order[1..N] (nullptr: as they stand), with the weights, Qb and totals of r:
// the environment centred on its weighted mean and divided by its weighted
// standard deviation, regressed by the pseudo-inverse of its weighted
// cross-product (singular values below 1e-6 of the largest count as 0), the
// fitted values' cross-product matrix S decomposed by Jacobi rotations.
// lambda[1..P] decreasing with negatives set to 0; U (when not nullptr) the
// eigenvectors in its columns; without U, the permutations' case, the same
// eigenvalues come from an M x M matrix instead of S. Z (when not nullptr)
// the standardised environment; progress (may be empty) gets 15, 35, 40, 45,
// 50 and 70 along the steps. Returns 0, k > 0 for a variable k of zero
// standard deviation (its values equal within rounding), or -1 when the decomposition of the cross-product did
// not converge; each Jacobi decomposition that did not converge adds 1 to
// *unconverged (when given). Shows no message, so it may run on any thread.
std::int32_t ccaconstrained(const Tccaresult& r, const std::int32_t* order, TarrayD& lambda, TarrayDD* U,
                            TarrayDD* Z, const std::function<void(int)>& progress,
                            std::int32_t* unconverged = nullptr);

// Derived scores on axis a; type2 is "Scaling Type 2".
double ccaspeciesscore(const Tccaresult& r, std::int32_t j, std::int32_t a, bool type2);
double ccasitescore(const Tccaresult& r, std::int32_t i, std::int32_t a, bool type2);  // i = 1..N + Nmyst

// The permutation test of the eigenvalues: n permutations of the environment's
// rows by rowswappermutations (constrained.h), each run through
// ccaconstrained; an axis (and the trace of the first numaxes eigenvalues)
// counts where the permuted value reaches the observed one; p = (count + 1)
// / (n + 1). progress gets the percentage every 100 permutations. The
// refusal "SVD did not converge"; a Jacobi decomposition that did not
// converge warns "Jacobi did not converge".
struct Tccapermutation {
  QString refusal;
  QStringList warnings;
  double trace = 0, tracep = 0;
  TarrayD pvec;  // 1..numaxes
};
Tccapermutation ccapermutationtest(const Tccaresult& r, std::int64_t n, const std::function<void(int)>& progress,
                                   bool parallel = true);

}  // namespace vemra
