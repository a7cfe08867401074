#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <kit/commands.h>
#include <graph/plot.h>
#include <plots/radar.h>
#include <plots/radarUnit.h>

#include "../support/interfacechecks.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"
#include "../support/stoprunning.h"
#include "../support/textboxes.h"
#include "plottesting.h"

namespace vemra {
namespace {

using test::M;

// Axes and their labels, profiles and the legend for the three shapes of
// selection.
TEST(Radar, AxesProfilesAndLegend) {
  struct Tcase {
    Tmyarray a;
    std::size_t axes, polygons;
    QStringList labels;  // the axes' labels, left- then right-aligned
    bool legend;
  } cases[] = {
      {test::testarray({{1, 2, 3}, {3, 2, 1}}), 3, 2, {"c1", "c2", "c3"}, true},
      {test::testarray({{1}, {2}, {3}, {4}, {5}}), 5, 1, {"r1", "r2", "r5", "r3", "r4"}, false},
      {test::testarray({{1, 2, 3, 4}}), 4, 1, {"c1", "c2", "c4", "c3"}, false},
  };
  for (const Tcase& c : cases) {
    test::Ttestgraph t;
    radarplot(*t.g, c.a, Tradaroptions{Tradargrid::none});
    EXPECT_EQ(test::objectsof(*t.g, otype::Line).size(), c.axes);
    const auto polygons = test::objectsof(*t.g, otype::Polygon);
    ASSERT_EQ(polygons.size(), c.polygons);
    EXPECT_EQ(polygons[0]->pointlistx.length(), static_cast<std::ptrdiff_t>(c.axes));
    EXPECT_EQ(polygons[0]->fillColor, 0u);
    EXPECT_EQ(polygons[0]->tag, 0);
    QStringList labels;
    for (otype kind : {otype::Txt, otype::TxtRight})
      for (const grobject* o : test::objectsof(*t.g, kind)) labels << o->text;
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(t.g->legend, c.legend);
  }
  // Three axes at 0, 120 and 240 degrees reaching 1.2 b; the profile's
  // vertex k at its value along axis k.
  test::Ttestgraph t;
  radarplot(*t.g, test::testarray({{1, 2, 3}, {3, M, 1}}), Tradaroptions{Tradargrid::none});
  const auto axes = test::objectsof(*t.g, otype::Line);
  EXPECT_NEAR(axes[1]->x2, 3.6 * std::cos(2 * std::numbers::pi / 3), 1e-12);
  EXPECT_NEAR(axes[2]->y2, 3.6 * std::sin(4 * std::numbers::pi / 3), 1e-12);
  const auto profiles = test::objectsof(*t.g, otype::Polygon);
  EXPECT_NEAR(profiles[0]->pointlisty[1], 2 * std::sin(2 * std::numbers::pi / 3), 1e-12);
  EXPECT_EQ(profiles[1]->pointlistx[1], 0);  // a missing value at the centre
  EXPECT_EQ(t.g->xscaleend, 1.4 * 3);
  EXPECT_EQ(t.g->yscalestart, -1.3 * 3);
}

// One column of 150 rows: 150 axes whose names cannot all stand at their
// tips; every so many is named, the first always, and no two overlap.
TEST(Radar, ManyAxesNameEverySoManyWithoutOverlap) {
  Tmyarray a;
  a.numrows = 150;
  a.numcolumns = 1;
  a.arr.setlength(151, 2);
  a.rowcolors.setlength(151);
  for (int i = 1; i <= 150; ++i) {
    a.arr[i][1] = 5 + std::sin(0.3 * i);
    a.rownames << QStringLiteral("Row %1").arg(i);
  }
  a.colnames << QStringLiteral("Length");
  test::Ttestgraph t;
  radarplot(*t.g, a, Tradaroptions{Tradargrid::none});
  EXPECT_EQ(test::objectsof(*t.g, otype::Line).size(), 150u);
  std::size_t names = 0;
  for (otype kind : {otype::Txt, otype::TxtRight}) names += test::objectsof(*t.g, kind).size();
  EXPECT_GT(names, 5u);
  EXPECT_LT(names, 150u);
  EXPECT_EQ(test::objectsof(*t.g, otype::Txt)[0]->text, "Row 1");
  TrecordCanvas canvas(428, 428);
  plot(*t.g, canvas);
  EXPECT_FALSE(test::anyoverlap(test::textboxes(canvas)));
}

// Rings at the ticks of 0..b below 1.15 b, each with its value under the
// x axis; polygons of one line per axis, or circles.
TEST(Radar, Rings) {
  const Tmyarray a = test::testarray({{10, 2, 3}});
  struct Tcase {
    Tradargrid grid;
    bool fine;
    QStringList values;
    std::size_t lines, ellipses;
  } cases[] = {
      {Tradargrid::radar, false, {"2.5", "5", "7.5", "10"}, 3 + 4 * 3, 0},
      {Tradargrid::polar, true, {"1.5", "3", "4.5", "6", "7.5", "9", "10.5"}, 3, 7},
  };
  for (const Tcase& c : cases) {
    test::Ttestgraph t;
    Tradaroptions o{c.grid, c.fine};
    o.points = true;
    radarplot(*t.g, a, o);
    QStringList values;
    for (const grobject* text : test::objectsof(*t.g, otype::TxtCenter)) {
      values << text->text;
      EXPECT_EQ(text->y1, -10.0 / 16);
    }
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(test::objectsof(*t.g, otype::Line).size(), c.lines);
    EXPECT_EQ(test::objectsof(*t.g, otype::Ellipse).size(), c.ellipses);
    EXPECT_EQ(test::objectsof(*t.g, otype::Dot).size(), 3u);  // "Show points"
  }
  // No positive value: no rings, and the viewport of b = 1.
  test::Ttestgraph t;
  radarplot(*t.g, test::testarray({{-1, M, -3}}), Tradaroptions{});
  EXPECT_TRUE(test::objectsof(*t.g, otype::TxtCenter).empty());
  EXPECT_EQ(t.g->xscaleend, 1.4);
}

TEST(Radar, Refusals) {
  EXPECT_EQ(radarrefusal(test::testarray({{1, 2}})), "Either one, or at least three, columns must be given");
  Tmyarray empty = test::testarray({{1}});
  empty.numcolumns = 0;
  EXPECT_EQ(radarrefusal(empty), "No data selected");
  EXPECT_EQ(radarrefusal(test::testarray({{1}})), "");
}

class RadarWindow : public test::ProgramTest {
 protected:
  TradarForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRadarClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TradarForm>(mainForm);
  }
  test::TdialogScope scope;
};

// The grid type switches the rings; two columns are refused and the window
// keeps its selection and graph.
TEST_F(RadarWindow, GridAndRefusal) {
  filldata(0, "a", {"10", "4"});
  filldata(1, "b", {"3", "4"});
  filldata(2, "c", {"1", "5"});
  selectdata(0, 2, 2);
  TradarForm* form = run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::TxtCenter).size(), 4u);
  form->typeNonebutton->setChecked(true);
  EXPECT_TRUE(test::objectsof(*form->frame.grc, otype::TxtCenter).empty());
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Polygon).size(), 2u);
  form->frame.grc->penwidth = 6;
  selectdata(0, 1, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Either one, or at least three, columns must be given"});
  EXPECT_EQ(form->N, 3);
  selectdata(0, 0, 2);
  run();
  EXPECT_EQ(form->frame.grc->penwidth, 6);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Polygon).size(), 1u);
}

