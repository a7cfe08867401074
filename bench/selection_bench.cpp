// Hands a selection of 10,000 rows by 100 numeric columns (and one group
// column) to a window, as a matrix record and as columns: the first step of
// every analysis.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <app/mainUnit.h>
#include <app/program/startup.h>
#include <sheet/sheetlayout.h>

namespace {

constexpr int cols = 100;
constexpr int rows = 10000;

void fillsheet() {
  vemra::Tgrid* g = vemra::mainForm->mainGrid;
  g->beginupdate();
  // Data cells start at firstdatarow and firstdatacol, so the sheet needs those offsets on top of
  // the data size; the extra column holds the groups.
  g->setrowcount(vemra::firstdatarow + rows);
  g->setcolcount(vemra::firstdatacol + cols + 1);
  // The remainder is taken in integers before the real division: c = 1, r = 2 gives 7921 / 7,
  // stored as "1131.57".
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r)
      g->setcell(vemra::firstdatacol + c, vemra::firstdatarow + r, QString::number((c * 7919 + r) % 100000 / 7.0, 'g', 6));
  const int groupcol = vemra::firstdatacol + cols;
  g->setcell(groupcol, vemra::typerow, QStringLiteral("Group"));
  // Twelve groups recur down the rows, "site 0" to "site 11".
  for (int r = 0; r < rows; ++r) g->setcell(groupcol, vemra::firstdatarow + r, QStringLiteral("site %1").arg(r % 12));
  // Both corners are inclusive, hence the - 1 on the last row, while groupcol itself is the last
  // column.
  g->setselection({vemra::firstdatacol, vemra::firstdatarow, groupcol, vemra::firstdatarow + rows - 1});
  g->endupdate();
}

void BM_Getarray(benchmark::State& state) {
  for (auto _ : state) {
    // Declared inside the loop so that each pass starts from an empty result.
    vemra::TmyarrayP arr;
    benchmark::DoNotOptimize(vemra::mainForm->getarray(arr, false));
  }
}
BENCHMARK(BM_Getarray)->Unit(benchmark::kMillisecond);

void BM_Getcolumns(benchmark::State& state) {
  for (auto _ : state) {
    vemra::TcolumnsP columns;
    benchmark::DoNotOptimize(vemra::mainForm->getcolumns(columns));
  }
}
BENCHMARK(BM_Getcolumns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so this must be set first;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vemra::startprogram({});
  // Filled once, outside the timed loops; both benchmarks read this same selection through
  // mainForm.
  fillsheet();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  vemra::mainForm->dirtyflag = false;
  vemra::endprogram();
  return 0;
}
