#pragma once
// The main function of a benchmark program that draws: the benchmarks run
// under an offscreen application, which text and pictures need.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#define VEMRA_GUI_BENCHMARK_MAIN()                  \
  int main(int argc, char** argv) {                 \
    qputenv("QT_QPA_PLATFORM", "offscreen");        \
    QGuiApplication app(argc, argv);                \
    benchmark::Initialize(&argc, argv);             \
    benchmark::RunSpecifiedBenchmarks();            \
    benchmark::Shutdown();                          \
    return 0;                                       \
  }
