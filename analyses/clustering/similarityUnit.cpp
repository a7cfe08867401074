#include "similarityUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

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

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(results, 1);
  layout->addWidget(buttons, 0, Qt::AlignLeft);

  connect(corrCombo, &QComboBox::currentIndexChanged, this, &TsimilarityForm::recompute);
}

void TsimilarityForm::execute() {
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
  if (!arr) return;
  const Tdistanceitem item = corrCombo->item();
  TarrayDD matrix;
  std::int32_t err = 0;
  buildchosen(item, similarityshownform(item), *arr, matrix, err, this);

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
      g.setcell(c, r, err != 0 ? QString() : myfloat(matrix[c][r], 8, 2));
  g.endupdate();
}

}  // namespace vemra
