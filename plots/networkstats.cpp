#include "networkstats.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include <numerics/interrupt.h>
#include <numerics/parallel.h>

#include "networklayout.h"

namespace vemra {

namespace {

constexpr double nopath = 2147483647.0;

// The links of each row as bits: bit j - 1 of row i set when carr[i][j]
// reaches the cut-off.
class Tlinkbits {
 public:
  Tlinkbits(const TarrayDD& carr, std::int32_t M, double cutoff)
      : nodes_(M), words_(static_cast<std::size_t>(M + 63) / 64), bits_(words_ * static_cast<std::size_t>(M), 0) {
    for (std::int32_t i = 1; i <= M; ++i)
      for (std::int32_t j = 1; j <= M; ++j)
        if (networklinked(carr, i, j, cutoff)) row(i)[static_cast<std::size_t>(j - 1) / 64] |= bit(j);
  }
  std::int32_t nodes() const { return nodes_; }
  std::size_t words() const { return words_; }
  std::uint64_t* row(std::int32_t i) { return bits_.data() + static_cast<std::size_t>(i - 1) * words_; }
  const std::uint64_t* row(std::int32_t i) const { return bits_.data() + static_cast<std::size_t>(i - 1) * words_; }
  static std::uint64_t bit(std::int32_t j) { return std::uint64_t{1} << ((j - 1) % 64); }
  bool linked(std::int32_t i, std::int32_t j) const { return (row(i)[static_cast<std::size_t>(j - 1) / 64] & bit(j)) != 0; }

 private:
  std::int32_t nodes_;
  std::size_t words_;
  std::vector<std::uint64_t> bits_;
};

// The fraction of the ordered pairs (j, q) of distinct neighbours of node i
// (the nodes it links to) that are linked j to q; 1 with fewer than two
// neighbours. The pairs are counted by words of bits: exactly the count one
// by one.
double nodecluster(const Tlinkbits& links, std::int32_t i) {
  const std::size_t words = links.words();
  std::vector<std::uint64_t> near(links.row(i), links.row(i) + words);
  near[static_cast<std::size_t>(i - 1) / 64] &= ~Tlinkbits::bit(i);
  std::int64_t neighbours = 0, joined = 0;
  for (std::size_t w = 0; w < words; ++w) neighbours += std::popcount(near[w]);
  if (neighbours < 2) return 1;
  for (std::size_t w = 0; w < words; ++w)
    for (std::uint64_t rest = near[w]; rest != 0; rest &= rest - 1) {
      const auto j = static_cast<std::int32_t>(64 * w) + std::countr_zero(rest) + 1;
      const std::uint64_t* linksofj = links.row(j);
      for (std::size_t v = 0; v < words; ++v) joined += std::popcount(linksofj[v] & near[v]);
      joined -= links.linked(j, j);  // q = j is no pair
    }
  return static_cast<double>(joined) / (static_cast<double>(neighbours) * (neighbours - 1.0));
}

// The hop counts from the source along the links into di[1..M], nopath for
// the nodes it does not reach: a breadth-first search whose levels are
// words of bits, the next level the links of the current one not yet
// reached. The counts are whole numbers, the same as any shortest-path
// search gives.
void hopsfrom(const Tlinkbits& links, std::int32_t source, double* di) {
  const std::int32_t M = links.nodes();
  const std::size_t words = links.words();
  std::fill(di + 1, di + M + 1, nopath);
  di[source] = 0;
  std::vector<std::uint64_t> reached(words, 0), level(words, 0), next(words);
  reached[static_cast<std::size_t>(source - 1) / 64] = level[static_cast<std::size_t>(source - 1) / 64] =
      Tlinkbits::bit(source);
  for (double hops = 1;; ++hops) {
    std::fill(next.begin(), next.end(), 0);
    for (std::size_t w = 0; w < words; ++w)
      for (std::uint64_t rest = level[w]; rest != 0; rest &= rest - 1) {
        const std::uint64_t* out = links.row(static_cast<std::int32_t>(64 * w) + std::countr_zero(rest) + 1);
        for (std::size_t v = 0; v < words; ++v) next[v] |= out[v];
      }
    bool any = false;
    for (std::size_t w = 0; w < words; ++w) {
      next[w] &= ~reached[w];
      reached[w] |= next[w];
      any = any || next[w] != 0;
      for (std::uint64_t rest = next[w]; rest != 0; rest &= rest - 1)
        di[static_cast<std::int32_t>(64 * w) + std::countr_zero(rest) + 1] = hops;
    }
    if (!any) return;
    level.swap(next);
  }
}

// The mean of the nodes' cluster coefficients, summed in node order.
double clustercoefficient(const TarrayDD& carr, std::int32_t M, double cutoff, bool parallel) {
  const Tlinkbits links(carr, M, cutoff);
  std::vector<double> node(static_cast<std::size_t>(M) + 1);
  parallelfor(
      1, M, [&](std::int64_t i) { node[static_cast<std::size_t>(i)] = nodecluster(links, static_cast<std::int32_t>(i)); },
      parallel && M >= 64);
  double cluster = 0;
  for (std::int32_t i = 1; i <= M; ++i) cluster += node[static_cast<std::size_t>(i)];
  return cluster / M;
}

}  // namespace

void networkpaths(const TarrayDD& carr, std::int32_t M, double cutoff, TarrayDD& d, bool parallel) {
  d = TarrayDD(M + 1, M + 1);
  const Tlinkbits links(carr, M, cutoff);
  // The searches from the sources are independent; a block of sources runs
  // on the cores between the checks for Stop.
  constexpr std::int32_t block = 64;
  for (std::int32_t first = 1; first <= M; first += block) {
    checkinterrupt();
    parallelfor(
        first, std::min(M, first + block - 1),
        [&](std::int64_t source) { hopsfrom(links, static_cast<std::int32_t>(source), d[static_cast<std::int32_t>(source)].data()); },
        parallel && M >= 64);
  }
}

void network_eccentricity(const TarrayDD& carr, std::int32_t M, double cutoff, Tnetworkstats& s, bool parallel) {
  TarrayDD d;
  networkpaths(carr, M, cutoff, d, parallel);
  s.diameter = 0;
  s.radius = nopath;
  double sum = 0;
  for (std::int32_t i = 1; i <= M; ++i) {
    double e = 0;
    for (std::int32_t j = 1; j <= M; ++j) e = std::max(e, d[i][j]);
    s.diameter = std::max(s.diameter, e);
    s.radius = std::min(s.radius, e);
    for (std::int32_t j = 1; j < i; ++j) sum += d[i][j];
  }
  s.pathlength = sum / (M * (M - 1.0) / 2);
  s.cluster = clustercoefficient(carr, M, cutoff, parallel);
}

Tnetworkstats networkstatistics(const TarrayDD& carr, std::int32_t M, double cutoff, const TarrayI& cardinality,
                                bool parallel) {
  Tnetworkstats s;
  s.nodes = M;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j < i; ++j) s.edges += networklinked(carr, i, j, cutoff);
  s.density = 2.0 * s.edges / (M * (M - 1.0));
  double sum = 0;
  for (std::int32_t i = 1; i <= M; ++i) sum += cardinality[i];
  s.neighbours = sum / M;
  network_eccentricity(carr, M, cutoff, s, parallel);
  return s;
}

