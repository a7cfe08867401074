/*
 * Walks sorted values once, growing a run while its whole range stays within rounding and giving
 * its members the run's first value. Unsorted input is sorted with its places alongside, joined,
 * and written back by place.
 */
#include "roundingties.h"

#include "roundingzero.h"
#include "sorting.h"

namespace vemra {

namespace {

// Each run of the ascending x[1..n] without spread (Troundingspread, value i
// of size sizeat(i)) takes its first value.
template <class Tsize>
void joinruns(TarrayD& x, std::int32_t n, Tsize sizeat) {
  if (n < 1) return;
  std::int32_t first = 1;
  Troundingspread run;
  run.add(x[1], sizeat(1));
  for (std::int32_t i = 2; i <= n; ++i) {
    run.add(x[i], sizeat(i));
    if (run.none()) {
      x[i] = x[first];
    } else {
      first = i;
      // The spread already includes the value that broke the run, so it is started afresh from
      // that value alone.
      run = Troundingspread();
      run.add(x[i], sizeat(i));
    }
  }
}

}  // namespace

void joinroundingties(TarrayD& x, std::int32_t n) {
  joinruns(x, n, [&x](std::int32_t i) { return x[i]; });
}

void joinroundingties(TarrayD& x, const TarrayD& size, std::int32_t n) {
  joinruns(x, n, [&size](std::int32_t i) { return size[i]; });
}

void joinroundingtiesinplace(TarrayD& x, std::int32_t n) {
  TarrayD sorted(n + 1);
  TarrayI place(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    sorted[i] = x[i];
    place[i] = i;
  }
  heapsort2(n, sorted, place);
  joinroundingties(sorted, n);
  for (std::int32_t k = 1; k <= n; ++k) x[place[k]] = sorted[k];
}

}  // namespace vemra
