/*
 * Ties the Box-Cox computation to a window: execute takes the selection, turns it into a sorted
 * sample, searches for lambda and draws the criterion curve. The members columns, sample and sheet
 * describe one selection and change together; curve and maxll hold the latest search, while
 * lambdaval may since have been replaced by a typed value. A set columns pointer marks that a
 * selection was accepted, and the slots return at once without it. optimize has to run before
 * columnsplot, which draws what the search left.
 */
#include "boxcoxUnit.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <graph/builders.h>
#include <graph/graphprefUnit.h>
#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/document.h>
#include <kit/persona.h>
#include <kit/plotpage.h>
#include <kit/sheetwriter.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/numberbox.h>

#include "sheetdialog.h"

namespace vemra {

namespace {

// Decoded with fromLatin1 in execute, so the text has to stay within Latin-1.
const char* const boxcoxnote =
    "<i>Oltra says:</i> The Box-Cox transform is a family of transformations designed to make the sample more "
    "normally distributed (Gaussian). It is controlled by a parameter lambda. Vemra tries to find the best lambda "
    "for your data, according to either a maximum-likelihood or a Shapiro-Wilk criterion. I do not have any "
    "opinion on which is best. The graph shows how the criterion varies with lambda. Do not worry about that, "
    "just click Transform.";

}  // namespace

TboxcoxForm::TboxcoxForm(QWidget* owner)
    : QWidget(owner),
      printArea(new QWidget(this)),
      criterionBox(plotpaintbox(this, QSize(392, 360))),
      likelihoodRadio(new QRadioButton(QStringLiteral("Likelihood"))),
      shapiroRadio(new QRadioButton(QStringLiteral("Shapiro-Wilk"))),
      lambdaEdit(new Tnumberbox),
      criterionLabel(new QLabel(QStringLiteral("Log likelihood:"))),
      loglikeLabel(new QLabel),
      computeButton(new QPushButton(QStringLiteral("Transform"))),
      persona(new Tpersona),
      buttons(new Tstandardbuttons(this, nullptr, QStringLiteral("boxcox.html"))) {
  initsheetdialog(this, QStringLiteral("Box-Cox transformation"));
  resize(540, 400);

  likelihoodRadio->setChecked(true);
  auto* group = new QGroupBox(QStringLiteral("Criterion"));
  auto* radios = new QVBoxLayout(group);
  radios->addWidget(likelihoodRadio);
  radios->addWidget(shapiroRadio);
  // The same limits as in boxcoxfunc, which returns 1e100 instead of a criterion outside them.
  lambdaEdit->setRange(-4, 4);
  lambdaEdit->setDecimals(4);
  lambdaEdit->setSingleStep(0.1);
  // Typing changes the value once the entry is finished; the steps at once.
  lambdaEdit->setKeyboardTracking(false);
  persona->oltraPopup->resize(400, 150);
  graphsetButton = buttons->graphButton;
  buttons->setgraphsettings(graphsettings(grc));
  buttons->printlayout = printArea;
  buttons->oncopy = [this] { QGuiApplication::clipboard()->setImage(criterionBox->bitmap); };

  QVBoxLayout* panel = nullptr;
  plotpage(printArea, criterionBox, panel);
  panel->addWidget(group);
  panel->addWidget(new QLabel(QStringLiteral("Optimal lambda:")));
  panel->addWidget(lambdaEdit);
  panel->addWidget(criterionLabel);
  panel->addWidget(loglikeLabel);
  panel->addWidget(computeButton);
  panel->addWidget(persona);
  panel->addStretch();
  panel->addWidget(graphsetButton);
  group->setFixedWidth(136);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printArea, 1);
  layout->addWidget(buttons, 0, Qt::AlignLeft);

  connect(likelihoodRadio, &QRadioButton::toggled, this, &TboxcoxForm::criterionChange);
  connect(shapiroRadio, &QRadioButton::toggled, this, &TboxcoxForm::criterionChange);
  connect(lambdaEdit, &QDoubleSpinBox::valueChanged, this, &TboxcoxForm::lambdaEditChange);
  connect(computeButton, &QPushButton::clicked, this, &TboxcoxForm::computeButtonClick);
}

TboxcoxForm::~TboxcoxForm() {
  // The paint box is a child widget and outlives this destructor's body, so it is detached before
  // the graph is freed.
  criterionBox->graph = nullptr;
  freegraph(grc);
}

Tboxcoxcriterion TboxcoxForm::criterion() const {
  return shapiroRadio->isChecked() ? Tboxcoxcriterion::shapirowilk : Tboxcoxcriterion::likelihood;
}

