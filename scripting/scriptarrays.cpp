#include "scriptarrays.h"

namespace vemra {

using script::Tarray;
using script::Tkind;
using script::Tvalue;

namespace {

const Tarray& arrayargument(const Tvalue& v, const char* message) {
  if (v.kind() != Tkind::array) script::fail(QString::fromLatin1(message));
  return v.asarray();
}

// The upper bound of a dimension as a count of elements from 1.
std::ptrdiff_t countfrom1(const Tarray& a, int dim) { return static_cast<std::ptrdiff_t>(std::max<std::int64_t>(a.hi[dim], 0)); }

}  // namespace

TarrayD scriptvector(const Tvalue& v) {
  const Tarray& a = arrayargument(v, "Array expected");
  const std::ptrdiff_t n = countfrom1(a, 0);
  TarrayD x(n + 1);
  for (std::ptrdiff_t i = 1; i <= n; ++i)
    x[i] = script::toreal(a.get(a.dims == 1 ? a.offset(i) : a.offset(i, 1)));
  return x;
}

TarrayDD scriptmatrix(const Tvalue& v) {
  const Tarray& a = arrayargument(v, "Matrix expected");
  if (a.dims != 2) script::fail(QStringLiteral("Matrix expected"));
  const std::ptrdiff_t m = countfrom1(a, 0), n = countfrom1(a, 1);
  TarrayDD x(m + 1, n + 1);
  for (std::ptrdiff_t i = 1; i <= m; ++i)
    for (std::ptrdiff_t j = 1; j <= n; ++j) x[i][j] = script::toreal(a.get(a.offset(i, j)));
  return x;
}

}  // namespace vemra
