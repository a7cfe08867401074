#include "twowaypermanova.h"

#include <algorithm>
#include <vector>

#include <numerics/parallel.h>
#include <numerics/permutation.h>
#include <numerics/roundingzero.h>
#include <numerics/truncate.h>

#include "testdistances.h"
#include "triangle.h"

namespace vemra {

namespace {

// The squared distances of the design and what no permutation changes: the
// row counts per level and per cell. A row's cell label is (a - 1) nB + b.
class Ttwowaysquares {
 public:
  Ttwowaysquares(const TarrayDD& d, std::int32_t M, std::int32_t nA, std::int32_t nB, const TarrayI& cells)
      : triangle_(M), d2_(unitsquares(triangle_, d, unit_)), nA_(nA), nB_(nB) {
    sizeA_.assign(static_cast<std::size_t>(nA) + 1, 0.0);
    sizeB_.assign(static_cast<std::size_t>(nB) + 1, 0.0);
    sizeAB_.assign(static_cast<std::size_t>(nA) * nB + 1, 0.0);
    for (std::int32_t i = 1; i <= M; ++i) {
      sizeAB_[cells[i]] += 1;
      sizeA_[(cells[i] - 1) / nB + 1] += 1;
      sizeB_[(cells[i] - 1) % nB + 1] += 1;
    }
    double total = 0;
    for (std::int32_t i = 1; i < M; ++i)
      for (std::int32_t j = i + 1; j <= M; ++j) total += d2_[triangle_.index(i, j)];
    sst_ = total / M;
  }

  double sst() const { return sst_; }
  // A sum of squares in the data's unit.
  double indataunit(double ss) const { return ss / unit_ / unit_; }

  // SS_res, SSW_A and SSW_B of a labelling by cells.
  void sums(const std::int32_t* cells, double& ssres, double& sswA, double& sswB) const {
    const std::int32_t M = triangle_.n();
    std::vector<std::int32_t> a(static_cast<std::size_t>(M) + 1), b(static_cast<std::size_t>(M) + 1);
    for (std::int32_t i = 1; i <= M; ++i) {
      a[i] = (cells[i] - 1) / nB_ + 1;
      b[i] = (cells[i] - 1) % nB_ + 1;
    }
    ssres = withinsum(triangle_, d2_, cells, nA_ * nB_, sizeAB_.data());
    sswA = withinsum(triangle_, d2_, a.data(), nA_, sizeA_.data());
    sswB = withinsum(triangle_, d2_, b.data(), nB_, sizeB_.data());
  }

