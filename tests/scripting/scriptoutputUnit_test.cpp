// The script output window and the output routines: Text lines compared
// exactly, the graph's display list and viewport, the table's cells.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <graph/paintbox.h>
#include <platform/grid.h>
#include <platform/gridview.h>

#include "scripttesting.h"

namespace vemra {
namespace {

class ScriptOutput : public test::ScriptTest {
 protected:
  std::vector<otype> kinds() const {
    std::vector<otype> k;
    for (const grobject& o : graph().grobjects) k.push_back(o.otyp);
    return k;
  }
};

TEST_F(ScriptOutput, HasItsTabsAndButtons) {
  EXPECT_EQ(scriptoutputForm->windowTitle(), "Script output");
  ASSERT_EQ(scriptoutputForm->tabs->count(), 3);
  EXPECT_EQ(scriptoutputForm->tabs->tabText(0), "Text");
  EXPECT_EQ(scriptoutputForm->tabs->tabText(1), "Graphic");
  EXPECT_EQ(scriptoutputForm->tabs->tabText(2), "Table");
  EXPECT_EQ(scriptoutputForm->bitmap().size(), QSize(408, 352));
  const Tgrid& t = scriptoutputForm->table();
  EXPECT_EQ(t.colcount(), 5);
  EXPECT_EQ(t.fixedrows(), 0);
  EXPECT_EQ(t.fixedcols(), 0);
  EXPECT_EQ(t.defaultcolwidth(), 80);
  EXPECT_EQ(t.defaultrowheight(), 20);
  EXPECT_EQ(scriptoutputForm->graphsetButton->text(), "Graph settings");
  scriptoutputForm->show();
  scriptoutputForm->closeButton->click();
  EXPECT_FALSE(scriptoutputForm->isVisible());
}

TEST_F(ScriptOutput, TextoutWritesNumbersVectorsAndMatrixRows) {
  run("m := VarArrayCreate([1, 2, 1, 2], varDouble); m[1, 1] := 1.5; m[1, 2] := -2; m[2, 1] := 1/3; m[2, 2] := 1e20;\n"
      "textout(m);\n"
      "v := VarArrayCreate([0, 3], varVariant); v[0] := 99; v[1] := 0.1; v[2] := 7; v[3] := 'x';\n"
      "textout(v); textout('t'); textout(2.5); textout(true)");
  EXPECT_EQ(lines(), (QStringList{"1.5\t-2\t", "0.333333333333333\t1E20\t", "0.1", "7", "x", "t", "2.5", "True"}));
  run("cleartext; textout(1)");
  EXPECT_EQ(lines(), QStringList{"1"});
}

TEST_F(ScriptOutput, DrawingRoutinesAddTheirObjects) {
  struct Tcase {
    const char* script;
    std::vector<otype> added;
  };
  const Tcase cases[] = {
      {"drawline(0, 0, 1, 1, red)", {otype::Line}},
      {"drawline(0, 2147483647, 1, 1, red)", {}},
      {"x := VarArrayCreate([1, 1], varDouble); drawpolyline(x, x, red)", {}},
      {"x := VarArrayCreate([1, 3], varDouble); x[2] := 1; drawpolyline(x, x, red)", {otype::Line, otype::Line}},
      {"drawpoints(1, 2, red)", {otype::Dot}},
      {"x := VarArrayCreate([1, 2], varDouble); drawpoints(x, x, red)", {otype::Dot, otype::Dot}},
      {"drawsymbols(1, 2, red, 16); drawsymbols(1, 2, red, -1)", {}},
      {"drawsymbols(1, 2, red, 0)", {otype::Dot}},
      {"drawtext(1, 2, 'label', blue)", {otype::Txt}},
      {"drawellipse(0, 0, 2, 1, 0.5, green)", {otype::Ellipse}},
      {"drawrectangle(0, 0, 2, 1, green)", {otype::Rec}},
      {"x := VarArrayCreate([1, 4], varDouble); x[2] := 1; x[3] := 1; x[4] := 2; y := x; y[2] := 0; y[4] := 2;"
       " drawconvexhull(x, y, red)",
       {otype::Polygon}},
  };
  for (const Tcase& c : cases) {
    run(QStringLiteral("cleargraphic; ") + c.script);
    EXPECT_EQ(kinds(), c.added) << c.script;
  }
  EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << scope.dialogs.errors().join(QLatin1Char(0x7c)).toStdString();
  run("cleargraphic; drawtext(1, 2, 'label', blue)");
  const grobject& t = graph().grobjects.at(0);
  EXPECT_TRUE(t.visible);
  EXPECT_EQ(t.tag, 2);
  EXPECT_EQ(t.Color, 0xFF0000FFu);
}

TEST_F(ScriptOutput, BarsBoxesHistogramsAndRoses) {
  run("v := VarArrayCreate([1, 3], varDouble); v[1] := 2; v[2] := 2147483647; v[3] := 5;\ndrawbars(v, red)");
  ASSERT_EQ(graph().grobjects.size(), 2u);  // the missing value is skipped
  for (const grobject& o : graph().grobjects) {
    EXPECT_EQ(o.otyp, otype::Rec);
    EXPECT_EQ(o.Color, 0xFFFF0000u);
  }
  EXPECT_DOUBLE_EQ(graph().grobjects[1].x1, 2.75);
  EXPECT_DOUBLE_EQ(graph().grobjects[1].x2, 3.25);
  run("cleargraphic; v := VarArrayCreate([1, 5], varDouble); for i := 1 to 5 do v[i] := i * i;\ndrawboxplot(v, 2, true)");
  bool tan = false;
  for (const grobject& o : graph().grobjects) tan = tan || (o.otyp == otype::Rec && o.Color == 0xFFD2B48Cu);
  EXPECT_TRUE(tan);
  run("cleargraphic; v := VarArrayCreate([1, 5], varDouble); for i := 1 to 5 do v[i] := i;\ndrawhistogram(v, 4, red, false)");
  EXPECT_EQ(graph().grobjects.size(), 4u);
  run("cleargraphic; v := VarArrayCreate([1, 3], varDouble); v[1] := 10; v[2] := 100; v[3] := 200;\ndrawrose(v, 4, false, false)");
  EXPECT_FALSE(graph().grobjects.empty());
  for (const grobject& o : graph().grobjects) EXPECT_EQ(o.otyp, otype::Sector);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << scope.dialogs.errors().join(QLatin1Char(0x7c)).toStdString();
}

// The box plot's quartiles interpolate at (n + 1) p over the present values
// only: a missing cell neither widens the box nor becomes an outlier.
TEST_F(ScriptOutput, DrawboxplotSkipsMissingValues) {
  struct Tcase {
    const char* values;  // 2147483647 marks a missing cell
    const char* outliers;
    double q1, median, q3, lowcap, highcap;
    std::size_t outliersymbols;
  };
  // R: quantile(c(1, 2, 3, 4), type = 6) gives 1.25, 2.5, 3.75;
  // quantile(c(2, 7, 1, 8, 3, 10, 40), type = 6) gives 2, 7, 10, so the
  // fences are 22 and 34: 40 is a far outlier and the whisker ends at 10.
  const Tcase cases[] = {
      {"1, 2, 3, 4, 2147483647", "false", 1.25, 2.5, 3.75, 1, 4, 0},
      {"2147483647, 2, 7, 1, 8, 2147483647, 3, 10, 40", "true", 2, 7, 10, 1, 10, 1},
  };
  for (const Tcase& c : cases) {
    const QStringList values = QString::fromLatin1(c.values).split(QStringLiteral(", "));
    QString script = QStringLiteral("cleargraphic; v := VarArrayCreate([1, %1], varDouble);\n").arg(values.size());
    for (int i = 0; i < values.size(); ++i) script += QStringLiteral("v[%1] := %2;\n").arg(i + 1).arg(values[i]);
    run(script + QStringLiteral("drawboxplot(v, 3, %1)").arg(QLatin1String(c.outliers)));
    const auto& o = graph().grobjects;
    ASSERT_EQ(o.size(), c.outliersymbols + 6) << c.values;
    // After the outlier symbols: caps, median, whiskers and the box.
    const std::size_t k = c.outliersymbols;
    EXPECT_EQ(o[k].y1, c.lowcap) << c.values;
    EXPECT_EQ(o[k + 1].y1, c.highcap) << c.values;
    EXPECT_EQ(o[k + 2].y1, c.median) << c.values;
    const grobject& box = o[k + 5];
    EXPECT_EQ(box.otyp, otype::Rec);
    EXPECT_EQ(box.Color, 0xFFD2B48Cu);
    EXPECT_EQ(box.x1, 2.75);
    EXPECT_EQ(box.x2, 3.25);
    EXPECT_EQ(box.y1, c.q1) << c.values;
    EXPECT_EQ(box.y2, c.q3) << c.values;
  }
  // Without a present value there is no box.
  run("cleargraphic; v := VarArrayCreate([1, 2], varDouble); v[1] := 2147483647; v[2] := 2147483647;\n"
      "drawboxplot(v, 1, true)");
  EXPECT_TRUE(graph().grobjects.empty());
  EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << scope.dialogs.errors().join(QLatin1Char(0x7c)).toStdString();
}

// Stop pressed once a textout of a million numbers has written its first
// lines ends the run inside it, a few blocks of lines in: writing them all
// takes seconds.
TEST_F(ScriptOutput, StopEndsALongTextoutPartway) {
  oncewritten([] { scriptForm->runButton->click(); });
  run("v := vector(1000000);\ntextout(v);\ntextout('done')");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Script stopped; Line 2"});
  const QStringList written = lines();
  EXPECT_EQ(written.first(), "0");
  EXPECT_LT(written.size(), 1000000);
  EXPECT_FALSE(written.contains("done"));
}

TEST_F(ScriptOutput, BadArgumentsAreRunTimeErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"drawbars(3, red)", "Array expected; Line 1"},
      {"drawpolyline(3, 3, red)", "Array expected; Line 1"},
      {"x := VarArrayCreate([1, 3], varDouble); y := VarArrayCreate([1, 2], varDouble);\ndrawpoints(x, y, red)",
       "The y vector is shorter than the x vector; Line 2"},
      {"x := VarArrayCreate([1, 3], varDouble); drawmatrix(x, false)", "Matrix expected; Line 1"},
      {"x := VarArrayCreate([1, 3], varDouble); drawhistogram(x, 0, red, false)",
       "The number of bins must be at least 1; Line 1"},
      {"x := VarArrayCreate([1, 3], varDouble); drawrose(x, 0, false, false)",
       "The number of sectors must be at least 1; Line 1"},
      {"tableout(-1, 0, 'x')", "Index out of bounds; Line 1"},
      {"tablesize(100000, 100000)", "Result table too large; Line 1"},
  };
  for (const auto& [script, error] : cases) {
    scope.dialogs.clear();
    run(QStringLiteral("cleargraphic; ") + script);
    EXPECT_EQ(scope.dialogs.errors(), QStringList{error}) << script;
    EXPECT_TRUE(graph().grobjects.empty()) << script;
  }
}

