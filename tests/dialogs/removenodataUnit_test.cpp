#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <array>

#include <dialogs/removenodataUnit.h>

#include "../sheet/sheettesting.h"

namespace vemra {
namespace {

class RemoveUninformative : public test::SheetCommandTest {
 protected:
  TremovenodataForm* open() {
    run("MenuItemRemUninformClick");
    return existingform<TremovenodataForm>(mainForm);
  }
  // Ticks the boxes named by the flags ("1" ticks; order: all-zero,
  // all-missing, singleton, constant), presses "Remove" and lets the closed
  // window go.
  void remove(const QString& columns, const QString& rows = QStringLiteral("0000")) {
    TremovenodataForm* form = open();
    ASSERT_TRUE(form);
    const std::array<QCheckBox*, 4> columnboxes{form->allzerocolumnCheck, form->allmisscolumnCheck,
                                                form->singletoncolumnCheck, form->constantcolumnCheck};
    const std::array<QCheckBox*, 4> rowboxes{form->allzerorowCheck, form->allmissrowCheck, form->singletonrowCheck,
                                             form->constantrowCheck};
    for (std::size_t i = 0; i < 4; ++i) {
      columnboxes[i]->setChecked(columns[static_cast<qsizetype>(i)] == QLatin1Char('1'));
      rowboxes[i]->setChecked(rows[static_cast<qsizetype>(i)] == QLatin1Char('1'));
    }
    form->computeButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(existingform<TremovenodataForm>(mainForm));
  }
};

// Column A under test, column B informative; A is removed when column B
// ends up first.
TEST_F(RemoveUninformative, Columns) {
  struct Tcase {
    QStringList cells;
    const char* type;
    const char* removedby;  // all-zero, all-missing, singleton, constant
  };
  const Tcase cases[] = {
      {{"0", "0", "?", ""}, "-", "1001"},
      {{"?", "?"}, "-", "1101"},
      {{"0", "0", "5"}, "-", "0010"},
      {{"5", "5.0", "5"}, "-", "0001"},
      {{"A", "A", "C"}, "-", "0000"},  // the codes 2, 2, 1
      {{"a", "A", "A"}, "-", "0001"},
      {{"oak", "ash", "elm"}, "String", "0000"},
      {{"oak"}, "String", "0010"},
      {{"0", "0"}, "Group", "0000"},
      {{}, "-", "0000"},
  };
  for (const Tcase& c : cases) {
    for (int criterion = 0; criterion < 4; ++criterion) {
      SCOPED_TRACE(QStringLiteral("%1 (%2) criterion %3").arg(c.cells.join(QLatin1Char(' ')), QLatin1String(c.type)).arg(criterion).toStdString());
      mainForm->initializeGrid(1);
      for (int i = 0; i < c.cells.size(); ++i) grid()->setcell(4, 3 + i, c.cells[i]);
      put(5, 3, {"1", "2", "3"});
      settype(4, QString::fromLatin1(c.type));
      QString ticked = QStringLiteral("0000");
      ticked[criterion] = QLatin1Char('1');
      remove(ticked);
      EXPECT_EQ(grid()->cells(4, namerow), c.removedby[criterion] == '1' ? "B" : "A");
    }
  }
}

TEST_F(RemoveUninformative, ASwitchColumnIsNeverConstant) {
  switchcolumn(4, {});
  remove(QStringLiteral("0001"));
  EXPECT_EQ(grid()->cells(4, typerow), "Switch");
}

// Row 1 under test, row 2 informative; row 1 is removed when row 2 ends up first.
TEST_F(RemoveUninformative, Rows) {
  struct Tcase {
    const char* cells;
    const char* removedby;
  };
  const Tcase cases[] = {
      {"0|0|?", "1001"},
      {"?||?", "1101"},
      {"A|A|C", "0001"},  // letters are text values here: no numbers, three non-zero cells
      {"5|5|5|alpha", "0001"},
      {"5|5|5|7", "0000"},
      {"||", "0000"},
  };
  for (const Tcase& c : cases) {
    for (int criterion = 0; criterion < 4; ++criterion) {
      SCOPED_TRACE(QStringLiteral("%1 criterion %2").arg(QLatin1String(c.cells)).arg(criterion).toStdString());
      mainForm->initializeGrid(1);
      settype(7, QStringLiteral("Group"));
      putdata({QString::fromLatin1(c.cells), "1|2|3"});
      QString ticked = QStringLiteral("0000");
      ticked[criterion] = QLatin1Char('1');
      remove(QStringLiteral("0000"), ticked);
      EXPECT_EQ(grid()->cells(namecol, 3), c.removedby[criterion] == '1' ? "2" : "1");
    }
  }
}

TEST_F(RemoveUninformative, ColumnsGoFirstAndTheChangeIsRecorded) {
  putdata({"0|5|x", "0|7|y"});
  settype(6, QStringLiteral("String"));
  mainForm->undosave(false);
  const QStringList before = sheet();
  mainForm->dirtyflag = false;
  // Without column A each row holds a single number: constant.
  remove(QStringLiteral("1000"), QStringLiteral("0001"));
  EXPECT_EQ(takedata(2, 2), (QStringList{"|", "|"}));
  EXPECT_TRUE(mainForm->dirtyflag);
  EXPECT_EQ(undo(), before);

  // Nothing ticked: nothing removed, still a change.
  const int recorded = states();
  remove(QStringLiteral("0000"));
  EXPECT_EQ(states(), recorded + 1);

  // The window opens with no box ticked, every time.
  TremovenodataForm* form = open();
  for (QCheckBox* box : form->findChildren<QCheckBox*>()) EXPECT_FALSE(box->isChecked());
  form->closeButton->click();
}

}  // namespace
}  // namespace vemra
