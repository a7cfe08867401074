// The principal components window's tables: the Summary tab with the
// options of a run, the Scores and Loadings grids and the Sphericity text.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/plotpage.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "pcaUnit.h"
#include "pcaplots.h"
#include "pcatexts.h"

namespace vemra {

namespace {

constexpr TalphaColor supplementarycolor = claAntiquewhite;
constexpr TalphaColor white = 0xFFFFFFFFu;

// A missing value shows as "?" in place of a number; the summary, score and loading cells are all
// written through this.
QString number(double x, int precision) {
  return ismissing(x) ? QStringLiteral("?") : myfloat(x, precision, 2);
}

// Empties the grid to `rows` rows with a column per component, headed
// "PC 1", "PC 2", ...; the caller has begun an update.
void componenttable(Tgrid& g, std::int32_t count, std::int32_t rows) {
  // The extra column holds the row names and the extra row the headings, so data cells start at
  // (1, 1). Cells are addressed column first: 3 components and 10 rows give 4 columns by 11 rows,
  // with the last score in cell (3, 10).
  g.setcolcount(count + 1);
  g.setrowcount(rows + 1);
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  for (std::int32_t k = 1; k <= count; ++k) g.setcell(k, 0, QStringLiteral("PC %1").arg(k));
}

}  // namespace

QWidget* TpcaForm::summarypanel() {
  auto* panel = new QWidget;
  optionsPanel = panel;
  matrixCombo = new QComboBox(panel);
  // options() and showoptions() work with the positions of these items, not their texts, so
  // reordering a list changes what a choice means to the computation.
  matrixCombo->addItems({QStringLiteral("Variance-covariance"), QStringLiteral("Correlation")});
  groupsCombo = new QComboBox(panel);
  groupsCombo->addItems({QStringLiteral("Disregard"), QStringLiteral("Within-group"), QStringLiteral("Between-group")});
  // This box and the missing values box start disabled; holdselection() enables each one when the
  // held data has more than one group or has missing cells.
  groupsCombo->setEnabled(false);
  missingCombo = new QComboBox(panel);
  missingCombo->addItems({QStringLiteral("Mean value imputation"), QStringLiteral("Iterative imputation")});
  missingCombo->setEnabled(false);
  envirNumber = spinbox(0, 100, 0);
  bootNumber = spinbox(0, 100, 0);
  recomputeButton = new QPushButton(QStringLiteral("Recompute"), panel);

  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  const std::pair<const char*, QWidget*> rows[] = {{"Matrix", matrixCombo},
                                                   {"Groups", groupsCombo},
                                                   {"Missing values", missingCombo},
                                                   {"Suppl. vars:", envirNumber},
                                                   {"Bootstrap N:", bootNumber}};
  for (const auto& [caption, control] : rows) {
    column->addWidget(new QLabel(QString::fromLatin1(caption), panel));
    column->addWidget(control);
  }
  column->addWidget(recomputeButton);
  column->addStretch();
  return panel;
}

// The number of columns follows bootn but the bootstrap cells follow bootok, so bootok may be true
// only when bootn is above 0; otherwise columns 3 and 4 would not exist. Four components with a
// bootstrap give 5 columns by 5 rows, headings included.
void TpcaForm::fillsummary() {
  const Tpcaresult& r = result;
  const TarrayD pct = percentvariance(r);
  Tgrid& g = *summaryGrid;
  g.beginupdate();
  g.setcolcount(r.bootn > 0 ? 5 : 3);
  g.setrowcount(r.numcomp + 1);
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  g.setcell(0, 0, QStringLiteral("PC"));
  g.setcell(1, 0, QStringLiteral("Eigenvalue"));
  g.setcell(2, 0, QStringLiteral("% variance"));
  if (r.bootn > 0) {
    g.setcell(3, 0, QStringLiteral("Eig 2.5%"));
    g.setcell(4, 0, QStringLiteral("Eig 97.5%"));
  }
  for (std::int32_t k = 1; k <= r.numcomp; ++k) {
    g.setcell(0, k, QString::number(k));
    g.setcell(1, k, number(owneigenvalue(r.d[k], r.unitexponent), 6));
    g.setcell(2, k, number(pct[k], 5));
    if (!r.bootok) continue;  // a failed bootstrap leaves its columns empty
    g.setcell(3, k, number(r.booteiglo[k], 5));
    g.setcell(4, k, number(r.booteighi[k], 5));
  }
  g.endupdate();
}

// The "Eigenvalue scale" box can be toggled before a selection is held, when there are no row
// names to read; the call then does nothing.
void TpcaForm::fillscoretable() {
  if (orgarr) fillscores(*scoresGrid, result, orgarr->rownames, eigscaleCheck->isChecked());
}

// Runs on the background task as well as on the interface thread, so it works only from its
// arguments and reads no control. The scale factor belongs to a component and is computed once per
// column. Scores count rows from 1 and the names from 0; value() gives an empty name where the
// list is too short.
void TpcaForm::fillscores(Tgrid& g, const Tpcaresult& r, const QStringList& rownames, bool eigenvaluescale) {
  g.beginupdate();
  componenttable(g, r.numcomp, r.M);
  for (std::int32_t k = 1; k <= r.numcomp; ++k) {
    const double f = scorefactor(r, k, eigenvaluescale);
    for (std::int32_t i = 1; i <= r.M; ++i) g.setcell(k, i, number(f * r.scores[i][k], 5));
  }
  for (std::int32_t i = 1; i <= r.M; ++i) g.setcell(0, i, rownames.value(i - 1));
  g.endupdate();
}

// Needs a held selection for the column names. columnsplot2() comes here only when the component
// list has items, and clearresults() only after the selection has been stored.
void TpcaForm::filloadtable() { fillloadings(*loadingsGrid, result, orgarr->colnames, corrRadio->isChecked()); }

// Rows 1..envn: the supplementary variables' correlations with the scores,
// coloured; then the analysed variables with their coefficients or loading
// correlations.
void TpcaForm::fillloadings(Tgrid& g, const Tpcaresult& r, const QStringList& colnames, bool correlations) {
  g.beginupdate();
  componenttable(g, r.numcomp, r.N);
  for (std::int32_t row = 1; row <= r.N; ++row) {
    g.setcell(0, row, colnames.value(row - 1));
    const bool supplementary = row <= r.envn;
    // Analysed variables are numbered from 1 after the supplementary ones: with envn = 2, row 3 is
    // variable 1 and row 5 is variable 3. On supplementary rows j is 0 or less and is not used as
    // an index.
    const std::int32_t j = row - r.envn;
    for (std::int32_t k = 1; k <= r.numcomp; ++k) {
      // The choice between coefficients and correlations affects the analysed variables only;
      // supplementary rows show their correlations either way.
      const double value = supplementary ? r.envcorr[row][k] : correlations ? loadingcorrelation(r, j, k) : r.V[j][k];
      g.setcell(k, row, number(value, 5));
      // White is set explicitly, so that a row coloured in an earlier fill with more supplementary
      // variables does not keep that colour.
      g.setcellcolor(k, row, supplementary ? supplementarycolor : white);
    }
  }
  g.endupdate();
}

void TpcaForm::sphericitytests() { sphericityHTMLText->setmarkup(sphericitytext(result)); }

}  // namespace vemra
