// Parsimony searches on characters evolved along a random binary tree (four
// states, each branch changing a character with the probability given,
// about 5% missing cells): exhaustive search of 11 taxa x 30 characters (34,459,425 trees),
// branch and bound on 20 taxa x 60 characters, and the SPR heuristic with
// 10 addition sequences on 100 taxa x 200 characters. Each run reports the
// shortest length found and the trees evaluated per second. Peer on the same
// machine (parsimony_bench.R): Fitch lengths of random trees of 100 taxa x
// 200 characters in R, vectorised over the characters.

#include <benchmark/benchmark.h>

#include <vector>

#include <analyses/clustering/parsimony.h>
#include <numerics/runtimerandom.h>

namespace {

vemra::TarrayDD evolvedcharacters(int n, int m, int changepercent) {
  vemra::setruntimeseed(12345);
  // A random binary tree: two random lineages of the active ones join in a
  // new node until one is left (taxa 1..n, inner nodes n + 1..2n - 1).
  const int nodes = 2 * n - 1;
  std::vector<int> parent(static_cast<std::size_t>(nodes) + 1, 0);
  std::vector<int> active;
  for (int t = 1; t <= n; ++t) active.push_back(t);
  for (int node = n + 1; node <= nodes; ++node)
    for (int k = 0; k < 2; ++k) {
      const auto i = static_cast<std::size_t>(vemra::runtimerandom(static_cast<std::int32_t>(active.size())));
      parent[static_cast<std::size_t>(active[i])] = node;
      active[i] = k == 0 ? active.back() : node;
      if (k == 0) active.pop_back();
    }
  vemra::TarrayDD x(n + 1, m + 1);
  std::vector<int> state(static_cast<std::size_t>(nodes) + 1);
  for (int c = 1; c <= m; ++c) {
    state[static_cast<std::size_t>(nodes)] = 0;
    for (int i = nodes - 1; i >= 1; --i) {
      const int p = state[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
      state[static_cast<std::size_t>(i)] = vemra::runtimerandom(100) < changepercent ? (p + 1 + vemra::runtimerandom(3)) % 4 : p;
    }
    for (int t = 1; t <= n; ++t)
      x[t][c] = vemra::runtimerandom(20) == 0 ? vemra::missingvalue : state[static_cast<std::size_t>(t)];
  }
  return x;
}

void parsimonysearchbench(benchmark::State& state, vemra::Tparsimonymethod method) {
  const int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
  const int change = static_cast<int>(state.range(2));
  vemra::Tparsimony engine;
  engine.loadmatrix(evolvedcharacters(n, m, change), n, m);
  vemra::Tparsimonysettings settings;
  settings.method = method;
  settings.reorderings = 9;
  std::int64_t trees = 0;
  for (auto _ : state) {
    engine.compute(settings);
    trees += engine.numtrees;
  }
  state.counters["length"] = engine.shortest;
  state.counters["kept"] = static_cast<double>(engine.forest->size());
  state.counters["trees/s"] = benchmark::Counter(static_cast<double>(trees), benchmark::Counter::kIsRate);
}

void BM_ParsimonyExhaustive(benchmark::State& state) {
  parsimonysearchbench(state, vemra::Tparsimonymethod::exhaustive);
}
void BM_ParsimonyBranchBound(benchmark::State& state) {
  parsimonysearchbench(state, vemra::Tparsimonymethod::branchbound);
}
void BM_ParsimonySPR(benchmark::State& state) { parsimonysearchbench(state, vemra::Tparsimonymethod::spr); }

BENCHMARK(BM_ParsimonyExhaustive)
    ->Args({11, 30, 15})
    ->ArgNames({"taxa", "chars", "change%"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ParsimonyBranchBound)
    ->Args({20, 60, 5})
    ->ArgNames({"taxa", "chars", "change%"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ParsimonySPR)->Args({100, 200, 15})->ArgNames({"taxa", "chars", "change%"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
