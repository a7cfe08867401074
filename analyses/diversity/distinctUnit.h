#pragma once
// The "Taxonomic distinctness with pooled 95% conf." window: taxonomic
// diversity and distinctness of each sample with limits from subsamples of
// the pooled individuals (distinct.h).

#include <QWidget>

namespace vemra {

class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TdistinctForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdistinctForm(QWidget* owner = nullptr);

  // Takes the selection, computes and shows the window; a refused selection
  // keeps the earlier table.
  void execute();

  Tresultarea* results;
  Tgrid* distinctGrid;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
