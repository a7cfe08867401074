#include <platform/mapview.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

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

}  // namespace
}  // namespace vemra
