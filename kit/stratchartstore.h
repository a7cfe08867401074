#pragma once
// The stratigraphic chart's lines in the native data file. The chart window
// lives in another subsystem; it installs itself here so that the data file's
// reader and writer reach it.

#include <QString>
#include <QStringList>

namespace vemra {

class Tstratchartstore {
 public:
  virtual ~Tstratchartstore() = default;
  // The "<stratchart" line and one "<stratpanel" line per panel, each ending
  // in CR LF; empty while the chart has no panel.
  virtual QString chartlines() const = 0;
  // Restores the chart from its lines, in file order: a "<stratchart" line
  // removes the panels, takes the settings and fetches the columns of the
  // whole first sheet; a "<stratpanel" line adds a panel (ignored while the
  // chart holds no column set).
  virtual void readchartlines(const QStringList& lines) = 0;
};

// The chart window, while it exists.
extern Tstratchartstore* stratchartstore;

}  // namespace vemra
