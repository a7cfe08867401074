#include "preparedgrid.h"

#include <QCoreApplication>

#include <platform/grid.h>

namespace vemra {

Tpreparedgrid prepareresultgrid() {
  auto grid = std::make_shared<Tgrid>();
  grid->setfixedrows(1);
  grid->setfixedcols(1);
  // Made on the work's thread, freed on the interface thread; it receives no
  // events on either.
  grid->moveToThread(QCoreApplication::instance()->thread());
  return grid;
}

void showprepared(Tgrid& shown, Tgrid& prepared) { shown.swapcontents(prepared); }

}  // namespace vemra
