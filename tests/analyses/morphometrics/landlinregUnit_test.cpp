#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <analyses/morphometrics/deformationtab.h>
#include <analyses/morphometrics/landlinregUnit.h>
#include <kit/commands.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "landmarkwindowtesting.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class LandlinregWindow : public test::LandmarkWindowTest {
 protected:
  // Size and three 2D landmarks of ten specimens: the numbers of the 3D
  // window's test, whose six coordinates these are.
  void filllandmarks() { fillregression({"x1", "y1", "x2", "y2", "x3", "y3"}); }
  TlandlinregForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemLm2dLinregClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TlandlinregForm>(mainForm);
  }

  test::TdialogScope scope;
};

TEST_F(LandlinregWindow, RegressesAndDrawsThePredictedShape) {
  filllandmarks();
  mainForm->landmarkpolygons = {{1, 2, 3}};
  TlandlinregForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(form->indvarLabel->text(), "size");
  const QString text = form->stat_HTMLText->markup();
  EXPECT_TRUE(text.startsWith("<b>Overall statistics</b><br><b><i>R</i><sup>2</sup>:</b><ind x=\"100\">0.8485<br>"));
  EXPECT_TRUE(text.contains("<b>Wilks\u00b4 lambda:</b><ind x=\"100\">"));
  EXPECT_EQ(form->slopeLabel->text(), "0.12064");

  // At the middle of the range the shape is the mean: zero-length grey
  // vectors of width 3, a regular grid.
  QDoubleSpinBox* spin = form->deformations->scoreSpin;
  EXPECT_DOUBLE_EQ(spin->value(), 5.6);
  EXPECT_EQ(spin->singleStep(), 0.5);
  const grcontext& g = *form->deformations->grc2;
  int vectors = 0, cells = 0, links = 0;
  for (const grobject& o : g.grobjects) {
    if (o.otyp == otype::Line && o.Color == 0xFF808080u) {
      ++vectors;
      EXPECT_EQ(o.width, 3);
      EXPECT_NEAR(o.x1, o.x2, 1e-12);
    }
    cells += o.otyp == otype::Polygon && o.tag == 0;
    links += o.otyp == otype::Polygon && o.tag == 1;
  }
  EXPECT_EQ(vectors, 3);
  EXPECT_EQ(cells, 19 * 19);
  EXPECT_EQ(links, 1);
  form->deformations->jacobiCheck->setChecked(true);  // expansion factors even at the middle
  EXPECT_TRUE(form->deformations->grc2->colorscale);
  form->close();
}

// The grid frame is taken at the first drawing after a computation even
// with the grid off, so that a grid turned on later fits the new shapes.
TEST_F(LandlinregWindow, GridFrameIsTakenWithTheGridOff) {
  filllandmarks();
  TlandlinregForm* form = run();
  ASSERT_TRUE(form);
  form->deformations->splineCheck->setChecked(false);
  for (int r = 0; r < 10; ++r)
    for (int c = 1; c <= 6; ++c) {
      const double v = sheet1()->cells(firstdatacol + c, firstdatarow + r).toDouble();
      sheet1()->setcell(firstdatacol + c, firstdatarow + r, QString::number(v * 100));
    }
  run();
  form->deformations->splineCheck->setChecked(true);
  double xmax = -1e300;
  for (const grobject& o : form->deformations->grc2->grobjects)
    if (o.otyp == otype::Polygon && o.tag == 0) xmax = std::max(xmax, o.pointlistx[1]);
  EXPECT_GT(xmax, 100);  // the coordinates now reach 340
  form->close();
}

TEST_F(LandlinregWindow, MissingXIsMarkedAndBadSelectionsAreRefused) {
  filllandmarks();
  sheet1()->setcell(firstdatacol, firstdatarow + 2, QString());
  TlandlinregForm* form = run();
  ASSERT_TRUE(form);
  form->gridCombo->setCurrentIndex(1);
  const QStringList residuals = gridtotext(*form->numbersGrid).split("\r\n");
  EXPECT_EQ(residuals[0], "size\tx1\ty1\tx2\ty2\tx3\ty3");
  EXPECT_EQ(residuals[3], "?\t\t\t\t\t\t");
  const QString text = form->stat_HTMLText->markup();

  selectdata(0, 5, 10);
  run();
  selectdata(0, 2, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Odd number of columns required (1 indep. + xy pairs)",
                                                 "At least 3 rows and 3 columns required"}));
  EXPECT_EQ(form->stat_HTMLText->markup(), text);
  EXPECT_TRUE(form->isVisible());
  form->close();
}

// A coordinate of ten values 0.7 has no variance, although its standard
// deviation computes as 1.17E-16: the MANOVA is refused as for ten values
// 0.5, not run on rounding (Wilks 0.07336, p 0.07948). One landmark
// regresses its two coordinates and draws no grid, saying why instead of
// "Error in Gauss - ill conditioned matrix".
TEST_F(LandlinregWindow, ConstantCoordinateAndOneLandmark) {
  for (const char* value : {"0.5", "0.7"}) {
    SCOPED_TRACE(value);
    filllandmarks();
    filldata(2, QStringLiteral("y1"), QStringList(10, QString::fromLatin1(value)));
    TlandlinregForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance on a dependent variable, can not run MANOVA"});
    EXPECT_TRUE(form->stat_HTMLText->markup().endsWith("<b>FAILED</b>"));
    scope.dialogs.clear();
  }
  filllandmarks();
  selectdata(0, 2, 10);
  TlandlinregForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"A thin-plate spline needs at least three landmarks not on a line"});
  EXPECT_EQ(form->slopeLabel->text(), "0.12064");
  form->close();
}

}  // namespace
}  // namespace vemra
