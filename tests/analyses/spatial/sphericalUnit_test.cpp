#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/spatial/sphericalUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>

#include "../../plots/plottesting.h"
#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class SphericalWindow : public test::ProgramTest {
 protected:
  TsphericalForm* open() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemSphericalClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TsphericalForm>(mainForm);
  }
  // The six lines of spherical_test.cpp, one row with a missing plunge.
  TsphericalForm* opensix() {
    filldata(0, QStringLiteral("Trend"), {"120", "135", "100", "150", "7", "110", "300"});
    filldata(1, QStringLiteral("Plunge"), {"35", "50", "20", "40", "", "60", "10"});
    selectdata(0, 1, 7);
    return open();
  }
  test::TdialogScope scope;
};

// Bingham's S, S* and p of spherical_test.cpp; the points, the frame and the
// mean cross on the display list.
TEST_F(SphericalWindow, PlotsPointsWithTheMeanAndBinghamsTest) {
  TsphericalForm* form = opensix();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Spherical data / stereoplot");
  EXPECT_EQ(form->data->n, 6);
  EXPECT_EQ(form->sLabel->text(), "15.91");
  EXPECT_EQ(form->ssLabel->text(), "17.3");
  EXPECT_EQ(form->pLabel->text(), "0.003972");
  const grcontext& g = *form->frame.grc;
  EXPECT_EQ(g.title, "Stereoplot");
  ASSERT_EQ(test::objectsof(g, otype::Ellipse).size(), 1u);
  EXPECT_EQ(test::objectsof(g, otype::Ellipse)[0]->x2, 90);
  EXPECT_EQ(test::objectsof(g, otype::Line).size(), 4u);  // the ticks
  EXPECT_EQ(g.xscalestart, -112.5);
  EXPECT_EQ(g.yscaleend, 112.5);
  form->meanCheck->setChecked(true);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Line).size(), 6u);
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"spherical.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Dip azimuth 120, dip 30 as a plane: the great circle's middle point is the
// dip line, trend 120 plunge 30.
TEST_F(SphericalWindow, PlanesAsGreatCircles) {
  filldata(0, QStringLiteral("Dip azim"), {"120", "200"});
  filldata(1, QStringLiteral("Dip"), {"30", "90"});
  selectdata(0, 1, 2);
  TsphericalForm* form = open();
  form->formatCombo->setCurrentIndex(dipazimuthdip);
  ASSERT_TRUE(test::finishwork(60000));
  form->planeCheck->setChecked(true);
  const std::vector<const grobject*> circles = test::objectsof(*form->frame.grc, otype::Polyline);
  ASSERT_EQ(circles.size(), 2u);
  double x = 0, y = 0;
  sphereproject(spheredirection(120, 30), equalarea, x, y);
  EXPECT_NEAR(circles[0]->pointlistx[30], 90 * x, 1e-9);
  EXPECT_NEAR(circles[0]->pointlisty[30], 90 * y, 1e-9);
  // A vertical plane is the diameter along its strike.
  for (int i : {0, 30, 60}) {
    EXPECT_TRUE(std::isfinite(circles[1]->pointlistx[i]));
    // Perpendicular to the dip direction (sin 200, cos 200).
    EXPECT_NEAR(
        circles[1]->pointlistx[i] * std::sin(M_PI * 200 / 180) + circles[1]->pointlisty[i] * std::cos(M_PI * 200 / 180),
        0, 1e-9);
  }
}

TEST_F(SphericalWindow, DensityMapAndContours) {
  TsphericalForm* form = opensix();
  form->mapCheck->setChecked(true);
  form->contourCheck->setChecked(true);
  const grcontext& g = *form->frame.grc;
  EXPECT_EQ(test::objectsof(g, otype::Matrix).size(), 1u);
  EXPECT_TRUE(g.colorscale);
  EXPECT_GT(g.colorscalemax, 2);
  // Contour segments beyond the four ticks, all inside the net.
  const std::vector<const grobject*> lines = test::objectsof(g, otype::Line);
  EXPECT_GT(lines.size(), 4u);
  for (std::size_t k = 4; k < lines.size(); ++k) EXPECT_LE(std::hypot(lines[k]->x2, lines[k]->y2), 90 + 1e-9);
}

TEST_F(SphericalWindow, RefusalsKeepThePlot) {
  TsphericalForm* form = opensix();
  const QString S = form->sLabel->text();
  selectdata(0, 0, 7);
  open();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Two columns must be selected"});
  filldata(2, QStringLiteral("a"), {"1", ""});
  filldata(3, QStringLiteral("b"), {"", "2"});
  selectdata(2, 3, 2);
  open();
  EXPECT_EQ(scope.dialogs.errors().last(), "More than one value pair must be given");
  EXPECT_EQ(form->data->n, 6);
  EXPECT_EQ(form->sLabel->text(), S);
}

// A projection chosen while the analysis runs is taken once it has ended;
// the check boxes redraw the analysis held.
TEST_F(SphericalWindow, ProjectionChosenDuringARunIsNotLost) {
  filldata(0, QStringLiteral("Trend"), {"120", "135", "100"});
  filldata(1, QStringLiteral("Plunge"), {"35", "50", "20"});
  selectdata(0, 1, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSphericalClick")));
  auto* form = existingform<TsphericalForm>(mainForm);
  ASSERT_TRUE(form && form->busy->processing());
  EXPECT_FALSE(form->projectCombo->isEnabled());
  EXPECT_TRUE(form->meanCheck->isEnabled());
  form->projectCombo->setCurrentIndex(1);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->layout.projection, equalangle);
  double x = 0, y = 0;
  sphereproject(spheredirection(135, 50), equalangle, x, y);
  EXPECT_NEAR(form->layout.x[2], 90 * x, 1e-9);
  EXPECT_NEAR(form->layout.y[2], 90 * y, 1e-9);
  form->mapCheck->setChecked(true);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Matrix).size(), 1u);
}

}  // namespace
}  // namespace vemra
