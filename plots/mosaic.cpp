/*
 * Turns a matrix into a table of counts and draws the table as tiles. mosaicrefusal comes first,
 * mosaictable then brings each accepted layout into one form indexed by band, column and tile, and
 * mosaicplot picks the two-way or three-way layout. Both layouts sum the counts first, since
 * widths and heights are shares of those sums, and leave the stacking of each column to
 * mosaictiles. Coordinates are in percent plus gaps: the tiles fill 100 units each way and the
 * spacing is added on top.
 */
#include "mosaic.h"

#include <array>
#include <set>

#include <graph/polygons.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>

#include "seriesvalues.h"

namespace vemra {

namespace {

// The group numbers of the first three group columns.
const TarrayI& mosaicgroups(const Tmyarray& arr, int g) {
  // Any g other than 1 or 2 gives the third column, so callers keep g within 1 to 3.
  return g == 1 ? arr.group1nums : g == 2 ? arr.group2nums : arr.group3nums;
}

// The label numbers of a row in the group columns 1..dims, false when one
// of them is missing.
bool mosaiclabels(const Tmyarray& arr, int dims, std::int32_t i, std::int32_t (&labels)[3]) {
  // Entries from dims on are left untouched, and after a false return the array may be only partly
  // filled.
  for (int g = 1; g <= dims; ++g) {
    labels[g - 1] = mosaicgroups(arr, g)[i];
    if (labels[g - 1] == missinggroup) return false;
  }
  return true;
}

double mosaiccount(double v) { return v == missingvalue ? 0 : v; }

// What a tile shows: its count, or its share of the grand total in percent.
QString mosaictiletext(double count, double total, int annotation) {
  if (annotation == 1) return floattostr(count);
  // A count of 5 in a total of 20 gives 25. The total must not be 0, which the caller checks
  // before asking for a text.
  return generalfloattext(count * 100 / total, 3, 0, localedecimalseparator());
}

// The tiles of one column from its top y down: tile categories 1..M present
// in cell (b, k), each `scale` (count / c) high, with their texts and, in
// the first column, their labels. Returns the y below the last tile's gap.
struct Tmosaiccolumn {
  int b, k;
  // x is the left edge, w the width and y the top. c is the sum of the column's counts, and scale
  // the height this sum fills: 100 in a two-way table, the band's share in a three-way one.
  double x, w, y, c, scale;
};

double mosaictiles(grcontext& g, const Tmosaictable& t, const Tmosaicoptions& o, const TarrayCol& colors,
                   const Tmosaiccolumn& col, double total) {
  const double s = o.spacing;
  // Guards the division by c below and the one by total in the tile text.
  const bool drawn = col.c != 0 && total != 0;
  double y = col.y;
  for (int m = 1; m <= t.M; ++m) {
    if (t.present[col.b][col.k][m] == 0) continue;
    const double count = t.count[col.b][col.k][m];
    // With scale 100, a count of 3 in a column of 12 gives a tile 25 high.
    const double h = drawn ? col.scale * count / col.c : 0;
    if (drawn && !(o.hidezero && !(h > 0))) {
      addrec(g, col.x, y, col.x + col.w, y - h, 1, colors[m], false, false);
      if (o.annotation != 0) {
        const QString text = mosaictiletext(count, total, o.annotation);
        if (t.dims == 3)
          addtext(g, col.x + col.w / 2 - 3, y - h / 2 + 1, 2, claBlack, text, true);
        else
          addtextcenter(g, col.x + col.w / 2, y - h / 2, 2, claBlack, text, true);
      }
    }
    // The first column's tiles place the category labels, including those of tiles hidden as zero.
    // value() returns an empty text for a name beyond the list.
    if (drawn && col.k == 1)
      addtextrot(g, -8, y - h + (t.groups ? 1 : 0), 2, 0, claBlack, t.tilenames.value(m - 1));
    // The gap is taken for an undrawn tile too; only a combination that no row gives closes up.
    y -= h + s;
  }
  return y;
}

double mosaicbandsum(const Tmosaictable& t, int b, int k) {
  double c = 0;
  for (int m = 1; m <= t.M; ++m) c += t.count[b][k][m];
  return c;
}

void mosaictwoway(grcontext& g, const Tmosaictable& t, const Tmosaicoptions& o, const TarrayCol& colors) {
  const double s = o.spacing;
  double total = 0;
  for (int k = 1; k <= t.K; ++k) total += mosaicbandsum(t, 1, k);
  double x = 0;
  for (int k = 1; k <= t.K; ++k) {
    addtext(g, x, t.M * s + 107, 1, claBlack, t.columnnames.value(k - 1), true);
    const double c = mosaicbandsum(t, 1, k);
    // Column sums of 30 and 10 give widths 75 and 25; with a spacing of 2 the second column starts
    // at x = 77.
    const double w = total != 0 ? c * 100 / total : 0;
    // The start leaves room for M tiles with a gap below each: three tiles at spacing 2 start at
    // 106, and 100 of height plus 6 of gaps end at 0.
    mosaictiles(g, t, o, colors, {1, k, x, w, t.M * s + 100, c, 100}, total);
    x += w + s;
  }
  setviewport(g, -10, t.K * s + 100, 0, t.M * s + 115);
}

void mosaicthreeway(grcontext& g, const Tmosaictable& t, const Tmosaicoptions& o, const TarrayCol& colors) {
  const double s = o.spacing;
  double total = 0;
  for (int b = 1; b <= t.B; ++b)
    for (int k = 1; k <= t.K; ++k) total += mosaicbandsum(t, b, k);
  // The bands share 100 units, each has M - 1 inner gaps, and two gaps separate neighbouring
  // bands. Two bands of three tiles at spacing 2 start at 4 + 100 + 8 = 112.
  double top = 2 * s * (t.B - 1) + 100 + t.B * (t.M - 1) * s;
  for (int b = 1; b <= t.B; ++b) {
    double tb = 0;
    for (int k = 1; k <= t.K; ++k) tb += mosaicbandsum(t, b, k);
    const double share = total != 0 ? tb * 100 / total : 0;
    addtextrot(g, -14, top - share + 1, 1, 0, claBlack, t.bandnames.value(b - 1));
    double x = 0, y = top;
    for (int k = 1; k <= t.K; ++k) {
      // Column names stand above the first band only, while top still has its starting value.
      if (b == 1) addtext(g, x, top + 10, 1, claBlack, t.columnnames.value(k - 1), true);
      const double c = mosaicbandsum(t, b, k);
      // The width is a share of the band and the height a share of the total, so the area follows
      // the count: 10 in a band of 40 out of 100 is 25 wide and 40 high, a tenth of the full area.
      const double w = tb != 0 ? c * 100 / tb : 0;
      y = mosaictiles(g, t, o, colors, {b, k, x, w, top, c, share}, total);
      x += w + s;
    }
    // y already lies one gap below the last tile; the second gap gives the double distance between
    // bands that the starting height allows for.
    top = y - s;
  }
  setviewport(g, -16, t.K * s + 100, 0, 2 * s * (t.B - 1) + 115 + t.B * (t.M - 1) * s);
}

}  // namespace

QString mosaicrefusal(const Tmyarray& arr) {
  if (arr.numcolumns >= 3) return QStringLiteral("Too many columns - must be either 2, or 1 with groups");
  if (arr.numcolumns == 2) return {};
  const int dims = arr.numgroups;
  if (dims != 2 && dims != 3) return QStringLiteral("Must have either 2 or 3 group columns");
  // Two rows that name the same cell.
  std::set<std::array<std::int32_t, 3>> cells;
  for (std::int32_t i = 1; i <= arr.numrows; ++i) {
    // Zeroed because a two-way table fills only two entries; the third must be equal in all rows,
    // or duplicates would go unnoticed.
    std::int32_t l[3] = {0, 0, 0};
    // Rows with a missing label are left out before the insert, so they cannot count as
    // duplicates.
    if (mosaiclabels(arr, dims, i, l) && !cells.insert({l[0], l[1], l[2]}).second)
      return QStringLiteral("Duplicate group assignments - must be unique");
  }
  return {};
}

Tmosaictable mosaictable(const Tmyarray& arr) {
  Tmosaictable t;
  if (arr.numcolumns == 2) {
    t.K = 2;
    t.M = arr.numrows;
    t.count.setlength(2, 3, t.M + 1);
    t.present.setlength(2, 3, t.M + 1);
    for (int k = 1; k <= 2; ++k)
      for (std::int32_t m = 1; m <= t.M; ++m) {
        // The indices swap here: a matrix row becomes a tile and a matrix column a column of
        // tiles.
        t.count[1][k][m] = mosaiccount(arr.arr[m][k]);
        // Set for a missing value as well, so the cell keeps its place with a count of 0.
        t.present[1][k][m] = 1;
      }
    t.columnnames = arr.colnames.mid(0, 2);
    t.tilenames = arr.rownames.mid(0, t.M);
    return t;
  }
  t.groups = true;
  t.dims = arr.numgroups;
  if (t.dims == 3) {
    t.B = arr.numgroups1;
    t.K = arr.numgroups2;
    t.M = arr.numgroups3;
    t.bandnames = arr.group1names;
    t.columnnames = arr.group2names;
    t.tilenames = arr.group3names;
  } else {
    t.K = arr.numgroups2;
    t.M = arr.numgroups1;
    t.columnnames = arr.group2names;
    t.tilenames = arr.group1names;
  }
  t.count.setlength(t.B + 1, t.K + 1, t.M + 1);
  t.present.setlength(t.B + 1, t.K + 1, t.M + 1);
  for (std::int32_t i = 1; i <= arr.numrows; ++i) {
    std::int32_t l[3];
    if (!mosaiclabels(arr, t.dims, i, l)) continue;
    // In a two-way table labels 3 and 1 go to count[1][1][3], and l[2], which is not filled then,
    // is not read. In a three-way table labels 2, 1 and 3 go to count[2][1][3].
    const int b = t.dims == 3 ? l[0] : 1, k = l[1], m = t.dims == 3 ? l[2] : l[0];
    t.count[b][k][m] += mosaiccount(arr.arr[i][1]);
    // Counts the row even if its value is missing, which separates an empty cell from a
    // combination that does not occur.
    ++t.present[b][k][m];
  }
  return t;
}

void setupmosaic(grcontext& g) {
  g.axes = false;
  g.frame = false;
}

QString mosaicspacingtext(double spacing) {
  return QStringLiteral("Spacing: ") + generalfloattext(spacing, 2, 0, localedecimalseparator());
}

void mosaicplot(grcontext& g, const Tmosaictable& t, const Tmosaicoptions& o) {
  updatescale(g);
  // One colour per tile category, so a category looks the same in every column and band.
  const TarrayCol colors = seriescolors(g, t.M);
  if (t.dims == 3)
    mosaicthreeway(g, t, o, colors);
  else
    mosaictwoway(g, t, o, colors);
  updatescale(g);
}

}  // namespace vemra
