/*
 * Turns sheet rows into map elements, with marker pictures written as SVG text. mapdrawing()
 * chooses one drawing function by mode; that function walks the rows, passes over those without
 * coordinates and appends to a single Tmapelements. The small builders at the top supply the SVG
 * pieces, and the row helpers bridge two index bases: values and colours count rows from 1, names
 * and symbols from 0.
 */
#include "mapplot.h"

#include <cmath>
#include <numbers>

#include <graph/docformat.h>
#include <graph/grouppalette.h>

namespace vemra {

namespace {

// Each shape is drawn around the origin with no coordinate beyond 5, so the scale() in
// symbolpath() enlarges it about its own centre. A new shape has to keep to this to match the
// others in size.
struct Tmapsymbolpath {
  const char* name;
  const char* d;
  double outline;  // stroke width; 0: filled
};

// The point symbols by their sheet names; any other name draws no shape.
constexpr Tmapsymbolpath mapsymbolpaths[] = {
    {"Dot", "M -5 0 A 5 5 0 0 1 5 0 A 5 5 0 0 1 -5 0 Z", 0},
    {"Square", "M -4 -4 H 4 V 4 H -4 Z", 2.5},
    {"Fill square", "M -4 -4 H 4 V 4 H -4 Z", 0},
    {"Plus", "M -5 0 H 5 M 0 -5 V 5", 2.5},
    {"Diamond", "M -5 0 L 0 5 L 5 0 L 0 -5 Z", 2},
    {"X", "M -5 5 L 5 -5 M 5 5 L -5 -5", 2.5},
    {"O", "M -5 0 A 5 5 0 0 1 5 0 A 5 5 0 0 1 -5 0 Z", 2.5},
    {"Star", "M -5 0 H 5 M 0 -5 V 5 M -4 4 L 4 -4 M 4 4 L -4 -4", 2},
    {"Triangle", "M -5 5 H 5 L 0 -5 Z", 2.5},
    {"Dash", "M -5 -2 H 5 V 2 H -5 Z", 0},
    {"Bar", "M -2 -5 H 2 V 5 H -2 Z", 0},
    {"Oval", "M -2 0 A 2 5 0 0 1 2 0 A 2 5 0 0 1 -2 0 Z", 2.5},
    {"Fill triang", "M -5 5 H 5 L 0 -5 Z", 0},
    {"Inv. triang", "M -5 -5 H 5 L 0 5 Z", 2.5},
    {"Fill inv. tri", "M -5 -5 H 5 L 0 5 Z", 0},
    {"Fill diamond", "M -5 0 L 0 5 L 5 0 L 0 -5 Z", 0},
};

// Opens the element only; whoever calls it has to append the closing tag after the content.
QString svgroot(const QString& width, const QString& height, const QString& viewbox) {
  return QStringLiteral(
             "<svg width=\"%1\" height=\"%2\" viewBox=\"%3\" version=\"1.1\" "
             "xmlns=\"http://www.w3.org/2000/svg\">")
      .arg(width, height, viewbox);
}

// The y given is the text's baseline, not its top. All four values go in through one arg() call,
// so a name containing "%1" is not mistaken for a placeholder.
QString svgtextelement(double x, double y, const QString& fill, const QString& text) {
  return QStringLiteral("<text x=\"%1\" y=\"%2\" fill=\"%3\" font-family=\"sans-serif\" font-size=\"12\">%4</text>")
      .arg(ftostr(x), ftostr(y), fill, svgattr(text));
}

QString symbolpath(const QString& symbol, const QString& colour, double f) {
  for (const Tmapsymbolpath& s : mapsymbolpaths) {
    if (symbol != QLatin1String(s.name)) continue;
    // Outlined shapes carry the colour in the stroke, filled ones in the fill. The stroke lies
    // inside the scaled path, so it grows with the symbol: 2.5 becomes 5 at f = 2.
    const QString style = s.outline > 0
                              ? QStringLiteral("stroke=\"%1\" fill=\"none\" stroke-width=\"%2\"").arg(colour, ftostr(s.outline))
                              : QStringLiteral("stroke=\"none\" fill=\"%1\"").arg(colour);
    return QStringLiteral("<path d=\"%1\" %2 transform=\"scale(%3)\"/>")
        .arg(QLatin1String(s.d), style, ftostr(f));
  }
  return {};
}

QString labelpicture(const QString& name, const QString& colour, double x) {
  // The view box runs from -100 to 100, so x counts from the middle of the picture: x = 10 starts
  // the name 10 px to the right of it.
  return svgroot(QStringLiteral("200px"), QStringLiteral("30px"), QStringLiteral("-100 0 200 30")) +
         svgtextelement(x, 25, colour, name) + QStringLiteral("</svg>");
}

bool maprowusable(const Tmyarray& a, int i) { return !ismissing(a.arr[i][1]) && !ismissing(a.arr[i][2]); }

Tlatlon rowpoint(const Tmyarray& a, int i) { return {a.arr[i][1], a.arr[i][2]}; }

QString rowname(const Tmyarray& a, int i) { return i - 1 < a.rownames.size() ? a.rownames[i - 1] : QString(); }

QString rowsymbol(const Tmyarray& a, int i) { return i - 1 < a.rowsymbols.size() ? a.rowsymbols[i - 1] : QString(); }

void drawpoints(const Tmyarray& a, const Tmapoptions& o, Tmapelements& e) {
  const double f = mapsymbolscale(o.size);
  const double l = mapmarkeroffset(o.zlevel);
  for (int i = 1; i <= a.numrows; ++i) {
    if (!maprowusable(a, i)) continue;
    const QString c = svgcolor(a.rowcolors[i]);
    QString svg = svgroot(QStringLiteral("100px"), QStringLiteral("100px"), QStringLiteral("-50 -50 100 100")) +
                  symbolpath(rowsymbol(a, i), c, f);
    if (o.labels) svg += svgtextelement(8, 5, c, rowname(a, i));
    svg += QStringLiteral("</svg>");
    // Subtracting l from the latitude moves the marker south. The shift belongs to the zoom level
    // in the options, so another level needs a new drawing.
    e.markers.push_back({{a.arr[i][1] - l, a.arr[i][2]}, rowname(a, i), svg});
  }
}

void drawbubbles(const Tmyarray& a, const Tmapoptions& o, Tmapelements& e) {
  if (a.numcolumns < 3) return;
  const double f = mapsymbolscale(o.size);
  for (int i = 1; i <= a.numrows; ++i) {
    if (!maprowusable(a, i)) continue;
    const double v = a.arr[i][3];
    // The third column sets the radius: 1.2345 gives trunc(1234.5) = 1234 at f = 1. A missing
    // value gives the bare f, which still leaves a small circle at the point.
    const double radius = ismissing(v) ? f : std::trunc(1000 * v) * f;
    e.circles.push_back({rowpoint(a, i), radius, a.rowcolors[i], 0.5, a.rowcolors[i], 2, rowname(a, i)});
    if (o.labels) e.markers.push_back({rowpoint(a, i), rowname(a, i), labelpicture(rowname(a, i), svgcolor(a.rowcolors[i]), 10)});
  }
}

// Polygons or lines: one per group of the first group column with at least
// three usable rows, coloured by its first usable row.
void drawgroups(const Tmyarray& a, const Tmapoptions& o, Tmapelements& e) {
  for (int g = 1; g <= a.numgroups1; ++g) {
    std::vector<int> rows;
    // Rows are gathered in sheet order, and that order becomes the order of the corners along the
    // outline or line.
    for (int i = 1; i <= a.numrows; ++i)
      if (a.group1nums[i] == g && maprowusable(a, i)) rows.push_back(i);
    if (rows.size() < 3) continue;
    const int first = rows.front();
    const TalphaColor colour = a.rowcolors[first];
    double width = 2;
    // The width is read from the group's first usable row alone and cut to a whole number, 3.7 to
    // 3. With two columns or a missing value it stays 2.
    if (a.numcolumns != 2 && !ismissing(a.arr[first][3])) width = std::trunc(a.arr[first][3]);
    std::vector<Tlatlon> points;
    for (int i : rows) {
      points.push_back(rowpoint(a, i));
      if (o.labels) e.markers.push_back({rowpoint(a, i), rowname(a, i), labelpicture(rowname(a, i), svgcolor(a.rowcolors[i]), 5)});
    }
    if (o.mode == Tmapmode::polygons)
      e.polygons.push_back({std::move(points), colour, 0.5, colour, width});
    else
      e.polylines.push_back({std::move(points), colour, width});
  }
}

// Draws one row's values from column 3 on as slices around the origin. A sum of 0 leaves no shares
// to divide by and gives an empty string, which drawpies() takes as no marker.
QString piepicture(const Tmyarray& a, int i, const TarrayCol& colours, double f, bool labels) {
  double sum = 0;
  for (int j = 3; j <= a.numcolumns; ++j)
    if (!ismissing(a.arr[i][j])) sum += a.arr[i][j];
  if (sum == 0) return {};
  const QString c = svgcolor(a.rowcolors[i]);
  QString svg = svgroot(QStringLiteral("100px"), QStringLiteral("100px"), QStringLiteral("-50 -50 100 100"));
  double t = 0;
  for (int j = 3; j <= a.numcolumns; ++j) {
    const double u = a.arr[i][j];
    if (ismissing(u)) continue;
    // The slice runs from t to t2 in radians. Values 1 and 3 have the sum 4: the first covers 0 to
    // pi/2, the second pi/2 to 2 pi. As y points down in SVG, the slices follow each other
    // clockwise from the right.
    const double t2 = t + 2 * std::numbers::pi * u / sum;
    // The path goes out to the end angle and arcs back to the start, hence sweep flag 0. The
    // large-arc flag has to be 1 for a share above a half, such as 3 of 4, or the smaller arc
    // would be drawn. The radius of 12 is scaled by 2f, which at size 60 makes about 38 and stays
    // inside the half width of 50.
    svg += QStringLiteral(
               "<path d=\"M 0 0 L %1 %2 A 12 12 0 %3 0 %4 %5 L 0 0\" stroke=\"%6\" fill=\"%7\" stroke-width=\"0.5\" "
               "transform=\"scale(%8)\"/>")
               .arg(ftostr(12 * std::cos(t2)), ftostr(12 * std::sin(t2)), QString::number(u / sum > 0.5 ? 1 : 0),
                    ftostr(12 * std::cos(t)), ftostr(12 * std::sin(t)), c, svgcolor(colours[j - 3]), ftostr(2 * f));
    t = t2;
  }
  if (labels) svg += svgtextelement(15, 10, c, rowname(a, i));
  return svg + QStringLiteral("</svg>");
}

QString pielegend(const Tmyarray& a, const TarrayCol& colours) {
  const int segments = a.numcolumns - 2;
  // Each entry takes 14 px and 10 more go to the margins: three segments make a legend 52 px high,
  // with squares at y = 5, 19 and 33.
  const QString m = ftostr(14.0 * segments + 10);
  QString svg = svgroot(QStringLiteral("240px"), m + QStringLiteral("px"), QStringLiteral("0 0 240 ") + m) +
                QStringLiteral("<path d=\"M 0 0 H 240 V %1 H 0 Z\" fill=\"white\" stroke=\"black\"/>").arg(m);
  for (int s = 1; s <= segments; ++s) {
    svg += QStringLiteral("<rect x=\"128\" y=\"%1\" width=\"8\" height=\"8\" fill=\"%2\"/>")
               .arg(ftostr(14.0 * s - 9), svgcolor(colours[s - 1]));
    // Names count from 0, so segment 1, which is column 3, has its name at index 2.
    svg += svgtextelement(142, 14.0 * s, QStringLiteral("black"), a.colnames.value(s + 1));
  }
  return svg + QStringLiteral("</svg>");
}

void drawpies(const Tmyarray& a, const Tmapoptions& o, Tmapelements& e) {
  if (a.numcolumns < 3) return;
  TarrayCol colours;
  // One colour per value column, shared by the pies and the legend: column j uses entry j - 3 in
  // both, even in rows where earlier values are missing.
  grouppalette(colours, a.numcolumns - 2, o.scheme);
  const double f = mapsymbolscale(o.size);
  const double l = mapmarkeroffset(o.zlevel);
  for (int i = 1; i <= a.numrows; ++i) {
    if (!maprowusable(a, i)) continue;
    const QString svg = piepicture(a, i, colours, f, o.labels);
    if (!svg.isEmpty()) e.markers.push_back({{a.arr[i][1] - l, a.arr[i][2]}, rowname(a, i), svg});
  }
  e.markers.push_back({o.legendat, QStringLiteral("legend"), pielegend(a, colours)});
}

void drawheatmap(const Tmyarray& a, Tmapelements& e) {
  Tmapheatmap heat;
  for (int i = 1; i <= a.numrows; ++i) {
    if (!maprowusable(a, i)) continue;
    // The third column counts as a weight only if it is the last one; with four or more columns,
    // or a missing value, the point weighs 1.
    const bool weighted = a.numcolumns == 3 && !ismissing(a.arr[i][3]);
    heat.points.push_back({rowpoint(a, i), weighted ? a.arr[i][3] : 1.0});
  }
  e.heatmaps.push_back(std::move(heat));
}

}  // namespace

// QString::number() ignores the user's locale. A decimal comma would be read as a separator
// between two numbers in the SVG paths.
QString ftostr(double value) { return QString::number(value, 'g', 6); }

// Size 50 gives 1, size 0 gives 0.1 and size 60 about 1.58, so equal steps of the track bar
// multiply the scale by equal factors.
double mapsymbolscale(int size) { return std::pow(10.0, (size - 50) / 50.0); }

// Zoom 2 gives 360/8/256·50, about 8.79 degrees; each further level halves it, as a degree then
// takes twice the pixels.
double mapmarkeroffset(double zlevel) { return 360.0 / std::pow(2.0, zlevel + 1) / 256.0 * 50.0; }

Tmapelements mapdrawing(const Tmyarray& arr, const Tmapoptions& options) {
  Tmapelements e;
  switch (options.mode) {
    case Tmapmode::points: drawpoints(arr, options, e); break;
    case Tmapmode::bubbles: drawbubbles(arr, options, e); break;
    case Tmapmode::polygons:
    case Tmapmode::lines: drawgroups(arr, options, e); break;
    case Tmapmode::pies: drawpies(arr, options, e); break;
    case Tmapmode::heatmap: drawheatmap(arr, e); break;
  }
  return e;
}

}  // namespace vemra
