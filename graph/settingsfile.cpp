#include "settingsfile.h"

#include <cmath>
#include <type_traits>

#include "valuestream.h"

namespace vemra {

namespace {

// Calls f with each of the 31 members after the size, in file order.
template <class F>
void eachsetting(F&& f) {
  for (auto m : {&grcontext::xscalestart, &grcontext::yscalestart, &grcontext::ellipselevel,
                 &grcontext::symbolsize, &grcontext::xscaleend, &grcontext::yscaleend,
                 &grcontext::colorscalemin, &grcontext::colorscalemax, &grcontext::contourmin,
                 &grcontext::contourspace, &grcontext::repel})
    f(m);
  for (auto m : {&grcontext::vertfontrotation, &grcontext::mintick, &grcontext::mintick2,
                 &grcontext::penwidth, &grcontext::colorscheme, &grcontext::discretecolorscheme})
    f(m);
  f(&grcontext::fontsize);
  // The colour bar comes before the centred axes here, unlike in the record.
  for (auto m : {&grcontext::grid, &grcontext::axes, &grcontext::colorbar, &grcontext::centerAx,
                 &grcontext::colors, &grcontext::colorscale, &grcontext::pointsymbols,
                 &grcontext::filledpoly, &grcontext::frame})
    f(m);
  for (auto m : {&grcontext::xlabeltext, &grcontext::ylabeltext, &grcontext::title, &grcontext::font}) f(m);
}

// Values that would hang or break the drawing: non-finite numbers, contour
// levels that never advance, schemes without a palette, tick loops of
// billions, invisible fonts and window sizes beyond any screen.
bool usablesettings(const Tgraphsettings& s) {
  const grcontext& v = s.values;
  bool finite = std::isfinite(s.height) && std::isfinite(s.width) && std::isfinite(v.fontsize);
  eachsetting([&](auto member) {
    if constexpr (std::is_same_v<decltype(v.*member), const double&>) finite = finite && std::isfinite(v.*member);
  });
  const auto within = [](double x, double low, double high) { return x >= low && x <= high; };
  constexpr int maxtickhint = 100000;
  return finite && v.contourspace > 0 && within(v.colorscheme, 0, 5) && within(v.discretecolorscheme, 0, 3) &&
         v.mintick <= maxtickhint && v.mintick2 <= maxtickhint && v.fontsize > 0 && within(s.height, 1, 8000) &&
         within(s.width, 1, 8000);
}

}  // namespace

void writesettings(QIODevice& device, const grcontext& g, QSize shown) {
  Tvaluewriter out(device);
  out.write(double(shown.height()));
  out.write(double(shown.width()));
  eachsetting([&](auto member) { out.write(g.*member); });
}

void readsettings(QIODevice& device, Tgraphsettings& into) {
  Tvaluereader in(device);
  in.read(into.height);
  in.read(into.width);
  eachsetting([&](auto member) { in.read(into.values.*member); });
  if (!usablesettings(into)) invalidvalue();
}

void applysettings(const Tgraphsettings& settings, grcontext& g) {
  eachsetting([&](auto member) { g.*member = settings.values.*member; });
}

QString savesettingsfile(const QString& path, const grcontext& g, QSize shown) {
  return writevaluefile(path, [&](QIODevice& device) { writesettings(device, g, shown); });
}

QString opensettingsfile(const QString& path, Tgraphsettings& into) {
  return readvaluefile(path, [&](QIODevice& device) { readsettings(device, into); });
}

}  // namespace vemra
