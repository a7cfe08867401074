#include "similarityUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include <numerics/distfailures.h>

namespace vemra {

namespace {

// The form in which the window shows an item: similarities for the
// similarity indices but "Mixed" and "User-supplied similarity", distances
// for every other item.
Tdistanceform similarityshownform(Tdistanceitem item) {
  const bool shownassimilarity =
      !isdistanceindex(item) && item != Tdistanceitem::mixed && item != Tdistanceitem::usersimilarity;
  return shownassimilarity ? Tdistanceform::similarity : Tdistanceform::distance;
}

// What the build on the background task reads: the selection's data and the
// index with its "Mixed" answer, asked before the build.
struct Tsimilarityinput {
  TarrayDD data;
  std::int32_t rows = 0, columns = 0;
  QStringList datatypes;
  Tdistanceitem item{};
  Tmixedchoice mixed;
};

// What the build hands back: the matrix, or the failure's code, and the words
// of the "Mixed" groups it dropped.
struct Tsimilaritybuild {
  TarrayDD matrix;
  std::int32_t err = 0;
  bool built = false;
  QStringList warnings;
};

Tsimilaritybuild buildsimilarity(const Tsimilarityinput& input) {
  Tsimilaritybuild b;
  b.built = buildchosen(input.item, similarityshownform(input.item), input.data, b.matrix, input.rows,
                        input.columns, b.err, input.datatypes, input.mixed, &b.warnings);
  return b;
}

}  // namespace

TsimilarityForm::TsimilarityForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Similarity and distance indices"));
  resize(600, 440);

  corrCombo = new Tdistancecombo(this, Tdistancelist::geographical);
  auto* choice = new QHBoxLayout;
  choice->addWidget(new QLabel(QStringLiteral("Similarity or distance index"), this));
  choice->addWidget(corrCombo);
  choice->addStretch();

  results = new Tresultarea(this);
  simGrid = results->addgrid(QStringLiteral("Matrix"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("similarity.html"));
  // The index is what a build reads.
  busy = new Tbusystate(this, {buttons->closeButton, corrCombo});
  task = new Tbackgroundtask(busy);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(corrCombo, &QComboBox::currentIndexChanged, this, &TsimilarityForm::recompute);
}

void TsimilarityForm::execute() {
  if (busy->raiseifbusy()) return;
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  if (fresh->numrows < 2) {
    dialogs().showerror(QStringLiteral("At least two rows required"));
    return;
  }
  arr = std::move(fresh);
  M = arr->numrows;
  N = arr->numcolumns;
  show();
  recompute();
}

void TsimilarityForm::recompute() {
  if (!arr || busy->processing()) return;
  Tsimilarityinput input{arr->arr, M, N, arr->datatypes, corrCombo->item(), {}};
  input.mixed = askmixed(input.item, input.datatypes, 1, this).at(0);
  task->start([input = std::move(input)] { return buildsimilarity(input); },
              [this](Tsimilaritybuild& b) {
                showbuildfailures(b.warnings, b.built ? QString() : distfailuretext(b.err));
                showmatrix(b.built ? &b.matrix : nullptr);
              });
}

void TsimilarityForm::showmatrix(const TarrayDD* matrix) {
  Tgrid& g = *simGrid;
  g.beginupdate();
  g.setrowcount(M + 1);
  g.setcolcount(M + 1);
  for (std::int32_t c = 1; c <= M; ++c) {
    g.setcell(c, 0, arr->rownames.value(c - 1));
    g.setcell(0, c, arr->rownames.value(c - 1));
  }
  for (std::int32_t c = 1; c <= M; ++c)
    for (std::int32_t r = 1; r <= M; ++r)
      g.setcell(c, r, matrix ? myfloat((*matrix)[c][r], 8, 2) : QString());
  g.endupdate();
}

}  // namespace vemra
