#pragma once
// The drawing of the "Radar chart" window: equally spaced axes from a
// centre, every profile a closed polygon whose vertex on each axis lies at
// the distance of its value, over rings at rounded values. With several
// columns the columns are the axes and each row a profile; with one column
// the rows are the axes and the column the single profile.

#include <QString>

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

enum class Tradargrid { none, radar, polar };

struct Tradaroptions {
  Tradargrid grid = Tradargrid::radar;  // "Grid type": rings as polygons or circles
  bool fine = false;                    // "Grid density": about 9 instead of 5 ring values
  bool points = false;                  // "Show points"

  bool operator==(const Tradaroptions&) const = default;
};

// "No data selected" for a selection without rows or data columns, "Either
// one, or at least three, columns must be given" for two columns, else an
// empty text.
QString radarrefusal(const Tmyarray& arr);

// The first-time settings of the window's graph: no axes, no frame, filled
// polygons.
void setupradar(grcontext& g);

// Adds the axes, profiles and rings to the emptied graph and sets the
// viewport. b is the largest value of the selection (missing values drawn
// at the centre and not counted); the axes reach 1.2 b, the rings are the
// ticks that niceticks lays over 0..b (below 1.15 b), and the viewport is
// 1.4 b by 1.3 b about the centre. With b not above 0 there are no rings
// and axes and viewport take b = 1.
void radarplot(grcontext& g, const Tmyarray& arr, const Tradaroptions& o);

}  // namespace vemra
