/*
 * Opens the map window on columns of latitude, longitude and value, and inspects what the map view
 * holds (markers, circles, heatmaps, zoom, corners) after each change of a control. The tests read
 * the elements straight after a command or setChecked, with no wait, so drawing has to be complete
 * when those calls return. Rows with a missing coordinate are left out. Coordinates off the globe
 * give one error and a map without data, whereas a single column gives the empty map and no
 * message.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <analyses/spatial/fncmapsUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/combotrackbar.h>
#include <platform/mapview.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"

namespace vemra {
namespace {

class FncmapsWindow : public test::ProgramTest {
 protected:
  // Returns the window even when the data were refused, since it opens all the same; havedata
  // tells the two cases apart.
  TfncmapsForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemGoogleMapsClick")));
    return existingform<TfncmapsForm>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(FncmapsWindow, DrawsTheCheckedModeAndRedrawsOnEveryControl) {
  // The third row has no latitude, so four rows give three markers and three circles.
  filldata(0, QStringLiteral("lat"), {"60", "59", "?", "61"});
  filldata(1, QStringLiteral("lon"), {"10", "11", "12", "9"});
  filldata(2, QStringLiteral("v"), {"0.5", "2", "3", "4"});
  selectdata(0, 2, 4);
  TfncmapsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Open Street Map"));
  EXPECT_TRUE(form->havedata);
  // The opening zoom follows from the data, so it is kept and the later steps are compared with it
  // instead of a fixed number.
  const int opened = form->map->zoomlevel();
  EXPECT_EQ(form->zoomTrackBar->value(), opened);
  EXPECT_TRUE(form->openstreetRadio->isChecked());
  EXPECT_TRUE(form->pointsRadio->isChecked());
  EXPECT_EQ(form->map->elements().markers.size(), 3u);
  form->bubbleRadio->setChecked(true);
  EXPECT_TRUE(form->map->elements().markers.empty());
  ASSERT_EQ(form->map->elements().circles.size(), 3u);
  EXPECT_EQ(form->map->elements().circles[0].radius, 500);
  // The lowest setting shrinks the first circle to a tenth, 500 to 50, and not to nothing.
  form->bubbleComboTrackBar->setvalue(0);
  EXPECT_NEAR(form->map->elements().circles[0].radius, 50, 1e-9);
  form->labelsCheck->setChecked(true);
  // Bubble mode alone had no markers, so these three come from the labels.
  EXPECT_EQ(form->map->elements().markers.size(), 3u);
  form->plusButton->click();
  EXPECT_EQ(form->zlevel, opened + 1);
  EXPECT_EQ(form->map->zoomlevel(), opened + 1);
  form->pieRadio->setChecked(true);
  // The legend is a marker added after the others, hence back(). It sits at the southwest corner
  // of the present view, which is why the corner is read after the mode has changed.
  ASSERT_EQ(form->map->elements().markers.back().title, QStringLiteral("legend"));
  const Tlatlon sw = form->map->southwest();
  EXPECT_EQ(form->map->elements().markers.back().at, sw);
  form->heatmapRadio->setChecked(true);
  ASSERT_EQ(form->map->elements().heatmaps.size(), 1u);
  // The weight is the third column's value. Index 1 is still sheet row 2, because the row left out
  // comes after it.
  EXPECT_EQ(form->map->elements().heatmaps[0].points[1].weight, 2);
  // Emptied first, so that an image found afterwards can only come from the copy button.
  QApplication::clipboard()->clear();
  form->buttons->copyButton->click();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"openstreetmap.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Points far from the default view (Sydney and its coast) are all in view
// when the window opens, however often it is opened on other data.
TEST_F(FncmapsWindow, OpensOnTheExtentOfThePoints) {
  // The row without a latitude has longitude 0. Were it counted, the extent would stretch from 0
  // to 151 degrees east and the view would open far too wide.
  const QStringList lat = {"-33.87", "-33.95", "?", "-34.42"}, lon = {"151.21", "151.18", "0", "150.89"};
  filldata(0, QStringLiteral("lat"), lat);
  filldata(1, QStringLiteral("lon"), lon);
  selectdata(0, 1, 4);
  TfncmapsForm* form = run();
  ASSERT_TRUE(form);
  const Tlatlon sw = form->map->southwest(), ne = form->map->northeast();
  // Index 2 is the row without a latitude. The bounds are strict: a point lying on the very edge
  // of the view fails.
  for (int i : {0, 1, 3}) {
    EXPECT_GT(lat[i].toDouble(), sw.lat);
    EXPECT_LT(lat[i].toDouble(), ne.lat);
    EXPECT_GT(lon[i].toDouble(), sw.lon);
    EXPECT_LT(lon[i].toDouble(), ne.lon);
  }
  EXPECT_GT(form->map->zoomlevel(), 2);  // closer than the whole world
  EXPECT_EQ(form->zoomTrackBar->value(), form->map->zoomlevel());
}

// A latitude beyond -90 .. 90 or a longitude beyond -180 .. 360 (columns
// swapped, numbers near 1e140) is refused with one message naming the row:
// the map opens without data.
TEST_F(FncmapsWindow, CoordinatesOffTheGlobeAreRefusedNamingTheRow) {
  // The first offending row is the one named: with longitudes -180.5 and 360.5 in rows 2 and 3 it
  // is Bergen. In the swapped case 10 and 11 pass as latitudes, so only 200 in row 3 is caught.
  // With all six numbers off the globe there is still one message, for the latitude of row 1.
  const struct {
    QStringList lat, lon;
    const char* message;
  } cases[] = {
      {{"60", "95", "61"}, {"10", "11", "12"}, "Latitude out of range (-90 to 90) in row Bergen"},
      {{"60", "59", "-90.5"}, {"10", "11", "12"}, "Latitude out of range (-90 to 90) in row Tromso"},
      {{"60", "59", "61"}, {"10", "-180.5", "360.5"}, "Longitude out of range (-180 to 360) in row Bergen"},
      {{"10", "11", "200"}, {"60", "59", "61"}, "Latitude out of range (-90 to 90) in row Tromso"},  // swapped
      {{"1e140", "2e140", "-3e140"}, {"1e140", "5e139", "4e140"}, "Latitude out of range (-90 to 90) in row Oslo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    filldata(0, QStringLiteral("lat"), c.lat);
    filldata(1, QStringLiteral("lon"), c.lon);
    const QStringList names = {"Oslo", "Bergen", "Tromso"};
    for (int i = 0; i < 3; ++i) sheet1()->setcell(namecol, firstdatarow + i, names[i]);
    selectdata(0, 1, 3);
    // The recorder adds up over the cases; without this the second case would find two errors.
    scope.dialogs.clear();
    TfncmapsForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_EQ(scope.dialogs.errors(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->havedata);
    EXPECT_TRUE(form->map->elements().markers.empty());
  }
  // The edges themselves are on the globe.
  filldata(0, QStringLiteral("lat"), {"-90", "90", "0"});
  // Both ranges are closed, so the poles and the longitudes -180 and 360 are drawn like other
  // points.
  filldata(1, QStringLiteral("lon"), {"-180", "360", "0"});
  scope.dialogs.clear();
  EXPECT_EQ(run()->map->elements().markers.size(), 3u);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Columns of numbers near 1e-300 or the denormal numbers open the map on the
// places they give and draw in every mode.
TEST_F(FncmapsWindow, TinyAndDenormalNumbersDrawInEveryMode) {
  // 4.9e-324 is the smallest positive double. In the second set the points lie at most three such
  // steps apart, so dividing by their extent would overflow to infinity.
  const QStringList columns[][3] = {{{"1e-300", "2e-300", "0"}, {"3e-300", "-1e-300", "2e-300"}, {"1e-300", "1e-300", "5e-300"}},
                                    {{"4.9e-324", "1e-323", "0"}, {"0", "4.9e-324", "1.5e-323"}, {"1e-323", "4.9e-324", "0"}}};
  for (const auto& c : columns) {
    filldata(0, QStringLiteral("lat"), c[0]);
    filldata(1, QStringLiteral("lon"), c[1]);
    filldata(2, QStringLiteral("v"), c[2]);
    selectdata(0, 2, 3);
    TfncmapsForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->map->elements().markers.size(), 3u) << c[0][0].toStdString();
    // A centre that came out as NaN fails here too, since comparisons with NaN are false.
    EXPECT_LE(std::fabs(form->map->centre().lon), 180);
    // Points mode is the one checked at opening, so it comes last: each setChecked is then a real
    // change, and the next set again starts in the mode whose markers are counted.
    for (QRadioButton* mode : {form->polygonRadio, form->lineRadio, form->bubbleRadio, form->pieRadio,
                               form->heatmapRadio, form->pointsRadio}) {
      mode->setChecked(true);
      // Grabbing renders the widget, so the painting of the mode is exercised as well as the
      // building of its elements.
      EXPECT_FALSE(form->map->grab().isNull());
    }
    EXPECT_TRUE(scope.dialogs.shown().empty());
  }
}

TEST_F(FncmapsWindow, OneColumnShowsTheMapWithoutData) {
  filldata(0, QStringLiteral("lat"), {"60", "59"});
  selectdata(0, 0, 2);
  TfncmapsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->havedata);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->map->elements().markers.empty());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(FncmapsWindow, MissingCoastlineFilesLeaveTheGraticuleAndANote) {
  filldata(0, QStringLiteral("lat"), {"60", "59"});
  filldata(1, QStringLiteral("lon"), {"10", "11"});
  selectdata(0, 1, 2);
  TfncmapsForm* form = run();
  ASSERT_TRUE(form);
  // isHidden asks about the note itself, whereas isVisible would also depend on the windows around
  // it.
  EXPECT_TRUE(form->basemapNote->isHidden());  // the files of scripts/setup are there
  // The folder is replaced before the base map is switched, so that the redraw set off by the
  // switch looks where no files are.
  form->basemapfolder = QStringLiteral("/nonexistent/gshhg");
  form->topomapRadio->setChecked(true);
  EXPECT_FALSE(form->basemapNote->isHidden());
  EXPECT_TRUE(form->basemapNote->text().contains(QStringLiteral("/nonexistent/gshhg")));
  EXPECT_EQ(form->map->elements().markers.size(), 2u);  // the data are drawn all the same
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
