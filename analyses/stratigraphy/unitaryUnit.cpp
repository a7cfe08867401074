/*
 * Builds and drives the window of the unitary associations analysis: its controls, its result
 * tables and plots, and the background runs that fill them. execute checks the selected data on a
 * task and, once accepted, stores it in arr and shows the window with its earlier results dropped.
 * Compute then copies the options from the widgets, runs the calculation on the same task object
 * and receives progress as reports. An accepted outcome goes through showresult, which stores it
 * in result and refreshes the tables and graphs from there. Where many Z4 cycles are counted, a
 * second run may come in between to list them.
 */
#include "unitaryUnit.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/preparedgrid.h>
#include <platform/textfile.h>
#include <kit/resulthint.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/gridview.h>

#include "unitarytables.h"

namespace vemra {

namespace {

// Headings in row 0 and the column widths of a table.
void unitaryheadings(Tgrid* grid, const QStringList& headings, const std::vector<int>& widths) {
  // Rows are only ever added here, so entries below the headings keep their rows when the headings
  // are written again. The column count follows widths, not headings, so widths needs at least as
  // many entries as headings.
  grid->setrowcount(std::max(grid->rowcount(), 1));
  grid->setcolcount(static_cast<int>(std::max<std::size_t>(widths.size(), 1)));
  for (int c = 0; c < static_cast<int>(widths.size()); ++c) grid->setcolwidth(c, widths[static_cast<std::size_t>(c)]);
  for (int c = 0; c < headings.size(); ++c) grid->setcell(c, 0, headings[c]);
}

// A table without heading row or column.
void unitaryplain(Tgrid* grid, const std::vector<int>& widths) {
  grid->setfixedrows(0);
  grid->setfixedcols(0);
  unitaryheadings(grid, {}, widths);
}

// A table the user types into: a heading row, no heading column.
void unitaryeditable(Tgrid* grid, int rows) {
  // The grid's parent is the view that shows it, and read-only state and selection mode are set
  // there. The row count includes the heading row, so 100 rows leave 99 to type in.
  auto* view = qobject_cast<TgridView*>(grid->parent());
  if (view) {
    view->gridmodel()->readonly = false;
    view->setSelectionMode(QAbstractItemView::SingleSelection);
  }
  grid->setfixedcols(0);
  grid->setrowcount(rows);
}

// Stacks the widgets and closes the column with a stretch that keeps them at the top. addplotpage
// counts on that stretch being the last item of the layout, and on the layout being a QVBoxLayout.
QWidget* unitarycolumn(const QList<QWidget*>& widgets) {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  for (QWidget* w : widgets) layout->addWidget(w);
  layout->addStretch();
  return panel;
}

QCheckBox* unitarycheck(const QString& caption, bool on) {
  auto* check = new QCheckBox(caption);
  check->setChecked(on);
  return check;
}

// Reads from row 1, as row 0 holds the headings, and gives each row exactly the asked number of
// cells, with empty strings for columns the grid lacks. Blank rows are kept, so an untouched input
// table of 100 rows yields 99 rows of empty cells.
Ttablerows unitarygridrows(const Tgrid& grid, int columns) {
  Ttablerows rows;
  for (int r = 1; r < grid.rowcount(); ++r) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) cells << (c < grid.colcount() ? grid.cells(c, r) : QString());
    rows.push_back(cells);
  }
  return rows;
}

constexpr int unitaryinputrows = 100;
constexpr int unitaryplotsize = 472;

// Holds a paint box as the largest square that fits, from the top left (a
// square as wide as the panel would be cut off below in a wide window).
class Tuasquarepanel : public QWidget {
 public:
  // The box becomes a child of the panel, so Qt deletes it with the panel. No layout manages it:
  // resizeEvent alone sets its geometry.
  explicit Tuasquarepanel(QWidget* box) : box_(box) {
    box->setParent(this);
    setMinimumSize(100, 100);
  }
  QSize sizeHint() const override { return {unitaryplotsize, unitaryplotsize}; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // A panel of 600 by 400 gives the box 400 by 400 at the top left and leaves the 200 at the
    // right empty.
    const int side = std::min(width(), height());
    box_->setGeometry(0, 0, side, side);
  }

 private:
  QWidget* box_;
};

// The headings of the section similarities, no heading column.
void unitarysimilarityheadings(Tgrid* grid) {
  grid->setfixedcols(0);
  unitaryheadings(grid,
                  {QStringLiteral("Section 1"), QStringLiteral("Section 2"), QStringLiteral("Common species"),
                   QStringLiteral("Percentage")},
                  {120, 120, 120, 120});
}

