#include "genestat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <numerics/parallel.h>

namespace vemra {

namespace {

constexpr std::uint32_t gapcode = 0;
constexpr std::uint32_t firstothercode = 5;

// The cells as codes, row by row (sequence i at (i - 1) L): 0 a gap, 1 to 4 the
// bases, and from 5 on the other values in order of first appearance, so that
// two cells have equal codes exactly when their values are equal. A
// transition is then a pair of codes with the sum 5 and no gap.
struct Tsitecodes {
  std::vector<std::uint32_t> codes;
  std::uint32_t highest = gapcode;
};

Tsitecodes sitecodes(const TarrayDD& data, std::int32_t n, std::int32_t L) {
  Tsitecodes s;
  s.codes.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(L));
  std::unordered_map<double, std::uint32_t> others;
  std::size_t k = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double* row = data[i].data();
    for (std::int32_t site = 1; site <= L; ++site, ++k) {
      const double x = row[site];
      std::uint32_t code;
      if (x == missingvalue)
        code = gapcode;
      else if (x == 1.0 || x == 2.0 || x == 3.0 || x == 4.0)
        code = static_cast<std::uint32_t>(x);
      else
        code = others.try_emplace(x, firstothercode + static_cast<std::uint32_t>(others.size())).first->second;
      s.codes[k] = code;
      s.highest = std::max(s.highest, code);
    }
  }
  return s;
}

// The sums of one sequence over its pairs with the sequences before it.
struct Tpairsums {
  std::int64_t pairs = 0;  // pairs with compared sites
  double p = 0.0, P = 0.0, Q = 0.0, d = 0.0, maxd = 0.0;
  bool undefined = false;
};

// Compared sites, differences and transitions of two sequences of codes.
struct Tsitecounts {
  std::int32_t compared = 0, differing = 0, transitions = 0;
};

template <class Tcode>
Tsitecounts comparesites(const Tcode* a, const Tcode* b, std::int32_t first, std::int32_t L) {
  Tsitecounts n;
  for (std::int32_t s = first; s < L; ++s) {
    const std::uint32_t x = a[s], y = b[s];
    const bool both = x != gapcode && y != gapcode;
    const bool differ = both && x != y;
    n.compared += both;
    n.differing += differ;
    n.transitions += differ && x + y == 5;
  }
  return n;
}

// Sixteen byte codes worked on as one (GCC and Clang vector extension).
using Tcodelanes = std::uint8_t __attribute__((vector_size(16)));
constexpr std::int32_t codelanes = sizeof(Tcodelanes);

