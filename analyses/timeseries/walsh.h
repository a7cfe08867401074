#pragma once
// The Walsh transform of a binary series in sequency order and its power
// spectrum by sequency.

#include <QString>

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// The sign of the Walsh function of sequency index w at q in [0, 1): true
// for +1. The sign flips for every step c = 1..m (m from the doubling count
// of w) where bits c and c - 1 of w differ and the c-th binary digit of q is 1.
bool walsh(std::uint32_t w, double q);

// y[i] = sum over j of x[j] times the sign of walsh(i, j / L), i, j = 0..L-1,
// by direct summation (L^2 evaluations of walsh).
std::vector<double> walshdirect(const std::vector<double>& x);

// The same transform by the fast Walsh-Hadamard butterflies (L log2 L
// additions) in natural order, then permuted to sequency order: sequency
// index w is natural index bitreverse(w xor w/2) over log2 L bits. The sums
// are of whole numbers, so the result equals walshdirect exactly.
// L = size of x, a power of two.
std::vector<double> walshfast(const std::vector<double>& x);

struct Twalshspectrum {
  std::int32_t L = 0;  // transform length, the smallest power of two >= n
  TarrayD xaxis;       // [1..L/2 + 1] sequency in cycles per sample, 0 to 0.5
  TarrayD sequency;    // power: y[1]^2, y[2k]^2 + y[2k + 1]^2, y[L]^2 of y / L
  std::int32_t peak = 0;  // index 2..L/2 + 1 of the highest power (the first of ties)
  QString refusal;        // empty, or why there is no spectrum
};

// The spectrum of v (at least one value): x = Trunc(2v - 1) (0 and 1 become
// -1 and +1), zero padding to L, the transform divided by L, and the cal and
// sal power of each sequency added. A value whose 2v - 1 has no whole part
// (too large, or not finite) refuses: "Values too large for a binary series".
Twalshspectrum walshspectrum(const std::vector<double>& v);

}  // namespace vemra
