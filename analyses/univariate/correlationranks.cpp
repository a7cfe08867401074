#include "correlationranks.h"

#include <algorithm>
#include <cmath>

#include <numerics/sorting.h>

namespace vemra {

namespace {

// Pairs tied within the runs of equal values of the ascending w[first..last].
double tiedpairs(const double* w, std::int32_t first, std::int32_t last) {
  double tied = 0.0;
  for (std::int32_t k = first; k <= last;) {
    std::int32_t e = k;
    while (e < last && w[e + 1] == w[k]) ++e;
    const double t = e - k + 1;
    tied += t * (t - 1.0) / 2.0;
    k = e + 1;
  }
  return tied;
}

// Sorts w[first..last] ascending through the work space and returns the
// number of pairs that stood in decreasing order.
double mergeswaps(double* w, double* work, std::int32_t first, std::int32_t last) {
  if (last <= first) return 0.0;
  const std::int32_t mid = first + (last - first) / 2;
  double swaps = mergeswaps(w, work, first, mid) + mergeswaps(w, work, mid + 1, last);
  std::int32_t i = first, j = mid + 1, k = first;
  while (i <= mid && j <= last) {
    if (w[j] < w[i]) {
      swaps += mid - i + 1;
      work[k++] = w[j++];
    } else {
      work[k++] = w[i++];
    }
  }
  while (i <= mid) work[k++] = w[i++];
  while (j <= last) work[k++] = w[j++];
  std::copy(work + first, work + last + 1, w + first);
  return swaps;
}

}  // namespace

Tspearmanperm::Tspearmanperm(const TarrayD& x, const TarrayD& y, std::int32_t n)
    : n_(n), rx_(rowranks(x, n, sf_)), ry_(rowranks(y, n, sg_)) {
  const double dn = n;
  en3n_ = dn * dn * dn - dn;
  fac_ = (1.0 - sf_ / en3n_) * (1.0 - sg_ / en3n_);
}

double Tspearmanperm::d(const std::int32_t* labels) const {
  double d = 0.0;
  for (std::int32_t i = 1; i <= n_; ++i) {
    const double diff = rx_[i] - ry_[labels[i]];
    d += diff * diff;
  }
  return d;
}

double Tspearmanperm::rs(double d) const {
  if (fac_ == 0.0) return 0.0;
  return (1.0 - (6.0 / en3n_) * (d + (sf_ + sg_) / 12.0)) / std::sqrt(fac_);
}

Tkendallperm::Tkendallperm(const TarrayD& x, const TarrayD& y, std::int32_t n)
    : n_(n), y_(static_cast<std::size_t>(n) + 1), xorder_(static_cast<std::size_t>(n) + 1),
      xblockend_(static_cast<std::size_t>(n) + 1) {
  // Tau counts only the order of the values: it is taken on their ranks,
  // where values equal within rounding are tied as in kendalltau.
  double ties = 0.0;
  const TarrayD rx = rowranks(x, n, ties), ry = rowranks(y, n, ties);
  TarrayD wx(n + 1), wy(n + 1);
  TarrayI rows(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    y_[i] = ry[i];
    wx[i] = rx[i];
    wy[i] = ry[i];
    rows[i] = i;
  }
  heapsort2(n, wx, rows);
  heapsort(n, wy);
  for (std::int32_t k = 1; k <= n; ++k) xorder_[k] = rows[k];
  for (std::int32_t k = n; k >= 1; --k) xblockend_[k] = (k < n && wx[k + 1] == wx[k]) ? xblockend_[k + 1] : k;
  const double dn = n;
  pairs_ = dn * (dn - 1.0) / 2.0;
  xties_ = tiedpairs(wx.data(), 1, n);
  yties_ = tiedpairs(wy.data(), 1, n);
}

double Tkendallperm::tau(const std::int32_t* labels) const {
  const double cx = pairs_ - xties_, cy = pairs_ - yties_;
  if (cx * cy <= 0.0) return missingvalue;
  std::vector<double> w(static_cast<std::size_t>(n_) + 1), work(static_cast<std::size_t>(n_) + 1);
  for (std::int32_t k = 1; k <= n_; ++k) w[k] = y_[labels[xorder_[k]]];
  // Within a run of tied x the y order carries no concordance: sort it and
  // count the pairs tied in both.
  double bothties = 0.0;
  for (std::int32_t k = 1; k <= n_; k = xblockend_[k] + 1) {
    const std::int32_t e = xblockend_[k];
    if (e == k) continue;
    std::sort(w.begin() + k, w.begin() + e + 1);
    bothties += tiedpairs(w.data(), k, e);
  }
  const double discordant = mergeswaps(w.data(), work.data(), 1, n_);
  const double s = pairs_ - xties_ - yties_ + bothties - 2.0 * discordant;
  return s / (std::sqrt(cx) * std::sqrt(cy));
}

}  // namespace vemra
