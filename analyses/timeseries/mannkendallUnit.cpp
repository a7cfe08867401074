/*
 * Runs the Mann-Kendall test on one column in the background and writes the outcome as marked-up
 * text with a verdict. The constructor only builds the window; it is shown at the hand-back, once
 * the text is in place, so a refused selection opens nothing.
 */
#include "mannkendallUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "onecolumnwindow.h"
#include "sequencetests.h"

namespace vemra {

namespace {

QString mannkendalltext(const Tmannkendall& m) {
  QString text = tabbedline(QStringLiteral("<b><i>S</i> :</b>"), QString::number(m.S));
  // Z gets a line only when the test reports m.normal; otherwise S is followed directly by p.
  if (m.normal) text += tabbedline(QStringLiteral("<b><i>Z</i> :</b>"), myfloat(m.Z, 5, 2));
  text += tabbedline(QStringLiteral("<b><i>p</i> (no trend):</b>"), myfloat(m.p, 5, 2));
  // A p of exactly 0.05 counts as not significant. Below that the sign of S gives the direction: S
  // = 12 with p = 0.03 reads as increasing.
  if (m.p >= 0.05) return text + QStringLiteral("<br>There is no statistically significant trend<br>");
  return text + (m.S > 0 ? QStringLiteral("<br>There is a statistically significant increasing trend<br>")
                         : QStringLiteral("<br>There is a statistically significant decreasing trend<br>"));
}

}  // namespace

TmannkendallForm::TmannkendallForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Mann-Kendall trend test"));
  resize(460, 260);
  results = new Tresultarea(this);
  testText = results->addtext(QStringLiteral("Mann-Kendall trend test"));
  testText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("mannkendall.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TmannkendallForm::execute() {
  std::vector<double> values;
  if (!fetchonecolumn(4, QStringLiteral("At least 4 values required"), values)) return;
  // The values are moved into the job, so it needs nothing from the form while it runs.
  task->start([values = std::move(values)] { return mannkendall(values); },
              [this](const Tmannkendall& found) {
                testText->setmarkup(mannkendalltext(found));
                show();
              });
}

}  // namespace vemra