// The section similarities table, made on the command's run.
Tpreparedgrid unitarysimilaritytable(const std::vector<Tsectionsimilarity>& sims) {
  // Works on a grid of its own and touches no widget of the window, since it runs on the task;
  // execute's hand-back puts the finished table on show.
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& g = *table;
  unitarysimilarityheadings(&g);
  // One row more than the similarities, for the headings; with no pair of sections only the
  // heading row is left.
  g.setrowcount(static_cast<int>(sims.size()) + 1);
  for (std::size_t i = 0; i < sims.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    g.setcell(0, r, sims[i].section1);
    g.setcell(1, r, sims[i].section2);
    g.setcell(2, r, QString::number(sims[i].common));
    g.setcell(3, r, QString::number(sims[i].percentage));
  }
  return table;
}

// What the command's run hands back: the section similarities table, or the
// refusal of the selection's sections.
struct Tunitarysectionsrun {
  // Filled only when refusal is empty, so it must not be dereferenced before the refusal has been
  // dealt with.
  Tpreparedgrid similarities;
  QString refusal;
};

// What "Copy" takes from a plot page: the paint box's bitmap.
std::function<QImage()> unitarypicture(QWidget* box) {
  // The bitmap is read when the function is called, so a copy takes the plot as it is then and not
  // as it was when the page was built. The cast needs box to be a TpaintBox, which is what
  // addplotpage passes.
  return [box] { return static_cast<TpaintBox*>(box)->bitmap; };
}

}  // namespace

// Words a progress step for the status label. The number matters only for the taxon superpositions
// and the cycle passes, where 3 gives "Removing cycles pass 3"; the other steps ignore it.
QString unitarysteptext(Tunitarystep step, std::int32_t number) {
  switch (step) {
    case Tunitarystep::none: return {};
    case Tunitarystep::settingup: return QStringLiteral("Setting up data ...");
    case Tunitarystep::residualhorizons: return QStringLiteral("Residual horizons ...");
    case Tunitarystep::taxonsuperpositions: return QStringLiteral("Superpositions: taxon ") + QString::number(number);
    case Tunitarystep::superpositions: return QStringLiteral("Superpositions of taxa ...");
    case Tunitarystep::maximalcliques: return QStringLiteral("Maximal cliques ...");
    case Tunitarystep::removingcycles: return QStringLiteral("Removing cycles pass ") + QString::number(number);
    case Tunitarystep::generatinguas: return QStringLiteral("Generating UAs ...");
    case Tunitarystep::z4cycles: return QStringLiteral("Z4 cycles ...");
    case Tunitarystep::postprocessing: return QStringLiteral("Postprocessing ...");
  }
  return {};
}

TunitaryForm::TunitaryForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing the window deletes the form, so it has to be created with new and pointers to it end
  // with the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Unitary Associations"));
  resize(641, 564);

  pageTabs = new QTabWidget(this);
  // Must exist before buildcontroltab, which places it in the "Run" page.
  goButton = new QPushButton(QStringLiteral("Compute"));
  buildcontroltab();
  buildresulttabs();

  buttons = new Tstandardbuttons(this, nullptr, QStringLiteral("unitary.html"));
  buttons->oncopy = [this] { currenttabs()->copy(); };
  // Needs runoptions_ filled, so it comes after buildcontroltab. The close button and the Compute
  // button are added here because runoptions_ holds only the inputs of a run.
  busy = new Tbusystate(this, QList<QWidget*>{buttons->closeButton, goButton} + runoptions_);
  task = new Tbackgroundtask(busy);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pageTabs, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // compute is reached through whenidle and still tests processing() itself before it starts a
  // run.
  connect(goButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { compute(); }); });
}

TunitaryForm::~TunitaryForm() = default;

