#pragma once
// The tree collection window ("Tree collection"): shows the trees of the
// program's tree collection (Tdocument::treecollection) one at a time as a
// cladogram or a phylogram (treecollectionplot.h) and deletes one tree or all
// of them. It holds no tree of its own: every drawing reads the collection
// afresh, so a collection that shrank meanwhile (a file opened, a tree
// deleted) is never read past its end.

#include <QWidget>

#include <graph/grcontext.h>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vemra {

class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TtreecollForm : public QWidget {
  Q_OBJECT

 public:
  explicit TtreecollForm(QWidget* owner = nullptr);
  ~TtreecollForm() override;

  // Counts the trees, shows the first one (the controls disabled when there
  // is none) and shows the window.
  void execute();
  // Draws tree "View tree no.:" of the collection, or the empty graph.
  void treeplot();
  void deleteoneButtonClick();
  void deleteallButtonClick();

  Tresultarea* results;
  QLabel* numtreesLabel;          // after "Number of trees:"
  QSpinBox* treeSpin;             // "View tree no.:"
  QCheckBox* branchCheck;         // "Branch lengths"
  QCheckBox* phyloCheck;          // "Phylogram"
  QPushButton* deleteoneButton;   // "Delete from collection"
  QPushButton* deleteallButton;   // "Clear collection"
  QPushButton* graphsetButton1;   // "Graph settings"
  TpaintBox* treesBox;
  Tstandardbuttons* buttons;
  grcontextP grc1;

 private:
  // The label, the enabled state of the five controls and a spin value
  // within the collection, for a collection of n trees.
  void showcount(qsizetype n);
};

}  // namespace vemra
