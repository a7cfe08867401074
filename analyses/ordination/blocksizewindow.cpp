/*
 * Asks for the first block's column count and hands back the fetched selection only once
 * blocksplit has accepted that count.
 */
#include "blocksizewindow.h"

#include <platform/fileerror.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>

#include "constrained.h"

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

TmyarrayP blockselection(const Tblocktexts& texts, std::int32_t& M, std::int32_t& Nmyst) {
  TmyarrayP fresh = fetcharray(false);
  // askblocksize writes M before the split is checked, so a nullptr result can still leave M
  // changed; use it only with a returned record.
  if (!fresh || !askblocksize(texts.caption, texts.prompt, M)) return nullptr;
  switch (blocksplit(*fresh, M, Nmyst)) {
    case Tblocksplit::accepted: return fresh;
    case Tblocksplit::mysteryabove: dialogs().showerror(texts.mystery); break;
    case Tblocksplit::toosmall: dialogs().showerror(texts.sizes); break;
  }
  return nullptr;
}

}  // namespace vemra
