/*
 * Builds the graph preferences window and ties its controls to the fields of one graph, mygrc. The
 * constructor creates the groups of controls first and connects them afterwards. From then on data
 * runs two ways: init copies the graph into the controls, and a change by the user is stored in
 * the graph and followed by take, which rescales, refits, rebuilds or just redraws as the option's
 * Tpath says. The flag showing_ keeps the first direction from setting off the second.
 * showgraphsettings fills and shows the window, and graphsettings wraps that call for use as a
 * callback.
 */
#include "graphprefUnit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <numerics/numbertext.h>
#include <platform/numberbox.h>
#include <platform/screenfit.h>

#include "plot.h"
#include "viewport.h"

namespace vemra {

namespace {

// The range is set before the value because a new QSpinBox stops at 99: with the order reversed,
// the width box would start at 99 instead of 150.
QSpinBox* spinbox(QWidget* parent, int low, int high, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

QGroupBox* group(const QString& caption, QWidget* parent) { return new QGroupBox(caption, parent); }

// A label and its control in one row of a grid.
void labelled(QGridLayout* grid, int row, int column, const QString& label, QWidget* control) {
  // The label is created without a parent; it gets one from the widget that the grid lays out,
  // which then also deletes it.
  grid->addWidget(new QLabel(label), row, column);
  grid->addWidget(control, row, column + 1);
}

}  // namespace

// The group builders must run before connectoptions and connectviewport, which use the control
// pointers the builders set. Connecting last also means that the starting values given to the
// controls there do not run the option handlers.
TgraphprefForm::TgraphprefForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setWindowTitle(QStringLiteral("Graph preferences"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(appearancegroup());
  auto* middle = new QHBoxLayout;
  // The stretch factors 385 and 247 share out the window's starting width of 632 between the two
  // groups, and keep about that proportion when it is resized.
  middle->addWidget(viewportgroup(), 385);
  middle->addWidget(axesgroup(), 632 - 385);
  layout->addLayout(middle);
  auto* lower = new QHBoxLayout;
  lower->addWidget(sizegroup());
  lower->addWidget(gradientgroup());
  lower->addWidget(schemecontoursgroups());
  lower->addWidget(exportgroup());
  layout->addLayout(lower);
  layout->addWidget(buttonrow());
  resize(632, 547);
  imSaveDialog.title = QStringLiteral("Export graph");
  // Matches the first entry of formatCombo. That entry became current while the list was being
  // filled, before formatComboChange was connected, so the extension has to be set here.
  imSaveDialog.defaultext = QStringLiteral("svg");
  ellipsSaveDialog.title = QStringLiteral("Save ellipses");
  settingsSaveDialog.title = QStringLiteral("Save settings file");
  settingsOpenDialog.title = QStringLiteral("Open settings file");
  settingsSaveDialog.filter = QStringLiteral("prf (*.prf)");
  settingsSaveDialog.defaultext = QStringLiteral("prf");
  connectoptions();
  connectviewport();
}

// Columns 0 to 3 hold two pairs of label and control per row, and column 4 holds the font
// controls. The values set here only last until init shows those of a graph.
QWidget* TgraphprefForm::appearancegroup() {
  QGroupBox* box = group(QStringLiteral("Appearance"), this);
  auto* grid = new QGridLayout(box);
  colorsCheck = new QCheckBox(QStringLiteral("Colors"), box);
  thickCheck = new QCheckBox(QStringLiteral("Thick lines"), box);
  filledregionsCheck = new QCheckBox(QStringLiteral("Filled regions"), box);
  frameCheck = new QCheckBox(QStringLiteral("Frame"), box);
  pointCheck = new QCheckBox(QStringLiteral("Point symbols"), box);
  int column = 0;
  for (QCheckBox* check : {colorsCheck, thickCheck, filledregionsCheck, frameCheck, pointCheck})
    grid->addWidget(check, 0, column++);

  // Shows twice the graph's symbolsize: 3 in the box is stored as 1.5, and init doubles it again.
  symbolsizeSpin = new Tnumberbox(box);
  symbolsizeSpin->setDecimals(1);
  symbolsizeSpin->setRange(0, 15);
  symbolsizeSpin->setValue(3);
  rotationSpin = spinbox(box, 0, 90, 90);
  // The range 1 to 99 keeps 1 - ellipselevel / 100, the probability used for scaling confidence
  // ellipses, strictly between 0 and 1; 95 gives 0.05.
  ellipseSpin = spinbox(box, 1, 99, 95);
  repelSpin = spinbox(box, 0, 40, 10);
  labelled(grid, 1, 0, QStringLiteral("Symbol size:"), symbolsizeSpin);
  labelled(grid, 1, 2, QStringLiteral("Font rotation:"), rotationSpin);
  labelled(grid, 2, 0, QStringLiteral("Conc. ellipse %:"), ellipseSpin);
  labelled(grid, 2, 2, QStringLiteral("Repel force:"), repelSpin);

  titleEdit = new QLineEdit(box);
  titleEdit->setStyleSheet(QStringLiteral("background: white"));
  grid->addWidget(new QLabel(QStringLiteral("Title:")), 3, 0);
  grid->addWidget(titleEdit, 3, 1, 1, 3);

  fontNameCombo = new QFontComboBox(box);
  fontNameCombo->view()->setMinimumWidth(200);
  fontSizeCombo = new QComboBox(box);
  for (int size : QFontDatabase::standardSizes()) fontSizeCombo->addItem(QString::number(size));
  // Adding items made the first size current; no size is selected until init knows the graph's
  // own.
  fontSizeCombo->setCurrentIndex(-1);
  grid->addWidget(new QLabel(QStringLiteral("Font")), 1, 4);
  grid->addWidget(fontNameCombo, 2, 4);
  grid->addWidget(fontSizeCombo, 3, 4);
  return box;
}

QWidget* TgraphprefForm::axesgroup() {
  QGroupBox* box = group(QStringLiteral("Axes"), this);
  auto* grid = new QGridLayout(box);
  axesCheck = new QCheckBox(QStringLiteral("Axes"), box);
  centerAxCheck = new QCheckBox(QStringLiteral("Centered axes"), box);
  gridCheck = new QCheckBox(QStringLiteral("Grid"), box);
  colorbarCheck = new QCheckBox(QStringLiteral("Color bar"), box);
  logxCheck = new QCheckBox(QStringLiteral("Log x"), box);
  logyCheck = new QCheckBox(QStringLiteral("Log y"), box);
  reversexCheck = new QCheckBox(QStringLiteral("Reverse x"), box);
  reverseyCheck = new QCheckBox(QStringLiteral("Reverse y"), box);
  int k = 0;
  for (QCheckBox* check : {axesCheck, centerAxCheck, gridCheck, colorbarCheck, logxCheck, logyCheck,
                           reversexCheck, reverseyCheck}) {
    // Fills the grid two to a row in list order: logyCheck, with k = 5, goes to row 2, column 1.
    // The eight boxes take rows 0 to 3, so the fields below start at row 4; a ninth box would
    // collide with them.
    grid->addWidget(check, k / 2, k % 2);
    ++k;
  }
  xtickSpinBox = spinbox(box, 1, 25, 11);
  ytickSpinBox = spinbox(box, 1, 25, 11);
  xlabelEdit = new QLineEdit(box);
  ylabelEdit = new QLineEdit(box);
  // Room for an axis title such as "Component 1" whole.
  for (QLineEdit* edit : {xlabelEdit, ylabelEdit})
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("Component 10")) + 12);
  // A nested grid, so that the widths of labels and edits do not disturb the two columns of check
  // boxes. Its widgets get their parent when it is added to the outer grid.
  auto* fields = new QGridLayout;
  labelled(fields, 0, 0, QStringLiteral("Minimal tick marks x:"), xtickSpinBox);
  labelled(fields, 1, 0, QStringLiteral("Minimal tick marks y:"), ytickSpinBox);
  labelled(fields, 2, 0, QStringLiteral("X label:"), xlabelEdit);
  labelled(fields, 3, 0, QStringLiteral("Y label:"), ylabelEdit);
  grid->addLayout(fields, 4, 0, 1, 2);
  return box;
}

QWidget* TgraphprefForm::sizegroup() {
  QGroupBox* box = group(QStringLiteral("Size (pixels)"), this);
  auto* grid = new QGridLayout(box);
  widthNumberBox = spinbox(box, 1, 8000, 150);
  // The spin box clamps what init writes, so a bitmap lower than 150 pixels is shown as 150.
  heightNumberBox = spinbox(box, 150, 8000, 150);
  labelled(grid, 0, 0, QStringLiteral("Width:"), widthNumberBox);
  labelled(grid, 1, 0, QStringLiteral("Height:"), heightNumberBox);
  return box;
}

QWidget* TgraphprefForm::gradientgroup() {
  QGroupBox* box = group(QStringLiteral("Color gradient"), this);
  auto* grid = new QGridLayout(box);
  colorCombo = new QComboBox(box);
  // The position in this list is stored as colorscheme and is the scheme number that schemecolor
  // switches on, so the order must stay that of gradientschemenames.
  colorCombo->addItems({QStringLiteral("Cold-hot"), QStringLiteral("Grayscale"), QStringLiteral("Flame"),
                        QStringLiteral("Autumn"), QStringLiteral("Correlation"),
                        QStringLiteral("Blue-yellow")});
  colorminEdit = new QLineEdit(box);
  colormaxEdit = new QLineEdit(box);
  invertCheck = new QCheckBox(QStringLiteral("Invert"), box);
  grid->addWidget(colorCombo, 0, 0, 1, 2);
  labelled(grid, 1, 0, QStringLiteral("Min:"), colorminEdit);
  labelled(grid, 2, 0, QStringLiteral("Max:"), colormaxEdit);
  grid->addWidget(invertCheck, 3, 0, 1, 2);
  return box;
}

QWidget* TgraphprefForm::schemecontoursgroups() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  QGroupBox* scheme = group(QStringLiteral("Color scheme"), column);
  schemeCombo = new QComboBox(scheme);
  // The position in this list is stored as discretecolorscheme, so reordering the entries would
  // change the meaning of stored numbers.
  schemeCombo->addItems({QStringLiteral("Blue-yellow"), QStringLiteral("Pastels"),
                         QStringLiteral("Primaries"), QStringLiteral("Grays")});
  (new QVBoxLayout(scheme))->addWidget(schemeCombo);
  QGroupBox* contours = group(QStringLiteral("Contours"), column);
  auto* grid = new QGridLayout(contours);
  contourminEdit = new QLineEdit(contours);
  contourspaceEdit = new QLineEdit(contours);
  labelled(grid, 0, 0, QStringLiteral("Min:"), contourminEdit);
  labelled(grid, 1, 0, QStringLiteral("Spacing:"), contourspaceEdit);
  layout->addWidget(scheme);
  layout->addWidget(contours);
  return column;
}

