#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/spatial/coordtransUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <sheet/sheetlayout.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class CoordtransWindow : public test::ProgramTest {
 protected:
  // Fills the first data columns with `rows` (row names "p1", "p2", ...),
  // selects them and opens the window.
  TcoordtransForm* open(const std::vector<QStringList>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
      sheet1()->setcell(namecol, firstdatarow + static_cast<int>(r), QStringLiteral("p%1").arg(r + 1));
    for (int c = 0; c < rows[0].size(); ++c) {
      QStringList column;
      for (const QStringList& row : rows) column << row[c];
      filldata(c, QStringLiteral("c%1").arg(c + 1), column);
    }
    selectdata(0, static_cast<int>(rows[0].size()) - 1, static_cast<int>(rows.size()));
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCoordtransClick")));
    return existingform<TcoordtransForm>(mainForm);
  }
  // The result grid row by row, tab-separated.
  static QStringList table(TcoordtransForm* form) {
    QStringList lines;
    const Tgrid& g = *form->outGrid;
    for (int r = 0; r < g.rowcount(); ++r) {
      QStringList cells;
      for (int c = 0; c < g.colcount(); ++c) cells << g.cells(c, r);
      lines << cells.join(QLatin1Char('\t'));
    }
    return lines;
  }
  static QStringList convert(TcoordtransForm* form, int from, int to) {
    form->fromListBox->setCurrentRow(from);
    form->toListBox->setCurrentRow(to);
    form->goButton->click();
    EXPECT_TRUE(test::finishwork(60000));
    return table(form);
  }
  test::TdialogScope scope;
};

// The projected numbers are checked against references in geomap32_test.cpp;
// here the formats, the zone labels and the empty cells.
TEST_F(CoordtransWindow, DecimalDegreesIntoOtherFormats) {
  TcoordtransForm* form =
      open({{"60", "10"}, {"-33.5", "-0.25"}, {"59.5", "54.9"}, {"55", "?"}, {"54.9", "15"}, {"55", "25"}});
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Map coordinate transformation");
  EXPECT_EQ(form->fromListBox->currentRow(), 0);
  EXPECT_EQ(form->toListBox->currentRow(), 0);
  // A longitude between -1 and 0 keeps its sign in the degrees; a row with a
  // missing cell stays empty under its name; 54.9 is not written as 53' 60".
  EXPECT_EQ(convert(form, 0, 2), (QStringList{"\tLat deg\tLat min\tLat sec\tLon deg\tLon min\tLon sec",
                                               "p1\t60\t0\t0\t10\t0\t0", "p2\t-33\t30\t0\t-0\t15\t0",
                                               "p3\t59\t30\t0\t54\t54\t0", "p4\t\t\t\t\t\t",
                                               "p5\t54\t54\t0\t15\t0\t0", "p6\t55\t0\t0\t25\t0\t0"}));
  EXPECT_EQ(convert(form, 0, 1)[2], "p2\t-33\t30\t-0\t15");
  const QStringList utm = convert(form, 0, 4);
  EXPECT_EQ(utm[0], "\tEasting (m)\tNorthing (m)\tZone");
  EXPECT_EQ(utm[1], "p1\t555776.26675\t6651832.7354\t32N");
  EXPECT_EQ(utm[2], "p2\t755473.40511\t6289895.3284\t30S");
  // RT90 outside 55-70 N, 10-25 E leaves its cells empty; the closed edge projects.
  const QStringList rt90 = convert(form, 0, 7);
  EXPECT_EQ(rt90[0], "\tEasting (m)\tNorthing (m)");
  EXPECT_EQ(rt90[3], "p3\t\t");
  EXPECT_EQ(rt90[5], "p5\t\t");
  EXPECT_EQ(rt90[6], "p6\t2087273.3718\t6135325.1223");
}

TEST_F(CoordtransWindow, UtmAndDegreeMinuteInput) {
  // Zone -30 is zone 30 in the south. The ED50 and WGS84 grids differ only by
  // their ellipsoids: no datum shift, so the same figures give another place.
  TcoordtransForm* form = open({{"755473.40511", "6289895.3284", "-30"}, {"555779.05647", "6651988.2711", "32"}});
  ASSERT_TRUE(form);
  EXPECT_EQ(convert(form, 4, 0)[1], "p1\t-33.5\t-0.25");
  EXPECT_EQ(convert(form, 3, 0)[2], "p2\t60\t10");
  EXPECT_EQ(convert(form, 3, 4)[2], "p2\t555776.26676\t6651832.7354\t32N");
  // Degrees and minutes: the sign of the degrees (a "-0" included) holds for
  // the whole value, or with degrees 0 that of the minutes; so the window's
  // own output "-33 30" reads back as -33.5.
  form = open({{"-33", "30", "-33", "-30"}, {"0", "-30", "-0", "30"}, {"0", "0", "0", "-0"}});
  EXPECT_EQ(convert(form, 1, 0), (QStringList{"\tLat deg\tLon deg", "p1\t-33.5\t-33.5", "p2\t-0.5\t-0.5", "p3\t0\t0"}));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(CoordtransWindow, RefusalsKeepTheTable) {
  TcoordtransForm* form = open({{"60", "10"}});
  ASSERT_TRUE(form);
  const QStringList before = convert(form, 0, 0);
  for (const auto& [from, expected] : {std::pair{1, 4}, {2, 6}, {3, 3}, {6, 3}}) {
    scope.dialogs.clear();
    EXPECT_EQ(convert(form, from, 4), before);
    ASSERT_EQ(scope.dialogs.shown().size(), 1U);
    EXPECT_EQ(scope.dialogs.shown()[0].text, QStringLiteral("Incorrect number of input columns; expected %1").arg(expected));
  }
  scope.dialogs.clear();
  form->toListBox->clearSelection();
  form->goButton->click();
  EXPECT_EQ(table(form), before);
  ASSERT_EQ(scope.dialogs.shown().size(), 1U);
  EXPECT_EQ(scope.dialogs.shown()[0].text, "Please select source and target formats");

  scope.dialogs.clear();
  selectdata(0, 0, 1);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCoordtransClick")));
  ASSERT_EQ(scope.dialogs.shown().size(), 1U);
  EXPECT_EQ(scope.dialogs.shown()[0].text, "At least two columns required");
  EXPECT_EQ(convert(form, 0, 0), before);  // the held selection is the earlier one

  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"coordtrans.html"});
}

// "Convert" pressed while a conversion runs converts once it has ended, with
// the formats then chosen; the command issued meanwhile raises the window
// and leaves its selection.
TEST_F(CoordtransWindow, ConvertDuringAConversionIsNotLost) {
  TcoordtransForm* form = open({{"60", "10"}});
  ASSERT_TRUE(form);
  const QStringList minutes = convert(form, 0, 1);
  form->toListBox->setCurrentRow(0);
  form->goButton->click();
  ASSERT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->goButton->isEnabled());
  const Tmyarray* held = form->arr.get();
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCoordtransClick")));
  EXPECT_EQ(form->arr.get(), held);
  form->toListBox->setCurrentRow(1);
  form->goButtonClick();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(table(form), minutes);
}

}  // namespace
}  // namespace vemra
