/*
 * Runs the outlier tests for one selected column and shows them in two tabs. execute() checks a
 * fresh selection and hands it to the background task; the first function given to the task
 * computes, the second stores the selection in columns and fills the tabs through showsingle and
 * showmultiple. Results carry positions within the column, which rowname turns into row names by
 * way of the stored selection.
 */
#include "outlierUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <numerics/descriptive.h>
#include <numerics/numbertext.h>
#include <platform/copytext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

namespace vemra {

namespace {

// The result is markup, so the row name goes through markupname and the less-than sign is written
// as an entity.
QString outlierverdict(bool outlier, double value, const QString& row) {
  if (!outlier) return QStringLiteral("No significant outliers<br><hr>");
  return QStringLiteral("The value ") + floattostr(value) + QStringLiteral(" in row ") + markupname(row) +
         QStringLiteral(" is an outlier at p&lt;0.05<br><hr>");
}

// The label is inserted unescaped and may carry markup of its own, as the callers' labels do.
QString outlierline(const QString& label, double value) {
  return QStringLiteral("<b>") + label + QStringLiteral(":</b><ind x=\"100\">") + myfloat(value, 4, 2) +
         QStringLiteral("<br>");
}

}  // namespace

ToutlierForm::ToutlierForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Qt deletes the form when it closes, so it must be created with new and not used after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Outlier tests"));
  resize(480, 400);

  results = new Tresultarea(this);
  outlier_HTMLText = results->addtext(QStringLiteral("Single outlier"));
  // Stands only until the first run finishes; execute() does not put it back, so later runs keep
  // the former result in view.
  outlier_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  auto* caption = new QLabel(QStringLiteral("The 20% most extreme values are shown. R>Rcrit (p<0.05) marked in pink."));
  caption->setWordWrap(true);
  multipleGrid = results->addgrid(QStringLiteral("Multiple outliers"), caption, true);
  multipleGrid->setcolcount(5);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("outliers.html"));
  buttons->oncopy = [this] { QApplication::clipboard()->setText(htmltotext(outlier_HTMLText->markup())); };
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void ToutlierForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  QString refusal;
  // The column count is tested first because the other tests read columnlist[0]. Three known
  // values are the least that leave a degree of freedom for Student's t with N - 2.
  if (fresh->numcolumns != 1)
    refusal = QStringLiteral("One column must be selected");
  else if (fresh->columnlist[0]->n <= 2)
    refusal = QStringLiteral("At least 3 values must be given");
  else if (equalwithinrounding(fresh->columnlist[0]->vec, fresh->columnlist[0]->nall))  // 0.3 as 0.1 + 0.2
    refusal = QStringLiteral("All values are equal");
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  show();
  // The tests on the task; the selection is taken with their results, so
  // that a stopped run leaves the window as it was.
  struct Toutlierrun {
    Toutliersingle single;
    std::vector<Toutlierstep> steps;
  };
  // Both functions hold the selection through one shared pointer: the first reads it, the second
  // moves it into the form. fresh is given up here and must not be used below.
  auto selection = std::make_shared<TcolumnsP>(std::move(fresh));
  task->startreporting(
      [selection](const Tbackgroundtask::Treporter& reporter) {
        const Tinterruptscope stoppable = reporter.checkscope();
        const auto progress = [&reporter](int percent) { reporter.progress(percent); };
        const Tcolumn& col = *(*selection)->columnlist[0];
        // Braces evaluate from left to right, so the single tests finish before the multiple
        // procedure starts, and the latter's progress counts from the beginning again.
        return Toutlierrun{outliersingle(col, progress), outliermultiple(col, progress)};
      },
      [this, selection](Toutlierrun& run) {
        // Must come before the two show functions, which look up values and row names in columns.
        columns = std::move(*selection);
        showsingle(run.single);
        showmultiple(run.steps);
      });
}

// Goes from the position in the column to its grid row, then to the 1-based place of that grid row
// in the selection; rownames counts from 0, so place 3 reads entry 2. Where no place is found, the
// position itself serves as the name.
QString ToutlierForm::rowname(std::int32_t row) const {
  const Tcolumn& col = *columns->columnlist[0];
  const std::int32_t at = row < col.gridrows.length() ? rowposition(columns->gridrows, col.gridrows[row]) : 0;
  return at > 0 ? columns->rownames.value(at - 1) : QString::number(row);
}

// The suspects' positions index col.vec directly, so r must have been computed from the column now
// held in columns.
void ToutlierForm::showsingle(const Toutliersingle& r) {
  const Tcolumn& col = *columns->columnlist[0];
  QString s = QStringLiteral("<b>Grubbs test</b><br><br>");
  s += outlierline(QStringLiteral("<i>G</i>"), r.G);
  s += outlierline(QStringLiteral("<i>p(no outlier)</i>"), r.pG) + QStringLiteral("<br>");
  s += outlierverdict(r.pG < 0.05, col.vec[r.grubbsrow], rowname(r.grubbsrow));
  s += QStringLiteral("<br><b>Dixon <i>Q</i> test</b><br><br>");
  if (!r.dixon) {
    s += QStringLiteral("Sample size too large for Dixon test (n>30)<br>");
  } else {
    s += QStringLiteral("<b><i>Q (") + QString::fromLatin1(dixonname(r.N)) + QStringLiteral(")</i>:</b><ind x=\"100\">") +
         myfloat(r.Q, 4, 2) + QStringLiteral("<br>");
    s += outlierline(QStringLiteral("<i>p(no outlier)</i>"), r.pQ) + QStringLiteral("<br>");
    s += outlierverdict(r.pQ < 0.05, col.vec[r.dixonrow], rowname(r.dixonrow));
  }
  outlier_HTMLText->setmarkup(s);
}

void ToutlierForm::showmultiple(const std::vector<Toutlierstep>& steps) {
  Tgrid& g = *multipleGrid;
  const int k = static_cast<int>(steps.size());
  g.beginupdate();
  // Row 0 holds the headings, so step i, stored at index i - 1, fills grid row i.
  g.setrowcount(k + 1);
  g.clearcells(0, 0, 4, k);
  const QStringList heads{"Row", "Value", "R", "Rcrit", "Outlier"};
  for (int c = 0; c < 5; ++c) g.setcell(c, 0, heads[c]);
  for (int i = 1; i <= k; ++i) {
    const Toutlierstep& s = steps[static_cast<std::size_t>(i - 1)];
    g.setcell(0, i, rowname(s.row));
    g.setcell(1, i, floattostr(s.value));
    g.setcell(2, i, myfloat(s.R, 4, 2));
    g.setcell(3, i, myfloat(s.Rcrit, 4, 2));
    g.setcell(4, i, s.outlier ? QStringLiteral("Yes") : QStringLiteral("No"));
    // The colour follows exceeds, while the last column follows outlier, so a row can say Yes and
    // stay plain when only a later step exceeds its critical value. Plain rows are coloured
    // explicitly, without relying on clearcells to reset colours.
    for (int c = 0; c < 5; ++c) g.setcellcolor(c, i, s.exceeds ? significantcolor : plaincolor);
  }
  g.endupdate();
}

}  // namespace vemra
