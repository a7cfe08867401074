#pragma once
// The similarity and distance window ("Similarity and distance indices"):
// the matrix of the index chosen in corrCombo between all selected rows, in
// the index's own kind (similarities for the similarity indices, distances
// for the distance indices, "Mixed" and "User-supplied similarity", metres
// for "Geographical distance"), rebuilt when the index changes. The build
// runs on the background task with its progress and "Stop"; the index and
// Close wait meanwhile.

#include <QWidget>

#include <numerics/records.h>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tdistancecombo;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TsimilarityForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsimilarityForm(QWidget* owner = nullptr);

  // Takes the current selection (a refused one keeps the window as it was),
  // shows the window and starts building the matrix.
  void execute();
  // Starts building the matrix of the chosen index from the held selection
  // on the background task, which fills the grid's cells too (the matrix
  // cells empty after a failed build); the hand-back puts them into the
  // window's grid. Nothing while busy.
  void recompute();

  Tdistancecombo* corrCombo;
  Tresultarea* results;
  Tgrid* simGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  // The selection shown; the window owns it.
  TmyarrayP arr;
  std::int32_t M = 0, N = 0;

 private:
  // recompute from a new selection (nullptr: the held one), which the
  // hand-back takes in with its matrix: a stopped run leaves the window's
  // selection and matrix as they were.
  void build(TmyarrayP fresh);

  Tbackgroundtask* task;
};

}  // namespace vemra
