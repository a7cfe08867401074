#include "spsort.h"

#include <cstdlib>

namespace vemra {

namespace {

// Sorts iperm[1..nn] by the values x[iperm[.]] (x used from 1), ascending.
// A line-by-line transcription of SPSORT's sorting loop; the labels of the
// original are kept as the names of the jumps. Tindex is the type of the
// permutation's elements; the positions are counted in 64 bits.
template <class Tindex>
void spsortpermutation(const double* x, std::int64_t nn, Tindex* iperm) {
  // The segments waiting: the larger part of every split is put here and
  // the smaller sorted first, so 64 levels cover any n.
  std::int64_t il[64], iu[64];
  std::int64_t m = 1, i = 1, j = nn, k = 0, l = 0, ij = 0;
  Tindex lm = 0, lmt = 0;
  float r = 0.375f;

label30:
  if (i == j) goto label80;
  if (r <= 0.5898437f)
    r = r + 3.90625e-2f;
  else
    r = r - 0.21875f;

label40:
  k = i;
  // The central element, saved in lm.
  ij = i + static_cast<std::int64_t>(static_cast<float>(j - i) * r);
  lm = iperm[ij];
  // The first element greater than lm: interchange.
  if (x[iperm[i]] > x[lm]) {
    iperm[ij] = iperm[i];
    iperm[i] = lm;
    lm = iperm[ij];
  }
  l = j;
  // The last element less than lm: interchange.
  if (x[iperm[j]] < x[lm]) {
    iperm[ij] = iperm[j];
    iperm[j] = lm;
    lm = iperm[ij];
    if (x[iperm[i]] > x[lm]) {
      iperm[ij] = iperm[i];
      iperm[i] = lm;
      lm = iperm[ij];
    }
  }
  goto label60;

label50:
  lmt = iperm[l];
  iperm[l] = iperm[k];
  iperm[k] = lmt;

label60:
  // An element of the second half smaller than lm.
  l = l - 1;
  if (x[iperm[l]] > x[lm]) goto label60;

label70:
  // An element of the first half greater than lm.
  k = k + 1;
  if (x[iperm[k]] < x[lm]) goto label70;
  if (k <= l) goto label50;

  // The bounds of the part still to sort.
  if (l - i > j - k) {
    il[m] = i;
    iu[m] = l;
    i = k;
    m = m + 1;
  } else {
    il[m] = k;
    iu[m] = j;
    j = l;
    m = m + 1;
  }
  goto label90;

label80:
  // Another part of the array.
  m = m - 1;
  if (m == 0) return;
  i = il[m];
  j = iu[m];

label90:
  if (j - i >= 1) goto label40;
  if (i == 1) goto label30;
  i = i - 1;

label100:
  i = i + 1;
  if (i == j) goto label80;
  lm = iperm[i + 1];
  if (x[iperm[i]] <= x[lm]) goto label100;
  k = i;

label110:
  iperm[k + 1] = iperm[k];
  k = k - 1;
  if (x[lm] < x[iperm[k]]) goto label110;
  iperm[k + 1] = lm;
  goto label100;
}

// x[1..nn] rearranged into the order of iperm, following its cycles; iperm
// is used as the mark of the places done and restored.
template <class Tindex>
void spsortrearrange(double* x, std::int64_t nn, Tindex* iperm) {
  for (std::int64_t istrt = 1; istrt <= nn; ++istrt) {
    if (iperm[istrt] < 0) continue;
    std::int64_t indx = istrt, indx0 = indx;
    const double temp = x[istrt];
    while (iperm[indx] > 0) {
      x[indx] = x[iperm[indx]];
      indx0 = indx;
      iperm[indx] = -iperm[indx];
      indx = std::llabs(static_cast<std::int64_t>(iperm[indx]));
    }
    x[indx0] = temp;
  }
  for (std::int64_t i = 1; i <= nn; ++i) iperm[i] = -iperm[i];
}

template <class Tindex>
void spsortwith(double* x, std::int64_t n, Tindex* iperm, std::int32_t kflag, std::int32_t& ier,
                std::int32_t start) {
  ier = 0;
  if (n < 1) {
    ier = 1;
    return;
  }
  const std::int32_t kk = std::abs(kflag);
  if (kk != 1 && kk != 2) {
    ier = 2;
    return;
  }
  double* const v = x + start - 1;  // v[1..n]
  for (std::int64_t i = 1; i <= n; ++i) iperm[i] = static_cast<Tindex>(i);
  if (n == 1) return;
  if (kflag <= -1)
    for (std::int64_t i = 1; i <= n; ++i) v[i] = -v[i];
  spsortpermutation(v, n, iperm);
  if (kflag <= -1)
    for (std::int64_t i = 1; i <= n; ++i) v[i] = -v[i];
  if (kk == 2) spsortrearrange(v, n, iperm);
}

}  // namespace

void spsort(double* x, std::int64_t n, std::int64_t* iperm, std::int32_t kflag, std::int32_t& ier,
            std::int32_t start) {
  spsortwith(x, n, iperm, kflag, ier, start);
}

void spsort(double* x, std::int64_t n, std::int32_t* iperm, std::int32_t kflag, std::int32_t& ier,
            std::int32_t start) {
  spsortwith(x, n, iperm, kflag, ier, start);
}

}  // namespace vemra
