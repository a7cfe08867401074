#include "mantel.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include <numerics/distfailures.h>
#include <numerics/permutation.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// The cells of a standardised matrix below the diagonal, row by row.
std::vector<double> lowercells(const TarrayDD& c, std::int32_t M) {
  std::vector<double> v;
  v.reserve(static_cast<std::size_t>(M) * (M - 1) / 2);
  for (std::int32_t j = 2; j <= M; ++j)
    for (std::int32_t k = 1; k < j; ++k) v.push_back(c[j][k]);
  return v;
}

// The correlations of matrix 1 read through idx with matrices 2 (r12) and,
// when given, 3 (r13).
struct Tpermutedcorr {
  const TarrayDD& c1;
  const std::vector<double>& c2;
  const std::vector<double>* c3;
  std::int32_t M;
  double denominator;  // a - 1

  void operator()(const std::int32_t* idx, double& r12, double& r13) const {
    double s12 = 0, s13 = 0;
    std::size_t q = 0;
    for (std::int32_t j = 2; j <= M; ++j) {
      const double* row = c1[idx[j]].data();
      for (std::int32_t k = 1; k < j; ++k, ++q) {
        const double x = row[idx[k]];
        s12 += x * c2[q];
        if (c3) s13 += x * (*c3)[q];
      }
    }
    r12 = s12 / denominator;
    r13 = s13 / denominator;
  }
};

}  // namespace

std::int32_t findN(const TarrayDD& arr, std::int32_t first, std::int32_t last, std::int32_t Ntotal) {
  for (std::int32_t c = Ntotal; c >= 1; --c)
    for (std::int32_t i = first; i <= last; ++i)
      if (!ismissing(arr[i][c])) return c;
  return 0;
}

std::vector<Tmantelblock> mantelblocks(const Tmyarray& selection) {
  std::vector<Tmantelblock> blocks(static_cast<std::size_t>(selection.numgroups1));
  const TarrayI sizes = groupsizes(selection);
  std::int32_t first = 1;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    Tmantelblock& block = blocks[b];
    block.M = sizes[static_cast<std::ptrdiff_t>(b) + 1];
    block.N = findN(selection.arr, first, first + block.M - 1, selection.numcolumns);
    block.data = TarrayDD(block.M + 1, block.N + 1);
    for (std::int32_t i = 1; i <= block.M; ++i)
      for (std::int32_t c = 1; c <= block.N; ++c) block.data[i][c] = selection.arr[first + i - 1][c];
    block.datatypes = selection.datatypes.mid(0, block.N);
    first += block.M;
  }
  return blocks;
}

bool standardize(TarrayDD& c, std::int32_t M) {
  const double a = static_cast<double>(M) * (M - 1) / 2.0;
  if (a < 2) return false;
  // In the power-of-two unit of the largest entry (exact), so that the
  // squares of distances near 1E-298 do not underflow to a spread of 0 nor
  // those near 1E160 overflow: the standardised entries are those of any unit.
  // Distances equal within rounding have no spread: their mean rounds off
  // their value (0.3 thirty-six times), which would be standardised into
  // entries of +-1.
  double largest = 0;
  Troundingspread spread;
  for (std::int32_t j = 2; j <= M; ++j)
    for (std::int32_t k = 1; k < j; ++k) {
      largest = std::max(largest, std::fabs(c[j][k]));
      spread.add(c[j][k]);
    }
  if (spread.none()) return false;
  const double unit = unitscalefor(largest);
  double sum = 0;
  for (std::int32_t j = 2; j <= M; ++j)
    for (std::int32_t k = 1; k < j; ++k) sum += c[j][k] *= unit;
  const double mean = sum / a;
  double squares = 0;
  for (std::int32_t j = 2; j <= M; ++j)
    for (std::int32_t k = 1; k < j; ++k) {
      c[j][k] -= mean;
      squares += c[j][k] * c[j][k];
    }
  const double sd = std::sqrt(squares / (a - 1));
  if (!(sd > 0) || !std::isfinite(sd)) return false;
  for (std::int32_t j = 2; j <= M; ++j)
    for (std::int32_t k = 1; k < j; ++k) c[k][j] = c[j][k] /= sd;
  return true;
}

double matrixcorr(const TarrayDD& c1, const TarrayDD& c2, std::int32_t M) {
  double s = 0;
  for (std::int32_t j = 2; j <= M; ++j)
    for (std::int32_t k = 1; k < j; ++k) s += c1[j][k] * c2[j][k];
  return s / (static_cast<double>(M) * (M - 1) / 2.0 - 1.0);
}

double partialcorr(double r12, double r13, double r23) {
  if (std::fabs(r13) >= 1 || std::fabs(r23) >= 1) return 0;
  return (r12 - r13 * r23) / (std::sqrt(1 - r13 * r13) * std::sqrt(1 - r23 * r23));
}

int manteltest(const std::vector<Tmantelblock>& blocks, const std::array<Tdistanceitem, 3>& items, std::int32_t P,
               const Tmixedanswers& mixed, const std::function<void(int percent)>& progress, Tmantel& result) {
  const std::int32_t M = blocks[0].M;
  std::vector<TarrayDD> c(blocks.size());
  Tmantel r;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    std::int32_t err = 0;
    const Tmantelblock& block = blocks[b];
    const bool built = buildchosen(items[b], Tdistanceform::distance, block.data, c[b], block.M, block.N, err,
                                   block.datatypes, mixed.at(b), &r.warnings);
    if (!built || !standardize(c[b], M)) {
      const QString failed = QStringLiteral("Error computing matrix %1").arg(b + 1);
      result.warnings = r.warnings;
      result.refusal = built ? failed : distfailuretext(err, failed);
      return static_cast<int>(b) + 1;
    }
  }
  r.P = P;
  r.partial = blocks.size() == 3;
  const std::vector<double> c2 = lowercells(c[1], M);
  const std::vector<double> c3 = r.partial ? lowercells(c[2], M) : std::vector<double>{};
  const double r23 = r.partial ? matrixcorr(c[1], c[2], M) : 0.0;
  const Tpermutedcorr corr{c[0], c2, r.partial ? &c3 : nullptr, M, static_cast<double>(M) * (M - 1) / 2.0 - 1.0};
  const auto statistic = [&](const std::int32_t* idx) {
    double r12 = 0, r13 = 0;
    corr(idx, r12, r13);
    return r.partial ? partialcorr(r12, r13, r23) : r12;
  };
  TarrayI idx(M + 1);
  std::iota(idx.begin(), idx.end(), 0);
  r.R = statistic(idx.data());
  Tpermutationrun run;
  run.N = P;
  if (progress) run.tick = [&](std::int64_t k) { progress(static_cast<int>(truncate(k * 100.0 / P))); };
  // Distances equal in exact arithmetic between different objects (3 - 1
  // and 5 - 3 in sevenths) differ in their last bits, so a permutation that
  // only exchanges them ties the observed r within rounding: it counts.
  r.p = permutationp(countreaching(idx, transpositions(M, M), r.R, statistic, run, reacheswithinrounding), P);
  result = r;
  return 0;
}

}  // namespace vemra
