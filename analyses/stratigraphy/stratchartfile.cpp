// The stratigraphic chart's lines in the native data file: the chart's
// settings on a "<stratchart" line, each panel on a "<stratpanel" line. Every
// field is followed by a blank; a quoted field has no escape, so a double
// quote inside a title or font name is written as a single quote.

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>

#include <kit/document.h>
#include <files/treetext.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>

#include "stratchartUnit.h"
#include "stratpanel.h"

namespace vemra {

namespace {
QString quotedfield(QString text) {
  return QLatin1Char('"') + text.replace(QLatin1Char('"'), QLatin1Char('\'')) + QLatin1Char('"');
}

QString flagfield(bool set) { return set ? QStringLiteral("-1") : QStringLiteral("0"); }

// The fields of a tag line after its tag, up to ">".
QStringList tagfields(const QString& line, int tagsize) {
  QStringList fields;
  for (int pos = tagsize; !tagend(line, pos);) fields << nextoken(line, pos, true);
  return fields;
}

int indexfield(const QString& text) {
  std::int32_t value = -1;
  return editinteger(text, value) ? value : -1;
}
}  // namespace

QString TstratchartForm::chartlines() const {
  if (graphs.isEmpty()) return {};
  const QStringList chartfields{QString::number(chart.chartheight),
                                floattostr(chart.bottomlevel),
                                floattostr(chart.toplevel),
                                flagfield(chart.depth),
                                quotedfield(chart.fontname),
                                floattostr(chart.fontsizevalue),
                                QString::number(chart.levelticks)};
  QString out = QStringLiteral("<stratchart ") + chartfields.join(QLatin1Char(' ')) + QStringLiteral(" >\r\n");
  for (const Tspanelsettings& p : chart.panels) {
    const QStringList fields{p.width,
                             quotedfield(p.title),
                             QString::number(p.level),
                             QString::number(p.datastart),
                             QString::number(p.dataend),
                             QString::number(p.type),
                             flagfield(p.levelsleft),
                             flagfield(p.levelsright),
                             p.xstarttext};
    out += QStringLiteral("<stratpanel ") + fields.join(QLatin1Char(' ')) + QStringLiteral("  >\r\n");
  }
  return out;
}

void TstratchartForm::readchartlines(const QStringList& lines) {
  // Every handler's redraw would draw every panel so far: the drawing waits
  // for the last line, and only the last redraw asked for is made. The X
  // boxes show their panels' texts, which the held redraws may have reset.
  Taskedredraw last;
  {
    heldredraw_ = &last;
    const auto release = qScopeGuard([this] { heldredraw_ = nullptr; });
    for (const QString& line : lines) {
      if (line.startsWith(QLatin1String("<stratchart")))
        readchartline(line);
      else
        readpanelline(line);
    }
  }
  for (Tspanel* panel : graphs) panel->showxtexts(settings(panel));
  if (last.asked) redrawchart(last.resetscale);
}

void TstratchartForm::readchartline(const QString& line) {
  removepanels();
  const QStringList f = tagfields(line, 11);
  QLineEdit* const boxes[] = {heightNumber, bottomlevelNumber, toplevelNumber};
  for (int i = 0; i < 3 && i < f.size(); ++i) boxes[i]->setText(f[i]);
  if (f.size() > 3) {
    const QSignalBlocker blocked(depthCheck);
    depthCheck->setChecked(f[3] != QLatin1String("0"));
    chart.depth = depthCheck->isChecked();
  }
  if (f.size() > 4) {
    const QSignalBlocker blocked(fontnameCombo);
    fontnameCombo->setCurrentFont(QFont(f[4]));
    chart.fontname = f[4];
  }
  double size = 0;
  if (f.size() > 5 && editnumber(f[5], size) && size > 0 && size <= 1000) {
    const QSignalBlocker blocked(fontsizeCombo);
    fontsizeCombo->setCurrentText(f[5]);
    chart.fontsizevalue = size;
  }
  std::int32_t ticks = 0;
  if (f.size() > 6 && editinteger(f[6], ticks)) leveltickSpinBox->setValue(ticks);

  document().setcurrentsheet(1);
  Tgrid* g = document().sheetgrid(1);
  g->setselectionmode(Tselectionmode::cellrange);
  g->setselection({1, 1, g->colcount() - 1, g->rowcount() - 1});
  execute();
}

void TstratchartForm::readpanelline(const QString& line) {
  if (!columns) return;
  addgraph();
  Tspanel* panel = graphs.last();
  Tspanelsettings& s = settings(panel);
  const QStringList f = tagfields(line, 11);
  if (f.size() > 0) panel->widthEdit->setText(f[0]);
  if (f.size() > 1) panel->titleEdit->setText(f[1]);
  QComboBox* const combos[] = {panel->depthCombo, panel->dataCombo, panel->data2combo, panel->typecombo};
  for (int i = 0; i < 4 && i + 2 < f.size(); ++i) combos[i]->setCurrentIndex(indexfield(f[i + 2]));
  if (f.size() > 6) {
    const QSignalBlocker blocked(panel->levelsCheck);
    panel->levelsCheck->setChecked(f[6] != QLatin1String("0"));
    s.levelsleft = panel->levelsCheck->isChecked();
  }
  if (f.size() > 7) {
    const QSignalBlocker blocked(panel->levelsrCheck);
    panel->levelsrCheck->setChecked(f[7] != QLatin1String("0"));
    s.levelsright = panel->levelsrCheck->isChecked();
  }
  if (f.size() > 8) {
    const QSignalBlocker blocked(panel->xstartEdit);
    panel->xstartEdit->setText(f[8]);
    s.xstarttext = f[8];
  }
  redrawchart(false);
}

}  // namespace vemra