QString networkstatstext(const Tnetworkstats& s, const std::function<QString(double)>& number) {
  const QString infinite = QStringLiteral("Infinite (disconnected graph)<br>");
  auto line = [](const QString& label, const QString& value) {
    return QStringLiteral("<b>") + label + QStringLiteral("</b><ind x=\"200\">") + value;
  };
  auto valueline = [&](const QString& label, const QString& value) {
    return line(label, value + QStringLiteral("<br>"));
  };
  const bool apart = s.radius > 1000000;
  QString t = QStringLiteral("<b>Network statistics (unweighted graph)</b><br><br>");
  t += valueline(QStringLiteral("Number of nodes:"), QString::number(s.nodes));
  t += valueline(QStringLiteral("Number of edges:"), QString::number(s.edges));
  t += valueline(QStringLiteral("Graph density:"), number(s.density));
  t += valueline(QStringLiteral("Avg. number of neighbors:"), number(s.neighbours));
  t += s.diameter > 1000000 ? line(QStringLiteral("Network diameter:"), infinite)
                            : valueline(QStringLiteral("Network diameter:"), number(s.diameter));
  t += apart ? line(QStringLiteral("Network radius:"), infinite)
             : valueline(QStringLiteral("Network radius:"), number(s.radius));
  t += apart ? line(QStringLiteral("Characteristic path length:"), infinite)
             : valueline(QStringLiteral("Characteristic path length:"), number(s.pathlength));
  t += valueline(QStringLiteral("Cluster coefficient:"), number(s.cluster));
  return t;
}

}  // namespace vemra
