// The windows that read two or more columns as the values of one row (the x
// and y of a point, a time and its value, a time and its censor code) pair
// them row by row: a blank last y or a blank first x leaves its row out, as
// a missing cell ("?") there does, instead of refusing the columns for their
// different lengths; the fits are those of the complete rows.

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <analyses/curvefit/deboorUnit.h>
#include <analyses/curvefit/loessUnit.h>
#include <analyses/curvefit/logspiralUnit.h>
#include <analyses/curvefit/nonlinearUnit.h>
#include <analyses/curvefit/polynomialUnit.h>
#include <analyses/curvefit/sinusoidalUnit.h>
#include <analyses/regression/glimUnit.h>
#include <analyses/regression/linmodUnit.h>
#include <analyses/spatial/circcorrUnit.h>
#include <analyses/spatial/corrlengthUnit.h>
#include <analyses/spatial/kerneldens2dUnit.h>
#include <analyses/spatial/mstUnit.h>
#include <analyses/spatial/neighbourUnit.h>
#include <analyses/spatial/pointalignUnit.h>
#include <analyses/spatial/ripleyUnit.h>
#include <analyses/spatial/sphericalUnit.h>
#include <analyses/timeseries/lombUnit.h>
#include <analyses/timeseries/redfitUnit.h>
#include <analyses/univariate/ancovaUnit.h>
#include <analyses/univariate/survivalUnit.h>
#include <analyses/univariate/twosamplepairedUnit.h>
#include <kit/commands.h>
#include <platform/findform.h>
#include <plots/graphXYUnit.h>
#include <plots/graphXYerrorUnit.h>
#include <plots/polarplotUnit.h>

#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

using Tnumbers = std::vector<double>;

// x = 1..7 and y; R's data frame d = data.frame(x = 1:7, y = ycells).
const QStringList xcells = {"1", "2", "3", "4", "5", "6", "7"};
const QStringList ycells = {"2.1", "3.9", "6.2", "7.8", "10.1", "11.58", "14.2"};

// Elements 1.. of an array counted from 1.
Tnumbers from1(const TarrayD& v) { return v.length() > 1 ? Tnumbers(v.begin() + 1, v.end()) : Tnumbers{}; }

