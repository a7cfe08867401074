// The whole unitary associations analysis (every step of Compute) on a
// generated presence/absence table of 1000 taxa in 50 sections of 20 levels:
// taxa living over random spans of a scale of 400 ages, each section sampling
// 20 ages with the spans shifted by up to 20 ages (the generator of the
// tests). Prints the time of each step (from one status text to the next) and
// the main counts. Times are in seconds. No other program implements the
// method, so there is no peer.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QThreadPool>

#include <cstdio>
#include <vector>

#include <analyses/stratigraphy/unitary.h>

#include "../tests/analyses/stratigraphy/unitaryfixture.h"

namespace {

struct Tstep {
  QString status;
  double seconds = 0;
};

void BM_UnitaryAssociations(benchmark::State& state) {
  QThreadPool::globalInstance()->setMaxThreadCount(static_cast<int>(state.range(0)));
  const vemra::Tmyarray arr = vemra::unitaryrandomtable(7, 1000, 50, 20, 400, 20);
  vemra::Tunitaryoptions options;
  options.selectedsections.assign(static_cast<std::size_t>(arr.group1names.size()), true);
  for (auto _ : state) {
    std::vector<Tstep> steps;
    QElapsedTimer clock;
    clock.start();
    QString current = QStringLiteral("start");
    vemra::Tunitaryprogress progress;
    progress.status = [&](const QString& text) {
      steps.push_back({current, clock.nsecsElapsed() / 1e9});
      clock.restart();
      current = text.isEmpty() ? QStringLiteral("(clique relations)") : text;
    };
    progress.confirm = [](const QString&) { return true; };
    vemra::Tunitaryresult result;
    const vemra::Tunitaryrun run = vemra::computeunitary(arr, options, result, progress);
    steps.push_back({current, clock.nsecsElapsed() / 1e9});
    state.PauseTiming();
    for (const Tstep& s : steps)
      if (s.seconds >= 0.01 || !s.status.startsWith(QStringLiteral("Removing cycles")))
        std::printf("  %-40s %8.3f\n", qPrintable(s.status), s.seconds);
    std::printf("  complete %d: %zu residual horizons, %zu cliques, %d contradictions, %d in cycles, path %zu, "
                "%d virtual edges, %zu UAs, %lld Z4 cycles\n",
                run.complete, result.BGC.levels.size(), result.BGE.size(), result.cliquegraph.contradictions,
                result.cliquegraph.cliquesincycles, result.path.pathmax.size(), result.virtualedges, result.BGI.size(),
                static_cast<long long>(result.z4.count));
    state.ResumeTiming();
  }
  QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
}
BENCHMARK(BM_UnitaryAssociations)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
