// Opens a native data file of 50,000 rows by 40 numeric columns, hands the
// whole block to a window as a matrix record, and saves the file again. The
// same table is written as TSV for the comparison with R (file_bench.R) and
// pandas (file_bench.py). With --once, after a run that wrote the files, it
// opens, reads and saves once and ends: the peak memory of that work under
// /usr/bin/time -v, beside the peers' --once runs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

#include <app/mainUnit.h>
#include <app/program/startup.h>
#include <sheet/sheetlayout.h>

namespace {

constexpr int cols = 40;
constexpr int rows = 50000;

QString benchfile(const char* name) { return QDir::temp().filePath(QString::fromLatin1(name)); }

// Measurement-like numbers with three to five significant digits.
QString value(int r, int c) {
  const unsigned h = static_cast<unsigned>(r) * 2654435761u ^ static_cast<unsigned>(c) * 40503u;
  return QString::number((h % 1000000) / 997.0 + c, 'g', 3 + (h % 3));
}

// Writes the table as a native file (through the program's writer) and as TSV.
void makefiles() {
  vemra::Tgrid* g = vemra::mainForm->mainGrid;
  g->beginupdate();
  g->setrowcount(vemra::firstdatarow + rows);
  g->setcolcount(vemra::firstdatacol + cols);
  QByteArray tsv = "name";
  for (int c = 0; c < cols; ++c) {
    const QString name = QStringLiteral("v%1").arg(c + 1);
    g->setcell(vemra::firstdatacol + c, vemra::namerow, name);
    tsv += "\t" + name.toLatin1();
  }
  tsv += "\n";
  for (int r = 0; r < rows; ++r) {
    tsv += "s" + QByteArray::number(r + 1);
    g->setcell(vemra::namecol, vemra::firstdatarow + r, QStringLiteral("s%1").arg(r + 1));
    for (int c = 0; c < cols; ++c) {
      const QString v = value(r, c);
      g->setcell(vemra::firstdatacol + c, vemra::firstdatarow + r, v);
      tsv += "\t" + v.toLatin1();
    }
    tsv += "\n";
  }
  g->endupdate();
  vemra::mainForm->fixgrid(1);
  vemra::mainForm->writeVemra(benchfile("vemra_file_bench.dat"));
  QFile file(benchfile("vemra_file_bench.tsv"));
  if (file.open(QIODevice::WriteOnly)) file.write(tsv);
}

void open() { vemra::mainForm->openfile(benchfile("vemra_file_bench.dat")); }

void getarray() {
  vemra::mainForm->mainGrid->setselection(
      {vemra::firstdatacol, vemra::firstdatarow, vemra::firstdatacol + cols - 1, vemra::firstdatarow + rows - 1});
  vemra::TmyarrayP arr;
  vemra::mainForm->getarray(arr, false);
  benchmark::DoNotOptimize(arr);
}

void save() { vemra::mainForm->writeVemra(benchfile("vemra_file_bench_out.dat")); }

void BM_OpenGetarraySave(benchmark::State& state) {
  for (auto _ : state) {
    open();
    getarray();
    save();
  }
}
BENCHMARK(BM_OpenGetarraySave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Open(benchmark::State& state) {
  for (auto _ : state) open();
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Getarray(benchmark::State& state) {
  for (auto _ : state) getarray();
}
BENCHMARK(BM_Getarray)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Save(benchmark::State& state) {
  for (auto _ : state) save();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vemra::startprogram({});
  if (argc > 1 && qstrcmp(argv[1], "--once") == 0) {
    if (!QFile::exists(benchfile("vemra_file_bench.dat"))) {
      fprintf(stderr, "Run file_bench without --once first: it writes the file.\n");
      return 1;
    }
    open();
    getarray();
    save();
  } else {
    makefiles();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
  }
  vemra::mainForm->dirtyflag = false;
  vemra::endprogram();
  return 0;
}
