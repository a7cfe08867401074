/*
 * Turns a typed answer into a whole number, leaving value untouched on Cancel, an empty text or
 * one that strtoint rejects.
 */
#include "blocksize.h"

#include <app/fileerror.h>
#include <platform/dialogs.h>

namespace vemra {

bool askblocksize(const QString& caption, const QString& prompt, std::int32_t& value) {
  QString text;
  if (!dialogs().inputquery(caption, prompt, text) || text.isEmpty()) return false;
  try {
    value = strtoint(text);
  } catch (const Tfileerror& e) {
    dialogs().showerror(e.message);
    return false;
  }
  return true;
}

}  // namespace vemra
