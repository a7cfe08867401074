/*
 * Computes the sequence statistics of the current selection on a background task and shows them as
 * a table of titles and formatted values. Control runs from execute to genestat in the task's
 * first function, whose result goes to the second, which fills the grid and then shows the window.
 * Titles and values are matched by row index alone, so both lists must keep the same order and
 * length.
 */
#include "genestatUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

namespace vemra {

namespace {

constexpr int genestatrows = 13;

const char* const genestattitles[genestatrows] = {
    "Total length",        "Polymorphic sites",   "Average gap",           "Average A",
    "Average T or U",      "Average C",           "Average G",             "Average p dist",
    "Av. Jukes-Cantor d",  "Max Jukes-Cantor d",  "Av. transitions (P)",   "Av. transversions (Q)",
    "R=P/Q"};

QString genestatnumber(double x) { return myfloat(x, 4, 2); }

// The value of each row: the pair means "N/A" without a compared pair, the
// Jukes-Cantor rows "Undefined" when some pair has p >= 0.75, and R "N/A"
// without transversions.
QStringList genestatvalues(const Tgenestat& s) {
  const QString na = QStringLiteral("N/A");
  const QString undefined = QStringLiteral("Undefined");
  QStringList v = {QString::number(s.length),     QString::number(s.polymorphic), genestatnumber(s.averagegap),
                   genestatnumber(s.averageA),    genestatnumber(s.averageT),    genestatnumber(s.averageC),
                   genestatnumber(s.averageG)};
  // Seven values are already in the list, so rows 7 to 12 add six more and every path returns 13.
  if (s.comparedpairs == 0) {
    for (int row = 7; row < genestatrows; ++row) v << na;
    return v;
  }
  v << genestatnumber(s.meanp);
  if (s.jcundefined)
    v << undefined << undefined;
  else
    v << genestatnumber(s.meand) << genestatnumber(s.maxd);
  v << genestatnumber(s.meanP) << genestatnumber(s.meanQ);
  // R is the ratio of the two means, not a mean of per-pair ratios: meanP 0.2 and meanQ 0.1 give
  // 2.
  v << (s.meanQ == 0.0 ? na : genestatnumber(s.meanP / s.meanQ));
  return v;
}

}  // namespace

TgenestatForm::TgenestatForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Qt deletes the window once it closes, so it must be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Genetic sequence statistics"));
  resize(380, 380);

  // Creation order matters: buttons takes results, busy takes the close button, and task takes
  // busy.
  results = new Tresultarea(this);
  statGrid = results->addgrid(QStringLiteral("Statistics"));
  statGrid->setfixedrows(0);
  statGrid->setcolcount(2);
  statGrid->setrowcount(genestatrows);
  for (int c = 0; c < 2; ++c) statGrid->setcolwidth(c, 160);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("genestat.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TgenestatForm::execute() {
  std::shared_ptr<const Tmyarray> selection = fetcharray(false);
  if (!selection) return;
  // Capturing the shared pointer by value keeps the array alive for the computation after execute
  // returns.
  task->start([selection] { return genestat(selection->arr, selection->numrows, selection->numcolumns); },
              [this](const Tgenestat& stats) {
                filltable(stats);
                show();
              });
}

void TgenestatForm::filltable(const Tgenestat& stats) {
  const QStringList values = genestatvalues(stats);
  Tgrid& g = *statGrid;
  g.beginupdate();
  // Indexing values up to genestatrows relies on genestatvalues filling every row.
  for (int row = 0; row < genestatrows; ++row) {
    g.setcell(0, row, QString::fromLatin1(genestattitles[row]));
    g.setcell(1, row, values[row]);
  }
  g.endupdate();
}

}  // namespace vemra
