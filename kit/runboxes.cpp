/*
 * Sends a run's texts to the error box of dialogs(), one box for each text in showrunboxes and a
 * single joined box in showinonebox.
 */
#include "runboxes.h"

#include <platform/dialogs.h>

namespace vemra {

bool showrunboxes(const QStringList& warnings, const QString& refusal) {
  for (const QString& warning : warnings) dialogs().showerror(warning);
  if (refusal.isEmpty()) return true;
  dialogs().showerror(refusal);
  return false;
}

void showinonebox(const QStringList& texts) {
  QStringList lines;
  // The texts "a", "", "a", "b" give two lines, "a" and "b".
  for (const QString& text : texts)
    if (!text.isEmpty() && !lines.contains(text)) lines << text;
  if (!lines.isEmpty()) dialogs().showerror(lines.join(QLatin1Char('\n')));
}

}  // namespace vemra
