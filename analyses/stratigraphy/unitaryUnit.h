#pragma once
// The "Unitary Associations" window: a presence/absence selection with one
// section column, the sections to use, the options, the hard superpositions
// and marker beds typed or loaded, and "Compute", which runs the analysis
// (unitary.h) into a fresh result record that replaces the window's record
// only when the run completes. The section similarities of a new selection
// and the analysis run on the window's background task; the question on the
// Z4 listing comes at the analysis's hand-back. The result tables are filled in
// unitaryUnitTables.cpp, the plots and the squares over table cells drawn in
// unitaryUnitPlots.cpp.

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "unitary.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QRadioButton;
class QRect;
class QSpinBox;
class QTabWidget;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

// The status line's text for a step of the run (empty for none).
QString unitarysteptext(Tunitarystep step, std::int32_t number);

class TunitaryForm : public QWidget {
  Q_OBJECT

 public:
  explicit TunitaryForm(QWidget* owner = nullptr);
  ~TunitaryForm() override;

  // Takes the current selection (an open window keeps its state when the
  // selection is refused), lists its sections, fills the section
  // similarities and shows the window. Computes nothing.
  void execute();
  // Runs the analysis over the held selection with the chosen sections,
  // options and input tables.
  void compute();

  void hardsuperpos_loadButtonClick();
  void hardsuperpos_saveButtonClick();
  void loadmarkerButtonClick();
  void savemarkerButtonClick();
  // "Save as SVG": the UA table as shown, as an SVG picture.
  void uasaveButtonClick();
  // The dictionary name of a taxon code (compared in upper case, blanks
  // trimmed), or the code itself when the dictionary has none.
  QString finddict(const QString& code) const;
  // Redraws the UA table with the current "Dictionary names" and "Sort taxa".
  void drawUAtable();
  // Refills the maximal cliques table with the current "Dictionary names".
  void maxcliqfillgrid();
  // The plots, drawn again from the last result (nothing before one): the
  // graph of cliques, the biostratigraphic graph, the reproducibility graph
  // and the cumulated first against last appearances of the UAs.
  void graphcliqplot();
  void graphbioplot();
  void graphreproplot();
  void cumulplot();
  // The squares of the UA table, the reproducibility, the distribution and
  // the maximal cliques, drawn over their cells.
  void uaGridCellAfterDraw(QPainter& painter, int c, int r, const QRect& cellrect) const;
  void reproGridCellAfterDraw(QPainter& painter, int c, int r, const QRect& cellrect) const;
  void distributionGridCellAfterDraw(QPainter& painter, int c, int r, const QRect& cellrect) const;
  void maxcliqGridCellAfterDraw(QPainter& painter, int c, int r, const QRect& cellrect) const;
  // "Click" in row r of the contradictions table (target "r"): the details
  // of contradiction r in the one "Contradiction details" window.
  void contrasGridCellAnchorClick(const QString& target);

