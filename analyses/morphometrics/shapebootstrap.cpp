#include "shapebootstrap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include <analyses/ordination/pcabootstrap.h>
#include <numerics/parallel.h>
#include <numerics/numfailures.h>
#include <numerics/runtimerandom.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

enum class Treplicatestate : std::uint8_t { ok, svdfailed, novariance };

struct Treplicateoutcome {
  Treplicatestate state = Treplicatestate::ok;
  bool zerovariance = false;  // the matching met a loading vector without spread
};

// The data a replicate reads and where it writes: its percent of variance of
// component c goes to pct[(c - 1) B + b - 1].
struct Treplicatejob {
  const TarrayDD& bootfrom;
  const Tcomponentcolumns& full;
  std::int32_t M, N, nc, B;
  double* pct;
};

// Replicate b from the row numbers rows[0..M - 1].
Treplicateoutcome shapereplicate(const Treplicatejob& job, const std::int32_t* rows, std::int32_t b) {
  const std::int32_t M = job.M, N = job.N;
  TarrayDD X(M + 1, N + 1);
  for (std::int32_t i = 1; i <= M; ++i) {
    const auto& from = job.bootfrom[rows[i - 1]];
    std::copy(from.begin() + 1, from.end(), X[i].begin() + 1);
  }
  centreshapecolumns(X, M, N);
  zeromissingcells(X, M, N);
  Treplicateoutcome out;
  TarrayD e;
  TarrayDD Vb;
  std::int32_t unitexponent = 0;  // percentages are the same in any unit
  if (!uniteigenanalysis(X, M, N, e, Vb, unitexponent)) {
    out.state = Treplicatestate::svdfailed;
    return out;
  }
  const auto q = static_cast<std::int32_t>(Vb.cols()) - 1;  // min(M, N)
  canonicalnullaxes(e, Vb, N, q);
  TarrayI at;
  std::vector<double> sign;
  matchcomponents(job.full, Tcomponentcolumns(Vb, N, q), N, job.nc, e, at, sign, out.zerovariance);
  double total = 0.0;
  for (std::int32_t c = 1; c <= job.nc; ++c) total += std::fabs(e[c]);
  if (total == 0.0) {
    out.state = Treplicatestate::novariance;
    return out;
  }
  for (std::int32_t c = 1; c <= job.nc; ++c)
    job.pct[static_cast<std::size_t>(c - 1) * job.B + b - 1] = 100.0 * e[c] / total;
  return out;
}

}  // namespace

void shapebootstrap(Tshapepcaresult& r, const TarrayDD& bootfrom, std::int32_t B, std::int32_t progressevery,
                    const Tshapeprogress& progress) {
  const std::int32_t M = r.M, N = r.N, nc = r.numcomp;
  r.bootn = B;
  r.bootok = false;
  r.booteiglo = TarrayD(nc + 1);
  r.booteighi = TarrayD(nc + 1);
  for (std::int32_t c = 1; c <= nc; ++c) r.booteiglo[c] = r.booteighi[c] = missingvalue;

  const std::unique_ptr<double[]> pct(new (std::nothrow) double[static_cast<std::size_t>(nc) * B]);
  if (!pct) {
    r.warnings << QStringLiteral("Not enough memory for the bootstrap");
    return;
  }
  const Tcomponentcolumns full(r.V, N, nc);
  const Treplicatejob job{bootfrom, full, M, N, nc, B, pct.get()};
  progressevery = std::max(progressevery, 1);
  std::vector<std::int32_t> rows;
  std::vector<Treplicateoutcome> outcomes;
  bool warned = false;
  // Blocks begin at each multiple of progressevery, where the progress is shown.
  for (std::int32_t first = 1; first <= B;) {
    if (first % progressevery == 0 && progress)
      progress(static_cast<int>(truncate((first * 100.0 - 100.0) / B)));
    const std::int32_t last = std::min<std::int64_t>(B, (first / progressevery + 1) * std::int64_t(progressevery) - 1);
    const std::int32_t count = last - first + 1;
    rows.resize(static_cast<std::size_t>(count) * M);
    for (std::int32_t& row : rows) row = runtimerandom(M) + 1;
    outcomes.assign(count, {});
    parallelfor(0, count - 1, [&](std::int64_t k) {
      outcomes[k] = shapereplicate(job, rows.data() + k * M, first + static_cast<std::int32_t>(k));
    });
    for (const Treplicateoutcome& out : outcomes) {
      // A loading vector without spread would give a box at every comparison
      // of every replicate: it is shown once.
      if (out.zerovariance && !warned) r.warnings << QStringLiteral("Zero variance");
      warned = warned || out.zerovariance;
      if (out.state == Treplicatestate::svdfailed) {
        r.refusal = svdfailuretext();
        return;
      }
      if (out.state == Treplicatestate::novariance) {
        r.warnings << QStringLiteral("Total variance is zero in bootstrap replicate");
        return;
      }
    }
    first = last + 1;
  }

  TarrayD x(B + 1);
  for (std::int32_t c = 1; c <= nc; ++c) {
    const double* values = pct.get() + static_cast<std::size_t>(c - 1) * B;
    std::copy(values, values + B, x.begin() + 1);
    double lower, upper;
    percentilelimits(x, B, lower, upper);
    if (ismissing(upper)) return;  // a single replicate gives no interval
    r.booteiglo[c] = lower;
    r.booteighi[c] = upper;
  }
  r.bootok = true;
}

}  // namespace vemra
