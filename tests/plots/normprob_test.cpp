#include <gtest/gtest.h>

#include <cmath>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <numerics/descriptive.h>
#include <platform/grid.h>
#include <platform/markuptext.h>
#include <plots/normprob.h>
#include <plots/normprobUnit.h>

#include "../support/interfacechecks.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"
#include "../support/stoprunning.h"
#include "plottesting.h"

namespace vemra {
namespace {

using test::M;

// The medians and r as scipy.stats.probplot(x, dist='norm') gives them: its
// medians use the exact normal quantile, ours invnormapprox (a few 1e-7 off),
// so both agree to that accuracy. Its line is a least-squares fit; ours has
// slope sy/sx through the two means.
TEST(NormprobSeries, MediansCorrelationAndLine) {
  struct Tcase {
    std::vector<double> x;
    std::vector<double> nosm;
    double r;
  } cases[] = {
      {{2, 1, 3}, {-0.8193286198336103, 0.0, 0.8193286198336103}, 1},
      {{5, 1, 4, 2, 3},
       {-1.1289975352961017, -0.4856527065756922, 0.0, 0.48565270657569204, 1.1289975352961017},
       0.9983523729245841},
      {{4.1, 2.3, 5.9, 3.3, 7.2, 1.8, 4.4},
       {-1.314872752547375, -0.7439764884519314, -0.3471943041728483, 0.0, 0.3471943041728483,
        0.7439764884519314, 1.314872752547375},
       0.9859679077669917},
  };
  for (const Tcase& c : cases) {
    const TcolumnsP columns = test::testcolumns(int(c.x.size()), {{"x", c.x}});
    const Tnormprobseries s = normprobseries(*columns->columnlist[0]);
    ASSERT_TRUE(s.available);
    for (std::size_t i = 0; i < c.nosm.size(); ++i) EXPECT_NEAR(s.nosm[std::ptrdiff_t(i) + 1], c.nosm[i], 5e-7);
    EXPECT_NEAR(s.r, c.r, 1e-7);
    const double mean = vecmean(s.values), meanx = vecmean(s.nosm);
    EXPECT_NEAR(s.a + s.b * meanx, mean, 1e-12);
    EXPECT_NEAR(s.b, vecstdev(s.values) / vecstdev(s.nosm), 1e-12);
  }
  // Values of no spread, exactly or within rounding (0.3 beside 0.1 + 0.2,
  // a standard deviation of 2.9E-17 that drew a flat line with its r): no
  // line, the zero-spread message.
  for (const std::vector<double>& flat :
       {std::vector<double>{2, 2, 2}, {0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2}, {0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7}}) {
    const TcolumnsP columns = test::testcolumns(int(flat.size()), {{"x", flat}});
    const Tnormprobseries s = normprobseries(*columns->columnlist[0]);
    EXPECT_FALSE(s.available) << flat[1];
    EXPECT_TRUE(s.zerospread) << flat[1];
  }
  // A single value: probability 0.5, no line and no message.
  const TcolumnsP one = test::testcolumns(1, {{"x", {3}}});
  const Tnormprobseries s = normprobseries(*one->columnlist[0]);
  EXPECT_FALSE(s.available);
  EXPECT_FALSE(s.zerospread);
  EXPECT_NEAR(s.nosm[1], 0, 2e-9);
}

class NormprobWindow : public test::ProgramTest {
 protected:
  TnormprobForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("NormalprobClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TnormprobForm>(mainForm);
  }
  test::TdialogScope scope;
};

// Each point takes its own row's name, whatever its rank; names in the text
// are escaped; a constant series reads "N/A" with one message for the
// redraw; a later, smaller selection leaves no cells of the earlier one.
TEST_F(NormprobWindow, RowNamesTextAndGrid) {
  filldata(0, QStringLiteral("a<b"), {"3", "1", "2", "5"});
  filldata(1, QStringLiteral("c"), {"4", "4", "4", "4"});
  filldata(2, QStringLiteral("d"), {"4", "4", "4", "4"});
  for (int r = 0; r < 4; ++r) {
    sheet1()->setcell(namecol, firstdatarow + r, QStringLiteral("n%1").arg(r + 1));
    sheet1()->setcell(symbolcol, firstdatarow + r, QStringLiteral("Label text"));
  }
  selectdata(0, 2, 4);
  TnormprobForm* form = run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Zero standard deviation on Y"}));
  const QString text = form->correlationText->markup();
  EXPECT_TRUE(text.startsWith("<b>Correlation coefficient</b><br><br>a&lt;b<ind x=\"80\">0."));
  EXPECT_TRUE(text.endsWith("c<ind x=\"80\">N/A<br>d<ind x=\"80\">N/A<br>"));
  const grcontext& g = *form->frame.grc;
  EXPECT_EQ(g.xlabeltext, "Normal order statistic medians");
  EXPECT_EQ(test::objectsof(g, otype::Line).size(), 1u);
  // Series a, drawn as its rows' names: sorted 1, 2, 3, 5 from the rows
  // n2, n3, n1, n4.
  QStringList labels;
  for (const grobject* o : test::objectsof(g, otype::TxtCenter))
    if (o->y1 != 4) labels << o->text;
  EXPECT_EQ(labels, (QStringList{"n2", "n3", "n1", "n4"}));
  const Tgrid& grid = *form->numbersGrid;
  EXPECT_EQ(grid.cells(0, 0), "NOSM");
  EXPECT_EQ(grid.cells(1, 0), "a<b");
  EXPECT_EQ(grid.cells(1, 1), "1");

  selectdata(1, 1, 4);
  run();
  EXPECT_EQ(grid.colcount(), 2);
  EXPECT_EQ(form->frame.grc->legend, false);
  EXPECT_EQ(grid.cells(1, 0), "c");
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
}

// A wide selection (100 columns of 50 values) is drawn, rendered and
// tabulated on the window's task: the hand-back takes the picture and the
// table and draws nothing on the interface thread. A stopped run keeps the
// selection, picture and table shown before.
TEST_F(NormprobWindow, DrawsAWideSelectionOnItsTask) {
  sheet1()->setcolcount(firstdatacol + 100);
  for (int c = 0; c < 100; ++c)
    fillgenerated(c, QStringLiteral("v%1").arg(c), 50, [c](int i) { return (i * 37 + c) % 50; });
  selectdata(0, 99, 50);
  TnormprobForm* form = nullptr;
  EXPECT_EQ(test::interfacechecksduring([&] { form = run(); }), 0);
  ASSERT_TRUE(form);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Line).size(), 100u);
  EXPECT_EQ(form->numbersGrid->colcount(), 200);
  EXPECT_EQ(form->numbersGrid->cells(199, 0), "v99");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());

  selectdata(0, 1, 50);
  ASSERT_TRUE(runcommand(QStringLiteral("NormalprobClick")));
  test::stoprunning(*form->busy);
  EXPECT_EQ(form->columns->numcolumns, 100);
  EXPECT_EQ(form->numbersGrid->colcount(), 200);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Line).size(), 100u);
}

}  // namespace
}  // namespace vemra