QWidget* TgraphprefForm::exportgroup() {
  QGroupBox* box = group(QStringLiteral("Export"), this);
  auto* layout = new QVBoxLayout(box);
  formatCombo = new QComboBox(box);
  // The order is shared with imageextensions, which supplies the default file extension, and with
  // the switch in expImageButtonClick: 0 is SVG, 1 is PDF and the others go to the raster export.
  // An entry added or moved here must be changed there too.
  formatCombo->addItems({QStringLiteral("SVG"), QStringLiteral("PDF"), QStringLiteral("JPG"),
                       QStringLiteral("TIF"), QStringLiteral("GIF"), QStringLiteral("PNG"),
                       QStringLiteral("BMP")});
  expImageButton = new QPushButton(QStringLiteral("Save as..."), box);
  expEllipsButton = new QPushButton(QStringLiteral("Save ellipses"), box);
  basketButton = new QPushButton(QStringLiteral("Put in basket"), box);
  layout->addWidget(formatCombo);
  layout->addWidget(expImageButton);
  layout->addWidget(new QLabel(QStringLiteral("(On Mac, you must add"), box));
  layout->addWidget(new QLabel(QStringLiteral("e.g .svg to file name)"), box));
  layout->addWidget(expEllipsButton);
  layout->addWidget(basketButton);
  // Connected after the list is filled, so that filling it does not call formatComboChange.
  connect(formatCombo, &QComboBox::currentIndexChanged, this, &TgraphprefForm::formatComboChange);
  connect(expImageButton, &QPushButton::clicked, this, &TgraphprefForm::expImageButtonClick);
  connect(expEllipsButton, &QPushButton::clicked, this, &TgraphprefForm::expEllipsButtonClick);
  connect(basketButton, &QPushButton::clicked, this, &TgraphprefForm::basketButtonClick);
  return box;
}

