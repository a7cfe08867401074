/*
 * Packs a column's present cells, in order, into 1..n; n must count exactly those.
 */
#include "samplevalues.h"

#include "records.h"

namespace vemra {

TarrayD presentvalues(const Tcolumn& c) {
  TarrayD v(c.n + 1);
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= c.nall; ++i)
    if (!ismissing(c.vec[i])) v[++k] = c.vec[i];
  return v;
}

}  // namespace vemra
