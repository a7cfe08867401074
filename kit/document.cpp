/*
 * Holds one pointer to the installed document, which is not owned here. The number functions go
 * through document() and so need one installed, while mainwindow() answers null without one.
 */
#include "document.h"

#include <cassert>

namespace vemra {

namespace {
Tdocument* installed = nullptr;
}  // namespace

void installdocument(Tdocument* document) { installed = document; }

Tdocument* installeddocument() { return installed; }

Tdocument& document() {
  assert(installed);
  return *installed;
}

QWidget* mainwindow() { return installed ? installed->documentwindow() : nullptr; }

QString myfloat(double x, int precision, int digits) { return document().myfloat(x, precision, digits); }

QChar decimalseparator() { return document().decimalseparator(); }

}  // namespace vemra
