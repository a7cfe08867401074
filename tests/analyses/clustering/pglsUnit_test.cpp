/*
 * Drives the phylogenetic GLS window through its menu command, radio buttons, check box and tree
 * spinner, and reads back its labels, markup, graphs and error dialogs. The fixture supplies two
 * trees and eight data rows, which single tests replace to provoke refusals. Changing lambda or
 * the tree can start a fit that is still running when the setter returns, so those tests call
 * finishwork before they read results.
 */
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/clustering/pglsUnit.h>
#include <app/mainUnit.h>
#include <kit/windowkit.h>
#include <graph/grcontext.h>
#include <platform/markuptext.h>

#include "../../numerics/numericstesting.h"
#include "clusterwindows.h"
#include "phylotrees.h"

namespace vemra {
namespace {

using test::mat1;

// The reference tree and data of pgls_test.cpp: taxon 1 beside taxa 2..8.
class PglsWindow : public test::ClusterWindowTest {
 protected:
  void SetUp() override {
    ClusterWindowTest::SetUp();
    mainForm->mainForest->append(
        test::newicktree("(1:0,(((2:1,3:1):1,4:2):1,((5:0.5,6:0.5):1.5,(7:1.2,8:1.2):0.8):1):0)"));
    // Holds the same eight taxa, so the same rows fit it, but 5 and 6 join 2 to 4 before 7 and 8
    // do, which gives a different covariance.
    mainForm->mainForest->append(test::newicktree("(1:0,((((2:1,3:1):1,4:2):1,(5:1,6:1):2):1,(7:1,8:1):3):0)"));
    // Values run row by row, x then y. Row 1 (9, 7) does not affect the fit: pgls_test.cpp has a
    // missing x there and expects the same slope, 1.2125836501736.
    fillrows(mat1(8, 2, {9, 7, 1.2, 2.0, 2.3, 2.9, 0.7, 1.1, 3.1, 4.2, 2.8, 3.0, 4.0, 5.1, 3.3, 4.4}));
  }
  TpglsForm* run() { return open<TpglsForm>("MenuItemPGLSClick"); }
  static std::int32_t curves(const TpglsForm* form) {
    std::int32_t n = 0;
    for (const grobject& o : form->grc2->grobjects) n += o.otyp == otype::Polyline;
    return n;
  }
};

TEST_F(PglsWindow, FitsWithLambdaOneThenRefitsWithTheChosenLambda) {
  TpglsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Phylogenetic GLS");
  EXPECT_TRUE(form->lambdaoneRadio->isChecked());
  // Expected numbers go through the window's own formatter, so the comparisons hold whatever
  // number format mainForm applies.
  const QString f = [](double x) { return mainForm->myfloat(x, 5, 2); }(0.241493526613135);
  // The lambdas listed are the profile maxima, 1 for x and 0.856 for y, as pgls_test.cpp finds
  // them for this tree; they are not the lambda used in the fit.
  EXPECT_TRUE(form->stat_HTMLText->markup().startsWith(
      "<b>Pagel lambda:<br>  For x:</b><ind x=\"200\">1<br><b>  For y</b>:<ind x=\"200\">" +
      mainForm->myfloat(0.856, 4, 2)))
      << form->stat_HTMLText->markup().toStdString();
  EXPECT_TRUE(form->stat_HTMLText->markup().contains("<b>Intercept:</b><ind x=\"200\">" + f + "<br>"));
  EXPECT_EQ(form->slopeLabel->text(), mainForm->myfloat(1.2125836501736, 4, 2));

  // "Max likelihood" takes the residuals' lambda, 0 here: the OLS line.
  form->lambdaoptimRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->lambdaused, 0);
  EXPECT_EQ(form->slopeLabel->text(), mainForm->myfloat(1.17400275103164, 4, 2));
  EXPECT_EQ(form->grc->xlabeltext, "x1");

  // A lambda chosen while a fit runs is not lost: the window ends with the
  // fit of the last one.
  form->lambdazeroRadio->setChecked(true);
  // Shows that the lambda 0 fit is still under way, so the next click really arrives during a
  // running fit.
  EXPECT_TRUE(form->busy->processing());
  form->lambdaoneRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->lambdaused, 1);

  // The Statistics tab copies the plain text.
  form->results->setCurrentIndex(1);
  // The copied text has a tab where the markup has an indent tag, and CRLF where it has a line
  // break.
  EXPECT_TRUE(form->results->copytext().startsWith("Pagel lambda:\r\n  For x:\t1\r\n"));

