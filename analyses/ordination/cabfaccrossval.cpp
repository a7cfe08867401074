/*
 * Produces the reconstructed values for the CABFAC window, either by passing the fitted values
 * through or by cross-validation. For cross-validation, one random sample order and its fold
 * bounds are fixed first on the calling thread. Each fold then builds its own model from the
 * training rows and writes predictions for its test rows into one shared array. Folds run block by
 * block, and a refusal from one fold discards all the values.
 */
#include "cabfaccrossval.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "cabfac.h"
#include "cabfacfolds.h"
#include "numerics/parallel.h"

namespace vemra {
namespace {

std::int32_t cabfacfoldcount(Tcabfaccrossval method, std::int32_t M) {
  switch (method) {
    case Tcabfaccrossval::leaveoneout: return M;
    case Tcabfaccrossval::tenfold: return 10;
    case Tcabfaccrossval::fivefold: return 5;
    case Tcabfaccrossval::twofold: return 2;
    case Tcabfaccrossval::none: break;
  }
  return 0;
}

// The training and test samples of fold g.
struct Tcabfacfoldrows {
  std::vector<std::int32_t> train, test;
};

// Positions are cut into folds, and a position stands for sample order[p] except in leave-one-out,
// where fold g tests sample g itself.
Tcabfacfoldrows cabfacfoldrows(Tcabfaccrossval method, const TarrayI& order, const TarrayI& bound,
                               std::int32_t g, std::int32_t M) {
  Tcabfacfoldrows rows;
  for (std::int32_t p = 1; p <= M; ++p) {
    const bool inside = p >= bound[g] && p < bound[g + 1];
    const std::int32_t sample = method == Tcabfaccrossval::leaveoneout ? p : order[p];
    (inside ? rows.test : rows.train).push_back(sample);
  }
  return rows;
}

// One fold: model on the training samples, predictions for the test samples
// into out. The refusal of the step that fails, else an empty text.
QString cabfacfold(const Tcabfacfoldrows& rows, const TarrayDD& taxa, const TarrayD& env, std::int32_t N,
                   TarrayD& out) {
  Tcabfaceigen e;
  e.M = static_cast<std::int32_t>(rows.train.size());
  e.N = N;
  e.abund.setlength(e.M + 1, N + 1);
  TarrayD y(e.M + 1);
  for (std::int32_t r = 1; r <= e.M; ++r) {
    for (std::int32_t i = 1; i <= N; ++i) e.abund[r][i] = taxa[rows.train[r - 1]][i];
    // rows.train counts from 0 and the model arrays from 1, hence r - 1.
    y[r] = env[rows.train[r - 1]];
  }
  cabfacunitrows(e.abund, e.M, N);
  if (QString refusal = cabfaceigenstep(e); !refusal.isEmpty()) return refusal;
  // With N = 12 and 3 retained eigenvalues, t is 3. A fold may therefore use fewer factors than
  // its neighbours.
  const std::int32_t t = std::min({4, N, e.eigensretain});
  if (t < 2) return QStringLiteral("Fewer than 2 eigenvalues above 0.0001 - cannot rotate factors");
  Tcabfacmodel m;
  cabfacrotate(e, t, m);
  if (QString refusal = cabfacregress(m, y, e.M); !refusal.isEmpty()) return refusal;
  for (const std::int32_t s : rows.test) out[s] = cabfacestimate(m.USS, m.b, t, &taxa[s][0], N);
  return QString();
}

}  // namespace

Tcabfacreconstruction cabfacreconstruct(Tcabfaccrossval method, const TarrayDD& taxa, const TarrayD& env,
                                        const TarrayD& fitted, std::int32_t M, std::int32_t N,
                                        const std::function<void(int)>& progress, bool parallel) {
  Tcabfacreconstruction result;
  if (method == Tcabfaccrossval::none) {
    result.values = fitted;
    return result;
  }
  const TarrayI order = cabfacorder(M);
  const std::int32_t G = cabfacfoldcount(method, M);
  const TarrayI bound = cabfacbounds(M, G);
  TarrayD values(M + 1);
  // refusals[g]: why fold g failed. Folds write only their own test samples.
  std::vector<QString> refusals(G + 1);
  // hardware_concurrency may return 0, so the block is held to at least 1. With 8 threads and 100
  // folds, blocks of 32 report 32, 64, 96 and 100 percent.
  const std::int32_t block = parallel ? std::max(1, 4 * static_cast<std::int32_t>(std::thread::hardware_concurrency())) : 1;
  for (std::int32_t first = 1; first <= G; first += block) {
    const std::int32_t last = std::min(G, first + block - 1);
    parallelfor(
        first, last,
        [&](std::int64_t g) {
          const Tcabfacfoldrows rows = cabfacfoldrows(method, order, bound, static_cast<std::int32_t>(g), M);
          // With fewer samples than folds some folds are empty: M = 7 in tenfold gives bound[1] =
          // bound[2] = 1. They are skipped and count as successful.
          if (!rows.test.empty()) refusals[g] = cabfacfold(rows, taxa, env, N, values);
        },
        parallel);
    if (progress) progress(static_cast<int>(100LL * last / G));
  }
  // Slot 0 is unused. Searching in fold order makes the reported message independent of which
  // thread finished first.
  const auto firstfailed =
      std::find_if(refusals.begin() + 1, refusals.end(), [](const QString& refusal) { return !refusal.isEmpty(); });
  if (firstfailed != refusals.end()) {
    result.refusal = *firstfailed;
    return result;
  }
  result.values = std::move(values);
  return result;
}

}  // namespace vemra
