#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <analyses/clustering/dbscanUnit.h>
#include <analyses/clustering/isomapUnit.h>
#include <analyses/clustering/treecollUnit.h>
#include <analyses/clustering/umapUnit.h>
#include <analyses/multivariate_tests/anosimUnit.h>
#include <analyses/multivariate_tests/mantelUnit.h>
#include <analyses/multivariate_tests/permanovaUnit.h>
#include <analyses/multivariate_tests/twowaypermanovaUnit.h>
#include <analyses/ordination/nmdsUnit.h>
#include <analyses/spatial/griddingUnit.h>
#include <analyses/spatial/kerneldens2dUnit.h>
#include <analyses/stratigraphy/conopUnit.h>
#include <analyses/stratigraphy/rankingUnit.h>
#include <analyses/stratigraphy/unitaryUnit.h>
#include <analyses/timeseries/redfitUnit.h>
#include <kit/resulthint.h>
#include <graph/paintbox.h>
#include <graph/symbols.h>
#include <platform/grid.h>
#include <platform/gridview.h>
#include <platform/markuptext.h>

#include "../support/everycommand.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

const QString hint = QStringLiteral("Set the options and press Compute");

// Lets the hints look at what their results show now.
void settle() { QCoreApplication::processEvents(); }

TEST(ResultHint, AGridShowsItsHintWhileNoCellOutsideItsHeadersHoldsText) {
  Tgrid grid;
  grid.setfixedrows(1);
  grid.setfixedcols(1);
  grid.setrowcount(3);
  grid.setcolcount(3);
  grid.setcell(1, 0, QStringLiteral("Cluster"));
  grid.setcell(0, 1, QStringLiteral("Row 1"));
  TgridView view(&grid);
  sethint(&view, hint);
  EXPECT_EQ(shownhint(&view), hint);  // headers alone show nothing
  grid.setcell(2, 2, QStringLiteral("1"));
  settle();
  EXPECT_EQ(shownhint(&view), QString());
  grid.setrowcount(1);  // the results of a selection given up
  settle();
  EXPECT_EQ(shownhint(&view), hint);
}

TEST(ResultHint, AResultTextShowsItsHintWhileItHoldsNoText) {
  TmarkupText text;
  sethint(&text, hint);
  EXPECT_EQ(shownhint(&text), hint);
  text.setmarkup(QStringLiteral("<b>p</b><ind x=\"100\">0.05<br>"));
  settle();
  EXPECT_EQ(shownhint(&text), QString());
  text.setmarkup(QString());
  settle();
  EXPECT_EQ(shownhint(&text), hint);
}

TEST(ResultHint, APlotShowsItsHintWhileItsGraphIsEmpty) {
  TpaintBox box;
  EXPECT_EQ(shownhint(&box), QString());  // no hint given
  sethint(&box, hint);
  EXPECT_EQ(shownhint(&box), hint);
  grcontextP g = newboxgraph(box, nullptr);
  EXPECT_EQ(shownhint(&box), hint);
  adddot(*g, 1, 1, 2, 0xFF000000u);
  EXPECT_EQ(shownhint(&box), QString());
}

using ComputeHint = test::ProgramTest;

// The results of a window that computes only on its "Compute" button say
// so until then, on some tab (Gridding's semivariogram, drawn at once, needs
// no hint; its map does).
template <class Tform>
void expecthint(const char* window) {
  SCOPED_TRACE(window);
  Tform form(mainForm);
  int hinted = 0;
  for (const QWidget* w : form.template findChildren<QWidget*>())
    if (shownhint(w) == hint) ++hinted;
  EXPECT_GT(hinted, 0);
}

TEST_F(ComputeHint, TheWindowsThatWaitForComputeSaySoInTheirEmptyResults) {
  expecthint<TnmdsForm>("NMDS");
  expecthint<TumapForm>("UMAP");
  expecthint<TisomapForm>("ISOMAP");
  expecthint<TdbscanForm>("DBSCAN");
  expecthint<TanosimForm>("ANOSIM");
  expecthint<TpermanovaForm>("PERMANOVA");
  expecthint<TtwowaypermanovaForm>("Two-way PERMANOVA");
  expecthint<TmantelForm>("Mantel");
  expecthint<TredfitForm>("REDFIT");
  expecthint<Tkerneldens2dForm>("Kernel density");
  expecthint<TgriddingForm>("Gridding");
  expecthint<TunitaryForm>("Unitary associations");
  expecthint<TrankingForm>("RASC");
  expecthint<TconopForm>("CONOP");
}

// Whether a result (a grid's view, a result text, a plot) shows nothing.
bool showsnothing(const QWidget* result) {
  if (const auto* box = qobject_cast<const TpaintBox*>(result)) return !box->graph || box->graph->grobjects.empty();
  if (const auto* text = qobject_cast<const TmarkupText*>(result)) return text->document()->isEmpty();
  const Tgrid& grid = *qobject_cast<const TgridView*>(result)->grid();
  for (int c = grid.fixedcols(); c < grid.colcount(); ++c)
    for (int r = grid.fixedrows(); r < grid.rowcount(); ++r)
      if (!grid.cells(c, r).isEmpty()) return false;
  return true;
}

// The results of a window, on every tab: its grids, texts and plots.
std::vector<QWidget*> resultsof(QWidget* window) {
  std::vector<QWidget*> results;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window && (qobject_cast<TgridView*>(w) || qobject_cast<TmarkupText*>(w) || qobject_cast<TpaintBox*>(w)))
      results.push_back(w);
  return results;
}

class EveryWaitingWindow : public test::ProgramTest,
                           public ::testing::WithParamInterface<test::Texampleselection> {};

// A window that opens on an empty result, showing nothing on any of its tabs
// because it waits for the user, says what to do on the tab it opens on. (The tree collection shows the trees
// that other windows put in it; with none, its count says so.)
TEST_P(EveryWaitingWindow, SaysWhatToDoOnTheTabItOpensOn) {
  test::TdialogScope scope;
  std::set<const QWidget*> seen;
  int waiting = 0;
  test::putexample(GetParam());
  test::runeverycommand([&] {
    EXPECT_TRUE(test::finishwork(60000));
    for (QWidget* window : test::shownwindows()) {
      if (!seen.insert(window).second || qobject_cast<TtreecollForm*>(window)) continue;
      const std::vector<QWidget*> results = resultsof(window);
      const auto shown = [](const QWidget* r) { return r->isVisible(); };
      if (std::none_of(results.begin(), results.end(), shown) ||
          !std::all_of(results.begin(), results.end(), showsnothing))
        continue;  // opens on its settings, or shows something
      ++waiting;
      EXPECT_TRUE(std::any_of(results.begin(), results.end(),
                              [](const QWidget* r) { return r->isVisible() && !shownhint(r).isEmpty(); }))
          << window->windowTitle().toStdString() << " opens on an empty tab without a hint";
    }
    test::putexample(GetParam());  // the Edit menu's commands change it
  });
  EXPECT_GT(waiting, 0);
}

INSTANTIATE_TEST_SUITE_P(OnTheExampleSheet, EveryWaitingWindow, ::testing::ValuesIn(test::exampleselections),
                         test::examplename);

}  // namespace
}  // namespace vemra
