// The script engine on three workloads: a 10^7-iteration arithmetic loop on
// typed locals, filling and summing a 1000 x 1000 array element by element,
// and recursive fib(27); each compiled once, then run. The loop runs once
// more with a yield hook installed, as the script window runs scripts. The
// peer is python3 on the same three programs (script_bench.py).

#include <benchmark/benchmark.h>

#include <scripting/scriptengine.h>

namespace {

using namespace vemra::script;

const char* const loopscript =
    "function work: integer;\n"
    "var i, s: integer;\n"
    "begin\n"
    "  s := 0;\n"
    "  for i := 1 to 10000000 do s := (s + i * 3) mod 1000003;\n"
    "  Result := s\n"
    "end;\n"
    "answer(work);\n";

const char* const arrayscript =
    "function work: double;\n"
    "var a: array[1..1000, 1..1000] of double; i, j: integer; s: double;\n"
    "begin\n"
    "  for i := 1 to 1000 do\n"
    "    for j := 1 to 1000 do a[i, j] := i + j;\n"
    "  s := 0;\n"
    "  for i := 1 to 1000 do\n"
    "    for j := 1 to 1000 do s := s + a[i, j];\n"
    "  Result := s\n"
    "end;\n"
    "answer(work);\n";

const char* const fibscript =
    "function fib(n: integer): integer;\n"
    "begin\n"
    "  if n < 2 then Result := n else Result := fib(n - 1) + fib(n - 2)\n"
    "end;\n"
    "answer(fib(27));\n";

void runscript(benchmark::State& state, const char* source, double expected, bool hook) {
  Tscriptengine engine;
  double got = 0;
  engine.registerroutine(QStringLiteral("answer"), 1, Tresult::none, [&got](const Tscriptargs& a) {
    got = a.real(0);
    return Tvalue();
  });
  int yields = 0;
  if (hook) engine.onyield = [&yields] { ++yields; };
  QString error;
  engine.onerror = [&error](const Tscripterror& e) { error = e.message; };
  if (!engine.compile(QString::fromUtf8(source))) state.SkipWithError(qPrintable(error));
  for (auto _ : state) {
    if (!engine.run() || got != expected) state.SkipWithError("wrong result");
  }
  state.counters["yields"] = yields;
}

void BM_loop(benchmark::State& state) { runscript(state, loopscript, 1305, false); }
void BM_loopwithhook(benchmark::State& state) { runscript(state, loopscript, 1305, true); }
void BM_array(benchmark::State& state) { runscript(state, arrayscript, 1001000000.0, false); }
void BM_fib(benchmark::State& state) { runscript(state, fibscript, 196418, false); }

}  // namespace

BENCHMARK(BM_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loopwithhook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_array)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fib)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
