#pragma once
// The clustering benchmarks' points: K loose blobs with one point in ten
// scattered uniformly over the square, drawn by a 31-bit linear congruential
// generator that blobpoints.py repeats number for number, so that the peer
// scripts cluster exactly the same data.

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace benchblobs {

class Tblobgenerator {
 public:
  // A uniform number in [0, 1).
  double next() {
    state_ = (state_ * 1103515245u + 12345u) % 2147483648u;
    return static_cast<double>(state_) / 2147483648.0;
  }

 private:
  std::uint64_t state_ = 1;
};

// M rows of N columns in [0, side]: K blob centres drawn first (each column
// at side x (0.1 + 0.8 u)), then row i (from 0) scattered uniformly when
// i mod 10 = 9, else centre i mod K plus spread x (u1 + u2 + u3 - 1.5) in
// each column.
inline vemra::TarrayDD blobpoints(std::int32_t M, std::int32_t N, std::int32_t K, double side, double spread) {
  Tblobgenerator random;
  std::vector<double> centres(static_cast<std::size_t>(K) * N);
  for (double& c : centres) c = side * (0.1 + 0.8 * random.next());
  vemra::TarrayDD x(M + 1, N + 1);
  for (std::int32_t i = 0; i < M; ++i)
    for (std::int32_t j = 0; j < N; ++j) {
      if (i % 10 == 9) {
        x[i + 1][j + 1] = side * random.next();
        continue;
      }
      double u = random.next();
      u += random.next();
      u += random.next();
      x[i + 1][j + 1] = centres[static_cast<std::size_t>(i % K) * N + j] + spread * (u - 1.5);
    }
  return x;
}

}  // namespace benchblobs
