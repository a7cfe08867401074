/*
 * Checks that the settings of a stratigraphic chart survive being written to a data file and read
 * back. The fixture's save and open go through the main form and a temporary folder, so real file
 * bytes are compared, and the results are read from the chart window's controls and its chart
 * record. A chart is stored as one "<stratchart" line followed by a "<stratpanel" line per panel,
 * after the sheets. The last test builds one chart twice, from such lines and by hand, and
 * compares settings and pixels.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <analyses/stratigraphy/stratchartUnit.h>
#include <analyses/stratigraphy/stratpanel.h>
#include <kit/commands.h>

#include "stratchartprogram.h"

namespace vemra {
namespace {

class StratChartFile : public test::StratChartProgram {
 protected:
  // writeVemra is expected to return false once the file is written. A failed expectation does not
  // stop the function, so the caller still gets whatever could be read, possibly nothing.
  QByteArray save(const QString& name) {
    EXPECT_FALSE(mainForm->writeVemra(dir.filePath(name)));
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  // The file is closed before openfile so that no bytes are left in the write buffer. A failed
  // ASSERT_TRUE leaves only this function, and the calling test goes on.
  void open(const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    mainForm->openfile(dir.filePath(name));
  }
  QTemporaryDir dir;
};

// The values of one "<stratpanel" line.
struct Tpanelvalues {
  const char* width;
  const char* title;
  int level, datastart, dataend, type;
  bool levelsleft, levelsright;
  const char* xstart;

  // Booleans are written as -1 and 0. The first arg call fills %1 and %2 together and each later
  // one the lowest marker left, so a title holding text like %3 would shift the fields after it.
  QByteArray line() const {
    return QStringLiteral("<stratpanel %1 \"%2\" %3 %4 %5 %6 %7 %8 %9  >\r\n")
        .arg(QLatin1String(width), QLatin1String(title))
        .arg(level)
        .arg(datastart)
        .arg(dataend)
        .arg(type)
        .arg(levelsleft ? -1 : 0)
        .arg(levelsright ? -1 : 0)
        .arg(QLatin1String(xstart))
        .toLatin1();
  }
};

class StratChartRestore : public StratChartFile {
 protected:
  // A panel given its values by hand, control by control, each handler
  // running, and the chart redrawn.
  void enterpanel(const Tpanelvalues& v) {
    form->addgraph();
    Tspanel* p = form->graphs.last();
    p->widthEdit->setText(QLatin1String(v.width));
    p->titleEdit->setText(QLatin1String(v.title));
    p->depthCombo->setCurrentIndex(v.level);
    // The order matters: choosing the first data column also sets the last one and the X start, so
    // data2combo and xstartEdit must come later or their values would be overwritten.
    p->dataCombo->setCurrentIndex(v.datastart);
    p->data2combo->setCurrentIndex(v.dataend);
    p->typecombo->setCurrentIndex(v.type);
    p->levelsCheck->setChecked(v.levelsleft);
    p->levelsrCheck->setChecked(v.levelsright);
    p->xstartEdit->setText(QLatin1String(v.xstart));
    form->redrawchart(false);
  }
  // The chart's settings, each panel's record and X boxes, as texts.
  QStringList chartstate() const {
    const Tstratchart& c = form->chart;
    QStringList state{levels(), QStringLiteral("%1 %2 %3").arg(c.chartwidth).arg(c.chartheight).arg(c.levelticks)};
    for (int i = 0; i < form->graphs.size(); ++i) {
      // chart.panels and form->graphs run in parallel: entry i of both belongs to the same panel.
      const Tspanelsettings& p = c.panels[static_cast<std::size_t>(i)];
      const Tspanel* g = form->graphs[i];
      state << QStringList{p.width, p.title, QString::number(p.level), QString::number(p.datastart),
                           QString::number(p.dataend), QString::number(p.type), QString::number(p.levelsleft),
                           QString::number(p.levelsright), QString::number(p.graphwidth), p.xstarttext, p.xendtext,
                           QString::number(p.xstart), QString::number(p.xend), g->xstartEdit->text(),
                           g->xendEdit->text()}
                   .join(QLatin1Char(' '));
    }
    return state;
  }
};

TEST_F(StratChartFile, TwoPanelsWriteAndReadBackToTheSameBytes) {
  const QByteArray bare = save(QStringLiteral("bare.dat"));
  EXPECT_FALSE(bare.contains("<strat"));  // no panel, no chart lines
  selectdata(0, 2, 5);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemStratchartClick")));
  Tspanel* p1 = addpanel();
  p1->titleEdit->setText(QStringLiteral("Core \"7\""));
  p1->dataCombo->setCurrentIndex(1);
  p1->levelsCheck->setChecked(true);
  Tspanel* p2 = addpanel();
  p2->depthCombo->setCurrentIndex(2);
  p2->typecombo->setCurrentIndex(5);
  // The range 1 to 50 spans both level columns, B from 1 and Depth up to 50. Double quotes in the
  // title turn into single ones, as they would otherwise end the quoted field. 3.7 is the smallest
  // value of A.
  const QByteArray chart = "<stratchart 375 1 50 0 \"DejaVu Sans\" 9 11 >\r\n"
                           "<stratpanel 100 \"Core '7'\" 0 1 1 0 -1 0 3.7  >\r\n"
                           "<stratpanel 100 \"\" 2 0 0 5 0 0 0  >\r\n";
  const QByteArray written = save(QStringLiteral("chart.dat"));
  EXPECT_TRUE(written.contains(chart)) << written.toStdString();

  // Reading restores the chart over its present panels, and writes the same bytes.
  addpanel();
  open(QStringLiteral("chart.dat"), written);
  EXPECT_EQ(form->graphs.size(), 2);
  // 60 for a chart without panels plus 100 for each of the two; the third panel, added before
  // opening, is gone.
  EXPECT_EQ(form->chart.chartwidth, 260);
  EXPECT_EQ(form->graphs[0]->titleEdit->text(), "Core '7'");
  EXPECT_EQ(form->graphs[1]->typecombo->currentIndex(), 5);
  EXPECT_EQ(save(QStringLiteral("again.dat")), written);
  EXPECT_TRUE(scope.dialogs.shown().empty()) << scope.dialogs.errors().join('|').toStdString();
}

TEST_F(StratChartFile, SavedLevelRangeStaysUnlessAPanelUsesAnotherLevelColumn) {
  const QByteArray sheets = save(QStringLiteral("bare.dat"));
  open(QStringLiteral("a.dat"), sheets +
                                    "<stratchart 400 0 100 -1 \"DejaVu Sans\" 10 5 >\r\n"
                                    "<stratpanel 120 \"P\" 0 1 2 0 0 -1 7  >\r\n");
  // The saved range is kept although Depth itself runs from 10 to 50, since the panel uses level
  // column 0.
  EXPECT_EQ(levels(), "0 100");
  EXPECT_TRUE(form->depthCheck->isChecked());
  EXPECT_EQ(std::tuple(form->chart.chartheight, form->chart.fontsizevalue, form->chart.levelticks),
            std::tuple(400, 10.0, 5));
  const Tspanelsettings& p = form->chart.panels[0];
  // The X start 7 is read from the line, which has no field for the X end: 18.2 is the largest
  // value in columns A and B.
  EXPECT_EQ(std::tuple(p.graphwidth, p.datastart, p.dataend, p.levelsright, p.xstart, p.xend),
            std::tuple(120, 1, 2, true, 7.0, 18.2));
  EXPECT_EQ(form->chart.chartwidth, 180);

  // Level column 2 is B, so the saved 0 and 100 give way to the range of its values.
  open(QStringLiteral("b.dat"), sheets +
                                    "<stratchart 375 0 100 -1 \"DejaVu Sans\" 9 11 >\r\n"
                                    "<stratpanel 100 \"P\" 2 0 0 0 0 0 10  >\r\n");
  EXPECT_EQ(levels(), "5 1");  // depth mode: B's range
  // A panel line without a column set is skipped.
  open(QStringLiteral("c.dat"), "<sheet>A\r\n<sheet>B\r\n"
                                "<stratchart 375 0 100 0 \"DejaVu Sans\" 9 11 >\r\n"
                                "<stratpanel 100 \"P\" 0 0 0 0 0 0 10  >\r\n");
  // With no panel restored the width stays at 60, and saving writes no chart lines even though a
  // "<stratchart" line was read.
  EXPECT_TRUE(form->graphs.isEmpty());
  EXPECT_EQ(form->chart.chartwidth, 60);
  EXPECT_FALSE(save(QStringLiteral("d.dat")).contains("<strat"));
}

TEST_F(StratChartRestore, PanelLinesDrawOnceTheChartTheirValuesMakeByHand) {
  // Column 5 lies beyond the set: every drawing of the chart reports it.
  const Tpanelvalues panels[] = {
      {"100", "far", 0, 5, 5, 0, false, false, "1"},  {"120", "A", 0, 1, 1, 0, true, false, "2.5"},
      {"90", "B", 2, 2, 2, 3, false, true, "0"},      {"100", "", 0, 1, 2, 5, false, false, "0"},
      {"150", "C", 0, 1, 1, 1, true, true, "4"},      {"100", "D", 0, 2, 2, 0, false, false, "1.5"},
      {"110", "E", 0, 1, 1, 4, false, false, "3"},    {"100", "F", 1, 1, 1, 0, false, true, "5"},
  };
  const QByteArray chartonly = save(QStringLiteral("bare.dat")) +
                            "<stratchart 400 0 60 0 \"DejaVu Sans\" 9 11 >\r\n";
  QByteArray file = chartonly;
  for (const Tpanelvalues& v : panels) file += v.line();
  open(QStringLiteral("chart.dat"), file);
  // One message means one drawing: a redraw after each of the eight panel lines would have
  // reported the first panel again each time.
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Mismatch between data selection and chart setup"});
  const QStringList restored = chartstate();
  const QImage drawn = form->bitmap;
  // Two texts for the levels and the chart, then one for each of the eight panels.
  ASSERT_EQ(restored.size(), 10);

  open(QStringLiteral("chartonly.dat"), chartonly);
  // enterpanel redraws after each panel, so the mismatch comes up repeatedly from here on; that is
  // why the messages are compared before this point.
  for (const Tpanelvalues& v : panels) enterpanel(v);
  EXPECT_EQ(chartstate(), restored);
  // 60 plus the panel widths 100 + 120 + 90 + 100 + 150 + 100 + 110 + 100 = 870; the height comes
  // from the chart line.
  EXPECT_EQ(form->bitmap.size(), QSize(930, 400));
  EXPECT_TRUE(form->bitmap == drawn);
}

}  // namespace
}  // namespace vemra