QString TboxcoxForm::criterionname() const {
  return shapiroRadio->isChecked() ? QStringLiteral("Shapiro-Wilk") : QStringLiteral("Log likelihood");
}

void TboxcoxForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return dropunshown(this);
  Tboxcoxsample freshsample = boxcoxsample(*fresh);
  const QString refusal = boxcoxrefusal(freshsample);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return dropunshown(this);
  }
  if (boxcoxshifted(freshsample.minval))
    dialogs().showwarning(QStringLiteral("Adding ") + floattostr(1.0 - freshsample.minval) +
                          QStringLiteral(" to avoid zero or negative input values"));
  // Members change only from here on, past both refusals. Until then the new selection lives in
  // locals, so a window already open keeps a matching set of columns, sample and sheet.
  columns = std::move(fresh);
  sample = std::move(freshsample);
  // Remembered now because the current sheet may be another one by the time Transform is pressed.
  sheet = document().currentsheet();
  criterionLabel->setText(criterionname());
  optimize();
  columnsplot();
  persona->setnote(QString::fromLatin1(boxcoxnote));
  show();
}

void TboxcoxForm::optimize() {
  curve = optimizelambda(sample, criterion());
  lambdaval = curve.lambda;
  maxll = curve.maxll;
  {
    // The box shows the optimum rounded; lambdaval keeps it whole.
    const QSignalBlocker blocker(lambdaEdit);
    // Without the blocker this would reach lambdaEditChange, which reads the box back: an optimum
    // of 0.123456 would become 0.1235.
    lambdaEdit->setValue(lambdaval);
  }
  showcriterion(maxll);
}

void TboxcoxForm::showcriterion(double value) {
  loglikeLabel->setText(generalfloattext(value, 6, 2, localedecimalseparator()));
}

void TboxcoxForm::criterionChange(bool checked) {
  // Switching the criterion toggles both radio buttons, and both are connected here; ignoring the
  // one that goes off makes the search run once.
  if (!checked || !columns) return;
  criterionLabel->setText(criterionname() + QLatin1Char(':'));
  optimize();
  columnsplot();
}

void TboxcoxForm::lambdaEditChange() {
  if (!columns) return;
  lambdaval = lambdaEdit->value();
  // boxcoxfunc returns the criterion negated for the minimiser, so the sign is turned back for
  // display.
  showcriterion(-boxcoxfunc(sample, lambdaval, criterion()));
}

void TboxcoxForm::columnsplot() {
  // The graph is created on the first call and afterwards emptied and refilled, so the settings
  // made here once have to survive cleargraph.
  if (!grc) {
    grc = newboxgraph(*criterionBox, this, [this] { columnsplot(); });
    grc->axes = true;
    grc->xlabeltext = QStringLiteral("Lambda");
  } else {
    cleargraph(*grc);
  }
  grcontext& g = *grc;
  g.ylabeltext = criterionname();
  updatescale(g);
  addpolyline(g, curve.lambdavec, curve.llvec, 1, 0xFF000000u, TStrokeDash::Solid, false, -1);
  // Scaled to the curve before the marker is added, since the marker's foot is taken from the
  // start of the y scale.
  autoscale(g, true, true);
  addline(g, lambdaval, g.yscalestart, lambdaval, maxll, 1, 0xFFFF0000u, TStrokeDash::Solid, -1);
  // Set after autoscale so that the x axis spans the whole search range whatever was fitted;
  // updatescale then takes up the new ends.
  g.xscalestart = -4;
  g.xscaleend = 4;
  updatescale(g);
  plot(g);
  criterionBox->update();
}

void TboxcoxForm::computeButtonClick() {
  if (!columns) return;
  std::vector<TarrayD> values;
  // Every value is transformed before the first is written, so one non-finite result leaves the
  // sheet untouched. For example, 1e100 at lambda 4 overflows in the power and the whole transform
  // is refused, with the window left open to try another lambda.
  if (!boxcoxcolumns(*columns, sample.minval, lambdaval, values)) return dialogs().showerror(nonfiniterefusal());
  Tsheetwriter w(document(), sheet);
  // values runs parallel to columnlist, and k starts at 1 as in the columns' own arrays. With a
  // smallest value of -2 and lambda 0.5, a 1 is shifted to 4 and written as (2 - 1) / 0.5 = 2;
  // cells with a missing value are not written.
  for (std::size_t c = 0; c < values.size(); ++c)
    for (std::int32_t k = 1; k < values[c].length(); ++k)
      if (values[c][k] != missingvalue) w.setnumber(*columns->columnlist[c], k, values[c][k]);
  w.commit();
  close();
}

}  // namespace vemra
