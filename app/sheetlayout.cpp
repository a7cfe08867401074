/*
 * Holds two fixed lists of names, for column types and for symbols, each built on the first call
 * and then returned by reference, so that a name's position never changes.
 */
#include "sheetlayout.h"

namespace vemra {

const QStringList& columntypes() {
  static const QStringList types{"-", "Group", "Ordinal", "Nominal", "Binary", "String", "Switch"};
  return types;
}

const QStringList& symbolnames() {
  static const QStringList names{
      "Dot",     "Plus",    "Square",  "Fill square", "X",           "O",           "Diamond",
      "Star",    "Triangle", "Dash",   "Bar",         "Oval",        "Fill triang", "Inv. triang",
      "Fill inv. tri", "Fill diamond", "Image 1", "Image 2", "Image 3", "Image 4", "Image 5",
      "Image 6", "Image 7", "Image 8", "Label text"};
  return names;
}

}  // namespace vemra
