#pragma once
// The "Contradiction details" window: for one contradiction between two
// maximal cliques of the unitary associations window, the taxon pairs that
// put clique cliq1 below clique cliq2 and those that put it above, as a graph
// of arrows between two rows of taxa and as a table. One instance, opened by
// a "Click" of the contradictions table; it keeps a copy of what it shows.

#include <QWidget>

#include <graph/grcontext.h>

#include "uacontdetailview.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vemra {

class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TuacontdetailForm : public QWidget {
  Q_OBJECT

 public:
  explicit TuacontdetailForm(QWidget* owner = nullptr);
  ~TuacontdetailForm() override;

  // Takes a copy of the contradiction, its taxon pairs and the taxon names,
  // labels the two cliques, draws the graph, fills the table and shows the
  // window.
  void execute(const Tuacontradiction& detail);
  // Redraws the graph with the current "Use taxon labels" and
  // "Reproducibilities".
  void graphplot();
  void fillgrid();

  Tresultarea* results;
  TpaintBox* graphBox;
  QCheckBox* codeCheck;
  QCheckBox* reproCheck;
  QLabel *overclique, *underclique;
  QPushButton* graphsetButton;
  Tgrid* contGrid;
  Tstandardbuttons* buttons;

  // The contradiction shown, with its arcs and the taxon names (a copy);
  // none before the first execute.
  Tuacontradiction contra;
  bool hascontra = false;
  // The graph, made at its first drawing.
  grcontextP grc;
};

}  // namespace vemra
