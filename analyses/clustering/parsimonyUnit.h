#pragma once
// The parsimony window ("Parsimony (cladistic)"): takes the selected rows as
// taxa and the selected columns as discrete characters (states 0 to 31) and,
// on "Compute", runs the bootstrap and the chosen search of the parsimony
// engine (parsimony.h) on a background task with progress and Stop. It
// shows the kept trees one at a time with their length, consistency and
// retention indices and a chosen character, the strict or majority
// consensus, and the tree lengths of an exhaustive search (parsimonyplot.h);
// it writes the matrix and the kept trees as a NEXUS file (parsimonynexus.h)
// and adds the tree shown to the program's tree collection.

#include <QWidget>

#include <array>
#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TpaintBox;
class Tparsimony;
struct Tparsimonysettings;
class Tresultarea;
class Tstandardbuttons;

class TparsimonyForm : public QWidget {
  Q_OBJECT

 public:
  explicit TparsimonyForm(QWidget* owner = nullptr);
  ~TparsimonyForm() override;

  // Takes the selection (a refused one keeps what the window held), presets
  // the method by the number of taxa and shows the window; nothing is
  // computed yet.
  void execute();
  // "Compute": bootstrap and search on the background task; the views are
  // redrawn when trees were kept. A search refused, stopped or keeping no
  // tree leaves the trees and views of the last one.
  void computeButtonClick();
  // "No. of reorderings:" and "Random seed:" only for the heuristic methods.
  void updatealgo();
  // The kept tree "View tree no.:", the consensus and the tree lengths; each
  // does nothing before a search kept trees.
  void treeplot();
  void ctreeplot();
  void plotlengths();
  void savenexusButtonClick();
  void addcollectionButtonClick();

  Tresultarea* results;
  // "Search": the groups "Algorithm", "Characters" and "Settings", disabled
  // while a search runs.
  QGroupBox* algorithmGroup;
  QGroupBox* charactersGroup;
  QGroupBox* settingsGroup;
  QRadioButton* exhaustiveRadio;
  QRadioButton* branchboundRadio;
  QRadioButton* nniRadio;
  QRadioButton* sprRadio;
  QRadioButton* tbrRadio;
  QRadioButton* unorderedRadio;
  QRadioButton* orderedRadio;
  QSpinBox* bootNumber;     // "Bootstrap replicates:"
  QSpinBox* bremerNumber;   // "Longest tree kept:"
  QSpinBox* reorderNumber;  // "No. of reorderings:"
  QSpinBox* seedNumber;     // "Random seed:"
  QLabel* reorderCaption;
  QLabel* seedCaption;
  QPushButton* computeButton;
  QLabel* evaLabel;         // "Trees evaluated:"
  QLabel* sLabel;           // "Shortest tree:"
  QLabel* nsLabel;          // "# trees stored:"
  QLabel* bootLabel;        // "Bootstrap replicates:"
  // "Trees"
  TpaintBox* treesBox;
  QLabel* nmptLabel;        // "Number of trees:"
  QSpinBox* treeSpin;       // "View tree no.:"
  QLabel* lengthLabel;      // "Tree length:"
  QLabel* ensembleCILabel;  // "Ensemble CI:"
  QLabel* ensembleRILabel;  // "Ensemble RI:"
  QCheckBox* branchCheck;   // "Branch lengths"
  QCheckBox* phyloCheck;    // "Phylogram"
  QComboBox* charCombo;     // "Character:"
  QLabel* ciLabel;          // "Consistency index:"
  QLabel* riLabel;          // "Retention index:"
  QPushButton* savenexusButton;
  QPushButton* addcollectionButton;
  QPushButton* graphsetButton;
  // "Consensus"
  TpaintBox* consensusBox;
  QRadioButton* strictRadio;
  QRadioButton* majorityRadio;
  QPushButton* graphsetButton2;
  // "Lengths"
  TpaintBox* lengthsBox;
  QPushButton* graphsetButton3;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  TmyarrayP orgarr;                    // the selection: taxa and characters
  std::shared_ptr<Tparsimony> engine;  // matrix, kept trees, consensus, tallies
  grcontextP grc1, grc2, grc3;

 private:
  // The "Output" texts that the search sets, taken over by the labels while
  // it runs.
  struct Toutput;
  QWidget* searchpage();
  QWidget* treespage();
  QWidget* consensuspage();
  QWidget* lengthspage();
  Tparsimonysettings settings() const;
  // evaLabel, sLabel, nsLabel and bootLabel, in the order of Tparsimonylabel.
  std::array<QLabel*, 4> outputlabels() const;
  void showoutput();
  void showsearch();
  bool havetrees() const;

  std::shared_ptr<Toutput> output_;  // of the search under way
  QTimer* outputTimer_;
};

}  // namespace vemra
