#pragma once
// A test that runs with the program started (all start-up windows made, no
// arguments unless the test passes some) and ended afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <app/mainUnit.h>
#include <app/program/startup.h>
#include <sheet/sheetlayout.h>
#include <platform/grid.h>

#include "scripteddialogs.h"

namespace vemra::test {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { startprogram(arguments()); }
  void TearDown() override {
    if (mainForm) mainForm->dirtyflag = false;
    endprogram();
  }
  virtual QStringList arguments() const { return {}; }

  Tgrid* sheet1() const { return mainForm->mainGrid; }

  // Column c of the first sheet's data (0 = the first data column) with its
  // name, type and cells from the first data row down.
  void filldata(int c, const QString& name, const QStringList& cells, const QString& type = QStringLiteral("-")) {
    Tgrid* g = sheet1();
    g->setcell(firstdatacol + c, namerow, name);
    g->setcell(firstdatacol + c, typerow, type);
    for (int i = 0; i < cells.size(); ++i) g->setcell(firstdatacol + c, firstdatarow + i, cells[i]);
  }
  // Column c of `rows` generated values, value(i) in data row i (0-based),
  // the sheet grown to hold them.
  void fillgenerated(int c, const QString& name, int rows, const std::function<double(int)>& value) {
    Tgrid* g = sheet1();
    g->setrowcount(std::max(g->rowcount(), firstdatarow + rows));
    QStringList cells;
    for (int i = 0; i < rows; ++i) cells << QString::number(value(i), 'g', 17);
    filldata(c, name, cells);
  }
  // Selects the data columns left..right (0-based) in the first `rows` rows.
  void selectdata(int left, int right, int rows) {
    sheet1()->setselection({firstdatacol + left, firstdatarow, firstdatacol + right, firstdatarow + rows - 1});
  }
};

}  // namespace vemra::test
