/*
 * Works the visible chart form through its own buttons and boxes, as a user would.
 * chartpanelfaults adds its panels behind those already there, has chartshown gather all the chart
 * shows into one text for each choice of levels column, and passes that text to undefinedwords. It
 * then deletes panels from the end until the former count is back, so the earlier ones stay.
 */
#include "stratchartpanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <analyses/stratigraphy/stratchartUnit.h>
#include <analyses/stratigraphy/stratexport.h>
#include <analyses/stratigraphy/stratpanel.h>
#include <graph/recordcanvas.h>

#include "resultfaults.h"

namespace vemra::test {

namespace {

// What the chart shows: the texts drawn on it, its SVG document, and the
// texts of its level boxes and of its panels' X boxes.
QString chartshown(TstratchartForm& form) {
  QStringList shown{form.bottomlevelNumber->text(), form.toplevelNumber->text()};
  for (const Tspanel* panel : form.graphs) shown << panel->xstartEdit->text() << panel->xendEdit->text();
  TrecordCanvas canvas(form.chart.chartwidth, form.chart.chartheight);
  bool mismatch = false;
  // One export gives both the SVG document and, on the canvas, the drawn texts, so the primitives
  // can be read only after it.
  shown << QString::fromLatin1(form.chart.exportchart(canvas, Tstratformat::svg, mismatch));
  for (const Tprimitive& p : canvas.primitives)
    if (p.op == QLatin1String("text")) shown << p.text;
  return shown.join(u'\t');
}

}  // namespace

QStringList chartpanelfaults() {
  TstratchartForm* form = stratchartForm;
  if (!form || !form->isVisible() || !form->columns) return {};
  const int lastcolumn = form->columns->numcolumns - 1;
  const qsizetype before = form->graphs.size();
  const int types = static_cast<int>(stratpaneltypenames().size());
  for (int type = 0; type < types; ++type) {
    form->addgraphButton->click();
    Tspanel* panel = form->graphs.last();
    panel->levelsCheck->setChecked(true);
    panel->data2combo->setCurrentIndex(lastcolumn);
    panel->typecombo->setCurrentIndex(type);
  }
  QStringList faults = undefinedwords(chartshown(*form));
  // Starting at before leaves the depth column of the panels that were already there as it was.
  for (qsizetype i = before; i < form->graphs.size(); ++i) form->graphs[i]->depthCombo->setCurrentIndex(lastcolumn);
  faults += undefinedwords(chartshown(*form));
  while (form->graphs.size() > before) form->graphs.last()->deletebutton->click();
  return faults;
}

}  // namespace vemra::test
