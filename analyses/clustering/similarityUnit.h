#pragma once
// The similarity and distance window ("Similarity and distance indices"):
// the matrix of the index chosen in corrCombo between all selected rows, in
// the index's own kind (similarities for the similarity indices, distances
// for the distance indices, "Mixed" and "User-supplied similarity", metres
// for "Geographical distance"), rebuilt at once when the index changes.

#include <QWidget>

#include <numerics/records.h>

namespace vemra {

class Tdistancecombo;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TsimilarityForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsimilarityForm(QWidget* owner = nullptr);

  // Takes the current selection (a refused one keeps the window as it was),
  // shows the window and builds the matrix.
  void execute();
  // Builds the matrix of the chosen index from the held selection and fills
  // the grid; after a failed build the matrix cells are empty.
  void recompute();

  Tdistancecombo* corrCombo;
  Tresultarea* results;
  Tgrid* simGrid;
  Tstandardbuttons* buttons;

  // The selection shown; the window owns it.
  TmyarrayP arr;
  std::int32_t M = 0, N = 0;
};

}  // namespace vemra
