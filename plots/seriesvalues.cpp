/*
 * Copies columns and matrix rows into vectors counted from 1, element 0 left over, and transforms
 * such vectors in place without moving elements.
 */
#include "seriesvalues.h"

#include <algorithm>
#include <cmath>

#include <graph/grouppalette.h>

namespace vemra {

TarrayD presentvalues(const Tcolumn& column, std::int32_t from) {
  const TarrayD all = columnvalues(column);
  std::int32_t m = 0;
  // Counting first sizes v exactly; with nothing present its length is 1, so loops from 1 do
  // nothing.
  for (std::int32_t k = std::max(from, 1); k <= column.nall; ++k) m += !ismissing(all[k]);
  TarrayD v(m + 1);
  for (std::int32_t k = std::max(from, 1), j = 0; k <= column.nall; ++k)
    if (!ismissing(all[k])) v[++j] = all[k];
  return v;
}

TarrayD rowvalues(const Tmyarray& arr, std::int32_t r) {
  TarrayD v(arr.numcolumns + 1);
  for (std::int32_t j = 1; j <= arr.numcolumns; ++j) v[j] = arr.arr[r][j];
  return v;
}

void logvalues(TarrayD& v) {
  for (std::ptrdiff_t i = 1; i < v.length(); ++i)
    if (!ismissing(v[i])) v[i] = v[i] > 0 ? std::log10(v[i]) : 0.0;
}

void threepointaverage(TarrayD& v) {
  // The copy is needed because v[i - 1] is already averaged when v[i] is computed.
  const TarrayD w = v;
  const std::ptrdiff_t n = w.length() - 1;
  const auto neighbour = [&w](std::ptrdiff_t j, double own) { return ismissing(w[j]) ? own : w[j]; };
  for (std::ptrdiff_t i = 1; i <= n; ++i) {
    if (ismissing(w[i])) continue;
    // At an end the index falls back to i, so a lone 6 gives (6 + 6 + 6) / 3 = 6.
    const std::ptrdiff_t lo = i > 1 ? i - 1 : 1, hi = i < n ? i + 1 : n;
    v[i] = (neighbour(lo, w[i]) + w[i] + neighbour(hi, w[i])) / 3;
  }
}

TarrayCol seriescolors(const grcontext& g, int n) {
  TarrayCol palette(n);
  grouppalette(palette, n, g.discretecolorscheme);
  TarrayCol colors(n + 1);
  for (int c = 1; c <= n; ++c) colors[c] = palette[c - 1];
  return colors;
}

}  // namespace vemra
