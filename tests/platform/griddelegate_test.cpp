#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <tuple>

#include <platform/grid.h>
#include <platform/griddelegate.h>
#include <platform/gridview.h>

namespace vemra {
namespace {

// The style option as the delegate prepares it for painting.
class TexposedDelegate : public TgridDelegate {
 public:
  using TgridDelegate::TgridDelegate;
  using TgridDelegate::initStyleOption;
};

// A number too long for its cell keeps its leading digits and ends in "…".
TEST(GridDelegate, ALongNumberShowsItsLeadingDigits) {
  Tgrid grid;
  grid.setcolcount(3);
  grid.setrowcount(3);
  grid.setcell(1, 1, QStringLiteral("0.301029995663981"));
  grid.setcell(2, 1, QStringLiteral("0.5"));
  TgridView view(&grid);
  TexposedDelegate delegate(&view);
  for (const auto& [col, shown] : {std::pair{1, QStringLiteral("0.30")}, std::pair{2, QStringLiteral("0.5")}}) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(0, 0, view.fontMetrics().horizontalAdvance(QStringLiteral("0.3010299")), 20);
    delegate.initStyleOption(&option, view.viewindex(col, 1));
    EXPECT_TRUE(option.text.startsWith(shown)) << option.text.toStdString();
    if (col == 1) {
      EXPECT_TRUE(option.text.endsWith(QChar(0x2026)));
    }
  }
}

// A square fills the cell less 2 pixels at the left and top and 3 at the
// right and bottom, without outline; a crossed one shows its diagonals.
TEST(GridDelegate, CellSquareInsetAndCross) {
  const QRect cell(10, 20, 30, 20);
  auto drawn = [&](TalphaColor color, bool crossed) {
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    drawcellsquare(painter, cell, color, crossed);
    painter.end();
    return image;
  };
  const QImage black = drawn(0xFF000000u, false);
  // First and last filled pixels: (12, 22) and (36, 36); x 37 and y 37 are
  // the 3 right and bottom pixels left out.
  for (const auto& [x, y, inside] : {std::tuple{12, 22, true}, std::tuple{36, 36, true}, std::tuple{11, 22, false},
                                     std::tuple{12, 21, false}, std::tuple{37, 30, false}, std::tuple{20, 37, false}})
    EXPECT_EQ(black.pixel(x, y) == qRgb(0, 0, 0), inside) << x << "," << y;
  const QImage crossed = drawn(0xFFFFFFFFu, true);
  EXPECT_EQ(crossed.pixel(12, 22), qRgb(0, 0, 0));   // a diagonal's end
  EXPECT_EQ(crossed.pixel(20, 35), qRgb(255, 255, 255));
  EXPECT_EQ(crossed.pixel(11, 21), qRgb(255, 0, 0));
  // A cell too small for a square stays as it was.
  QImage tiny(8, 8, QImage::Format_ARGB32);
  tiny.fill(Qt::red);
  QPainter painter(&tiny);
  drawcellsquare(painter, QRect(0, 0, 4, 4), 0xFF000000u);
  painter.end();
  EXPECT_EQ(tiny.pixel(2, 2), qRgb(255, 0, 0));
}

// Link cells are underlined in the link colour, show a pointing hand and
// report a left click; other cells stay plain and silent.
TEST(GridDelegate, LinkCellsDrawAndReportClicks) {
  Tgrid grid;
  grid.setcolcount(3);
  grid.setrowcount(4);
  for (int r = 1; r < 4; ++r) grid.setcell(2, r, QStringLiteral("Click"));
  TgridView view(&grid);
  view.gridmodel()->readonly = true;
  view.setSelectionMode(QAbstractItemView::NoSelection);
  view.setlinkcells([&grid](int c, int r) { return c == 2 && r >= 1 && !grid.cellempty(c, r); });
  TexposedDelegate delegate(&view);
  for (const auto& [col, link] : {std::pair{2, true}, std::pair{1, false}}) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(0, 0, 100, 20);
    delegate.initStyleOption(&option, view.viewindex(col, 2));
    EXPECT_EQ(option.font.underline(), link) << col;
    EXPECT_EQ(option.palette.color(QPalette::Text) == view.palette().color(QPalette::Link), link) << col;
  }

  view.resize(400, 200);
  view.show();
  QSignalSpy clicks(&view, &TgridView::linkclicked);
  const auto centre = [&view](int c, int r) { return view.visualRect(view.viewindex(c, r)).center(); };
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre(2, 3));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre(1, 3));
  QTest::mouseClick(view.viewport(), Qt::RightButton, {}, centre(2, 1));
  ASSERT_EQ(clicks.size(), 1);
  EXPECT_EQ(clicks[0][0].toInt(), 2);
  EXPECT_EQ(clicks[0][1].toInt(), 3);

  QTest::mouseMove(view.viewport(), centre(2, 1));
  EXPECT_EQ(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(view.viewport(), centre(1, 1));
  EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor);
}

// The view goes while a cell editor is open: the editor goes with it, and
// nothing of the half-destroyed view is touched as it does (the sanitizer
// build reports any such access).
TEST(GridDelegate, AViewDestroyedWithAnOpenEditor) {
  Tgrid grid;
  grid.setcolcount(3);
  grid.setrowcount(3);
  auto* view = new TgridView(&grid);
  view->show();
  view->edit(view->viewindex(2, 2));
  QPointer<QLineEdit> editor = view->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  delete view;
  EXPECT_TRUE(editor.isNull());
}

}  // namespace
}  // namespace vemra
