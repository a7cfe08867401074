/*
 * Shows a redundancy analysis as a triplot, two tables and a short text, and holds the controls
 * that change how it is displayed. The constructor wires the controls, execute hands the
 * computation and a follow-up to the shared triplot tab, and the follow-up shows the window and
 * fills every view. The views compute no statistics of their own beyond percentages: they read
 * result and arr, which must therefore belong to the same run. Scaling, fitted scores and
 * amplifiers are applied while a view is filled, so changing them needs no new analysis.
 */
#include "rdaUnit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/grid.h>
#include <platform/markuptext.h>
#include <platform/numberbox.h>

#include "blocksizewindow.h"
#include "triplottab.h"

namespace vemra {

namespace {

// The last text states what the analysis relies on: rdaanalysis takes the bottom Nmyst rows as the
// mystery rows by position alone.
const Tblocktexts rdatexts{
    QStringLiteral("Redundancy analysis"), QStringLiteral("No. of explanatory vars:"),
    QStringLiteral("At least 2 rows, 2 explanatory and 2 response data columns required"),
    QStringLiteral("Mystery rows (all ? for explanatory variables) must be at the bottom of the matrix")};

// The lower bound of 0.5 keeps the factor positive, so arrows can be neither collapsed to the
// origin nor reversed; the starting value 1.0 leaves the scores as computed.
QDoubleSpinBox* ampspin(double high) {
  auto* spin = new Tnumberbox;
  spin->setRange(0.5, high);
  spin->setSingleStep(0.5);
  spin->setDecimals(1);
  spin->setValue(1.0);
  return spin;
}

}  // namespace

// Order matters here: the tab and the buttons are built on results, busy needs the close button,
// the task needs busy, and the tab is then handed both.
TrdaForm::TrdaForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Redundancy analysis"));
  resize(720, 580);
  results = new Tresultarea(this);
  scatter = new Ttriplottab(this, results, 480, 464, QStringLiteral("Explanatory vars"), true);
  fittedCheck = new QCheckBox(QStringLiteral("Fitted site scores"));
  colSpin = ampspin(10.0);
  triplotSpin = ampspin(99.0);
  scatter->options->addWidget(fittedCheck);
  scatter->options->addWidget(new QLabel(QStringLiteral("Col amp:")));
  scatter->options->addWidget(colSpin);
  scatter->options->addWidget(new QLabel(QStringLiteral("Expl. amp:")));
  scatter->options->addWidget(triplotSpin);
  scoresGrid = results->addgrid(QStringLiteral("Scores"));
  eigenvalueGrid = results->addgrid(QStringLiteral("Eigenvalues"));
  statisticsText = results->addtext(QStringLiteral("Statistics"));

  buttons = new Tstandardbuttons(this, results, QStringLiteral("rda.html"));
  setdisplayonly({fittedCheck, colSpin, triplotSpin});
  busy = new Tbusystate(this, {buttons->closeButton});
  scatter->busy = busy;
  task = new Tbackgroundtask(busy);
  scatter->task = task;
  scatter->scatplot = [this] { scatplot(); };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // The amplifiers stretch only the drawing, so they redraw the plot and leave the tables alone.
  for (QDoubleSpinBox* spin : {colSpin, triplotSpin})
    connect(spin, &QDoubleSpinBox::valueChanged, scatter, &Ttriplottab::changed);
  connect(fittedCheck, &QCheckBox::toggled, scatter, &Ttriplottab::changed);
  // These two also change the numbers in the "Scores" table, which is refilled; eigenvalues and
  // test statistics depend on neither.
  for (QCheckBox* box : {scatter->scalingCheck, fittedCheck}) scatter->refillon(box, [this] { fillgrid1(); });
}

void TrdaForm::execute() {
  auto compute = [](const Tmyarray& data, std::int32_t M, std::int32_t nmyst,
                    const std::function<void(int)>& progress) {
    // The count 999 is repeated in the label that filltext writes, so the two must change
    // together. The smallest p it can give is 1 / 1000.
    return redundancyanalysis(data, M, nmyst, 999, progress);
  };
  scatter->run(rdatexts, compute, arr, result, [this] {
    show();
    filltext();
    scatplot();
    fillgrid1();
    fillgrid2();
  });
}