Tnumbers joined(Tnumbers first, const Tnumbers& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Two arrays counted from 1, one after the other.
Tnumbers joined(const TarrayD& first, const TarrayD& second) { return joined(from1(first), from1(second)); }

// Every object of a graph: its kind and its two points.
Tnumbers graphobjects(const grcontext* g) {
  Tnumbers n;
  if (g)
    for (const grobject& o : g->grobjects) n.insert(n.end(), {double(o.otyp), o.x1, o.y1, o.x2, o.y2});
  return n;
}

// What the window of class T computed on or shows, read by `read`; nothing
// while the window is not on the screen.
template <class T, class F>
std::function<Tnumbers()> reading(F read) {
  return [read] {
    const T* form = existingform<T>(mainForm);
    return form && form->isVisible() ? Tnumbers(read(*form)) : Tnumbers{};
  };
}

// The points of a point-pattern window: x, then y.
template <class T>
std::function<Tnumbers()> readingpoints() {
  return reading<T>([](const T& f) { return joined(f.pattern.x, f.pattern.y); });
}

// The objects of a plot window's graph.
template <class T>
std::function<Tnumbers()> readinggraph() {
  return reading<T>([](const T& f) { return graphobjects(f.frame.grc.get()); });
}

struct Tpairedwindow {
  const char* handler;
  std::function<Tnumbers()> computed;
  QStringList y = ycells;           // the column beside x
  std::vector<QStringList> more{};  // complete columns after x and y
};

std::vector<Tpairedwindow> pairedwindows() {
  const QStringList codes = {"1", "0", "1", "1", "0", "1", "1"};
  const QStringList errors = {"0.1", "0.2", "0.1", "0.3", "0.1", "0.2", "0.1"};
  const QStringList secondx = {"1", "2", "3", "4", "5", "6", "7"};
  const QStringList secondy = {"1.0", "2.5", "2.9", "4.4", "5.1", "6.3", "6.8"};
  return {
      {"MenuItemBivarClick", reading<TlinmodForm>([](const TlinmodForm& f) {
         const Tlinfit& fit = f.run.fits.at(0);
         return Tnumbers{fit.a, fit.b, fit.r, fit.siga, fit.sigb};
       })},
      {"MenuItemPolynomialClick",
       reading<TpolynomialForm>([](const TpolynomialForm& f) { return joined(from1(f.fit.a), {f.fit.chisq}); })},
      {"MenuItemNonlinearClick", reading<TnonlinearForm>([](const TnonlinearForm& f) {
         return Tnumbers{f.fit.p.a, f.fit.p.b, f.fit.r2};
       })},
      {"MenuItemSinusoidalClick",
       reading<TsinusoidalForm>([](const TsinusoidalForm& f) { return joined(from1(f.fit.a), {f.fit.chisq}); })},
      {"MenuItemGLMClick", reading<TglimForm>([](const TglimForm& f) {
         return Tnumbers{f.fit.a, f.fit.b};
       })},
      {"MenuItemdeBoorClick",
       reading<TdeboorForm>([](const TdeboorForm& f) { return joined(f.points.x, f.curve.expy); })},
      {"MenuItemLOESSClick", reading<TloessForm>([](const TloessForm& f) { return joined(f.vec1, f.fit.ys); })},
      {"MenuItemSpiralClick",
       reading<TlogspiralForm>([](const TlogspiralForm& f) { return joined(f.pairs.x, f.pairs.y); })},
      {"XYGraphClick", readinggraph<TgraphXYForm>()},
      {"MenuItemPolarClick", readinggraph<TpolarplotForm>()},
      {"XYGraphErrorClick", readinggraph<TgraphXYerrorForm>(), ycells, {errors, errors}},
      {"MenuItemNeighbourClick",
       reading<TneighbourForm>([](const TneighbourForm& f) {
         return f.points ? joined(f.points->vec1, f.points->vec2) : Tnumbers{};
       })},
      {"MenuItemRipleyClick", readingpoints<TripleyForm>()},
      {"MenuItemMSTClick", readingpoints<TmstForm>()},
      {"MenuItemCorrlengthClick", readingpoints<TcorrlengthForm>()},
      {"MenuItemKerneldensClick", readingpoints<Tkerneldens2dForm>()},
      {"MenuItemPointalignClick", readingpoints<TpointalignForm>()},
      {"MenuItemSphericalClick",
       reading<TsphericalForm>([](const TsphericalForm& f) { return joined(f.data->first, f.data->second); })},
      {"MenuItemCircCorrClick", reading<TcirccorrForm>([](const TcirccorrForm& f) {
         return joined(f.samples->vec1, f.samples->vec2);
       })},
      {"MenuItemSimpleClick",
       reading<TspectralForm>([](const TspectralForm& f) { return joined(f.result.px, f.result.py); })},
      {"MenuItemRedfitClick", reading<TredfitForm>([](const TredfitForm& f) { return joined(f.t, f.x); })},
      {"MenuItemANCOVAClick",
       reading<TancovaForm>([](const TancovaForm& f) {
         const Tancova& r = f.result;
         return Tnumbers{r.groups.at(0).slope, r.groups.at(0).adjmean, r.bwg, r.means.f, r.slopes.f};
       }),
       ycells,
       {secondx, secondy}},
      {"MenuItemSurvivalClick", reading<TsurvivalForm>([](const TsurvivalForm& f) {
         const Tsurvivalgroup& g = f.result.groups.at(0);
         return joined(g.times, g.S);
       }),
       codes},
      {"MenuTwosamplePairedClick", reading<TtwosamplepairedForm>([](const TtwosamplepairedForm& f) {
         return joined(f.samples.vec1, f.samples.vec2);
       })},
  };
}

// The cells (column, row from 0; column 0 is x, 1 is y) emptied or made
// missing at the ends of the columns. With both, x and y hold as many values
// on rows one apart.
struct Tend {
  const char* what;
  std::vector<std::pair<int, int>> cells;
};
const Tend ends[] = {
    {"blank last y", {{1, 6}}}, {"blank first x", {{0, 0}}}, {"blank first x and last y", {{0, 0}, {1, 6}}}};

class RowPairing : public test::ProgramTest {
 protected:
  // Fills x, the window's y and its further columns, puts `cell` in place of
  // the end's cells, selects them all and runs the window: what it computed
  // on.
  Tnumbers run(const Tpairedwindow& w, const Tend& end, const char* cell) {
    std::vector<QStringList> columns = {xcells, w.y};
    columns.insert(columns.end(), w.more.begin(), w.more.end());
    for (const auto& [column, row] : end.cells)
      columns[static_cast<std::size_t>(column)][row] = QString::fromLatin1(cell);
    for (std::size_t c = 0; c < columns.size(); ++c)
      filldata(static_cast<int>(c), QStringLiteral("c%1").arg(c + 1), columns[c]);
    selectdata(0, static_cast<int>(columns.size()) - 1, 7);
    EXPECT_TRUE(runcommand(QString::fromLatin1(w.handler)));
    EXPECT_TRUE(test::finishwork(60000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.computed();
  }

  test::TdialogScope scope;
};

TEST_F(RowPairing, ABlankEndCellLeavesItsRowOutAsAMissingCellDoes) {
  for (const Tpairedwindow& w : pairedwindows()) {
    for (const Tend& end : ends) {
      SCOPED_TRACE(std::string(w.handler) + ", " + end.what);
      const Tnumbers blank = run(w, end, "");
      const Tnumbers missing = run(w, end, "?");
      EXPECT_FALSE(blank.empty());
      EXPECT_EQ(blank, missing);
      EXPECT_EQ(scope.dialogs.errors(), QStringList{});
      scope.dialogs.clear();
    }
  }
}

// The fits of the complete rows (of the ends in their order: rows 1-6, 2-7,
// 2-6), R's: coef(lm(y ~ x, data = d[1:6, ])), coef(lm(y ~ x, data =
// d[2:7, ])), coef(lm(y ~ x, data = d[2:6, ])); the quadratic by
// coef(lm(y ~ x + I(x^2), ...)) on the same rows.
TEST_F(RowPairing, TheFitIsThatOfTheCompleteRows) {
  const std::vector<Tnumbers> lines = {
      {0.186666666666664, 1.931428571428571}, {-0.0289523809523849, 1.9982857142857147}, {0.211999999999997, 1.926}};
  const std::vector<Tnumbers> quadratics = {{-0.0800000000000002, 2.1314285714285703, -0.0285714285714284},
                                            {0.3177142857142812, 1.8182857142857154, 0.0199999999999999},
                                            {-0.7280000000000041, 2.4631428571428584, -0.0671428571428573}};
  const struct {
    Tpairedwindow window;  // computed: intercept and slope, or the quadratic's coefficients
    const std::vector<Tnumbers>& fits;
  } windows[] = {
      {{"MenuItemBivarClick", reading<TlinmodForm>([](const TlinmodForm& f) {
          return Tnumbers{f.run.fits.at(0).a, f.run.fits.at(0).b};
        })},
       lines},
      {{"MenuItemGLMClick", reading<TglimForm>([](const TglimForm& f) {
          return Tnumbers{f.fit.b, f.fit.a};
        })},
       lines},
      {{"MenuItemNonlinearClick", reading<TnonlinearForm>([](const TnonlinearForm& f) {
          return Tnumbers{f.fit.p.b, f.fit.p.a};
        })},
       lines},
      {{"MenuItemPolynomialClick", reading<TpolynomialForm>([](const TpolynomialForm& f) { return from1(f.fit.a); })},
       quadratics},
  };
  for (const auto& w : windows) {
    for (std::size_t e = 0; e < std::size(ends); ++e) {
      SCOPED_TRACE(std::string(w.window.handler) + ", " + ends[e].what);
      const Tnumbers found = run(w.window, ends[e], "");
      const Tnumbers& expected = w.fits[e];
      ASSERT_EQ(found.size(), expected.size());
      for (std::size_t k = 0; k < found.size(); ++k) EXPECT_NEAR(found[k], expected[k], 1e-12) << k;
    }
  }
  EXPECT_EQ(scope.dialogs.errors(), QStringList{});
}

}  // namespace
}  // namespace vemra
