/*
 * Turns computed limits into result markup: each section is a bold heading followed by three lines
 * from one shared helper, and the caller chooses how the last line ends.
 */
#include "rangeconftexts.h"

#include <kit/document.h>

namespace vemra {

namespace {

// Index k matches lo[k] and hi[k]. The captions open the bracket that the line's ending closes.
const char* const rangeconfcaptions[3] = {"80% conf: (", "95% conf: (", "99% conf: ("};

QString rangeconfnumber(double x) { return myfloat(x, 5, 2); }

// "80% conf: (lo, hi)<br>" for each level, the last line ending in `last`.
QString rangeconflines(const Trangeintervals& intervals, const char* last) {
  QString text;
  // On the third line last replaces the usual ending, so it must bring its own closing bracket.
  for (int k = 0; k < 3; ++k)
    text += QLatin1String(rangeconfcaptions[k]) + rangeconfnumber(intervals.lo[k]) + QStringLiteral(", ") +
            rangeconfnumber(intervals.hi[k]) + QLatin1String(k == 2 ? last : ")<br>");
  return text;
}

}  // namespace

QString strausssadlertext(const Trangeconfidence& c) {
  return QStringLiteral("<b>Oldest occurrence</b><br>") + rangeconflines(c.oldest, ")<br><br>") +
         QStringLiteral("<b>Youngest occurrence</b><br>") + rangeconflines(c.youngest, ")<br><br>") +
         QStringLiteral("<b>Total range:</b><br>") + rangeconflines(c.total, ")<br>");
}

QString solowtext(const Trangeconfidence& c) {
  // The total range is left out because Solow's method does not fill it.
  return QStringLiteral("<b>Oldest occurrence</b><br>") + rangeconflines(c.oldest, ")<br><br>") +
         QStringLiteral("<b>Youngest occurrence</b><br>") + rangeconflines(c.youngest, ")<br>");
}

}  // namespace vemra
