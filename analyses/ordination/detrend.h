#pragma once
// Detrended correspondence analysis (Hill & Gauch 1980, the DECORANA
// program): reciprocal averaging on a sparse store of the positive cells of
// a samples-by-species table, four axes extracted one after the other by a
// Lanczos-type iteration through a four-by-four tridiagonal matrix, each
// later axis either detrended by segments along the earlier ones or
// orthogonalised against them, and the detrended axes rescaled non-linearly
// so that species turnover is even along them (units of the mean
// within-sample standard deviation). vegan::decorana runs the same method.
//
// Vectors are used from index 1. Samples are the kept rows (those with a
// positive cell), numbered 1..MI; species the columns 1..N, N the highest one
// with a positive cell. Every product with the data walks the entries once.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

using Tdcaints = Tvector<std::int32_t>;

// The positive cells, sample by sample in ascending species order: the
// entries IX4[i]..IEND[i] of IDAT (species) and QIDAT (values); INFLAG[k] the
// selection's number of kept sample k.
struct Tdcastore {
  std::int32_t MI = 0, N = 0;
  Tdcaints IX4, IEND, IDAT, INFLAG;
  TarrayD QIDAT;
  QString refusal;  // why there is no store; empty when it was built
};

// Builds the store from dcarr [1..dcaM species][1..dcaN samples]. The refusal
// "No more space for data" (more than NDAT positive cells), "Max number of
// columns exceeded" (more than MMAX samples kept) or "Max number of rows "
// NMAX " exceeded (" N ")".
Tdcastore QUIKIN(const TarrayDD& dcarr, std::int32_t dcaM, std::int32_t dcaN, std::int32_t MMAX, std::int32_t NMAX,
                 std::int32_t NDAT);

// Largest and smallest of X[1..M], searched from the infinities.
void XMAXMI(const TarrayD& X, double& AXMAX, double& AXMIN, std::int32_t M);
// X_i := sum over the entries of sample i of QIDAT Y[IDAT].
void YXMULT(const TarrayD& Y, TarrayD& X, const Tdcastore& s);
// Y[1..N] := 0, then Y[IDAT] += X_i QIDAT for every entry.
void XYMULT(const TarrayD& X, TarrayD& Y, const Tdcastore& s);
// Segment numbers 3..MK - 2 of the samples along X: MK - 4 equal segments
// between its smallest and largest value.
void CUTUP(const TarrayD& X, Tdcaints& IX, std::int32_t MI, std::int32_t MK);
// X minus its running mean (weights AIDOT) over segments k - 1..k + 1 of IX,
// smoothed once more over three segments.
void DETRND(TarrayD& X, const TarrayD& AIDOT, const Tdcaints& IX, std::int32_t MI, std::int32_t MK);
// Three-point smoothing of Z[1..MK], repeated until three passes in a row
// have met only positive values, at most 50 passes.
void SMOOTH(TarrayD& Z, std::int32_t MK);

// The earlier axes of an extraction: sample weights, their scores and
// segment numbers, and the options.
struct Tdcaaxes {
  std::int32_t NEIG = 0;  // axes already extracted, 0..3
  std::int32_t IRA = 0;   // 1: orthogonalise against the earlier axes; 0: detrend
  std::int32_t MK = 30;   // segment parameter
  TarrayD AIDOT;          // [1..MI] sample totals
  TarrayD ADOTJ;          // [1..N] species totals, at least 1e-11
  TarrayD XEIG1, XEIG2, XEIG3;
  Tdcaints IX1, IX2, IX3;
};

// One reciprocal-averaging step: X := weighted averages of Y, orthogonalised
// or detrended against the earlier axes; YY := species sums of X. Sample
// scores equal within rounding (equalwithinrounding, numerics/descriptive.h)
// are all samples at one score, no axis: X and YY are then 0, as for
// identical samples, whose averages are equal, not a direction that the
// rounding of samples equal within rounding would make.
void TRANS(const TarrayD& Y, TarrayD& YY, TarrayD& X, const Tdcaaxes& a, const Tdcastore& s);
// Per-segment sums along X of the within-sample variance (ZV) and of the
// sample counts corrected for sample size (ZN), over MK equal segments; X
// and Y are first shifted so that the smallest sample score is 0.
void SEGMNT(TarrayD& X, TarrayD& Y, TarrayD& ZN, TarrayD& ZV, std::int32_t MK, const TarrayD& AIDOT,
            const Tdcastore& s);
// One rescaling of an axis to even turnover (two passes).
void STRTCH(TarrayD& X, TarrayD& Y, double SHORT, const TarrayD& AIDOT, const Tdcastore& s);
// Extracts the axis after the NEIG earlier ones into the sample scores X
// [1..MI] and species scores Y [1..N], and its eigenvalue into EIG: 0 on
// success, 1 on failure (a zero weight or norm met).
int EIGY(TarrayD& X, TarrayD& Y, double& EIG, const Tdcaaxes& a, std::int32_t IRESC, double SHORT,
         const Tdcastore& s);

// The four axes as the window shows them.
struct Tdcaresult {
  QString refusal;                  // why the analysis could not start; empty otherwise
  QStringList warnings;             // the axis whose eigenanalysis failed, ending the axes
  std::int32_t dcaM = 0, dcaN = 0;  // species and samples of the selection
  std::int32_t axes = 0;            // axes extracted, 0..4
  double eig[5] = {0, 0, 0, 0, 0};  // [1..axes]
  // Integer scores trunc(100 score) of axes 1..4 by the selection's sample
  // [1..dcaN] and species [1..dcaM] numbers; false in has* where there is none
  // (a sample or species without a positive cell, or an axis not extracted).
  // An axis of eigenvalue 0 has no inertia to spread them: its scores are 0.
  Tvector<std::int32_t> sample[5], species[5];
  Tvector<char> hassample, hasspecies;
};

// The analysis of dcarr [1..dcaM species][1..dcaN samples]: detrending by
// segments (segments = the "Segments" value; mk := segments + 4 within
// 14..50) and four rescalings, or plain orthogonalised reciprocal averaging.
// The store's message is the refusal when the store cannot be built; an
// axis that fails gives the warning "Eigenanalysis failed for axis " k, with
// the axes before it in the result. check, the caller's stop point, runs
// between the steps.
Tdcaresult detrendedcorrespondence(const TarrayDD& dcarr, std::int32_t dcaM, std::int32_t dcaN, bool detrending,
                                   std::int32_t segments, const std::function<void()>& check = {});

}  // namespace vemra
