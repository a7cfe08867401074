#include "rowscolumnswindow.h"

#include <kit/windowkit.h>
#include <platform/dialogs.h>

namespace vemra {

bool fetchrowscolumns(Trowscolumns& split) {
  TmyarrayP fresh = fetchaccepted(rowscolumnsrefusal);
  if (!fresh) return false;
  const Trowscolumns ss = rowscolumns(fresh->arr, fresh->numrows, fresh->numcolumns);
  if (rowscolumnsnoerror(ss)) {
    dialogs().showerror(QStringLiteral("Zero error sum-of-squares, can not continue"));
    return false;
  }
  split = ss;
  return true;
}

}  // namespace vemra
