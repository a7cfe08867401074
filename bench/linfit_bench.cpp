// The linear fit window's computation: four x-y pairs of 10,000 points under
// ordinary least squares, each with its bootstrap (1999 refits) and the
// permutation test of r (9999 shuffles); and the 9999 shuffles alone. The
// peer figures are R's lm, boot::boot (R = 1999) and
// replicate(9999, cov(x, sample(y))) on data of the same model
// (linfit_bench.R).

#include <benchmark/benchmark.h>

#include <analyses/regression/linfitcompute.h>
#include <numerics/random.h>

namespace {

// y = 3 + 1.5 x + e, x ~ N(5, 2), e ~ N(0, 1), in `pairs` pairs of columns.
vemra::Tcolumns linfitbenchcolumns(std::int32_t n, int pairs) {
  vemra::Tcolumns c;
  vemra::seedrandom(1);
  for (int k = 0; k < 2 * pairs; ++k) {
    auto col = std::make_unique<vemra::Tcolumn>();
    col->name = QStringLiteral("c%1").arg(k + 1);
    col->nall = col->n = n;
    col->vec.setlength(n + 1);
    c.columnlist.push_back(std::move(col));
  }
  for (int k = 0; k < pairs; ++k)
    for (std::int32_t i = 1; i <= n; ++i) {
      const double x = 5.0 + 2.0 * vemra::randomnormal();
      c.columnlist[2 * k]->vec[i] = x;
      c.columnlist[2 * k + 1]->vec[i] = 3.0 + 1.5 * x + vemra::randomnormal();
    }
  c.numcolumns = 2 * pairs;
  c.numrows = n;
  return c;
}

void BM_Linfitcompute(benchmark::State& state) {
  const vemra::Tcolumns c = linfitbenchcolumns(static_cast<std::int32_t>(state.range(0)), 4);
  for (auto _ : state) {
    const vemra::Tlinfitrun run = vemra::linfitcompute(c, {});
    benchmark::DoNotOptimize(run.fits[3].ppermut);
  }
}
BENCHMARK(BM_Linfitcompute)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Permutationcount(benchmark::State& state) {
  const vemra::Tcolumns c = linfitbenchcolumns(static_cast<std::int32_t>(state.range(0)), 1);
  vemra::TarrayD y = c.columnlist[1]->vec;
  for (auto _ : state) benchmark::DoNotOptimize(vemra::permutationcount(c.columnlist[0]->vec, y, c.numrows, 9999));
}
BENCHMARK(BM_Permutationcount)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
