// The script routines for arrays, the run's selection and the run's sheet:
// shapes and bounds, one fetch per run, column reads, and cell writes with
// their undo states.

#include <gtest/gtest.h>

#include <platform/alphacolors.h>

#include "scripttesting.h"

namespace vemra {
namespace {

class ScriptArrays : public test::ScriptTest {};

TEST_F(ScriptArrays, MakeAndIndexArraysFromOne) {
  const std::pair<const char*, QStringList> cases[] = {
      {"v := vector(3); textout(v[1] + v[3]); textout(nrows(v))", {"0", "3"}},
      {"a := array(2, 3); textout(nrows(a)); textout(ncols(a)); textout(a[2, 3])", {"2", "3", "0"}},
      {"a := array(2, 3); a[2, 1] := 4; a[2, 3] := 5; textout(row(a, 2))", {"4", "0", "5"}},
      {"a := array(2, 3); a[1, 3] := 7; a[2, 3] := 8; textout(column(a, 3))", {"7", "8"}},
      // Beyond the bounds: zeros of the other dimension's length.
      {"a := array(2, 3); a[1, 1] := 1; textout(row(a, 3))", {"0", "0", "0"}},
      {"a := array(2, 3); a[1, 1] := 1; textout(column(a, 4))", {"0", "0"}},
      {"v := vector(0); textout(nrows(v))", {"0"}},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(output(QString::fromLatin1(source)), expected) << source;
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Wrong argument kinds and bounds end the run with one box and the line of
// the call.
TEST_F(ScriptArrays, ArgumentErrorsAreRunTimeErrorsWithTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"x := 1;\nn := nrows(5)", "Array expected; Line 2"},
      {"v := vector(2);\nn := ncols(v)", "Matrix expected; Line 2"},
      {"a := array(2, 2);\nr := row(a, 0)", "Index out of bounds; Line 2"},
      {"a := array(2, 2);\nr := column(a, -1)", "Index out of bounds; Line 2"},
      {"x := 1;\nr := row(3, 1)", "Matrix expected; Line 2"},
      {"x := 1;\nv := vector(-1)", "Negative array size; Line 2"},
      // Sizes beyond any array are refused before anything is allocated.
      {"x := 1;\na := array(3, -2)", "Negative array size; Line 2"},
      {"x := 1;\nv := vector(-1e30)", "Negative array size; Line 2"},
      {"x := 1;\na := array(100000, 100000)", "Array too large; Line 2"},
      {"x := 1;\na := array(1e300, 2)", "Array too large; Line 2"},
      {"x := 1;\na := array(10000, 10000)", "The script needs more than 512 MB for its texts and arrays; Line 2"},
  };
  for (const auto& [source, message] : cases)
    EXPECT_EQ(errorsof(QString::fromLatin1(source)), QStringList{message}) << source;
  // A refused size is an error that the script can catch.
  EXPECT_EQ(output("try\n  a := array(1e300, 2)\nexcept\n  textout('caught')\nend"), QStringList{"caught"});
}

class ScriptSelection : public test::ScriptTest {
 protected:
  // Two data columns, a group column and row attributes; rows 1..4 selected.
  void SetUp() override {
    ScriptTest::SetUp();
    filldata(0, "len", {"1.5", "2", "?", "4"});
    filldata(1, "wid", {"10", "20", "30", "40"});
    filldata(2, "site", {"b", "a", "b", "c"}, "Group");
    const char* symbols[] = {"Square", "Label text", "Image 3", "Fill diamond"};
    for (int i = 0; i < 4; ++i) {
      sheet1()->setcell(symbolcol, firstdatarow + i, QString::fromLatin1(symbols[i]));
      sheet1()->setcell(namecol, firstdatarow + i, QStringLiteral("r<%1>").arg(i + 1));
    }
    selectdata(0, 2, 4);
  }
};

TEST_F(ScriptSelection, AllFiveRoutinesReadOneFetchOfTheSelection) {
  // The write between the two reads changes the sheet, not the run's record.
  run("a := spreadsheet_array; textout(nrows(a)); textout(ncols(a)); textout(a[3, 1]);\n"
      "spreadsheet_set(1, 2, '99');\n"
      "b := spreadsheet_array; textout(b[1, 2]);\n"
      "textout(spreadsheet_rowlabels); textout(spreadsheet_columnlabels);\n"
      "textout(spreadsheet_symbols);\n"
      "textout(spreadsheet_groups(1)); textout(spreadsheet_groups(2)); textout(nrows(spreadsheet_groups(0)))");
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(lines(), (QStringList{"4", "2", "2147483647", "10",          // shape, a missing cell, the old value
                                  "r<1>", "r<2>", "r<3>", "r<4>", "len", "wid",  // labels
                                  "2", "0", "0", "15",                          // symbols
                                  "1", "2", "1", "3", "0", "4"}));              // groups by first appearance
  EXPECT_EQ(sheet1()->cells(firstdatacol + 1, firstdatarow), "99");
  EXPECT_FALSE(scriptForm->selectedarr);
}

TEST_F(ScriptSelection, AFailedFetchGivesZeroAndTheNextCallTriesAgain) {
  sheet1()->setselection({firstdatacol + 5, firstdatarow, firstdatacol + 5, firstdatarow + 1});  // empty cells
  run("textout(spreadsheet_array); textout(spreadsheet_rowlabels)");
  EXPECT_EQ(lines(), (QStringList{"0", "0"}));
  ASSERT_EQ(scope.dialogs.errors().size(), 2);  // getarray's box at each call
  scope.dialogs.clear();
  run("a := spreadsheet_array;\nx := a[1, 1]");  // the number 0 is no array
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_TRUE(scope.dialogs.errors().last().endsWith("; Line 2"));
}

class ScriptSheet : public test::ScriptTest {
 protected:
  int states() const { return mainForm->undopt1; }
  QString cell(int c, int r) const { return sheet1()->cells(c, r); }
};

TEST_F(ScriptSheet, ColumnReadsUpToTheLastFilledCell) {
  filldata(0, "a", {"1,5", "", "word", "?", " 3 ", "", ""});
  filldata(1, "headers only", {});
  mainForm->mainGrid2->setcell(firstdatacol, firstdatarow, QStringLiteral("42"));
  run("textout(spreadsheet_column(1)); textout(spreadsheet_column(2)); textout(spreadsheet_column(500))");
  EXPECT_EQ(lines(), (QStringList{"1.5", "2147483647", "2147483647", "2147483647", "3", "0", "0"}));
  // The sheet shown at the start of the run is read (and written) all run long.
  mainForm->setcurrentsheet(2);
  EXPECT_EQ(output("textout(spreadsheet_column(1)); spreadsheet_set(2, 1, 'x')"), QStringList{"42"});
  EXPECT_EQ(mainForm->mainGrid2->cells(firstdatacol, firstdatarow + 1), "x");
  EXPECT_TRUE(sheet1()->cellempty(firstdatacol, firstdatarow + 1));
}

// A stretch of writes is one undo state and marks the document changed; the
// routines that let the event loop run end a stretch, and so does the end of
// a run, also one that failed.
TEST_F(ScriptSheet, WritesAreOneUndoStatePerStretch) {
  mainForm->undosave(false);
  const int before = states();
  mainForm->dirtyflag = false;
  run("for i := 1 to 50 do spreadsheet_set(i, 1, IntToStr(i));\n"
      "spreadsheet_set(0, 1, 'name');\n"
      "redraw;\n"
      "spreadsheet_set(1, 2, 'second stretch')");
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(states(), before + 2);
  EXPECT_TRUE(mainForm->dirtyflag);
  EXPECT_EQ(cell(firstdatacol, firstdatarow + 49), "50");
  EXPECT_EQ(cell(firstdatacol, namerow), "name");
  mainForm->undo();
  EXPECT_TRUE(cell(firstdatacol + 1, firstdatarow).isEmpty());
  EXPECT_EQ(cell(firstdatacol, firstdatarow), "1");
  mainForm->undo();
  EXPECT_TRUE(cell(firstdatacol, firstdatarow).isEmpty());

  mainForm->dirtyflag = false;
  const int again = states();
  run("spreadsheet_set(1, 1, 'kept');\nx := 1 div 0");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Division by zero; Line 2"});
  EXPECT_EQ(cell(firstdatacol, firstdatarow), "kept");
  EXPECT_EQ(states(), again + 1);
  EXPECT_TRUE(mainForm->dirtyflag);  // closing asks to save
  EXPECT_TRUE(mainForm->doundo);
  mainForm->undo();
  EXPECT_TRUE(cell(firstdatacol, firstdatarow).isEmpty());
}

TEST_F(ScriptSheet, WritesReachHeadersGrowTheSheetAndRefuseOutside) {
  run("spreadsheet_set(-1, 1, 'Switch'); spreadsheet_set(1, 0, 'first'); spreadsheet_set(1, -1, 'Star');\n"
      "spreadsheet_set(1, -2, 'Red'); spreadsheet_set(1, 1, '  1,50 ')");
  EXPECT_EQ(cell(firstdatacol, typerow), "Switch");
  EXPECT_TRUE(sheet1()->hascheckbox(firstdatacol, firstdatarow));  // the type row write followed
  EXPECT_EQ(cell(namecol, firstdatarow), "first");
  EXPECT_EQ(cell(symbolcol, firstdatarow), "Star");
  EXPECT_EQ(sheet1()->cellcolor(colorcol, firstdatarow), claRed);
  EXPECT_EQ(cell(firstdatacol, firstdatarow), "  1,50 ");  // the text unchanged

  const int rows = sheet1()->rowcount(), cols = sheet1()->colcount();
  run(QStringLiteral("spreadsheet_set(%1, %2, 'far')").arg(rows + 5).arg(cols + 2));
  EXPECT_EQ(sheet1()->rowcount(), rows + 5 + 3);
  EXPECT_EQ(sheet1()->colcount(), cols + 2 + 4);
  EXPECT_EQ(cell(cols + 5, rows + 7), "far");
  EXPECT_EQ(cell(symbolcol, rows + 7), "Dot");  // added rows and columns get the sheet's layout
  EXPECT_EQ(cell(cols + 5, typerow), "-");
  mainForm->undo();
  EXPECT_EQ(sheet1()->rowcount(), rows);

  const std::pair<const char*, const char*> refused[] = {
      {"x := 1;\nspreadsheet_set(-2, 1, 'x')", "Row outside the sheet; Line 2"},
      {"x := 1;\nspreadsheet_set(1, -3, 'x')", "Column outside the sheet; Line 2"},
      {"x := 1;\nspreadsheet_set(100000, 100000, 'x')", "Cell outside the sheet; Line 2"},
      {"x := 1;\ny := spreadsheet_column(-3)", "Column outside the sheet; Line 2"},
  };
  for (const auto& [source, message] : refused)
    EXPECT_EQ(errorsof(QString::fromLatin1(source)), QStringList{message}) << source;
  EXPECT_EQ(sheet1()->rowcount(), rows);
}

}  // namespace
}  // namespace vemra