  QTabWidget* pageTabs;
  Tresultarea *controlTabs, *taxaTabs, *cliquesTabs, *cliquesgraphTabs, *uaTabs;
  // "Run"
  QListWidget* sectionListBox;
  QCheckBox* endemicCheck;
  QCheckBox* skipmaxCheck;
  QSpinBox* mergeNumber;
  QPushButton* goButton;
  QLabel* statusLabel;
  QLabel *reshorLabel, *maxcliqLabel, *uaLabel, *contraLabel, *cyclesLabel, *virtuaLabel;
  // Input and result tables
  Tgrid* secsimGrid;
  Tgrid* hardsuperposGrid;
  Tgrid* markerGrid;
  Tgrid *cooccurGrid, *virtualedgesGrid, *taxfreqGrid, *distributionGrid, *diachronGrid, *Z4Grid;
  Tgrid *maxcliqGrid, *contrasGrid, *statsGrid;
  Tgrid *longestGrid, *cherryGrid, *unmergedGrid;
  Tgrid *uaGrid, *corrGrid, *reproGrid, *realarcsGrid;
  // Table and plot options
  QCheckBox *observedCheck, *dictCheck, *sortCheck, *maxcliq_dictCheck;
  QSpinBox* taxdistribSpin;
  QLabel *taxLabel2, *taxLabel3;
  QLabel *z4Label, *z4satLabel;
  QCheckBox *hardCheck, *noncontraCheck, *contraCheck, *cycleCheck, *filledCheck2;
  QComboBox* maxcliqCombo;
  QRadioButton *taxnumRadio, *taxnameRadio, *taxdictRadio;
  QCheckBox *biostratedgeCheck, *biostratarcCheck, *biostratcycleCheck, *biostrats3Check, *filledCheck;
  QComboBox* biostratCombo;
  QCheckBox *reprosuperCheck, *repromergeCheck, *filledCheck3;
  QWidget *cliquesgraphBox, *reprographBox, *biostratgraphBox, *cumulBox;
  QPushButton *graphsetButton1, *graphsetButton2, *graphsetButton3, *graphsetButton4;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  // The selection.
  std::shared_ptr<const Tmyarray> arr;
  // The results of the last completed computation (none before).
  std::shared_ptr<Tunitaryresult> result;
  bool computed = false;
  // The UA table codes [UA][taxon] and taxon headings as shown, sorted or not.
  TarrayII uaarray;
  QStringList uaheadings;
  // The graph of cliques, the reproducibility graph, the biostratigraphic
  // graph and the cumulative plot, each made at its first drawing.
  grcontextP grc1, grc2, grc3, grc4;

 private:
  // What a computation reads besides "Compute": the sections chosen, the
  // options, and the tables of hard superpositions and marker beds with their
  // buttons.
  QList<QWidget*> runoptions_;
  void buildcontroltab();
  void buildresulttabs();
  void addplotpage(Tresultarea* tabs, const QString& caption, QWidget*& paintbox, QPushButton*& graphbutton,
                   QWidget* controls, bool square);
  void connectplotoptions();
  void installcelldrawing();
  // Draws a circle graph again: makes it on its paint box the first time
  // (axes and frame off, redraw as its rebuild), else empties it; add puts
  // in its objects; then plot and repaint.
  void drawcircle(grcontextP& grc, QWidget* paintbox, void (TunitaryForm::*redraw)(),
                  const std::function<void(grcontext&)>& add);
  void fillshowcombos();
  Tunitaryoptions options() const;
  // table names the grid in the file dialog's title ("hard marker beds").
  void loadtable(Tgrid* grid, int columns, const QString& table);
  void savetable(Tgrid* grid, int columns, const QString& table, bool confirmoverwrite);
  void setcountlabel(Tunitarycount which, std::int32_t value);
  // The second task of a run whose Z4 listing is to hold every cycle: lists
  // them into the run's results, then shows them; restore as for a stop.
  void listallcycles(const std::shared_ptr<Tunitaryresult>& found, const std::function<void()>& restore);
  // A complete run: its results taken and shown.
  void showresult(std::shared_ptr<Tunitaryresult> fresh);
  // A run that was stopped or refused: the result labels as they were.
  void restorelabels(const QList<QLabel*>& labels, const QStringList& before);
  void showZ4();
  void prepareUA();
  void fillresulttables();
  void fillcorrtable();
  void uareprofillgrid();
  void longestfillgrid();
  void fillcherrygrid();
  void fillunmergedgrid();
  void fillcontrasgrid();
  void fillrealarcsgrid();
  void fillstatsgrid();
  void cooccurfillgrid();
  void fillvirtualedges();
  void filltaxfreqgrid();
  void filldiachrongrid();
  void setupdistribution();
  void filldistributiongrid();
  void hardsuperposfillgrid();
  void markerfillgrid();
  Tresultarea* currenttabs() const;

  Tbackgroundtask* task;
};

}  // namespace vemra
