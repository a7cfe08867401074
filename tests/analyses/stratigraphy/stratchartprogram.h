#pragma once
// The stratigraphic chart window with the program started: three columns in
// sheet 1 (Depth 10 to 50, A, and B with an invalid cell) and the chart font
// pinned.

#include <QLineEdit>
#include <QPushButton>

#include <analyses/stratigraphy/stratchartUnit.h>
#include <analyses/stratigraphy/stratpanel.h>

#include "../../support/programfixture.h"

namespace vemra::test {

class StratChartProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    filldata(0, "Depth", {"10", "20", "30", "40", "50"});
    filldata(1, "A", {"3.7", "18.2", "5", "7", "9"});
    filldata(2, "B", {"1", "2", "x", "4", "5"});  // x: read as missing
    form = stratchartForm;
    form->chart.fontname = QStringLiteral("DejaVu Sans");
  }
  // "Add panel", returning the new panel.
  Tspanel* addpanel() {
    form->addgraphButton->click();
    return form->graphs.last();
  }
  // The level boxes' texts, bottom and top.
  QString levels() const { return form->bottomlevelNumber->text() + " " + form->toplevelNumber->text(); }

  TdialogScope scope;
  TstratchartForm* form = nullptr;
};

}  // namespace vemra::test