// A wide selection (3 rows of 2,100 columns: an axis and a label each) is
// drawn and rendered on the window's task: the hand-back takes the picture
// and draws nothing on the interface thread. An option changed while the
// run draws is drawn at the hand-back; a stopped run keeps the selection
// and picture shown before.
TEST_F(RadarWindow, DrawsAWideSelectionOnItsTask) {
  sheet1()->setcolcount(firstdatacol + 2100);
  for (int c = 0; c < 2100; ++c) filldata(c, QStringLiteral("v%1").arg(c), {"1", QString::number(c % 9), "4"});
  selectdata(0, 2099, 3);
  TradarForm* form = nullptr;
  EXPECT_EQ(test::interfacechecksduring([&] { form = run(); }), 0);
  ASSERT_TRUE(form);
  ASSERT_GT(form->frame.grc->grobjects.size(), 4096u);
  EXPECT_EQ(form->N, 2100);

  selectdata(0, 2, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemRadarClick")));
  form->typeNonebutton->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->N, 3);
  EXPECT_TRUE(test::objectsof(*form->frame.grc, otype::TxtCenter).empty());

  selectdata(0, 2099, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemRadarClick")));
  test::stoprunning(*form->busy);
  EXPECT_EQ(form->N, 3);
}

}  // namespace
}  // namespace vemra