QWidget* TgraphprefForm::buttonrow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  closeButton = new QPushButton(QStringLiteral("Close"), row);
  openButton = new QPushButton(QStringLiteral("Open settings file"), row);
  saveButton = new QPushButton(QStringLiteral("Save settings file"), row);
  layout->addWidget(closeButton);
  layout->addStretch();
  layout->addWidget(openButton);
  layout->addWidget(saveButton);
  // Hiding keeps the window and its controls alive, and showgraphsettings can show the same window
  // again.
  connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
  connect(openButton, &QPushButton::clicked, this, &TgraphprefForm::openButtonClick);
  connect(saveButton, &QPushButton::clicked, this, &TgraphprefForm::saveButtonClick);
  return row;
}

// Draws the graph anew with plot and then asks the paint box, if there is one, to repaint; update
// only schedules that, so the screen changes once control is back in the event loop.
void TgraphprefForm::redraw() {
  if (!mygrc) return;
  plot(*mygrc);
  if (mygrc->paintbox) mygrc->paintbox->update();
}

// Does the work that a changed option calls for, after the new value has been stored in the graph.
// Apart from rebuild, the paths end in redraw, with the scale brought up to date first where the
// option affects it.
void TgraphprefForm::take(Tpath path) {
  if (!mygrc) return;
  switch (path) {
    case Tpath::rescale: updatescale(*mygrc); break;
    // A log axis changes what the bounds mean: the x range (rounded) and
    // the y range are fitted again.
    case Tpath::refit: autoscale(*mygrc, true, false); break;
    case Tpath::rebuild:
      // The callback takes over completely: the return skips redraw, and without a callback the
      // new value is stored but nothing is drawn here.
      if (mygrc->plotcallback) mygrc->plotcallback();
      return;
    case Tpath::redraw: break;
  }
  redraw();
}

