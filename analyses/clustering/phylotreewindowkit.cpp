/*
 * Ties a spin box that counts trees from 1 to the document's tree collection.
 */
#include "phylotreewindowkit.h"

#include <QSignalBlocker>
#include <QSpinBox>

#include <kit/document.h>
#include <numerics/trees.h>
#include <platform/dialogs.h>

namespace vemra {

bool choosecollectiontree(QSpinBox& spin) {
  const auto count = static_cast<int>(document().treecollection().size());
  if (count == 0) {
    dialogs().showerror(QStringLiteral("No trees in tree collection"));
    return false;
  }
  const QSignalBlocker quiet(spin);
  spin.setMaximum(count);  // lowers a value beyond the last tree
  return true;
}

std::shared_ptr<const treeT> collectiontreecopy(const QSpinBox& spin) {
  treeP copy = nullptr;
  // The collection counts from 0, so tree 1 is entry 0. The shared pointer owns the copy and
  // releases it through freetree with its last holder.
  copytree(document().treecollection().at(spin.value() - 1), copy);
  return std::shared_ptr<treeT>(copy, freetree);
}

}  // namespace vemra
