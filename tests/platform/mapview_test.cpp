#include <platform/mapview.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

namespace vemra {
namespace {

TEST(TmapView, WebMercatorInClosedForm) {
  for (int z : {1, 2, 7, 18}) {
    const double w = 256 * std::pow(2.0, z);
    const QPointF c = mercatorpixel({0, 0}, z);
    EXPECT_DOUBLE_EQ(c.x(), w / 2) << z;
    EXPECT_NEAR(c.y(), w / 2, 1e-9 * w) << z;
    const Tlatlon back = mercatorlatlon(mercatorpixel({51.5, -0.12}, z), z);
    EXPECT_NEAR(back.lat, 51.5, 1e-9);
    EXPECT_NEAR(back.lon, -0.12, 1e-9);
  }
  // A 100 km circle at 60° N spans twice the pixels of one at the equator.
  EXPECT_NEAR(100000 / metresperpixel(60, 5), 2 * 100000 / metresperpixel(0, 5), 1e-9);
  EXPECT_NEAR(metresperpixel(0, 0), 156543.034, 1e-9);
}

TEST(TmapView, BoundsZoomAndDrawnMarker) {
  TmapView view;
  view.resize(400, 300);
  QSignalSpy zoomed(&view, &TmapView::zoomchanged);
  view.setzoomlevel(3);
  view.setzoomlevel(30);
  ASSERT_EQ(zoomed.count(), 2);
  EXPECT_EQ(view.zoomlevel(), 18);
  view.setzoomlevel(2);
  EXPECT_NEAR(view.southwest().lon, -200.0 / 1024 * 360, 1e-9);
  EXPECT_NEAR(view.northeast().lon, 200.0 / 1024 * 360, 1e-9);
  EXPECT_NEAR(view.southwest().lat, -view.northeast().lat, 1e-9);
  // A filled black square anchored at its bottom centre on (0, 0).
  view.addmarker(0, 0, QStringLiteral("m"),
                 QStringLiteral("<svg width=\"20px\" height=\"20px\" viewBox=\"0 0 20 20\" version=\"1.1\" "
                                "xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"20\" height=\"20\" fill=\"black\"/></svg>"));
  const QImage shot = view.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(200, 140)), QColor(Qt::black));  // above the point
  EXPECT_NE(QColor(shot.pixel(200, 160)), QColor(Qt::black));  // below it
  view.clearmarkers();
  EXPECT_TRUE(view.elements().markers.empty());
}

// A filled square of a colour, anchored at its bottom centre.
QString squaremarker(const char* colour) {
  return QStringLiteral("<svg width=\"10px\" height=\"10px\" viewBox=\"0 0 10 10\" version=\"1.1\" "
                        "xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"10\" height=\"10\" fill=\"%1\"/></svg>")
      .arg(QLatin1String(colour));
}

// The world repeats east and west: a view centred at longitude 1e140 is
// centred at that longitude modulo 360, with its graticule and coast, and
// each element is drawn where its longitude modulo 360 lies nearest the centre.
TEST(TmapView, AnyLongitudeIsDrawnWhereItLiesModulo360) {
  TmapView view;
  view.resize(400, 300);
  view.setzoomlevel(3);
  view.setcentre({10, 1e140});
  const double centre = std::remainder(1e140, 360.0);
  EXPECT_EQ(view.centre().lon, centre);
  view.addmarker(10, 1e140, QStringLiteral("far"), squaremarker("red"));
  view.addmarker(10, centre + 360 + 20, QStringLiteral("a turn east"), squaremarker("blue"));
  QImage shot = view.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(200, 145)), QColor(Qt::red));  // just above the centre
  const double east = 20.0 / 360 * 256 * 8;                   // 20 degrees at zoom 3, in pixels
  EXPECT_EQ(QColor(shot.pixel(200 + static_cast<int>(east), 145)), QColor(Qt::blue));
  int graticule = 0;  // grey pixels of the meridians across a row
  for (int x = 0; x < 400; ++x) {
    const QColor c(shot.pixel(x, 280));
    graticule += c.red() == c.green() && c.green() == c.blue() && c.red() < 0xE8;
  }
  EXPECT_GT(graticule, 0);

  // Elements of any size draw: a circle far larger than the world covers the
  // view, a line 1e140 pixels wide, a heat map of such places.
  view.clearmarkers();
  view.addcircle({{10, 1e140}, 1e150, 0xFF00FF00u, 1, 0xFF00FF00u, 2, QStringLiteral("huge")});
  view.addpolyline({{{0, 1e140}, {80, -1e140}}, 0xFF000000u, 1e140});
  view.addheatmap({{{{10, 1e140}, 1e140}, {{-1e140, 5e-324}, 1}}});
  shot = view.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(5, 5)).green(), 255);
}

}  // namespace
}  // namespace vemra
