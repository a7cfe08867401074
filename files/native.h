#pragma once
// The native data file: both sheets with their names, then tag lines for the
// user symbol images, the decimal settings, the stratigraphic chart, landmark
// polygons, the column widths of sheet 1 and the trees.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include <numerics/trees.h>

namespace vemra {

class Tgrid;

// The parts of a document the native file holds, as references to where the
// document keeps them.
struct Tdocumentparts {
  Tgrid* sheet1;
  Tgrid* sheet2;
  std::array<QString, 2>& sheetnames;
  std::array<QImage, 9>& symbitmaps;       // 1..8: user symbol images
  std::array<QString, 9>& symbitmapnames;  // 1..8: their file paths
  int& decimalsindex;                      // -1 = as typed, 0..4 fixed decimals
  int& decimalsep;                         // 0 = the locale's, 1 = period, 2 = comma
  QList<QList<int>>& landmarkpolygons;
  Ttreelist& forest;
  // The stratigraphic chart's "<stratchart" and "<stratpanel" lines, in file
  // order, without line ends.
  QStringList& chartlines;
};

// Whether the file begins with ":" (the older one-sheet layout) or "<sh".
bool isnative(const QString& path);
// Fills the parts from the file; 0 when read. What the file does not mention
// stays, except the fixed decimals, which become free. A file that cannot be
// opened, or a value that cannot be used, throws Tfileerror. cutshort tells
// whether the file ends where no whole file does (inside a line or a tag
// line, or before the second sheet's "<sheet>" line): then what it holds is
// read up to its last whole cell or tag line.
int readnative(const QString& path, const Tdocumentparts& parts, bool& cutshort);
// False when written; true after a failure already reported.
bool writenative(const QString& path, const Tdocumentparts& parts);

}  // namespace vemra