// Ties a check box to a bool field in both directions: the pair in flagchecks_ lets init show the
// field, and the handler writes it and then follows path. A box bound here needs no line of its
// own in init.
void TgraphprefForm::bindcheck(QCheckBox* box, bool grcontext::*member, Tpath path) {
  flagchecks_.emplace_back(box, member);
  onchange(box, &QCheckBox::toggled, path, [member](grcontext& g, bool on) { g.*member = on; });
}

// The counterpart of bindcheck for whole-number fields, with intspins_ as the list that init
// reads.
void TgraphprefForm::bindspin(QSpinBox* spin, std::int32_t grcontext::*member, Tpath path) {
  intspins_.emplace_back(spin, member);
  onchange(spin, &QSpinBox::valueChanged, path, [member](grcontext& g, int value) { g.*member = value; });
}

// Gives each option its field and the cheapest path that makes the change visible. Options bound
// with bindcheck or bindspin are shown by init through the two lists; those connected by a plain
// onchange, and the number edits, have their own lines in init, which must undo any conversion
// made here.
void TgraphprefForm::connectoptions() {
  bindcheck(colorsCheck, &grcontext::colors, Tpath::redraw);
  bindcheck(filledregionsCheck, &grcontext::filledpoly, Tpath::rebuild);
  bindcheck(frameCheck, &grcontext::frame, Tpath::redraw);
  bindcheck(pointCheck, &grcontext::pointsymbols, Tpath::redraw);
  bindcheck(axesCheck, &grcontext::axes, Tpath::redraw);
  bindcheck(centerAxCheck, &grcontext::centerAx, Tpath::redraw);
  bindcheck(gridCheck, &grcontext::grid, Tpath::redraw);
  bindcheck(colorbarCheck, &grcontext::colorbar, Tpath::redraw);
  bindcheck(logxCheck, &grcontext::logx, Tpath::refit);
  bindcheck(logyCheck, &grcontext::logy, Tpath::refit);
  bindcheck(reversexCheck, &grcontext::reversex, Tpath::redraw);
  bindcheck(reverseyCheck, &grcontext::reversey, Tpath::redraw);
  bindcheck(invertCheck, &grcontext::invertgradient, Tpath::redraw);
  bindspin(rotationSpin, &grcontext::vertfontrotation, Tpath::redraw);
  bindspin(xtickSpinBox, &grcontext::mintick, Tpath::redraw);
  bindspin(ytickSpinBox, &grcontext::mintick2, Tpath::redraw);
  bindspin(xmarginNumberBox, &grcontext::xmargin, Tpath::rescale);
  bindspin(ymarginNumberBox, &grcontext::ymargin, Tpath::rescale);
  bindnumber(colorminEdit, &grcontext::colorscalemin, Tpath::redraw);
  bindnumber(colormaxEdit, &grcontext::colorscalemax, Tpath::redraw);
  bindnumber(contourminEdit, &grcontext::contourmin, Tpath::rebuild);
  // A spacing of zero or below would never reach the top level.
  bindnumber(contourspaceEdit, &grcontext::contourspace, Tpath::rebuild, true);

  // Only widths 1 and 2 can be set here, while init ticks the box for any width other than 1. A
  // graph with width 3 therefore shows as thick and keeps its 3 until the box is toggled.
  onchange(thickCheck, &QCheckBox::toggled, Tpath::redraw,
           [](grcontext& g, bool on) { g.penwidth = on ? 2 : 1; });
  onchange(symbolsizeSpin, &QDoubleSpinBox::valueChanged, Tpath::redraw,
           [](grcontext& g, double value) { g.symbolsize = value / 2; });
  onchange(ellipseSpin, &QSpinBox::valueChanged, Tpath::redraw,
           [](grcontext& g, int value) { g.ellipselevel = value; });
  onchange(repelSpin, &QSpinBox::valueChanged, Tpath::redraw, [](grcontext& g, int value) { g.repel = value; });
  onchange(titleEdit, &QLineEdit::textChanged, Tpath::redraw,
           [](grcontext& g, const QString& text) { g.title = text; });
  onchange(xlabelEdit, &QLineEdit::textChanged, Tpath::redraw,
           [](grcontext& g, const QString& text) { g.xlabeltext = text; });
  onchange(ylabelEdit, &QLineEdit::textChanged, Tpath::redraw,
           [](grcontext& g, const QString& text) { g.ylabeltext = text; });
  // Picking a family sets it, the one shown too (a substitute for a font this
  // system lacks is shown as the graph's own name, see init).
  onchange(fontNameCombo, &QComboBox::textActivated, Tpath::redraw,
           [](grcontext& g, const QString& family) { g.font = family; });
  // This signal also fires when the program changes the index, as init does, so the handler
  // depends on showing_ to tell that from a choice by the user.
  onchange(colorCombo, &QComboBox::currentIndexChanged, Tpath::redraw,
           [](grcontext& g, int index) { g.colorscheme = index; });
  onchange(schemeCombo, &QComboBox::currentIndexChanged, Tpath::rebuild,
           [](grcontext& g, int index) { g.discretecolorscheme = index; });
  // Only a size the user picks applies (the list also shows sizes that init
  // adds for the graph's own size).
  connect(fontSizeCombo, &QComboBox::textActivated, this, [this](const QString& text) {
    bool ok = false;
    const float size = text.toFloat(&ok);
    // A text that is not a number leaves the font size as it was.
    if (!live() || !ok) return;
    mygrc->fontsize = size;
    redraw();
  });
}