void TrdaForm::scatplot() {
  const Trdaresult& r = result;
  const Ttriplotoptions o = scatter->current();
  const bool type2 = scatter->scalingCheck->isChecked(), fitted = fittedCheck->isChecked();
  const double colamp = colSpin->value(), explamp = triplotSpin->value();
  Ttriplotpoints p;
  p.cx = TarrayD(r.P + 1);
  p.cy = TarrayD(r.P + 1);
  for (std::int32_t i = 1; i <= r.P; ++i) {
    // A score of 0.4 with an amplifier of 2.5 is drawn at 1.0, while the table still shows 0.4.
    p.cx[i] = rdaresponsescore(r, i, o.a1, type2) * colamp;
    p.cy[i] = rdaresponsescore(r, i, o.a2, type2) * colamp;
  }
  // Names count from 0 and scores from 1, with the M explanatory columns first: response i has the
  // name at M + i - 1.
  p.colnames = arr->colnames.mid(r.M);
  // Mystery rows have no fitted scores. rdasitescore would return their Fmyst score even with
  // fitted set, so the loop has to stop at N.
  const std::int32_t n = fitted ? r.N : r.N + r.Nmyst;
  p.sx = TarrayD(n + 1);
  p.sy = TarrayD(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    p.sx[i] = rdasitescore(r, i, o.a1, type2, fitted);
    p.sy[i] = rdasitescore(r, i, o.a2, type2, fitted);
  }
  p.ex = TarrayD(r.M + 1);
  p.ey = TarrayD(r.M + 1);
  for (std::int32_t m = 1; m <= r.M; ++m) {
    p.ex[m] = rdaexplanatoryscore(r, m, o.a1, type2) * explamp;
    p.ey[m] = rdaexplanatoryscore(r, m, o.a2, type2) * explamp;
  }
  p.envnames = arr->colnames.mid(0, r.M);
  scatter->draw(p, *arr);
}

void TrdaForm::fillgrid1() {
  const Trdaresult& r = result;
  const bool type2 = scatter->scalingCheck->isChecked(), fitted = fittedCheck->isChecked();
  const std::int32_t cols = r.numaxes + r.numnon;
  Tgrid& g = *scoresGrid;
  g.beginupdate();
  // The 4 is the heading row plus three section titles. With P = 3, N = 10, Nmyst = 2 and M = 2
  // there are 21 rows: responses in 2 to 4, sites in 6 to 17, explanatory variables in 19 and 20.
  g.setrowcount(r.P + r.N + r.Nmyst + r.M + 4);
  g.setcolcount(cols + 1);
  // The loops below skip some cells, such as the residual axes of explanatory variables, and these
  // must not keep text from an earlier fill.
  for (std::int32_t row = 0; row < g.rowcount(); ++row)
    for (std::int32_t c = 0; c <= cols; ++c) g.setcell(c, row, QString());
  for (std::int32_t c = 1; c <= cols; ++c) g.setcell(c, 0, QStringLiteral("Axis ") + QString::number(c));
  auto num = [](double v) { return myfloat(v, 6, 2); };
  std::int32_t row = 1;
  g.setcell(0, row, QStringLiteral("Response"));
  for (std::int32_t i = 1; i <= r.P; ++i) {
    g.setcell(0, ++row, arr->colnames.value(r.M + i - 1));
    for (std::int32_t a = 1; a <= r.numaxes; ++a) g.setcell(a, row, num(rdaresponsescore(r, i, a, type2)));
    for (std::int32_t k = 1; k <= r.numnon; ++k)
      g.setcell(r.numaxes + k, row, num(rdaresidualresponse(r, i, k, type2)));
  }
  g.setcell(0, ++row, QStringLiteral("Site"));
  for (std::int32_t i = 1; i <= r.N + r.Nmyst; ++i) {
    g.setcell(0, ++row, arr->rownames.value(i - 1));
    const bool mystery = i > r.N;
    for (std::int32_t a = 1; a <= r.numaxes; ++a)
      g.setcell(a, row, mystery && fitted ? QStringLiteral("?") : num(rdasitescore(r, i, a, type2, fitted)));
    // Fnon has rows for the N ordinary sites only, so a mystery row must not be looked up in it;
    // its residual cells stay blank.
    for (std::int32_t k = 1; k <= r.numnon && !mystery; ++k)
      g.setcell(r.numaxes + k, row, num(rdaresidualsite(r, i, k, type2)));
  }
  g.setcell(0, ++row, QStringLiteral("Explanatory"));
  for (std::int32_t m = 1; m <= r.M; ++m) {
    g.setcell(0, ++row, arr->colnames.value(m - 1));
    for (std::int32_t a = 1; a <= r.numaxes; ++a) g.setcell(a, row, num(rdaexplanatoryscore(r, m, a, type2)));
  }
  g.endupdate();
}

