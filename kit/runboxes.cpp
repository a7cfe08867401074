#include "runboxes.h"

#include <platform/dialogs.h>

namespace vemra {

bool showrunboxes(const QStringList& warnings, const QString& refusal) {
  for (const QString& warning : warnings) dialogs().showerror(warning);
  if (refusal.isEmpty()) return true;
  dialogs().showerror(refusal);
  return false;
}

}  // namespace vemra
