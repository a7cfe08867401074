#include <gtest/gtest.h>

#include <analyses/clustering/dbscanUnit.h>
#include <analyses/clustering/isomapUnit.h>
#include <analyses/clustering/umapUnit.h>
#include <analyses/multivariate_tests/anosimUnit.h>
#include <analyses/multivariate_tests/mantelUnit.h>
#include <analyses/multivariate_tests/permanovaUnit.h>
#include <analyses/ordination/nmdsUnit.h>
#include <analyses/spatial/griddingUnit.h>
#include <analyses/spatial/kerneldens2dUnit.h>
#include <analyses/stratigraphy/conopUnit.h>
#include <analyses/stratigraphy/rankingUnit.h>
#include <analyses/stratigraphy/unitaryUnit.h>
#include <analyses/timeseries/redfitUnit.h>
#include <graph/paintbox.h>
#include <platform/markuptext.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

using ComputeHint = test::ProgramTest;

// The plots (or, without a plot, the result text) of a window that computes
// only when its "Compute" button is pressed say so until then (Gridding's
// semivariogram, drawn at once, needs no hint; its map does).
template <class Tform>
void expecthint(const char* window) {
  SCOPED_TRACE(window);
  Tform form(mainForm);
  const QString hint = QString::fromLatin1(computehint);
  int hinted = 0;
  for (const TpaintBox* box : form.template findChildren<TpaintBox*>())
    if (box->hint == hint) ++hinted;
  for (const TmarkupText* text : form.template findChildren<TmarkupText*>())
    if (text->markup() == hint) ++hinted;
  EXPECT_GT(hinted, 0);
}

TEST_F(ComputeHint, TheWindowsThatWaitForComputeSaySoInTheirEmptyResults) {
  expecthint<TnmdsForm>("NMDS");
  expecthint<TumapForm>("UMAP");
  expecthint<TisomapForm>("ISOMAP");
  expecthint<TdbscanForm>("DBSCAN");
  expecthint<TanosimForm>("ANOSIM");
  expecthint<TpermanovaForm>("PERMANOVA");
  expecthint<TmantelForm>("Mantel");
  expecthint<TredfitForm>("REDFIT");
  expecthint<Tkerneldens2dForm>("Kernel density");
  expecthint<TgriddingForm>("Gridding");
  expecthint<TunitaryForm>("Unitary associations");
  expecthint<TrankingForm>("RASC");
  expecthint<TconopForm>("CONOP");
}

}  // namespace
}  // namespace vemra