  // Another tree: back to lambda 1 with new profiles.
  form->treeSpin->setValue(2);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->lambdaoneRadio->isChecked());
  EXPECT_TRUE(form->haslambda);
  EXPECT_EQ(form->lambdaused, 1);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(PglsWindow, ProfileCurvesPeakAtZeroWithALegendForSeveral) {
  TpglsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(curves(form), 1);
  EXPECT_FALSE(form->grc2->legend);
  // Starting far below any plotted value makes the check fail if no curve is found. A maximum of
  // exactly 0 means the curves are drawn relative to their peak.
  double top = -1e99;
  for (const grobject& o : form->grc2->grobjects)
    if (o.otyp == otype::Polyline)
      for (double y : o.pointlisty) top = std::max(top, y);
  EXPECT_EQ(top, 0);
  form->xCheck->setChecked(true);
  EXPECT_EQ(curves(form), 2);
  EXPECT_TRUE(form->grc2->legend);
  // The curve shown at the start is that of the residuals; the x curve, though switched on later,
  // comes before it in the legend.
  EXPECT_EQ(form->grc2->legendstringlist, (QStringList{"x", "Residuals"}));
  EXPECT_EQ(form->grc2->xscalestart, 0);
  EXPECT_EQ(form->grc2->xscaleend, 1);
}

TEST_F(PglsWindow, RefusalsKeepTheEarlierResults) {
  TpglsForm* form = run();
  ASSERT_TRUE(form);
  const QString text = form->stat_HTMLText->markup();
  fillrows(mat1(2, 2, {1, 1, 2, 2}));
  runcommand(QStringLiteral("MenuItemPGLSClick"));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Two columns and at least 3 rows required"});
  EXPECT_EQ(form->stat_HTMLText->markup(), text);
  // The sheet now has two rows, but the form still holds the eight that its displayed results came
  // from.
  EXPECT_EQ(form->arr->numrows, 8);

  // The collection emptied meanwhile.
  while (!mainForm->mainForest->isEmpty()) freetree(mainForm->mainForest->takeLast());
  // Choosing another lambda needs a tree again, so the empty collection is noticed here and not
  // only when the command is run.
  form->lambdazeroRadio->setChecked(true);
  // Index 1 is the second dialog, after the row count refusal above. QStringList::value gives an
  // empty string if there is none, so a missing dialog fails the comparison without an
  // out-of-range access.
  EXPECT_EQ(scope.dialogs.errors().value(1), "No trees in tree collection");
  EXPECT_EQ(form->stat_HTMLText->markup(), text);
}

// A selection that does not fit the tree chosen is kept, without results,
// until the user picks the tree it fits; a new run keeps that tree.
TEST_F(PglsWindow, ANewSelectionWaitsForTheTreeItFits) {
  while (!mainForm->mainForest->isEmpty()) freetree(mainForm->mainForest->takeLast());
  mainForm->mainForest->append(test::newicktree("(1:0,((2:1,3:1):1,(4:1,5:1):1):2)"));
  mainForm->mainForest->append(test::newicktree("((1:1,2:1):1,(3:1,4:1):1)"));
  fillrows(mat1(4, 2, {-1.738, -2.519, -1.337, -1.282, -1.361, -1.955, -0.352, -0.757}));
  TpglsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  // Tree 1 has five taxa against four rows. The window still opens, with empty results, so that
  // the spinner can be used to pick tree 2.
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Number of data rows does not match number of taxa in tree"});
  EXPECT_EQ(form->stat_HTMLText->markup(), "");
  EXPECT_EQ(form->slopeLabel->text(), "");

  // Over taxa 2 to 4 this tree's covariance is the identity: the fit is
  // R's lm(y ~ x) on rows 2 to 4, slope 0.875898620430976 (SE
  // 0.566328872409765), intercept -0.440836402561841 (SE 0.634338394550808).
  const auto expectfit = [&] {
    // By hand: x deviates from its mean by -0.320, -0.344 and 0.665, and y by 0.049, -0.624 and
    // 0.574. The products sum to 0.581 and the squares of x to 0.663, which gives the slope of
    // 0.876.
    const QString text = form->stat_HTMLText->markup();
    EXPECT_TRUE(text.contains("<b>Slope:</b><ind x=\"200\">" + mainForm->myfloat(0.875898620430976, 5, 2)));
    EXPECT_TRUE(text.contains("<b>Std. error on slope:</b><ind x=\"200\">" + mainForm->myfloat(0.566328872409765, 5, 2)));
    EXPECT_TRUE(text.contains("<b>Intercept:</b><ind x=\"200\">" + mainForm->myfloat(-0.440836402561841, 5, 2)));
    EXPECT_TRUE(text.contains("<b>Std. error on intercept:</b><ind x=\"200\">" +
                              mainForm->myfloat(0.634338394550808, 5, 2)))
        << text.toStdString();
  };
  form->treeSpin->setValue(2);
  ASSERT_TRUE(test::finishwork(60000));
  expectfit();
  // Still only the mismatch reported on opening; the fit with tree 2 adds no dialog.
  EXPECT_EQ(scope.dialogs.errors().size(), 1);

  // Going back to tree 1 here would raise the mismatch a second time, so the unchanged error count
  // below also shows that tree 2 was kept.
  runcommand(QStringLiteral("MenuItemPGLSClick"));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->treeSpin->value(), 2);
  expectfit();
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
}

}  // namespace
}  // namespace vemra
