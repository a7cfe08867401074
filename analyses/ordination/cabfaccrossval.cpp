#include "cabfaccrossval.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cabfac.h"
#include "cabfacfolds.h"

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

// One fold: model on the training samples, predictions for the test samples
// into out. Returns "" or the fold's message.
std::string cabfacfold(const std::vector<std::int32_t>& train, const std::vector<std::int32_t>& test,
                       const TarrayDD& taxa, const TarrayD& env, std::int32_t N, TarrayD& out) {
  Tcabfaceigen e;
  e.M = static_cast<std::int32_t>(train.size());
  e.N = N;
  e.abund.setlength(e.M + 1, N + 1);
  TarrayD y(e.M + 1);
  for (std::int32_t r = 1; r <= e.M; ++r) {
    for (std::int32_t i = 1; i <= N; ++i) e.abund[r][i] = taxa[train[r - 1]][i];
    y[r] = env[train[r - 1]];
  }
  cabfacunitrows(e.abund, e.M, N);
  if (!cabfaceigenstep(e, true)) return "Eigenanalysis did not converge";
  const std::int32_t t = std::min({4, N, e.eigensretain});
  if (t < 2) return "Fewer than 2 eigenvalues above 0.0001 - cannot rotate factors";
  Tcabfacmodel m;
  cabfacrotate(e, t, m);
  if (!cabfacregress(m, y, e.M, true)) return "Error in Gauss - singular matrix";
  std::vector<double> unit(N + 1), loadings(t + 1);
  for (const std::int32_t s : test) {
    double ss = 0;
    for (std::int32_t i = 1; i <= N; ++i) ss += taxa[s][i] * taxa[s][i];
    const double len = std::sqrt(ss);
    for (std::int32_t i = 1; i <= N; ++i) unit[i] = taxa[s][i] / len;
    for (std::int32_t c = 1; c <= t; ++c) {
      double v = 0;
      for (std::int32_t i = 1; i <= N; ++i) v += unit[i] * m.USS[i][c];
      loadings[c] = v;
    }
    out[s] = cabfacpredict(m.b, loadings.data(), t);
  }
  return {};
}

}  // namespace

Tcabfacreconstruction cabfacreconstruct(Tcabfaccrossval method, const TarrayDD& taxa, const TarrayD& env,
                                        const TarrayD& fitted, std::int32_t M, std::int32_t N) {
  Tcabfacreconstruction result;
  if (method == Tcabfaccrossval::none) {
    result.values = fitted;
    return result;
  }
  const TarrayI order = cabfacorder(M);
  const std::int32_t G = cabfacfoldcount(method, M);
  const TarrayI bound = cabfacbounds(M, G);
  TarrayD values(M + 1);
  std::vector<std::int32_t> train, test;
  for (std::int32_t g = 1; g <= G; ++g) {
    train.clear();
    test.clear();
    for (std::int32_t p = 1; p <= M; ++p) {
      const bool inside = p >= bound[g] && p < bound[g + 1];
      const std::int32_t sample = method == Tcabfaccrossval::leaveoneout ? p : order[p];
      (inside ? test : train).push_back(sample);
    }
    if (test.empty()) continue;
    std::string message = cabfacfold(train, test, taxa, env, N, values);
    if (!message.empty()) {
      result.message = std::move(message);
      return result;
    }
  }
  result.values = std::move(values);
  return result;
}

}  // namespace vemra
