#pragma once
// The colours of the stratigraphic chart's Zones type: the chronostratigraphic
// units from eons to stages with the standard colours of the International
// Chronostratigraphic Chart.

#include <QStringView>

#include <numerics/arrays.h>

namespace vemra {

struct Tzonecolor {
  const char16_t* name;
  unsigned char r, g, b;
};

// The 175 units, each name once.
extern const Tzonecolor zonecolors[175];

// The opaque colour of the unit whose name equals `name` exactly (case and
// blanks count); white for a name not in the table.
TalphaColor zonecolor(QStringView name);

}  // namespace vemra