// Builds the inputs of a run and the labels for its counts. Whatever options() reads is created
// here, and the containers of those inputs are gathered in runoptions_ for the busy state.
void TunitaryForm::buildcontroltab() {
  controlTabs = new Tresultarea;
  pageTabs->addTab(controlTabs, QStringLiteral("Control"));

  // "Run"
  auto* run = new QWidget;
  sectionListBox = new QListWidget;
  sectionListBox->setSelectionMode(QAbstractItemView::MultiSelection);
  endemicCheck = unitarycheck(QStringLiteral("Null endemic taxa"), false);
  skipmaxCheck = unitarycheck(QStringLiteral("Skip max cliques step"), false);
  mergeNumber = new QSpinBox;
  mergeNumber->setRange(0, 100);
  auto* merge = new QHBoxLayout;
  merge->addWidget(new QLabel(QStringLiteral("Gk merge threshold:")));
  merge->addWidget(mergeNumber);
  merge->addStretch();
  auto* optionsbox = new QGroupBox;
  auto* optionslayout = new QVBoxLayout(optionsbox);
  optionslayout->addWidget(endemicCheck);
  optionslayout->addWidget(skipmaxCheck);
  optionslayout->addLayout(merge);
  statusLabel = new QLabel;
  auto* output = new QFormLayout;
  // Adds a captioned row to the output form and returns its empty label, which setcountlabel fills
  // during a run.
  auto outputlabel = [&](const QString& caption) {
    auto* label = new QLabel;
    output->addRow(caption, label);
    return label;
  };
  reshorLabel = outputlabel(QStringLiteral("Residual horizons:"));
  maxcliqLabel = outputlabel(QStringLiteral("Maximal cliques:"));
  uaLabel = outputlabel(QStringLiteral("Unitary associations:"));
  contraLabel = outputlabel(QStringLiteral("Contradictions:"));
  cyclesLabel = outputlabel(QStringLiteral("Cliques in cycles:"));
  virtuaLabel = outputlabel(QStringLiteral("Resid. virtual edges:"));
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Select sections from list:")));
  left->addWidget(sectionListBox, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("Options:")));
  right->addWidget(optionsbox);
  right->addWidget(goButton, 0, Qt::AlignLeft);
  right->addWidget(statusLabel);
  right->addWidget(new QLabel(QStringLiteral("Output:")));
  right->addLayout(output);
  right->addStretch();
  auto* runlayout = new QHBoxLayout(run);
  runlayout->addLayout(left, 1);
  runlayout->addLayout(right, 1);
  controlTabs->addpage(run, QStringLiteral("Run"));

  secsimGrid = controlTabs->addgrid(QStringLiteral("Section similarities"),
                                    new QLabel(QStringLiteral("Taxa common to two sections")), true);
  unitarysimilarityheadings(secsimGrid);

  auto* hardpanel = new QWidget;
  auto* hardrow = new QHBoxLayout(hardpanel);
  auto* hardload = new QPushButton(QStringLiteral("Load from file"));
  auto* hardsave = new QPushButton(QStringLiteral("Save to file"));
  hardrow->addWidget(hardload);
  hardrow->addWidget(hardsave);
  hardrow->addStretch();
  hardsuperposGrid = controlTabs->addgrid(QStringLiteral("Hard taxon superpositions"), hardpanel, true);
  // The row count is set before the headings are written; unitaryheadings then keeps the 100 rows
  // and adds only the columns and their captions.
  unitaryeditable(hardsuperposGrid, unitaryinputrows);
  hardsuperposfillgrid();

  auto* markerpanel = new QWidget;
  auto* markerrow = new QHBoxLayout(markerpanel);
  auto* markerload = new QPushButton(QStringLiteral("Load from file"));
  auto* markersave = new QPushButton(QStringLiteral("Save to file"));
  markerrow->addWidget(new QLabel(QStringLiteral("Note: Only one of \"Sample below\" or \"Sample above\" needed")));
  markerrow->addWidget(markerload);
  markerrow->addWidget(markersave);
  markerrow->addStretch();
  markerGrid = controlTabs->addgrid(QStringLiteral("Hard marker beds"), markerpanel, true);
  unitaryeditable(markerGrid, unitaryinputrows);
  markerfillgrid();
  // The inputs a run depends on, given to the busy state by the constructor. The group box stands
  // for the two check boxes and the threshold inside it, and the tables are entered by their
  // views, the parents of the grids. A new run input belongs in this list as well as in options().
  runoptions_ = {sectionListBox, optionsbox, hardpanel, qobject_cast<QWidget*>(hardsuperposGrid->parent()),
                 markerpanel, qobject_cast<QWidget*>(markerGrid->parent())};

  connect(hardload, &QPushButton::clicked, this, &TunitaryForm::hardsuperpos_loadButtonClick);
  connect(hardsave, &QPushButton::clicked, this, &TunitaryForm::hardsuperpos_saveButtonClick);
  connect(markerload, &QPushButton::clicked, this, &TunitaryForm::loadmarkerButtonClick);
  connect(markersave, &QPushButton::clicked, this, &TunitaryForm::savemarkerButtonClick);
}

// A plot page: the paint box at the design size with its controls and
// "Graph settings" at its right; "Copy" takes the box's bitmap. A square box
// stays square as the window is resized.
void TunitaryForm::addplotpage(Tresultarea* tabs, const QString& caption, QWidget*& paintbox,
                               QPushButton*& graphbutton, QWidget* controls, bool square) {
  auto* page = new QWidget;
  auto* box = new TpaintBox;
  // The paint box is handed back through paintbox and the button through graphbutton, so the
  // caller's members are set once this returns.
  box->panzoom = false;
  sethint(box, QString::fromLatin1(computehint));
  paintbox = box;
  // Qt fills the background with the palette's Window colour only when auto-fill is on, so both
  // settings are needed for a white plot area.
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, Qt::white);
  box->setPalette(palette);
  QWidget* shown = box;
  if (square) {
    // The panel takes the box's place in the row and brings its own minimum size; a box without a
    // panel gets the same 100 by 100 minimum directly.
    shown = new Tuasquarepanel(box);
  } else {
    box->setMinimumSize(100, 100);
  }
  box->resize(unitaryplotsize, unitaryplotsize);
  graphbutton = new QPushButton(QStringLiteral("Graph settings"));
  // Under the controls, above the stretch that closes their column.
  auto* column = static_cast<QVBoxLayout*>(controls->layout());
  column->insertWidget(column->count() - 1, graphbutton);
  auto* row = new QHBoxLayout(page);
  row->addWidget(shown, 1);
  row->addWidget(controls);
  tabs->addpage(page, caption, unitarypicture(box));
}

