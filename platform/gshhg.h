#pragma once
// The coastlines, national borders and rivers of the binned netCDF files of
// the GSHHG shoreline database (Debian's gmt-gshhg packages), as polylines
// in latitude and longitude for the map view's basemap.

#include <QString>

#include <vector>

#include "mapelements.h"

namespace vemra {

using Tmaplines = std::vector<std::vector<Tlatlon>>;

inline const char* const gshhgfolder = "/usr/share/gmt-gshhg";

// Every segment of one binned file as a polyline; empty when the file is
// absent or unreadable. Bins of Bin_size_in_minutes are numbered row by row
// from the north, a bin's south-west corner at lon = col·size,
// lat = 90 - (row + 1)·size (bins from 180° east
// on are given from -180); a point is the corner plus its unsigned 16-bit
// offsets /65535·size. A coastline segment's point count is
// Embedded_npts_levels_exit_entry_for_a_segment >> 9, a border's or river's
// N_points_for_a_segment.
Tmaplines readgshhg(const QString& path);

// The basemap at a zoom level: coastlines and borders, crude resolution up
// to zoom 4 and low resolution beyond, with rivers too when asked.
Tmaplines gshhgbasemap(int zoom, bool rivers, const QString& folder = QString::fromLatin1(gshhgfolder));

}  // namespace vemra