TEST_F(ScriptOutput, RunsDrawOverEachOtherAndEndFittedToAllObjects) {
  run("drawline(0, 0, 1, 1, red)");
  run("drawline(10, 10, 20, 20, blue)");
  ASSERT_EQ(graph().grobjects.size(), 2u);
  EXPECT_LE(graph().xscalestart, 0);
  EXPECT_GE(graph().xscaleend, 20);
  // Axes set by a script give way to fitted ones at the end of the run.
  double during = 0;
  scriptForm->engine().registerroutine(QStringLiteral("probe"), 0, script::Tresult::none, [&during](const script::Tscriptargs&) {
    during = scriptoutputForm->graph().xscaleend;
    return script::Tvalue();
  });
  run("setaxes(-100, 100, -5, 5); probe; drawline(1, 1, 2, 2, red)");
  EXPECT_EQ(during, 100);
  EXPECT_LT(graph().xscaleend, 100);
}

TEST_F(ScriptOutput, DrawmatrixShowsTheMatrixWithItsColourRange) {
  run("m := VarArrayCreate([1, 2, 1, 3], varDouble); m[1, 1] := 2147483647; m[1, 2] := -1; m[2, 3] := 4;\n"
      "drawmatrix(m, true)");
  ASSERT_EQ(kinds(), std::vector<otype>{otype::Matrix});
  const grobject& o = graph().grobjects[0];
  EXPECT_EQ(o.x1, 0);
  EXPECT_EQ(o.x2, 3);
  EXPECT_EQ(std::min(o.y1, o.y2), -2);
  EXPECT_EQ(std::max(o.y1, o.y2), 0);
  EXPECT_TRUE(graph().colorscale);
  EXPECT_TRUE(graph().negativey);
  EXPECT_EQ(graph().colorscalemin, -1);
  EXPECT_EQ(graph().colorscalemax, 4);
  run("cleargraphic; m := VarArrayCreate([1, 1, 1, 1], varDouble); m[1, 1] := 2147483647; drawmatrix(m, false)");
  EXPECT_EQ(graph().colorscalemin, 0);
  EXPECT_EQ(graph().colorscalemax, 1);
}