// Builds the pages for results, which stay without data until showresult runs. Each top-level page
// must be a Tresultarea, since currenttabs casts the current page to that type without a test.
void TunitaryForm::buildresulttabs() {
  // "Taxa"
  taxaTabs = new Tresultarea;
  pageTabs->addTab(taxaTabs, QStringLiteral("Taxa"));
  auto* taxonbox = new QGroupBox(QStringLiteral("Taxon"));
  auto* taxonlayout = new QVBoxLayout(taxonbox);
  taxnumRadio = new QRadioButton(QStringLiteral("Numbers"));
  taxnumRadio->setChecked(true);
  taxnameRadio = new QRadioButton(QStringLiteral("Names"));
  taxdictRadio = new QRadioButton(QStringLiteral("Dictionary"));
  taxdictRadio->setEnabled(false);
  for (QRadioButton* b : {taxnumRadio, taxnameRadio, taxdictRadio}) taxonlayout->addWidget(b);
  biostratedgeCheck = unitarycheck(QStringLiteral("Co-occurrences"), true);
  biostratarcCheck = unitarycheck(QStringLiteral("Superpositions"), false);
  biostratcycleCheck = unitarycheck(QStringLiteral("Cn cycles"), false);
  biostrats3Check = unitarycheck(QStringLiteral("S3 cycles"), false);
  biostratCombo = new QComboBox;
  filledCheck = unitarycheck(QStringLiteral("Filled arrows"), true);
  addplotpage(taxaTabs, QStringLiteral("Biostrat graph"), biostratgraphBox, graphsetButton3,
              unitarycolumn({taxonbox, biostratedgeCheck, biostratarcCheck, biostratcycleCheck, biostrats3Check,
                             new QLabel(QStringLiteral("Show taxa")), biostratCombo, filledCheck}),
              true);
  cooccurGrid = taxaTabs->addgrid(QStringLiteral("Co-occurrences"));
  unitaryheadings(cooccurGrid,
                  {QStringLiteral("Taxon 1"), QStringLiteral("Taxon 2"), QStringLiteral("Cooccurrences"),
                   QStringLiteral("Superpositions"), QStringLiteral("Ratio"), QStringLiteral("FAD tax 1 (sol)")},
                  {90, 90, 90, 90, 90, 90});
  virtualedgesGrid = taxaTabs->addgrid(QStringLiteral("Virtual edges"));
  unitaryheadings(virtualedgesGrid, {QStringLiteral("Taxon 1"), QStringLiteral("Taxon 2"), QStringLiteral("Frequency")},
                  {150, 150, 150});
  taxfreqGrid = taxaTabs->addgrid(QStringLiteral("Frequencies"));
  unitaryheadings(taxfreqGrid, {QStringLiteral("Taxon"), QStringLiteral("Localities")}, {100, 80});
  taxdistribSpin = new QSpinBox;
  // Set before the signal is connected: Qt moves the value from its default 0 to 1 here and emits
  // valueChanged, which would otherwise call filldistributiongrid while distributionGrid has not
  // been created yet.
  taxdistribSpin->setRange(1, 1);
  connect(taxdistribSpin, &QSpinBox::valueChanged, this, &TunitaryForm::filldistributiongrid);
  taxLabel2 = new QLabel;
  taxLabel3 = new QLabel;
  distributionGrid = taxaTabs->addgrid(
      QStringLiteral("Distribution"),
      unitarycolumn({new QLabel(QStringLiteral("Taxon:")), taxdistribSpin, taxLabel2, taxLabel3}));
  distributionGrid->setcolwidth(0, 60);
  diachronGrid = taxaTabs->addgrid(QStringLiteral("Diachronism"));
  // All 17 columns are 50 wide except column 1, which gets 96. The vector's length also sets the
  // column count, so it has to keep pace with the headings below.
  std::vector<int> diachronwidths(17, 50);
  diachronwidths[1] = 96;
  unitaryheadings(diachronGrid,
                  {QStringLiteral("Taxon"), QString(), QStringLiteral("FADmin"), QString(), QStringLiteral("Section"),
                   QStringLiteral("FADmax"), QString(), QStringLiteral("Section"), QStringLiteral("Da"),
                   QStringLiteral("LADmin"), QString(), QStringLiteral("Section"), QStringLiteral("LADmax"), QString(),
                   QStringLiteral("Section"), QStringLiteral("Dd"), QStringLiteral("Dt")},
                  diachronwidths);
  z4Label = new QLabel;
  z4satLabel = new QLabel;
  Z4Grid = taxaTabs->addgrid(QStringLiteral("Z4 cycles"),
                             unitarycolumn({new QLabel(QStringLiteral("Z4 cycles:")), z4Label,
                                            new QLabel(QStringLiteral("Saturation index:")), z4satLabel}));
  // There is no heading row, so showZ4 writes the first cycle into row 0.
  unitaryplain(Z4Grid, {90, 90, 90, 90});

  // "Cliques"
  cliquesTabs = new Tresultarea;
  pageTabs->addTab(cliquesTabs, QStringLiteral("Cliques"));
  maxcliq_dictCheck = unitarycheck(QStringLiteral("Dictionary names"), false);
  maxcliqGrid = cliquesTabs->addgrid(QStringLiteral("Maximal cliques"), unitarycolumn({maxcliq_dictCheck}));
  // clicked is emitted for the user's clicks and not for setChecked, so code can change the box
  // without refilling the grid.
  connect(maxcliq_dictCheck, &QCheckBox::clicked, this, &TunitaryForm::maxcliqfillgrid);
  maxcliqGrid->setfixedcols(2);
  unitaryheadings(maxcliqGrid, {}, {32, 96});
  contrasGrid = cliquesTabs->addgrid(QStringLiteral("Contradictions"));
  unitaryheadings(contrasGrid,
                  {QStringLiteral("Clique i"), QStringLiteral("Clique j"), QStringLiteral("i below j"),
                   QStringLiteral("j below i"), QStringLiteral("Ratio"), QStringLiteral("Details")},
                  {96, 96, 100, 100, 100, 100});
  // "Click" under "Details" opens the details of its row.
  auto* contrasview = qobject_cast<TgridView*>(contrasGrid->parent());
  // A cell counts as a link only in column 5, below the heading row and when it has text, so rows
  // without details cannot be clicked.
  contrasview->setlinkcells([this](int c, int r) { return c == 5 && r >= 1 && !contrasGrid->cellempty(c, r); });
  connect(contrasview, &TgridView::linkclicked, this,
          [this](int, int r) { contrasGridCellAnchorClick(QString::number(r)); });
  statsGrid = cliquesTabs->addgrid(QStringLiteral("Statistics"));
  unitaryheadings(statsGrid,
                  {QStringLiteral("Clique"), QStringLiteral("Z"), QStringLiteral("Zfrac"), QStringLiteral("D"),
                   QStringLiteral("Dfrac"), QStringLiteral("V"), QStringLiteral("Vfrac"), QStringLiteral("C"),
                   QStringLiteral("Cfrac")},
                  {90, 67, 67, 67, 67, 67, 67, 67, 67});

  // "Cliques graph"
  cliquesgraphTabs = new Tresultarea;
  pageTabs->addTab(cliquesgraphTabs, QStringLiteral("Cliques graph"));
  hardCheck = unitarycheck(QStringLiteral("Hard superpositions"), true);
  noncontraCheck = unitarycheck(QStringLiteral("Simple superpositions"), true);
  contraCheck = unitarycheck(QStringLiteral("Contradictory superpos."), true);
  cycleCheck = unitarycheck(QStringLiteral("Cycles"), false);
  maxcliqCombo = new QComboBox;
  filledCheck2 = unitarycheck(QStringLiteral("Filled arrows"), true);
  addplotpage(cliquesgraphTabs, QStringLiteral("Graph of cliques"), cliquesgraphBox, graphsetButton1,
              unitarycolumn({hardCheck, noncontraCheck, contraCheck, cycleCheck,
                             new QLabel(QStringLiteral("Show cliques")), maxcliqCombo, filledCheck2}),
              true);
  longestGrid = cliquesgraphTabs->addgrid(QStringLiteral("Longest path"));
  unitaryplain(longestGrid, {40, 185});
  cherryGrid = cliquesgraphTabs->addgrid(QStringLiteral("Dead ends+islands"));
  unitaryplain(cherryGrid, {40, 185});
  unmergedGrid = cliquesgraphTabs->addgrid(QStringLiteral("Unmerged cliques"));
  unitaryplain(unmergedGrid, {40, 185});

  // "UAs"
  uaTabs = new Tresultarea;
  pageTabs->addTab(uaTabs, QStringLiteral("UAs"));
  observedCheck = unitarycheck(QStringLiteral("Discontinuities"), false);
  dictCheck = unitarycheck(QStringLiteral("Dictionary names"), false);
  sortCheck = unitarycheck(QStringLiteral("Sort taxa"), true);
  auto* uasave = new QPushButton(QStringLiteral("Save as SVG"));
  connect(uasave, &QPushButton::clicked, this, &TunitaryForm::uasaveButtonClick);
  // Each of these boxes only redraws the table from the result at hand. As clicked ignores
  // setChecked, prepareUA can clear dictCheck without setting off a redraw.
  for (QCheckBox* check : {observedCheck, dictCheck, sortCheck})
    connect(check, &QCheckBox::clicked, this, &TunitaryForm::drawUAtable);
  uaGrid = uaTabs->addgrid(QStringLiteral("UA table"), unitarycolumn({observedCheck, dictCheck, sortCheck, uasave}));
  unitaryheadings(uaGrid, {QStringLiteral("UA"), QStringLiteral("N"), QStringLiteral("D")}, {32, 32, 40});
  corrGrid = uaTabs->addgrid(QStringLiteral("Correlations"));
  unitaryheadings(corrGrid,
                  {QStringLiteral("Section"), QStringLiteral("Level"), QStringLiteral("First UA"),
                   QStringLiteral("Last UA")},
                  {100, 100, 100, 100});
  reproGrid = uaTabs->addgrid(QStringLiteral("Reproducibility"));
  reproGrid->setdefaultsizes(20, 40);
  reproGrid->setcolwidth(0, 32);
  reprosuperCheck = unitarycheck(QStringLiteral("Superpositions"), true);
  repromergeCheck = unitarycheck(QStringLiteral("Suggested merges"), false);
  filledCheck3 = unitarycheck(QStringLiteral("Filled arrows"), true);
  addplotpage(uaTabs, QStringLiteral("Reprod. graph"), reprographBox, graphsetButton2,
              unitarycolumn({reprosuperCheck, repromergeCheck, filledCheck3}), true);
  // The only plot page with no controls besides "Graph settings", and the only one whose box fills
  // the whole area instead of staying square.
  addplotpage(uaTabs, QStringLiteral("Cumulative"), cumulBox, graphsetButton4, unitarycolumn({}), false);
  realarcsGrid = uaTabs->addgrid(QStringLiteral("Real arcs"));
  unitaryheadings(realarcsGrid, {QStringLiteral("UA above"), QStringLiteral("UA below"), QStringLiteral("Frequency")},
                  {120, 120, 120});
  // These widgets change how a result is shown and not how it is computed: options() reads none of
  // them. A control that feeds the computation belongs in runoptions_ instead.
  setdisplayonly({taxnumRadio, taxnameRadio, taxdictRadio, biostratedgeCheck, biostratarcCheck, biostratcycleCheck,
                  biostrats3Check, biostratCombo, filledCheck, taxdistribSpin, maxcliq_dictCheck, hardCheck,
                  noncontraCheck, contraCheck, cycleCheck, maxcliqCombo, filledCheck2, observedCheck, dictCheck,
                  sortCheck, reprosuperCheck, repromergeCheck, filledCheck3});
  // Both calls stand last, when the controls, paint boxes and grids of both build methods exist.
  connectplotoptions();
  installcelldrawing();
}

