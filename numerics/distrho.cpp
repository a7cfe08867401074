#include <cstdint>
#include <vector>

#include "descriptive.h"
#include "distances.h"
#include "distpairs.h"
#include "rankcorr.h"

namespace vemra {

void distrho(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  detail::sizedistresult(result, M);
  // Each row with its missing cells replaced by the mean of its known cells.
  std::vector<TarrayD> filled(static_cast<std::size_t>(M) + 1);
  for (std::int32_t i = 1; i <= M; ++i) {
    TarrayD& row = filled[i];
    row.setlength(N + 1);
    for (std::int32_t c = 1; c <= N; ++c) row[c] = data[i][c];
    const double mean = vecmean(row);
    for (std::int32_t c = 1; c <= N; ++c)
      if (ismissing(row[c])) row[c] = mean;
  }
  // spearman ranks both rows of every pair: about 8 N steps.
  detail::fillrows(result, M, 8 * static_cast<std::int64_t>(N), false,
                   detail::pairrows(M, [&filled, N](std::int32_t i, std::int32_t j, double& d) {
                     double sumsq = 0.0, z = 0.0, pz = 0.0, rs = 0.0, pt = 0.0;
                     spearman(filled[i], filled[j], N, sumsq, z, pz, rs, pt);
                     d = 1.0 - rs;
                     return detail::Tdistfailure::none;
                   }));
}

}  // namespace vemra
