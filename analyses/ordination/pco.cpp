#include "pco.h"

#include <algorithm>
#include <cmath>

#include <numerics/eigen.h>
#include <numerics/numfailures.h>
#include <numerics/principalcoordinates.h>
#include <numerics/series.h>

#include "pca.h"

namespace vemra {

double pcoexponent(std::int32_t position) {
  static constexpr double exponents[] = {1, 2, 4, 6};
  return exponents[std::clamp(position, 0, 3)];
}

Tpcoresult principalcoordinates(const TarrayDD& carr, std::int32_t M, std::int32_t N, double c) {
  double largest = 0.0;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) largest = std::max(largest, std::fabs(carr[i][j]));
  const double scale = unitscalefor(largest);
  TarrayDD scaled = carr;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) scaled[i][j] *= scale;
  TarrayDD A = centreddistances(scaled, M, c);
  Tpcoresult fresh;
  fresh.unitexponent = static_cast<std::int32_t>(std::ilogb(scale) * c);
  const Tcentredaxes ended = centredaxes(A, M, fresh.d, fresh.v);
  if (ended == Tcentredaxes::notconverged) fresh.warnings << jacobifailuretext();
  if (ended == Tcentredaxes::degenerate) {
    fresh.refusal = degeneratefailuretext();
    return fresh;
  }
  // Eigenvalues and coordinates that are 0 in exact arithmetic (the rank
  // of points on a line, a point at the centre) leave rounding residues.
  clearvalueresidues(fresh.d, M);
  clearvectorresidues(fresh.v, M, M);
  // The components' sign rule: the decomposition's own signs change with the
  // rounding of the data's unit.
  signconvention(fresh.v);
  for (std::int32_t k = 1; k <= M; ++k) fresh.S += std::fabs(fresh.d[k]);
  if (fresh.S == 0) return fresh;
  fresh.M = M;
  fresh.N = N;
  fresh.carr = carr;
  fresh.K = std::min(M, N);
  while (fresh.axes < fresh.K && fresh.d[fresh.axes + 1] >= 1e-30) ++fresh.axes;
  return fresh;
}

double pcoeigenvalue(const Tpcoresult& r, std::int32_t k) { return std::ldexp(r.d[k], -r.unitexponent); }

double pcoscore(const Tpcoresult& r, std::int32_t i, std::int32_t k, bool eigenvaluescale) {
  if (!eigenvaluescale) return r.v[i][k];
  return r.d[k] < 1e-6 ? 0.0 : pcoscaledcoordinate(r, i, k);
}

double pcoscaledcoordinate(const Tpcoresult& r, std::int32_t i, std::int32_t k) {
  // With e = 2q + b (b 0 or 1), sqrt(2^-e) is 2^-q, times 1/sqrt(2) for b = 1.
  const std::int32_t e = r.unitexponent;
  const std::int32_t b = e & 1;
  const double root = b == 0 ? std::sqrt(r.d[k]) : std::sqrt(r.d[k]) * M_SQRT1_2;
  return r.v[i][k] * std::ldexp(root, -(e - b) / 2);
}

QStringList pcoaxisnames(const Tpcoresult& r) {
  QStringList names;
  for (std::int32_t k = 1; k <= r.axes; ++k) names << QStringLiteral("Coord %1").arg(k);
  return names;
}

}  // namespace vemra
