#include <gtest/gtest.h>

#include <platform/fileerror.h>
#include <sheet/sheetfill.h>

namespace vemra {
namespace {

// A reader grows the sheet cell by cell; rows times columns is capped, and a
// refusal comes before the grid grows past the cap (a section file of a
// million levels and 150 taxa once grew past 3 GB).
TEST(SheetFill, TheCellsOfASheetReadFromAFileAreCapped) {
  const QString refusal =
      QStringLiteral("Too many cells for one sheet: a file may fill at most 50000000 cells (rows x columns)");
  EXPECT_EQ(sheetsizerefusal(1000000, 50), QString());
  EXPECT_EQ(sheetsizerefusal(1000000, 51), refusal);
  EXPECT_EQ(sheetsizerefusal(qint64{1} << 40, qint64{1} << 40), refusal);  // no overflow

  Tgrid g;
  g.setcolcount(5);
  g.setrowcount(5);
  {
    Tsheetfill fill(&g);
    fill.needrow(9999);
    try {
      fill.needcol(5000);
      ADD_FAILURE() << "no refusal";
    } catch (const Tfileerror& error) {
      EXPECT_EQ(error.message, refusal);
    }
    EXPECT_EQ(g.colcount(), 5);
    EXPECT_THROW(fill.setsize(50000001, 1), Tfileerror);
  }
  EXPECT_EQ(g.rowcount(), 10000);
}

}  // namespace
}  // namespace vemra
