/*
 * Computes the elliptic Fourier coefficients of the selected outlines and shows them as a table
 * and as rebuilt outlines. execute fetches a selection and passes it to compute, whose first
 * function makes the numbers and the table on the background task and whose second takes them into
 * the window. The selection, coefficients and table are replaced together, and only after a run
 * without a refusal, so drawshape finds names and numbers of the same run.
 */
#include "efacoeffUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/preparedgrid.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>

#include "outlineplot.h"

namespace vemra {

namespace {

// Points of the rebuilt outline.
constexpr std::int32_t efacoeffpoints = 100;

// Outlines between two stop points.
constexpr std::int32_t efacoeffblock = 100;

// What a run hands back: the coefficients and their table.
struct Tefacoeffrun {
  Tefacoefficients found;
  Tpreparedgrid table;
};

// The table of sizes and coefficients, made on the run.
Tpreparedgrid efacoefftable(const Tefacoefficients& found, const QStringList& rownames, QChar separator) {
  // The separator comes in as an argument, read before the run starts, so the table is made
  // without asking for the setting again.
  const auto number = [separator](double v) { return generalfloattext(v, 6, 2, separator); };
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& g = *table;
  g.beginupdate();
  // 4 * 30 + 2 = 122 columns: row names in 0, sizes in 1, coefficients in 2 to 121. The extra row
  // is the header.
  g.setcolcount(4 * efatableharmonics + 2);
  g.setrowcount(found.M + 1);
  g.setcell(1, 0, QStringLiteral("Size"));
  const QStringList names = efacoefficientnames(efatableharmonics);
  // names counts from 0 and the coefficients below from 1, hence j + 2 here and j + 1 there:
  // names[0] and coefficient 1 both land in column 2.
  for (int j = 0; j < names.size(); ++j) g.setcell(j + 2, 0, names[j]);
  for (std::int32_t r = 1; r <= found.M; ++r) {
    // The row names count from 0; value gives an empty text where one is lacking.
    g.setcell(0, r, rownames.value(r - 1));
    g.setcell(1, r, number(found.size[r]));
    for (std::int32_t j = 1; j <= 4 * efatableharmonics; ++j) g.setcell(j + 1, r, number(found.coeffs[r][j]));
  }
  g.endupdate();
  return table;
}

}  // namespace

TefacoeffForm::TefacoeffForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing the window destroys it, along with its table and graph.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Elliptic Fourier shape coefficients"));
  resize(640, 470);

  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  rotCheck = addcheck(column, QStringLiteral("Invariant to rotation+start"));
  column->addStretch();
  results = new Tresultarea(this);
  coeffGrid = results->addgrid(QStringLiteral("Coefficients"), panel);

  shapeBox = plotpaintbox(this, QSize(426, 343));
  QVBoxLayout* controls = nullptr;
  QWidget* page = plotpage(shapeBox, controls);
  shapeCombo = addcombo(controls, QStringLiteral("Shape:"));
  controls->addWidget(new QLabel(QStringLiteral("Modes:")));
  modesSpin = new QSpinBox;
  // The upper limit is the number of harmonics computed for each outline, so a drawing cannot ask
  // for more than a row holds.
  modesSpin->setRange(1, efatableharmonics);
  modesSpin->setValue(5);
  controls->addWidget(modesSpin);
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  controls->addWidget(graphsetButton);
  controls->addStretch();
  results->addpage(page, QStringLiteral("Shapes"), [this] { return shapeBox->bitmap; });

  buttons = new Tstandardbuttons(this, results, QStringLiteral("efacoeff.html"));
  busy = new Tbusystate(this, {buttons->closeButton, rotCheck});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // A change made while the coefficients are computed is computed after them.
  connect(rotCheck, &QCheckBox::toggled, this, [this] {
    // arr is looked at when the waiting call runs, not at the click. It is null until a run has
    // succeeded, and then there is nothing to recompute. Passing false keeps the chosen shape.
    busy->whenidle([this] {
      if (arr) compute(arr, false);
    });
  });
  setdisplayonly({shapeCombo, modesSpin});
  connect(shapeCombo, &QComboBox::currentIndexChanged, this, &TefacoeffForm::drawshape);
  connect(modesSpin, &QSpinBox::valueChanged, this, &TefacoeffForm::drawshape);
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    if (grc) showgraphsettings(*grc);
  });
}

TefacoeffForm::~TefacoeffForm() {
  // The box must let go of the graph before it is freed, or it would keep a dangling pointer.
  shapeBox->graph = nullptr;
  freegraph(grc);
}

void TefacoeffForm::execute() {
  std::shared_ptr<const Tmyarray> fresh = fetchaccepted([](const Tmyarray& a) { return efarefusal(a); });
  if (!fresh) return;
  compute(std::move(fresh), true);
}

void TefacoeffForm::compute(std::shared_ptr<const Tmyarray> selection, bool fresh) {
  // The check box and the decimal separator are read here, before the task starts, and captured by
  // value. The shared pointer keeps the selection alive for the run even if the window takes
  // another one.
  task->startstoppable(
      [selection, rotinv = rotCheck->isChecked(),
       separator = decimalseparator()](const Tbackgroundtask::Treporter& reporter) {
        Tefacoeffrun run;
        // A row holds x and y pairs, so 200 columns are 100 points. The callback gives the run its
        // stop points, and the table is made only if the coefficients succeed.
        if (efaoutlines(selection->arr, selection->numrows, selection->numcolumns / 2, efatableharmonics, rotinv,
                        run.found, efacoeffblock, [&reporter] { reporter.check(); }))
          run.table = efacoefftable(run.found, selection->rownames, separator);
        return run;
      },
      [this, selection, fresh](Tefacoeffrun& run) {
        // Must stay ahead of the lines below: after a refusal the table was not made, and the
        // window keeps its earlier results.
        if (!showrunboxes({}, run.found.refusal)) return;
        arr = selection;
        coefficients = std::move(run.found);
        showprepared(*coeffGrid, *run.table);
        if (fresh) {
          // Clearing and refilling the combo would otherwise fire drawshape along the way; it is
          // called once below instead. A recomputation of the same selection leaves the list and
          // the chosen shape alone.
          const QSignalBlocker quiet(shapeCombo);
          shapeCombo->clear();
          shapeCombo->addItems(arr->rownames);
          shapeCombo->setCurrentIndex(0);
        }
        drawshape();
        if (fresh) {
          show();
          raise();
        }
      });
}

void TefacoeffForm::drawshape() {
  const std::int32_t row = shapeCombo->currentIndex() + 1;
  // An empty combo has index -1, which gives row 0 and draws nothing.
  if (!arr || row < 1 || row > coefficients.M) return;
  if (grc) {
    cleargraph(*grc);
  } else {
    grc = newboxgraph(*shapeBox, this);
    grc->axes = false;
    grc->filledpoly = true;
  }
  updatescale(*grc);
  TarrayD x, y;
  // The row holds the coefficients of all 30 harmonics, so another "Modes:" value needs only a new
  // drawing, not a new run.
  efaoutlinepoints(coefficients.coeffs[row].data(), modesSpin->value(), coefficients.ea0, coefficients.ec0,
                   efacoeffpoints, x, y);
  squareoutlineplot(*grc, outlinepolygon(x, y, efacoeffpoints));
  shapeBox->update();
}

}  // namespace vemra