// The sixteen codes from p on. A sequence's codes start at any address (its
// row is L bytes after the one before), so they are copied rather than read
// through a vector pointer, which would claim an alignment of 16; the copy
// compiles to one unaligned load.
Tcodelanes loadlanes(const std::uint8_t* p) {
  Tcodelanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

std::int32_t lanesum(Tcodelanes v) {
  std::int32_t sum = 0;
  for (std::int32_t k = 0; k < codelanes; ++k) sum += v[k];
  return sum;
}

// The same for byte codes below 128 (so that a sum of two cannot wrap), 16
// sites at a time: each lane counts up to 255 blocks before its count is
// added up; the sites past the last whole block go one by one.
Tsitecounts comparesites(const std::uint8_t* a, const std::uint8_t* b, std::int32_t L) {
  Tsitecounts n;
  std::int32_t s = 0;
  while (L - s >= codelanes) {
    const std::int32_t blocks = std::min<std::int32_t>(255, (L - s) / codelanes);
    Tcodelanes compared = {}, differing = {}, transitions = {};
    for (std::int32_t k = 0; k < blocks; ++k, s += codelanes) {
      const Tcodelanes x = loadlanes(a + s);
      const Tcodelanes y = loadlanes(b + s);
      // Comparisons give -1 in a lane where they hold: subtracting counts 1.
      const auto both = (x != 0) & (y != 0);
      const auto differ = both & (x != y);
      compared -= (Tcodelanes)both;
      differing -= (Tcodelanes)differ;
      transitions -= (Tcodelanes)(differ & (x + y == 5));
    }
    n.compared += lanesum(compared);
    n.differing += lanesum(differing);
    n.transitions += lanesum(transitions);
  }
  const Tsitecounts tail = comparesites(a, b, s, L);
  n.compared += tail.compared;
  n.differing += tail.differing;
  n.transitions += tail.transitions;
  return n;
}

Tsitecounts comparesites(const std::uint32_t* a, const std::uint32_t* b, std::int32_t L) {
  return comparesites(a, b, 0, L);
}

template <class Tcode>
Tpairsums sumpairs(const std::vector<Tcode>& codes, std::int32_t i, std::int32_t L) {
  Tpairsums sums;
  const Tcode* a = codes.data() + static_cast<std::size_t>(i - 1) * L;
  for (std::int32_t j = 1; j < i; ++j) {
    const Tsitecounts n = comparesites(a, codes.data() + static_cast<std::size_t>(j - 1) * L, L);
    const std::int32_t c = n.compared, diff = n.differing, trans = n.transitions;
    if (c == 0) continue;
    const double p = static_cast<double>(diff) / c;
    ++sums.pairs;
    sums.p += p;
    sums.P += static_cast<double>(trans) / c;
    sums.Q += static_cast<double>(diff - trans) / c;
    if (p >= 0.75) {
      sums.undefined = true;
      continue;
    }
    const double d = -0.75 * std::log(1.0 - 4.0 * p / 3.0);
    sums.d += d;
    sums.maxd = std::max(sums.maxd, d);
  }
  return sums;
}

// Every sequence's sums (the heaviest first), then their total in sequence order.
template <class Tcode>
void pairmeans(const std::vector<Tcode>& codes, std::int32_t n, std::int32_t L, bool parallel, Tgenestat& g) {
  std::vector<Tpairsums> rows(static_cast<std::size_t>(n) + 1);
  parallelfor(
      0, n - 2, [&](std::int64_t k) { rows[n - k] = sumpairs(codes, static_cast<std::int32_t>(n - k), L); },
      parallel);
  Tpairsums total;
  for (std::int32_t i = 2; i <= n; ++i) {
    const Tpairsums& r = rows[i];
    total.pairs += r.pairs;
    total.p += r.p;
    total.P += r.P;
    total.Q += r.Q;
    total.d += r.d;
    total.maxd = std::max(total.maxd, r.maxd);
    total.undefined = total.undefined || r.undefined;
  }
  g.comparedpairs = total.pairs;
  if (total.pairs == 0) return;
  const double m = static_cast<double>(total.pairs);
  g.meanp = total.p / m;
  g.meanP = total.P / m;
  g.meanQ = total.Q / m;
  g.jcundefined = total.undefined;
  g.meand = total.d / m;
  g.maxd = total.maxd;
}

// The counts per sequence and the polymorphic sites.
void sitecounts(const std::vector<std::uint32_t>& codes, std::int32_t n, std::int32_t L, Tgenestat& g) {
  std::int64_t count[firstothercode] = {};
  std::vector<char> polymorphic(static_cast<std::size_t>(L), 0);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint32_t* row = codes.data() + static_cast<std::size_t>(i) * L;
    for (std::int32_t s = 0; s < L; ++s) {
      if (row[s] < firstothercode) ++count[row[s]];
      polymorphic[s] |= static_cast<char>(row[s] != codes[s]);
    }
  }
  g.polymorphic = static_cast<std::int32_t>(std::count(polymorphic.begin(), polymorphic.end(), 1));
  g.averagegap = static_cast<double>(count[gapcode]) / n;
  g.averageA = static_cast<double>(count[1]) / n;
  g.averageT = static_cast<double>(count[2]) / n;
  g.averageC = static_cast<double>(count[3]) / n;
  g.averageG = static_cast<double>(count[4]) / n;
}

}  // namespace

Tgenestat genestat(const TarrayDD& data, std::int32_t n, std::int32_t L, bool parallel) {
  Tgenestat g;
  g.length = L;
  if (n < 1) return g;
  const Tsitecodes s = sitecodes(data, n, L);
  sitecounts(s.codes, n, L, g);
  if (s.highest < 128) {
    // Bases and gaps (the usual case) compare fastest as bytes.
    const std::vector<std::uint8_t> bytes(s.codes.begin(), s.codes.end());
    pairmeans(bytes, n, L, parallel, g);
  } else {
    pairmeans(s.codes, n, L, parallel, g);
  }
  return g;
}

}  // namespace vemra