// Copies the graph's fields into the controls without changing the graph. It has to run whenever
// the fields were changed from elsewhere, as after opening a settings file, or the window would go
// on showing the old values.
void TgraphprefForm::init() {
  if (!mygrc) return;
  const grcontext& g = *mygrc;
  // No change handler applies what is written here.
  const QScopedValueRollback<bool> showing(showing_, true);

  for (const auto& [box, member] : flagchecks_) box->setChecked(g.*member);
  for (const auto& [spin, member] : intspins_) spin->setValue(g.*member);
  thickCheck->setChecked(g.penwidth != 1);
  symbolsizeSpin->setValue(2 * g.symbolsize);
  // Rounded for display only; the graph keeps its fraction until the user changes the box.
  ellipseSpin->setValue(int(std::lround(g.ellipselevel)));
  repelSpin->setValue(int(std::lround(g.repel)));
  titleEdit->setText(g.title);
  xlabelEdit->setText(g.xlabeltext);
  ylabelEdit->setText(g.ylabeltext);
  // findText gives -1 for a font that is not in the list, which clears the edit field, so the name
  // has to be written after the index is set.
  fontNameCombo->setCurrentIndex(fontNameCombo->findText(g.font));
  fontNameCombo->setEditText(g.font);
  const QString size = QString::number(g.fontsize);
  // The list is not editable, so setCurrentText can only select an entry that exists. A size such
  // as 10.5 is appended when absent and stays in the list for later graphs.
  if (fontSizeCombo->findText(size) < 0) fontSizeCombo->addItem(size);
  fontSizeCombo->setCurrentText(size);
  // Without a bitmap there is no size to show, and the boxes keep their last values.
  if (g.bitmap) {
    widthNumberBox->setValue(g.bitmap->width());
    heightNumberBox->setValue(g.bitmap->height());
  }
  colorCombo->setCurrentIndex(g.colorscheme);
  colorminEdit->setText(floattostr(g.colorscalemin));
  colormaxEdit->setText(floattostr(g.colorscalemax));
  schemeCombo->setCurrentIndex(g.discretecolorscheme);
  contourminEdit->setText(floattostr(g.contourmin));
  contourspaceEdit->setText(floattostr(g.contourspace));
}

// init comes before show, so the window appears with the graph's current values. It may already be
// open behind others, which is why it is also raised and activated. A graph without a prefForm is
// left alone.
void showgraphsettings(grcontext& g) {
  if (!g.prefForm) return;
  g.prefForm->init();
  keeponscreen(*g.prefForm);
  g.prefForm->show();
  g.prefForm->raise();
  g.prefForm->activateWindow();
}

std::function<void()> graphsettings(const grcontextP& graph) {
  // Captures the pointer variable by reference, not the graph, so the callback acts on whatever
  // graph the variable holds when it is called, and does nothing while that is null. The variable
  // must outlive the returned function.
  return [&graph] {
    if (graph) showgraphsettings(*graph);
  };
}

}  // namespace vemra
