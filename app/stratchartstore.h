#pragma once
// The stratigraphic chart's lines in the native data file. The chart window
// lives in another subsystem; it installs itself here so that the data file's
// reader and writer reach it.

#include <QString>

namespace vemra {

class Tstratchartstore {
 public:
  virtual ~Tstratchartstore() = default;
  // The "<stratchart" line and one "<stratpanel" line per panel, each ending
  // in CR LF; empty while the chart has no panel.
  virtual QString chartlines() const = 0;
  // Restores the chart from a "<stratchart" line: panels removed, settings
  // taken, the columns of the whole first sheet fetched.
  virtual void readchartline(const QString& line) = 0;
  // Adds a panel from a "<stratpanel" line; ignored while the chart holds no
  // column set.
  virtual void readpanelline(const QString& line) = 0;
};

// The chart window, while it exists.
extern Tstratchartstore* stratchartstore;

}  // namespace vemra
