/*
 * Fills an M x M matrix with geodesic distances in metres between points given as latitude (column
 * 1) and longitude (column 2) in degrees. Each pair is solved by iterating on lambda, the
 * longitude difference on an auxiliary sphere. A pair that does not converge becomes NaN and marks
 * its row, and err is set after the matrix is filled.
 */
#include <cmath>
#include <limits>

#include "distances.h"
#include "distpairs.h"

namespace vemra {

namespace {

// Vincenty's inverse problem on the WGS84 ellipsoid; false when lambda has
// not converged within 99 updates. Latitudes, and longitudes, equal within
// rounding (valuedifference) are the same.
bool vincenty(double lat1, double lon1, double lat2, double lon2, double& s) {
  constexpr double a = 6378137.0, b = 6356752.3142, f = 0.0033528106647474805;
  constexpr double radians = 3.141592653589793 / 180.0;
  const double L = valuedifference(lon2, lon1) * radians;
  // With L also 0, identical latitudes make t1 and t2 exactly 0, which the coincidence exit below
  // tests for.
  if (valuedifference(lat2, lat1) == 0.0) lat2 = lat1;
  const double u1 = std::atan((1.0 - f) * std::tan(lat1 * radians));
  const double u2 = std::atan((1.0 - f) * std::tan(lat2 * radians));
  const double sinu1 = std::sin(u1), cosu1 = std::cos(u1), sinu2 = std::sin(u2), cosu2 = std::cos(u2);
  double lambda = L;
  double sinsigma = 0.0, cossigma = 0.0, sigma = 0.0, cos2alpha = 0.0, cos2sigmam = 0.0;
  for (int update = 1;; ++update) {
    const double sinlambda = std::sin(lambda), coslambda = std::cos(lambda);
    const double t1 = cosu2 * sinlambda, t2 = cosu1 * sinu2 - sinu1 * cosu2 * coslambda;
    sinsigma = std::sqrt(t1 * t1 + t2 * t2);
    if (sinsigma == 0.0) {
      s = 0.0;  // coincident points
      return true;
    }
    cossigma = sinu1 * sinu2 + cosu1 * cosu2 * coslambda;
    sigma = std::atan2(sinsigma, cossigma);
    const double sinalpha = cosu1 * cosu2 * sinlambda / sinsigma;
    cos2alpha = 1.0 - sinalpha * sinalpha;
    // When cos2alpha is 0, as along the equator, the quotient is undefined; C and B are then 0
    // too, so the value chosen here drops out.
    cos2sigmam = cos2alpha != 0.0 ? cossigma - 2.0 * sinu1 * sinu2 / cos2alpha : 0.0;
    const double C = f / 16.0 * cos2alpha * (4.0 + f * (4.0 - 3.0 * cos2alpha));
    const double next =
        L + (1.0 - C) * f * sinalpha *
                (sigma + C * sinsigma * (cos2sigmam + C * cossigma * (2.0 * cos2sigmam * cos2sigmam - 1.0)));
    // 1e-12 radians is about 6 micrometres on the ground.
    if (std::fabs(next - lambda) <= 1e-12) break;
    lambda = next;
    // Nearly antipodal points are the known case that fails to settle; s is left unset.
    if (update == 100) return false;
  }
  const double u2sq = cos2alpha * (a * a - b * b) / (b * b);
  const double A = 1.0 + u2sq / 16384.0 * (4096.0 + u2sq * (-768.0 + u2sq * (320.0 - 175.0 * u2sq)));
  const double B = u2sq / 1024.0 * (256.0 + u2sq * (-128.0 + u2sq * (74.0 - 47.0 * u2sq)));
  const double c2 = cos2sigmam * cos2sigmam;
  const double dsigma =
      B * sinsigma *
      (cos2sigmam + B / 4.0 *
                        (cossigma * (2.0 * c2 - 1.0) -
                         B / 6.0 * cos2sigmam * (4.0 * sinsigma * sinsigma - 3.0) * (4.0 * c2 - 3.0)));
  s = b * A * (sigma - dsigma);
  return true;
}

}  // namespace

void geodesicdist(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t, std::int32_t& err) {
  detail::sizedistresult(result, M);
  const detail::Tdatarows rows(data, M, 2);
  // One char per row: unlike the packed bits of vector<bool>, neighbouring flags can be written
  // independently.
  std::vector<char> failed(static_cast<std::size_t>(M) + 1, 0);
  detail::fillrows(result, M, 50, false, [&rows, &failed, M](std::int32_t i, double* out) {
    for (std::int32_t j = 1; j <= M; ++j)
      if (!vincenty(rows[i][1], rows[i][2], rows[j][1], rows[j][2], out[j])) {
        out[j] = std::numeric_limits<double>::quiet_NaN();
        failed[i] = 1;
      }
    return detail::rowdone;
  });
  for (std::int32_t i = 1; i <= M; ++i)
    if (failed[i]) detail::setdistfailure(Tdistfailure::notconverged, err);
}

}  // namespace vemra
