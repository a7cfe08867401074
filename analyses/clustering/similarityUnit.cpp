#include "similarityUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/preparedgrid.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include <numerics/distfailures.h>
#include <numerics/interrupt.h>
#include <numerics/numbertext.h>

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

// The grid of the matrix between the named rows, made on the background
// task: the names in row 0 and column 0, the matrix cells empty after a
// failed build. progress(percent) follows the matrix columns filled (and may
// end the work by throwing).
Tpreparedgrid similaritytable(const QStringList& names, std::int32_t rows, const Tsimilaritybuild& b,
                              QChar decimalseparator, const std::function<void(int)>& progress) {
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& g = *table;
  g.beginupdate();
  g.setrowcount(rows + 1);
  g.setcolcount(rows + 1);
  for (std::int32_t c = 1; c <= rows; ++c) {
    g.setcell(c, 0, names.value(c - 1));
    g.setcell(0, c, names.value(c - 1));
  }
  if (b.built)
    for (std::int32_t c = 1; c <= rows; ++c) {
      progress(static_cast<int>(100LL * (c - 1) / rows));
      for (std::int32_t r = 1; r <= rows; ++r)
        g.setcell(c, r, generalfloattext(b.matrix[c][r], 8, 2, decimalseparator));
    }
  g.endupdate();
  return table;
}

// What the background task hands back: the build and its grid.
struct Tsimilarityshown {
  Tsimilaritybuild build;
  Tpreparedgrid table;
};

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
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  if (fresh->numrows < 2) {
    dialogs().showerror(QStringLiteral("At least two rows required"));
    return;
  }
  show();
  build(std::move(fresh));
}

void TsimilarityForm::recompute() { build(nullptr); }

void TsimilarityForm::build(TmyarrayP fresh) {
  const Tmyarray* data = fresh ? fresh.get() : arr.get();
  if (!data || busy->processing()) return;
  Tsimilarityinput input{data->arr, data->numrows, data->numcolumns, data->datatypes, corrCombo->item(), {}};
  input.mixed = askmixed(input.item, input.datatypes, 1, this).at(0);
  QStringList names = data->rownames;
  task->startreporting(
      [input = std::move(input), names = std::move(names),
       separator = decimalseparator()](const Tbackgroundtask::Treporter& reporter) {
        const Tinterruptscope stoppable = reporter.checkscope();
        Tsimilarityshown shown;
        shown.build = buildsimilarity(input);
        int shownpercent = -1;
        shown.table = similaritytable(names, input.rows, shown.build, separator, [&](int percent) {
          if (percent != shownpercent) reporter.progress(shownpercent = percent);
        });
        return shown;
      },
      [this, taken = std::make_shared<TmyarrayP>(std::move(fresh))](Tsimilarityshown& shown) {
        if (*taken) {
          arr = std::move(*taken);
          M = arr->numrows;
          N = arr->numcolumns;
        }
        const Tsimilaritybuild& b = shown.build;
        showbuildfailures(b.warnings, b.built ? QString() : distfailuretext(b.err));
        showprepared(*simGrid, *shown.table);
      });
}

}  // namespace vemra
