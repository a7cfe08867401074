// Fills, reads and sorts a sheet of 1,000,000 short numeric cells, and
// reports the memory the cell storage takes per cell.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <app/mainUnit.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>

namespace {

constexpr int cols = 100;
constexpr int rows = 10000;

void fill(vemra::Tgrid& g) {
  g.beginupdate();
  g.setcolcount(cols);
  g.setrowcount(rows);
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) g.setcell(c, r, QString::number((c * 7919 + r) % 100000 / 7.0, 'g', 6));
  g.endupdate();
}

void BM_FillMillionCells(benchmark::State& state) {
  for (auto _ : state) {
    vemra::Tgrid g;
    fill(g);
    state.counters["bytes_per_cell"] = static_cast<double>(g.storagebytes()) / (cols * rows);
  }
}
BENCHMARK(BM_FillMillionCells)->Unit(benchmark::kMillisecond);

void BM_ReadMillionCells(benchmark::State& state) {
  vemra::Tgrid g;
  fill(g);
  for (auto _ : state) {
    qsizetype total = 0;
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) total += g.cells(c, r).size();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReadMillionCells)->Unit(benchmark::kMillisecond);

// Sorts the 10,000 rows by one column in the sheet's order of cell texts, each
// key read once, as "Sort ascending" does. The peer is pandas sort_values of
// the same texts by their numeric values (sheet_bench.py).
void BM_SortRowsByColumn(benchmark::State& state) {
  vemra::Tgrid g;
  fill(g);
  const QChar separator = vemra::localedecimalseparator();
  const auto key = [separator](const QString& text) { return vemra::TmainForm::mainGridSortKey(text, separator); };
  for (auto _ : state) {
    g.sortrows(1, 0, rows - 1, state.iterations() % 2 == 1, key);
    benchmark::DoNotOptimize(g.cells(1, 0));
  }
}
BENCHMARK(BM_SortRowsByColumn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