Tresultarea* TunitaryForm::currenttabs() const {
  // Valid because every page added to pageTabs is a Tresultarea.
  return static_cast<Tresultarea*>(pageTabs->currentWidget());
}

// Writes only the heading row and the column widths and clears nothing. Its two columns must match
// the column count that options() and the load and save handlers pass for this table.
void TunitaryForm::hardsuperposfillgrid() {
  unitaryheadings(hardsuperposGrid, {QStringLiteral("Taxon above"), QStringLiteral("Taxon below")}, {200, 200});
}

// Its three columns must match the count of 3 that options() and the marker load and save handlers
// use.
void TunitaryForm::markerfillgrid() {
  unitaryheadings(markerGrid,
                  {QStringLiteral("Sample below"), QStringLiteral("Sample above"), QStringLiteral("Marker name")},
                  {150, 150, 150});
}

// Opens the window on the current selection. Nothing in the window changes until the hand-back has
// accepted the sections, so a selection that is turned down leaves an earlier one and its results
// in place.
void TunitaryForm::execute() {
  std::shared_ptr<const Tmyarray> selection = fetchaccepted(checkunitaryselection);
  if (!selection) return;
  // The sections are checked and compared on the task; the hand-back takes
  // the selection with them.
  task->start(
      [selection] {
        Tunitarysections sections = unitarysections(*selection);
        Tunitarysectionsrun run;
        // The refusal is moved out first, and the table is made only if it is empty; a refused
        // selection costs no grid.
        run.refusal = std::move(sections.refusal);
        if (run.refusal.isEmpty()) run.similarities = unitarysimilaritytable(sections.similarities);
        return run;
      },
      [this, selection](Tunitarysectionsrun& run) {
        if (!showrunboxes({}, run.refusal)) return;
        // From here on the window works on the new data. The task shares ownership of the
        // selection through its capture, so the data outlives the run whatever happens to arr.
        arr = selection;
        statusLabel->clear();
        for (QLabel* label : {reshorLabel, maxcliqLabel, uaLabel, contraLabel, cyclesLabel, virtuaLabel})
          label->clear();
        // The old result refers to taxa by their number in the previous arr, so it must not
        // survive the change of data.
        result.reset();
        computed = false;
        sectionListBox->clear();
        sectionListBox->addItems(arr->group1names);
        // A fresh selection starts with all its sections taking part in the computation.
        sectionListBox->selectAll();
        showprepared(*secsimGrid, *run.similarities);
        hardsuperposfillgrid();
        markerfillgrid();
        show();
      });
}

