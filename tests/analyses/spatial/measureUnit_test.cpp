#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <analyses/spatial/measureUnit.h>
#include <kit/commands.h>
#include <platform/grid.h>
#include <platform/imageviewer.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"

namespace vemra {
namespace {

class MeasureWindow : public test::ProgramTest {
 protected:
  // The window with a 100 x 80 picture loaded, its viewer 400 x 300.
  TmeasureForm* openwithpicture() {
    selectdata(0, 0, 1);
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemDigitizeClick")));
    auto* form = existingform<TmeasureForm>(mainForm);
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    EXPECT_TRUE(image.save(path));
    scope.dialogs.answerfile(path);
    form->findChild<QToolBar*>()->actions()[0]->trigger();
    form->imageView->setFixedSize(400, 300);
    form->show();
    QCoreApplication::processEvents();
    return form;
  }
  // A click at picture pixel (x, y), y downwards.
  static void clickat(TmeasureForm* form, double x, double y) {
    const QPointF c = form->canvas_coords({x, y});
    QTest::mouseClick(form->imageView->viewport(), Qt::LeftButton, {}, c.toPoint());
  }
  static QStringList gridrows(const TmeasureForm* form) {
    QStringList lines;
    for (int r = 1; r < form->grid->rowcount(); ++r) {
      QStringList cells;
      for (int c = 0; c < 5; ++c) cells << form->grid->cells(c, r);
      lines << cells.join(QLatin1Char(' ')).trimmed();
    }
    return lines;
  }
  QTemporaryDir dir;
  test::TdialogScope scope;
};

// Clicks at known zooms land on exact pixels, the picture centred (zoom 1, 2
// and 1/2) or scrolled (zoom 8); y is stored upwards.
TEST_F(MeasureWindow, ClicksMapToPicturePixels) {
  TmeasureForm* form = openwithpicture();
  ASSERT_TRUE(form->hasimage);
  form->linesCheck->setChecked(false);
  struct Tcase {
    double zoomby, x, y;
  };
  const Tcase cases[] = {{1, 10, 20}, {2, 0, 0}, {0.25, 100, 80}, {16, 37, 41}};
  for (const Tcase& c : cases) {
    form->zoom(c.zoomby);
    if (c.zoomby == 16) form->imageView->centerOn(37, 41);
    QCoreApplication::processEvents();
    const QPointF canvas = form->canvas_coords({c.x, c.y});
    EXPECT_EQ(canvas, canvas.toPoint());  // whole canvas pixels at these zooms
    EXPECT_EQ(form->bitmap_coords(canvas), QPointF(c.x, c.y));
    clickat(form, c.x, c.y);
    ASSERT_FALSE(form->points.empty());
    EXPECT_EQ(form->points.back().x, c.x);
    EXPECT_EQ(form->points.back().y, 80 - c.y);
    EXPECT_TRUE(ismissing(form->points.back().angle));
  }
  EXPECT_EQ(form->points.size(), 4U);
  // A click beside the picture adds nothing.
  form->zoom(1.0 / 8);
  QCoreApplication::processEvents();
  QTest::mouseClick(form->imageView->viewport(), Qt::LeftButton, {}, form->canvas_coords({-10, 5}).toPoint());
  EXPECT_EQ(form->points.size(), 4U);
  EXPECT_EQ(gridrows(form), (QStringList{"1 10 60", "2 0 80", "3 100 0", "4 37 39", ""}));
}

TEST_F(MeasureWindow, LinesSetAngleAndLength) {
  TmeasureForm* form = openwithpicture();
  struct Tcase {
    double x2, y2, angle, length;
  };
  // From (50, 40), y downwards on the canvas.
  const Tcase cases[] = {{50, 10, 90, 30}, {50, 70, 270, 30}, {20, 40, 180, 30}, {80, 10, 45, 42.4264068712}};
  for (const Tcase& c : cases) {
    clickat(form, 50, 40);
    EXPECT_TRUE(form->moving);
    clickat(form, c.x2, c.y2);  // ends the line, adds no point
    EXPECT_FALSE(form->moving);
    EXPECT_NEAR(form->points.back().angle, c.angle, 1e-9);
    EXPECT_NEAR(form->points.back().length, c.length, 1e-9);
  }
  EXPECT_EQ(form->points.size(), 4U);
  EXPECT_EQ(gridrows(form)[3], QStringLiteral("4 50 40 45 ") + QLocale().toString(42.4));

  // Selecting a listed point and clicking moves it; the next row is selected.
  form->linesCheck->setChecked(false);
  form->grid->setselection({0, 2, 4, 2});
  clickat(form, 5, 6);
  EXPECT_EQ(form->points[1].x, 5);
  EXPECT_EQ(form->points[1].y, 74);
  EXPECT_EQ(form->grid->selection().top, 3);

  // Insert before point 2 gives (0, 0) without a line; Delete removes it.
  form->grid->setselection({0, 2, 4, 2});
  form->insertButton->click();
  EXPECT_EQ(gridrows(form)[1], "2 0 0");
  EXPECT_EQ(form->points.size(), 5U);
  form->deleteButton->click();
  EXPECT_EQ(form->points.size(), 4U);
  EXPECT_EQ(form->points[1].x, 5);

  // More than 3 points: the close question, "No" keeps the window.
  scope.dialogs.answerno();
  form->closeButton->click();
  EXPECT_TRUE(form->isVisible());
  form->deleteButton->click();  // row 2 still selected: 3 points left
  scope.dialogs.clear();
  form->closeButton->click();
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(MeasureWindow, PointsFromTheSelectionAndRefusals) {
  filldata(0, QStringLiteral("x"), {"10", "20.25"});
  filldata(1, QStringLiteral("y"), {"5", "6"});
  filldata(2, QStringLiteral("angle"), {"30", "90"});
  filldata(3, QStringLiteral("length"), {"12", "0"});
  selectdata(0, 3, 2);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDigitizeClick")));
  auto* form = existingform<TmeasureForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Measure on image");
  const QString d = QLocale().toString(20.2);  // 20.25 rounds half to even
  EXPECT_EQ(gridrows(form), (QStringList{"1 10 5 30 12", "2 " + d + " 6 90 0", ""}));
  EXPECT_EQ(form->grid->selection().top, 3);
  EXPECT_EQ(form->copyall().split(QStringLiteral("\r\n"))[0], "#\tx\ty\tangle\tlength");

  selectdata(0, 1, 1);  // two columns: points without angles
  runcommand(QStringLiteral("MenuItemDigitizeClick"));
  EXPECT_EQ(gridrows(form), (QStringList{"1 10 5", ""}));
  selectdata(0, 0, 2);  // one column: the points stay
  runcommand(QStringLiteral("MenuItemDigitizeClick"));
  EXPECT_EQ(gridrows(form), (QStringList{"1 10 5", ""}));

  // An unreadable file keeps the earlier state; without a picture clicks add nothing.
  scope.dialogs.clear();
  EXPECT_FALSE(form->openimage(dir.filePath(QStringLiteral("missing.png"))));
  ASSERT_EQ(scope.dialogs.shown().size(), 1U);
  EXPECT_EQ(scope.dialogs.shown()[0].text, "Could not open file");
  EXPECT_FALSE(form->hasimage);
  form->canvasdown({10, 10});
  EXPECT_EQ(form->points.size(), 1U);
  form->clearButton->click();
  EXPECT_EQ(gridrows(form), QStringList{""});

  test::takehelppages();
  form->findChild<QToolBar*>()->actions().back()->trigger();
  EXPECT_EQ(test::takehelppages(), QStringList{"measureimage.html"});
}

}  // namespace
}  // namespace vemra