TEST_F(ScriptOutput, SavegraphicChoosesTheFormatByItsCaseSensitiveExtension) {
  QTemporaryDir dir;
  const QString base = dir.path() + QLatin1Char('/');
  run(QStringLiteral("drawline(0, 0, 1, 1, red); redraw;\n"
                     "savegraphic('%1a.svg'); savegraphic('%1a.pdf'); savegraphic('%1a.png');\n"
                     "savegraphic('%1none/b.svg'); textout('goes on');\n"
                     "savegraphic('%1c.SVG')")
          .arg(base));
  auto head = [&](const char* name, int n) {
    QFile f(base + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
  };
  EXPECT_TRUE(head("a.svg", 200).contains("<svg"));
  EXPECT_EQ(head("a.pdf", 5), "%PDF-");
  EXPECT_EQ(head("a.png", 4), "\x89PNG");
  EXPECT_FALSE(QFile::exists(base + "c.SVG"));
  const QStringList errors = scope.dialogs.errors();
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors[0], "Cannot create file \"" + base + "none/b.svg\". The folder does not exist");  // a box, and the run goes on
  EXPECT_EQ(errors[1], "Unsupported image format: SVG; Line 4");
  EXPECT_EQ(lines(), QStringList{"goes on"});
  EXPECT_FALSE(graph().svg);
  scope.dialogs.clear();
  run(QStringLiteral("savegraphic('%1none/d.png')").arg(base));
  ASSERT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].endsWith("; Line 1"));
}