// Takes a snapshot of the run inputs by value, so the task needs no widget. selectedsections gets
// one flag per list entry in the order of group1names: three sections with the second one
// deselected give true, false, true.
Tunitaryoptions TunitaryForm::options() const {
  Tunitaryoptions o;
  for (int i = 0; i < sectionListBox->count(); ++i) o.selectedsections.push_back(sectionListBox->item(i)->isSelected());
  o.nullendemic = endemicCheck->isChecked();
  o.skipmaxcliques = skipmaxCheck->isChecked();
  o.mergethreshold = mergeNumber->value();
  o.hardrows = unitarygridrows(*hardsuperposGrid, 2);
  o.markerrows = unitarygridrows(*markerGrid, 3);
  return o;
}

void TunitaryForm::compute() {
  // arr is null until execute has accepted a selection.
  if (!arr || busy->processing()) return;
  // The run can be stopped: the window then keeps the results, labels and
  // choices it showed.
  const QList<QLabel*> labels = {reshorLabel, maxcliqLabel, uaLabel, contraLabel, cyclesLabel, virtuaLabel};
  QStringList before;
  // The texts are saved in the order of labels, which restorelabels relies on, and cleared so that
  // no old count stands beside the counts of the new run.
  for (QLabel* label : labels) {
    before << label->text();
    label->clear();
  }
  const auto restore = [this, labels, before] { restorelabels(labels, before); };
  // The run reports its steps and counts as numbers; the window words them
  // on the user-interface thread, where the task's reports run before the
  // hand-back.
  const auto showstep = [this](Tunitarystep step, std::int32_t number) {
    statusLabel->setText(unitarysteptext(step, number));
  };
  const auto showcount = [this](Tunitarycount which, std::int32_t value) { setcountlabel(which, value); };
  task->startstoppable(
      [data = arr, o = options(), showstep, showcount](const Tbackgroundtask::Treporter& reporter) {
        Tunitaryprogress progress;
        progress.status = [&reporter, showstep](Tunitarystep step, std::int32_t number) {
          // The inner function is carried out later on another thread, so it holds the step and
          // number by value; only the reporter, which belongs to the run, is held by reference.
          // reporter.check() after each report gives the run a regular point to stop at.
          reporter.report([showstep, step, number] { showstep(step, number); });
          reporter.check();
        };
        progress.count = [&reporter, showcount](Tunitarycount which, std::int32_t value) {
          reporter.report([showcount, which, value] { showcount(which, value); });
          reporter.check();
        };
        // For stretches of the computation that have nothing to report but should still be
        // stoppable.
        progress.check = [&reporter] { reporter.check(); };
        return std::make_shared<Tunitaryresult>(computeunitary(*data, o, progress));
      },
      [this, restore](const std::shared_ptr<Tunitaryresult>& found) {
        // result has not been touched yet, so putting the labels back is enough to return to the
        // former state.
        if (!showrunboxes(found->warnings, found->refusal)) {
          restore();
          return;
        }
        // The Z4 question waits for the count; with No the run goes on in a
        // second task that lists every cycle.
        if (found->z4.count >= z4listlimit && !dialogs().confirm(QString::fromLatin1(z4question))) {
          // This still runs inside the first task's hand-back, so the second run is started
          // through whenidle. It takes restore along, so stopping it also brings back the labels
          // from before the first run.
          busy->whenidle([this, found, restore] { listallcycles(found, restore); });
          return;
        }
        showresult(found);
      },
      restore);
}