 private:
  Ttriangle triangle_;
  double unit_ = 1;  // the power of two the distances were squared times
  std::vector<double> d2_, sizeA_, sizeB_, sizeAB_;
  std::int32_t nA_, nB_;
  double sst_ = 0;
};

// Three figures of the effects, in the order A, B, AB.
struct Teffects {
  double A, B, AB;
};

// SS_A, SS_B and SS_AB of the sums of one labelling, each exactly 0 within
// rounding of SST: an effect that explains nothing in exact arithmetic
// leaves a difference of rounding (1E-15 of SST in tenths).
Teffects effectsums(double sst, double ssres, double sswA, double sswB) {
  const double A = sst - sswA, B = sst - sswB;
  return {withoutresidue(A, sst), withoutresidue(B, sst), withoutresidue(sst - A - B - ssres, sst)};
}

// The three pseudo-F of the sums of one labelling (the interaction's 0 when
// it has no degrees of freedom).
Teffects twowayf(double sst, double ssres, double sswA, double sswB, const Ttwowaypermanova& design) {
  const double msres = ssres / design.residual.df;
  const Teffects ss = effectsums(sst, ssres, sswA, sswB);
  return {(ss.A / design.A.df) / msres, (ss.B / design.B.df) / msres,
          design.AB.df > 0 ? (ss.AB / design.AB.df) / msres : 0.0};
}

}  // namespace

std::int32_t filledcells(const Tmyarray& selection) {
  const std::int32_t nB = selection.numgroups2;
  std::vector<bool> filled(static_cast<std::size_t>(selection.numgroups1) * nB, false);
  for (std::int32_t i = 1; i <= selection.numrows; ++i)
    filled[static_cast<std::size_t>(selection.group1nums[i] - 1) * nB + selection.group2nums[i] - 1] = true;
  return static_cast<std::int32_t>(std::count(filled.begin(), filled.end(), true));
}

Ttwowaypermanova twowaypermanova(const Tmyarray& selection, Tdistanceitem item, std::int32_t N,
                                 const Tmixedchoice& mixed, const std::function<void(int percent)>& progress) {
  Ttwowaypermanova r;
  const Ttestdistances built = buildtestdistances(item, selection, mixed);
  r.warnings = built.warnings;
  r.refusal = built.refusal;
  if (!r.refusal.isEmpty()) return r;
  const TarrayDD& d = built.d;
  const std::int32_t M = selection.numrows, nA = selection.numgroups1, nB = selection.numgroups2;
  TarrayI cells(M + 1);
  for (std::int32_t i = 1; i <= M; ++i) cells[i] = (selection.group1nums[i] - 1) * nB + selection.group2nums[i];
  const Ttwowaysquares squares(d, M, nA, nB, cells);

  r.M = M;
  r.N = N;
  r.A.df = nA - 1;
  r.B.df = nB - 1;
  const std::int32_t filled = filledcells(selection);
  r.AB.df = filled - nA - nB + 1;
  r.residual.df = M - filled;
  r.total.df = M - 1;
  double sswA = 0, sswB = 0;
  r.total.SS = squares.sst();
  squares.sums(cells.data(), r.residual.SS, sswA, sswB);
  const Teffects ss = effectsums(r.total.SS, r.residual.SS, sswA, sswB);
  r.A.SS = ss.A;
  r.B.SS = ss.B;
  r.AB.SS = ss.AB;
  for (Tpermanovasource* s : {&r.A, &r.B, &r.AB, &r.residual})
    if (s->df > 0) s->MS = s->SS / s->df;
  r.residualzero = r.residual.SS == 0;
  if (!r.residualzero) {
    r.A.tested = r.B.tested = true;
    r.AB.tested = r.AB.df > 0;
    const Teffects F = twowayf(r.total.SS, r.residual.SS, sswA, sswB, r);
    r.A.F = F.A;
    r.B.F = F.B;
    r.AB.F = F.AB;
    // Each permutation's three F, evaluated in parallel, counted per effect.
    std::int64_t reached[3] = {0, 0, 0};
    std::vector<Teffects> permuted;
    Tpermutationrun run;
    run.N = N;
    if (progress) run.tick = [&](std::int64_t k) { progress(static_cast<int>(truncate(k * 100.0 / N))); };
    permuteinblocks(cells, fisheryates(M), run, [&](const Tpermutationblock& b) {
      permuted.resize(static_cast<std::size_t>(b.count));
      parallelfor(0, b.count - 1, [&](std::int64_t q) {
        double ssres = 0, a = 0, bb = 0;
        squares.sums(b.labels(q), ssres, a, bb);
        permuted[q] = twowayf(r.total.SS, ssres, a, bb, r);
      }, run.parallel);
      // A shuffle that sums other squared distances equal in exact
      // arithmetic ties the observed F within rounding: it counts.
      for (const Teffects& f : permuted) {
        reached[0] += reacheswithinrounding(f.A, F.A);
        reached[1] += reacheswithinrounding(f.B, F.B);
        reached[2] += reacheswithinrounding(f.AB, F.AB);
      }
    });
    r.A.p = permutationp(reached[0], N);
    r.B.p = permutationp(reached[1], N);
    if (r.AB.tested) r.AB.p = permutationp(reached[2], N);
  }
  // The sums and mean squares were formed in the distances' power-of-two
  // unit; F and p are the same in any.
  for (Tpermanovasource* s : {&r.A, &r.B, &r.AB, &r.residual, &r.total}) {
    s->SS = squares.indataunit(s->SS);
    s->MS = squares.indataunit(s->MS);
  }
  return r;
}

}  // namespace vemra
