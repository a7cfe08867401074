// The whole unitary associations analysis (every step of Compute) on a
// generated presence/absence table of 1000 taxa in 50 sections of 20 levels:
// taxa living over random spans of a scale of 400 ages, each section sampling
// 20 ages with the spans shifted by up to 20 ages (the generator of the
// tests). Prints the time of each step (from one status text to the next) and
// the main counts. Then, on the result of that run, the result tables'
// computations and the display lists of the three circle graphs with every
// option on (the window's redraw work, without rendering). Times are in
// seconds. No other program implements the method, so there is no peer.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QThreadPool>

#include <cstdio>
#include <vector>

#include <analyses/stratigraphy/unitary.h>
#include <analyses/stratigraphy/unitaryUnit.h>
#include <analyses/stratigraphy/unitaryplots.h>
#include <analyses/stratigraphy/unitaryresults.h>
#include <analyses/stratigraphy/unitarytaxontables.h>
#include <graph/grcontext.h>
#include <numerics/runpool.h>

#include "../tests/analyses/stratigraphy/unitaryfixture.h"

namespace {

struct Tstep {
  QString status;
  double seconds = 0;
};

void BM_UnitaryAssociations(benchmark::State& state) {
  vemra::runpool().setMaxThreadCount(static_cast<int>(state.range(0)));
  const vemra::Tmyarray arr = vemra::unitaryrandomtable(7, 1000, 50, 20, 400, 20);
  vemra::Tunitaryoptions options;
  options.selectedsections.assign(static_cast<std::size_t>(arr.group1names.size()), true);
  for (auto _ : state) {
    std::vector<Tstep> steps;
    QElapsedTimer clock;
    clock.start();
    QString current = QStringLiteral("start");
    vemra::Tunitaryprogress progress;
    progress.status = [&](vemra::Tunitarystep step, std::int32_t number) {
      steps.push_back({current, clock.nsecsElapsed() / 1e9});
      clock.restart();
      const QString text = vemra::unitarysteptext(step, number);
      current = text.isEmpty() ? QStringLiteral("(clique relations)") : text;
    };
    const vemra::Tunitaryresult result = vemra::computeunitary(arr, options, progress);
    steps.push_back({current, clock.nsecsElapsed() / 1e9});
    state.PauseTiming();
    for (const Tstep& s : steps)
      if (s.seconds >= 0.01 || !s.status.startsWith(QStringLiteral("Removing cycles")))
        std::printf("  %-40s %8.3f\n", qPrintable(s.status), s.seconds);
    std::printf("  refused %d: %zu residual horizons, %zu cliques, %d contradictions, %d in cycles, path %zu, "
                "%d virtual edges, %zu UAs, %lld Z4 cycles\n",
                !result.refusal.isEmpty(), result.BGC.levels.size(), result.BGE.size(), result.cliquegraph.contradictions,
                result.cliquegraph.cliquesincycles, result.path.pathmax.size(), result.virtualedges, result.BGI.size(),
                static_cast<long long>(result.z4.count));
    state.ResumeTiming();
  }
  vemra::runpool().setMaxThreadCount(QThread::idealThreadCount());
}
BENCHMARK(BM_UnitaryAssociations)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Runs one piece of the result work and prints its time and a count.
template <typename F>
void uabenchstep(const char* name, F&& work) {
  QElapsedTimer clock;
  clock.start();
  const std::size_t count = work();
  std::printf("  %-40s %8.3f  (%zu)\n", name, clock.nsecsElapsed() / 1e9, count);
}

void BM_UnitaryResults(benchmark::State& state) {
  const vemra::Tmyarray arr = vemra::unitaryrandomtable(7, 1000, 50, 20, 400, 20);
  vemra::Tunitaryoptions options;
  options.selectedsections.assign(static_cast<std::size_t>(arr.group1names.size()), true);
  vemra::Tunitaryprogress progress;
  progress.status = [](vemra::Tunitarystep, std::int32_t) {};
  const vemra::Tunitaryresult r = vemra::computeunitary(arr, options, progress);
  const std::int32_t n = r.numspecies;
  const auto numuas = static_cast<std::int32_t>(r.BGI.size());
  const auto m = static_cast<std::int32_t>(r.BGE.size());
  QStringList names = arr.colnames;
  for (auto _ : state) {
    uabenchstep("UA table sorted", [&] {
      vemra::TarrayII codes = r.uar2;
      QStringList headings = names;
      vemra::uasort(codes, headings, numuas, n);
      return vemra::uatablerows(codes, numuas, n).size();
    });
    uabenchstep("co-occurrences", [&] {
      return vemra::cooccurrences(r.BGB, r.matrix.BGDOrig, n, r.numsections).size();
    });
    uabenchstep("virtual edges", [&] { return vemra::virtualedgepairs(r.matrix, n).size(); });
    uabenchstep("frequencies", [&] { return vemra::taxonlocalities(r.BGA, n, r.numsections).size(); });
    uabenchstep("diachronism", [&] { return vemra::diachronism(r.BGA, n, r.numsections).size(); });
    uabenchstep("clique statistics", [&] {
      return vemra::cliquestatistics(r.BGE, r.BGI, r.BGA, r.matrix, r.z4, r.cliquegraph.contralist, n).size();
    });
    uabenchstep("real arcs", [&] { return vemra::realarcs(r.BGI, r.matrix.BGD).size(); });
    QImage bitmap(472, 472, QImage::Format_ARGB32_Premultiplied);
    const vemra::grcontextP g = vemra::newgraph(&bitmap, nullptr, nullptr);
    uabenchstep("graph of cliques, cycles", [&] {
      vemra::cleargraph(*g);
      vemra::graphcliqplot(*g, r.cliquegraph.BGF, m, {.cycles = true});
      return g->grobjects.size();
    });
    uabenchstep("biostrat graph, every option", [&] {
      vemra::cleargraph(*g);
      vemra::graphbioplot(*g, r.matrix.BGD, n, names, {.superpositions = true, .cycles = true, .s3 = true});
      return g->grobjects.size();
    });
    uabenchstep("reproducibility graph, merges", [&] {
      vemra::cleargraph(*g);
      vemra::graphreproplot(*g, r.Bp, numuas, {.merges = true});
      return g->grobjects.size();
    });
  }
}
BENCHMARK(BM_UnitaryResults)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
