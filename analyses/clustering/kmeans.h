#pragma once
// k-means clustering of the rows of a data matrix on Euclidean distance: a
// row drawn at random for each cluster (the runtime generator), then Lloyd's
// passes (assign every row to its nearest centroid, move every centroid to
// the mean of its rows) until no row changes its cluster.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tkmeansresult {
  TarrayI c;         // [1..n] cluster of each row, 1..nc
  // The data were clustered times 2^unitexponent (kmeans): the sums of
  // squares are in that unit squared.
  std::int32_t unitexponent = 0;
  // Sums of squares of the rows about their centroids and about the column
  // means, nothing from rows equal within rounding in a column
  // (labeldeviations, numerics/descriptive.h).
  double wgss = 0;
  double totss = 0;
};

// The starting rows of clusters 1..nc (result [1..nc]) from the rows
// 1..n of data (columns 1..d): for each cluster a row drawn uniformly by the
// runtime generator (runtimerandom(n) + 1). With two clusters or more a row
// at Euclidean distance 0 from a centroid column already seeded, or from a
// column not yet seeded (all zeros), is rejected and drawn again (equal to
// it in every column within rounding: 0.3 beside 0.1 + 0.2); after
// 1,000,000 rejected draws the next draw is taken whatever it is.
TarrayI kmeansseeds(const TarrayDD& data, std::int32_t n, std::int32_t d, std::int32_t nc);

// Lloyd's algorithm from the seed rows. Each pass recomputes the squared
// distances of the rows to the centroids that moved in the previous pass
// (to every centroid in the first pass),
// gives each row the nearest centroid (the lower cluster number on a tie),
// and moves each centroid to the mean of its rows; a cluster left without
// rows keeps its centroid. The passes end after a pass in which no row
// changed, after the one pass of a single cluster, or after pass 1,000,001.
Tkmeansresult kmeanslloyd(const TarrayDD& data, std::int32_t n, std::int32_t d, std::int32_t nc,
                          const TarrayI& seeds);

// kmeansseeds, then kmeanslloyd, on the data times the power of two that
// brings magnitudes beyond 2^-64 .. 2^64 near 1 (ordinaryunitscale; 2^0
// otherwise), so that the squared distances of data near 1E-300 do not
// underflow to 0 and every row fall in cluster 1.
Tkmeansresult kmeans(const TarrayDD& data, std::int32_t n, std::int32_t d, std::int32_t nc);

// A sum of squares of the result in the data's own unit: ss / 2^(2
// unitexponent) (0 where that underflows).
double kmeansownunit(const Tkmeansresult& r, double ss);

}  // namespace vemra
