#pragma once
// The stratigraphic chart's panels in a sweep of the commands: the chart
// opens without a panel, so running its command alone never draws one.

#include <QStringList>

namespace vemra::test {

// When the chart is shown on a column set: adds a panel of each type over
// all its columns, with the levels axis on, first against the first
// column's levels, then against the last column's, and deletes them again.
// Returns the undefined values (NAN, INF) that the drawn chart, its SVG
// document or the panels' boxes show meanwhile; nothing when the chart is
// not shown. A panel that hangs or crashes the drawing ends the sweep's run
// there.
QStringList chartpanelfaults();

}  // namespace vemra::test
