#include "networkstats.h"

#include <algorithm>

#include <numerics/parallel.h>

#include "networklayout.h"

namespace vemra {

namespace {

constexpr double nopath = 2147483647.0;

}  // namespace

void networkpaths(const TarrayDD& carr, std::int32_t M, double cutoff, TarrayDD& d, bool parallel) {
  d = TarrayDD(M + 1, M + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) d[i][j] = i == j ? 0.0 : networklinked(carr, i, j, cutoff) ? 1.0 : nopath;
  for (std::int32_t p = 1; p <= M; ++p) {
    // Row p and column p do not change in step p, so the rows are independent.
    parallelfor(
        1, M,
        [&d, p, M](std::int64_t row) {
          double* di = d[static_cast<std::int32_t>(row)].data();
          const double* dp = d[p].data();
          const double dip = di[p];
          for (std::int32_t j = 1; j <= M; ++j) di[j] = std::min(di[j], dip + dp[j]);
        },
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
  double cluster = 0;
  std::vector<std::int32_t> near;
  for (std::int32_t i = 1; i <= M; ++i) {
    near.clear();
    for (std::int32_t j = 1; j <= M; ++j)
      if (j != i && networklinked(carr, i, j, cutoff)) near.push_back(j);
    if (near.size() < 2) {
      cluster += 1;
      continue;
    }
    double joined = 0;
    for (std::int32_t j : near)
      for (std::int32_t q : near)
        if (q != j && networklinked(carr, j, q, cutoff)) joined += 1;
    cluster += joined / (static_cast<double>(near.size()) * (near.size() - 1.0));
  }
  s.cluster = cluster / M;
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