// Completes the Z4 list inside the result already found, without computing the rest again, and
// hands the same object back. The window gets it only in showresult, so a stop here leaves the
// earlier result on show.
void TunitaryForm::listallcycles(const std::shared_ptr<Tunitaryresult>& found, const std::function<void()>& restore) {
  task->startstoppable(
      [found](const Tbackgroundtask::Treporter& reporter) {
        listallZ4(*found, [&reporter] { reporter.check(); });
        return found;
      },
      [this](const std::shared_ptr<Tunitaryresult>& listed) { showresult(listed); }, restore);
}

// Takes over a finished result and refreshes the window from it. result is set first because the
// steps below read it, and prepareUA settles dictCheck before the tables are filled. The count
// labels are left alone, as the run's reports have set them already.
void TunitaryForm::showresult(std::shared_ptr<Tunitaryresult> fresh) {
  result = std::move(fresh);
  computed = true;
  showZ4();
  prepareUA();
  fillresulttables();
  fillshowcombos();
  graphcliqplot();
  graphreproplot();
  graphbioplot();
  cumulplot();
  statusLabel->clear();
}

void TunitaryForm::restorelabels(const QList<QLabel*>& labels, const QStringList& before) {
  // Needs both lists in the same order and of the same length, as compute builds them.
  for (int i = 0; i < labels.size(); ++i) labels[i]->setText(before[i]);
  statusLabel->clear();
}