void TrdaForm::fillgrid2() {
  const Trdaresult& r = result;
  // The total covers exactly the axes listed, so the cumulative column ends at 100.
  double S = 0.0;
  for (std::int32_t k = 1; k <= r.numaxes; ++k) S += r.d[k];
  for (std::int32_t k = 1; k <= r.numnon; ++k) S += r.dnon[k];
  Tgrid& g = *eigenvalueGrid;
  g.beginupdate();
  g.setrowcount(r.numaxes + r.numnon + 3);
  g.setcolcount(5);
  const QStringList heads{"Axis", "Eigenvalue", "%", "Cumulative %", "XY corr. (R)"};
  for (int c = 0; c < 5; ++c) g.setcell(c, 0, heads[c]);
  g.setcell(0, 1, QStringLiteral("Canonical"));
  g.setcell(0, r.numaxes + 2, QStringLiteral("Residual"));
  // Constant responses have no inertia to share: no percentages.
  auto percent = [S](double p) { return S > 0.0 ? myfloat(p, 4, 2) : QStringLiteral("N/A"); };
  double cumulative = 0.0;
  // Adds to the running total at each call, so the axes must be put in display order, canonical
  // before residual.
  auto put = [&](std::int32_t row, std::int32_t axis, double d) {
    // When S is 0 this quotient is not a number, but percent tests S itself and shows "N/A".
    cumulative += 100.0 * d / S;
    g.setcell(0, row, QString::number(axis));
    g.setcell(1, row, myfloat(d, 5, 2));
    g.setcell(2, row, percent(100.0 * d / S));
    g.setcell(3, row, percent(cumulative));
  };
  for (std::int32_t k = 1; k <= r.numaxes; ++k) {
    put(k + 1, k, r.d[k]);
    g.setcell(4, k + 1, myfloat(r.corr[k], 4, 2));
  }
  // The 2 skips the heading and "Canonical" rows, and k starting at 1 skips "Residual": with two
  // canonical axes the first residual one is axis 3 in row 5.
  for (std::int32_t k = 1; k <= r.numnon; ++k) put(r.numaxes + k + 2, r.numaxes + k, r.dnon[k]);
  g.endupdate();
}

// R squared is set even when no test is possible, so it is printed unconditionally; the other
// three would then still hold their initial 0, which would read as a result.
void TrdaForm::filltext() {
  const Trdaresult& r = result;
  auto line = [](const QString& label, const QString& value) {
    return QStringLiteral("<b>") + label + QStringLiteral("</b><ind x=\"100\">") + value + QStringLiteral("<br>");
  };
  auto num = [](double v) { return myfloat(v, 4, 2); };
  const QString na = QStringLiteral("N/A");
  QString t = QStringLiteral("<b>Overall test</b><br><br>");
  t += line(QStringLiteral("R<sup>2</sup> :"), num(r.r2));
  t += line(QStringLiteral("R<sup>2</sup><sub>adj</sub> :"), r.tested ? num(r.r2adj) : na);
  t += line(QStringLiteral("<i>F</i> :"), r.tested ? num(r.Fstat) : na);
  t += line(QStringLiteral("Perm <i>p</i>, n=999:"), r.tested ? num(r.p) : na);
  statisticsText->setmarkup(t);
}

}  // namespace vemra
