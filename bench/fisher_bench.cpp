// Fisher's exact test by the network algorithm on three tables at the size
// limits of the test: 5 x 8 with total 120, 4 x 4 with total 100 and 2 x 3
// with total 5000. Times are in milliseconds and include the workspace of
// each call. Beside them the Monte Carlo p of the contingency window's
// chi-square on the 5 x 8 table, from 999,999 random tables with its margins
// (peer: fisher_bench.R).

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <analyses/univariate/contingency.h>
#include <numerics/fisherexact.h>
#include <numerics/runtimerandom.h>

namespace {

using namespace vemra;

using Trows = std::vector<std::vector<std::int32_t>>;

TarrayII totable(const Trows& rows) {
  TarrayII t(static_cast<std::ptrdiff_t>(rows.size()) + 1, static_cast<std::ptrdiff_t>(rows[0].size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    std::copy(rows[i].begin(), rows[i].end(), t[static_cast<std::ptrdiff_t>(i) + 1].begin() + 1);
  return t;
}

const Trows table5x8 = {{3, 2, 4, 1, 5, 3, 2, 3},
                        {2, 4, 3, 3, 2, 3, 4, 2},
                        {4, 3, 2, 5, 3, 2, 3, 3},
                        {3, 3, 4, 2, 3, 4, 2, 2},
                        {2, 3, 2, 4, 2, 3, 4, 6}};

void runexact(benchmark::State& state, const Trows& cells) {
  const TarrayII t = totable(cells);
  const auto rows = static_cast<std::int32_t>(t.length() - 1), cols = static_cast<std::int32_t>(t.cols() - 1);
  for (auto _ : state) {
    double prt = 0.0, pre = 0.0;
    QString message;
    bool error = false;
    std::int32_t position = 0;
    fisherexact(rows, cols, t, rows, -1.0, 0.0, 0.0, prt, pre, message, error, position);
    if (error) state.SkipWithError(qPrintable(message));
    benchmark::DoNotOptimize(pre);
    state.counters["p"] = pre;
  }
}

void BM_fisher_5x8_n120(benchmark::State& state) { runexact(state, table5x8); }
BENCHMARK(BM_fisher_5x8_n120)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_fisher_4x4_n100(benchmark::State& state) {
  runexact(state, {{8, 5, 7, 6}, {6, 7, 5, 8}, {7, 6, 8, 5}, {5, 7, 6, 4}});
}
BENCHMARK(BM_fisher_4x4_n100)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_fisher_2x3_n5000(benchmark::State& state) { runexact(state, {{850, 820, 830}, {840, 810, 850}}); }
BENCHMARK(BM_fisher_2x3_n5000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_montecarlo_5x8_n120(benchmark::State& state) {
  const TarrayII t = totable(table5x8);
  setruntimeseed(1);
  const double observed = cntab1(t, 5, 8).chisq;
  for (auto _ : state) {
    const Tmontecarlo found = montecarl(t, 5, 8, 999999, observed);
    if (!found.refusal.isEmpty()) state.SkipWithError(qPrintable(found.refusal));
    benchmark::DoNotOptimize(found.p);
    state.counters["p"] = found.p;
  }
}
BENCHMARK(BM_montecarlo_5x8_n120)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
