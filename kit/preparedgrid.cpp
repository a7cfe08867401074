#include "preparedgrid.h"

#include <QCoreApplication>

#include <platform/grid.h>
#include <platform/uithread.h>

namespace vemra {

Tpreparedgrid prepareresultgrid() {
  // Made on the work's thread and given to the interface thread, where it is
  // freed whichever thread drops it last: the hand-back, or the work that
  // stopped, failed or lost its window.
  Tpreparedgrid grid(new Tgrid, [](Tgrid* g) {
    if (isuithread())
      delete g;
    else
      g->deleteLater();
  });
  grid->setfixedrows(1);
  grid->setfixedcols(1);
  grid->moveToThread(QCoreApplication::instance()->thread());
  return grid;
}

void showprepared(Tgrid& shown, Tgrid& prepared) { shown.swapcontents(prepared); }

}  // namespace vemra