// Runs on the user-interface thread as a report of the task. A new Tunitarycount value needs its
// own case here, because label starts as null and is used right after the switch.
void TunitaryForm::setcountlabel(Tunitarycount which, std::int32_t value) {
  QLabel* label = nullptr;
  switch (which) {
    case Tunitarycount::residualhorizons: label = reshorLabel; break;
    case Tunitarycount::maxcliques: label = maxcliqLabel; break;
    case Tunitarycount::contradictions: label = contraLabel; break;
    case Tunitarycount::cycles: label = cyclesLabel; break;
    case Tunitarycount::virtualedges: label = virtuaLabel; break;
    case Tunitarycount::uas: label = uaLabel; break;
  }
  label->setText(QString::number(value));
}

// The listed Z4 cycles as rows of taxon names, their count and, for more than
// three taxa, the saturation index.
void TunitaryForm::showZ4() {
  const Tz4cycles& z4 = result->z4;
  Tgrid& g = *Z4Grid;
  g.beginupdate();
  // At least one row stays, so a result without cycles shows a single blank row.
  g.setrowcount(std::max<int>(1, static_cast<int>(z4.rows.size())));
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  for (std::size_t r = 0; r < z4.rows.size(); ++r)
    for (int c = 0; c < 4; ++c) g.setcell(c, static_cast<int>(r), arr->colnames[z4.rows[r][static_cast<std::size_t>(c)] - 1]);
  g.endupdate();
  // The count comes from the result and not from the number of rows, as the list may hold fewer
  // cycles than were counted.
  z4Label->setText(QString::number(z4.count));
  if (result->numspecies > 3) z4satLabel->setText(myfloat(z4saturation(z4.count, result->numspecies), 4, 3));
}

// "Dictionary names" of the UA table works only with a taxon dictionary.
void TunitaryForm::prepareUA() {
  const bool dictionary = document().hasdictionary();
  // Cleared before it is disabled, so a box the user can no longer reach is not left checked. With
  // a dictionary the user's choice stays.
  if (!dictionary) dictCheck->setChecked(false);
  dictCheck->setEnabled(dictionary);
}

void TunitaryForm::loadtable(Tgrid* grid, int columns, const QString& table) {
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Load %1").arg(table);
  dialog.filter = QStringLiteral("All files (*.*);;Text files (*.txt)");
  if (!dialogs().opendialog(dialog)) return;
  QByteArray bytes;
  // The file is read before the grid is touched, so a cancelled dialog or an unreadable file
  // leaves the entries as they were.
  if (!readbytes(dialog.filename, bytes)) {
    dialogs().showerror(QStringLiteral("Could not open file"));
    return;
  }
  const Ttablerows rows = parsetabletext(bytes, columns);
  grid->beginupdate();
  // Clears everything below the headings first; otherwise a shorter file would leave old entries
  // under its last row.
  grid->clearcells(0, 1, grid->colcount() - 1, grid->rowcount() - 1);
  // The table grows but never shrinks: 10 rows from a file keep the 100 rows for typing, while 150
  // rows make it 151 with the heading.
  grid->setrowcount(std::max(grid->rowcount(), static_cast<int>(rows.size()) + 1));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < columns; ++c) grid->setcell(c, static_cast<int>(r) + 1, rows[r][c]);
  grid->endupdate();
}

void TunitaryForm::savetable(Tgrid* grid, int columns, const QString& table, bool confirmoverwrite) {
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save %1").arg(table);
  dialog.filter = QStringLiteral("Text (*.txt)");
  dialog.confirmoverwrite = confirmoverwrite;
  if (!dialogs().savedialog(dialog)) return;
  // Passes on every row below the headings, blank ones included, in the same form that options()
  // gives to the run.
  writedatafile(dialog.filename, tabletext(unitarygridrows(*grid, columns), columns));
}

void TunitaryForm::hardsuperpos_loadButtonClick() {
  // Waits for an idle window, as the handlers below do, so that files are not loaded into an input
  // table in the middle of a run.
  busy->whenidle([this] { loadtable(hardsuperposGrid, 2, QStringLiteral("hard taxon superpositions")); });
}

void TunitaryForm::hardsuperpos_saveButtonClick() {
  busy->whenidle([this] { savetable(hardsuperposGrid, 2, QStringLiteral("hard taxon superpositions"), true); });
}

void TunitaryForm::loadmarkerButtonClick() {
  busy->whenidle([this] { loadtable(markerGrid, 3, QStringLiteral("hard marker beds")); });
}

void TunitaryForm::savemarkerButtonClick() {
  busy->whenidle([this] { savetable(markerGrid, 3, QStringLiteral("hard marker beds"), false); });
}

}  // namespace vemra
