/*
 * Reads binned shoreline files through netCDF and joins them into the polylines of a basemap.
 * gshhgbasemap picks a resolution from the zoom and calls readgshhg for each kind of line.
 * readgshhg loads whole arrays through Tncfile and follows them from bin to segment to point: a
 * bin gives a corner and a run of segments, a segment a run of points, a point an offset from that
 * corner.
 */
#include "gshhg.h"

#include <QStringList>

#include <netcdf.h>

#include <cstdint>
#include <string>

namespace vemra {

namespace {

struct Tncfile {
  int id = -1;
  explicit Tncfile(const QString& path) {
    // After a failed open the id stays negative, which readgshhg tests and which keeps the
    // destructor from closing a file that was never opened.
    if (nc_open(path.toLocal8Bit().constData(), NC_NOWRITE, &id) != NC_NOERR) id = -1;
  }
  ~Tncfile() {
    if (id >= 0) nc_close(id);
  }
  Tncfile(const Tncfile&) = delete;
  Tncfile& operator=(const Tncfile&) = delete;

  bool has(const char* name) const {
    int var = 0;
    return nc_inq_varid(id, name, &var) == NC_NOERR;
  }
  // A whole variable as integers; empty when it is missing.
  std::vector<std::int32_t> ints(const char* name) const {
    int var = 0, ndims = 0;
    if (nc_inq_varid(id, name, &var) != NC_NOERR || nc_inq_varndims(id, var, &ndims) != NC_NOERR) return {};
    std::vector<int> dims(static_cast<std::size_t>(ndims));
    nc_inq_vardimid(id, var, dims.data());
    // A scalar has no dimensions, so the product stays 1 and its single value is read.
    std::size_t n = 1;
    for (int d : dims) {
      std::size_t len = 0;
      nc_inq_dimlen(id, d, &len);
      n *= len;
    }
    std::vector<std::int32_t> values(n);
    if (n > 0 && nc_get_var_int(id, var, values.data()) != NC_NOERR) return {};
    return values;
  }
};

}  // namespace

Tmaplines readgshhg(const QString& path) {
  Tncfile file(path);
  if (file.id < 0) return {};
  const auto binsize = file.ints("Bin_size_in_minutes");
  const auto binsx = file.ints("N_bins_in_360_longitude_range");
  const auto firstseg = file.ints("Id_of_first_segment_in_a_bin");
  const auto nseg = file.ints("N_segments_in_a_bin");
  const auto firstpoint = file.ints("Id_of_first_point_in_a_segment");
  const auto dx = file.ints("Relative_longitude_from_SW_corner_of_bin");
  const auto dy = file.ints("Relative_latitude_from_SW_corner_of_bin");
  const bool coast = file.has("Embedded_npts_levels_exit_entry_for_a_segment");
  auto counts = file.ints(coast ? "Embedded_npts_levels_exit_entry_for_a_segment" : "N_points_for_a_segment");
  // The shift is done unsigned so that a value with its top bit set does not give a negative
  // count; 2563 gives 5.
  if (coast)
    for (auto& c : counts) c = static_cast<std::int32_t>(static_cast<std::uint32_t>(c) >> 9);
  // Missing variables arrive empty. Arrays read with one shared index must have equal lengths, and
  // the bins per row is a divisor below.
  if (binsize.empty() || binsx.empty() || binsx[0] <= 0 || nseg.size() != firstseg.size() ||
      counts.size() != firstpoint.size() || dx.size() != dy.size())
    return {};
  const double size = binsize[0] / 60.0;
  Tmaplines lines;
  for (std::size_t b = 0; b < firstseg.size(); ++b) {
    // Longitudes from 180 on go west of Greenwich, as the map view counts them.
    double west = static_cast<double>(static_cast<std::int64_t>(b) % binsx[0]) * size;
    if (west >= 180) west -= 360;
    const double south = 90 - static_cast<double>(static_cast<std::int64_t>(b) / binsx[0] + 1) * size;
    for (std::int64_t s = firstseg[b]; s < static_cast<std::int64_t>(firstseg[b]) + nseg[b]; ++s) {
      // An index outside the arrays rejects the whole file, not just this segment. The 64-bit sums
      // cannot overflow.
      if (s < 0 || s >= static_cast<std::int64_t>(counts.size())) return {};
      const std::int64_t p0 = firstpoint[static_cast<std::size_t>(s)];
      const std::int64_t n = counts[static_cast<std::size_t>(s)];
      if (p0 < 0 || n < 0 || p0 + n > static_cast<std::int64_t>(dx.size())) return {};
      std::vector<Tlatlon> line;
      line.reserve(static_cast<std::size_t>(n));
      for (std::int64_t p = p0; p < p0 + n; ++p) {
        // A negative value wraps to its unsigned reading: -1 becomes 65535, a full bin width from
        // the corner.
        const auto ux = static_cast<std::uint16_t>(dx[static_cast<std::size_t>(p)]);
        const auto uy = static_cast<std::uint16_t>(dy[static_cast<std::size_t>(p)]);
        line.push_back({south + uy / 65535.0 * size, west + ux / 65535.0 * size});
      }
      if (line.size() > 1) lines.push_back(std::move(line));
    }
  }
  return lines;
}

Tmaplines gshhgbasemap(int zoom, bool rivers, const QString& folder) {
  const QString res = zoom <= 4 ? QStringLiteral("c") : QStringLiteral("l");
  Tmaplines lines;
  QStringList kinds{QStringLiteral("GSHHS"), QStringLiteral("border")};
  if (rivers) kinds << QStringLiteral("river");
  for (const QString& kind : kinds) {
    // A file that cannot be read adds no lines, and the other kinds are still returned.
    Tmaplines part = readgshhg(QStringLiteral("%1/binned_%2_%3.nc").arg(folder, kind, res));
    lines.insert(lines.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  }
  return lines;
}

}  // namespace vemra