TEST_F(ScriptOutput, TableCellsCountFromZeroAndGrow) {
  run("tableout(0, 0, 'topleft'); tableout(12, 6, 'far'); tablesize(3, 2); tableout(1, 1, 5)");
  const Tgrid& t = scriptoutputForm->table();
  EXPECT_EQ(t.rowcount(), 3);
  EXPECT_EQ(t.colcount(), 2);
  EXPECT_EQ(t.cells(0, 0), "topleft");
  EXPECT_EQ(t.cells(1, 1), "5");
  scriptoutputForm->tabs->setCurrentIndex(2);
  scriptoutputForm->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "topleft\t\r\n\t5\r\n\t\r\n");
  scriptoutputForm->tabs->setCurrentIndex(0);
  run("textout('a'); textout('b')");
  scriptoutputForm->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\nb");
}

TEST_F(ScriptOutput, ResizeRendersAtTheNewSizeWithTheSameAxes) {
  scriptoutputForm->show();
  scriptoutputForm->tabs->setCurrentIndex(1);
  run("drawline(0, 0, 1, 1, red); setaxes(-3, 3, -2, 2); sleep(-5)");
  graph().xscalestart = -3;  // as set, in place of the fit at the end of the run
  graph().xscaleend = 3;
  scriptoutputForm->graphicBox->resize(520, 400);
  EXPECT_EQ(scriptoutputForm->bitmap().size(), QSize(520, 400));
  EXPECT_EQ(graph().xscalestart, -3);
  EXPECT_EQ(graph().xscaleend, 3);
}

}  // namespace
}  // namespace vemra
