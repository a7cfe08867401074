/*
 * Reads the installed coastline data and checks that each line passing near Britain stays inside
 * one 20° bin, then checks what absent files give.
 */
#include <platform/gshhg.h>

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

namespace vemra {
namespace {

// The crude coastline file of the installed gmt-gshhg-low package, 20° bins.
TEST(Tgshhg, BritishCoastSegmentsLieWithinTheirBins) {
  const Tmaplines lines = readgshhg(QStringLiteral("%1/binned_GSHHS_c.nc").arg(QLatin1String(gshhgfolder)));
  ASSERT_FALSE(lines.empty());
  int british = 0;
  for (const auto& line : lines) {
    bool near = false;
    double latmin = 90, latmax = -90, lonmin = 360, lonmax = -360;
    for (const Tlatlon& p : line) {
      near = near || (p.lat > 50 && p.lat < 59 && p.lon > -8 && p.lon < 2);
      latmin = std::min(latmin, p.lat), latmax = std::max(latmax, p.lat);
      lonmin = std::min(lonmin, p.lon), lonmax = std::max(lonmax, p.lon);
    }
    if (!near) continue;
    ++british;
    // One bin: its south-west corner on the 20° grid holds every point.
    const double south = 90 - 20 * (std::floor((90 - latmax) / 20) + 1);
    // With latmax 58, floor(32 / 20) + 1 = 2 puts south at 50. The floor also rounds negatives
    // down, so lonmin -5 gives west -20, not 0.
    const double west = 20 * std::floor(lonmin / 20);
    EXPECT_GE(latmin, south - 1e-9);
    EXPECT_LE(lonmax, west + 20 + 1e-9);
  }
  // With no line near Britain the loop would check nothing and still pass.
  EXPECT_GT(british, 0);
}

TEST(Tgshhg, AbsentFilesGiveNoLines) {
  EXPECT_TRUE(readgshhg(QDir::tempPath() + QStringLiteral("/no-such-gshhg.nc")).empty());
  EXPECT_TRUE(gshhgbasemap(2, true, QDir::tempPath() + QStringLiteral("/no-such-folder")).empty());
  // Strictly less, so two empty results from the default folder fail too.
  EXPECT_LT(gshhgbasemap(2, false).size(), gshhgbasemap(2, true).size());
}

}  // namespace
}  // namespace vemra
