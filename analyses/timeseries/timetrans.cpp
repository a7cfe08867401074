/*
 * Turns cell texts holding dates or clock times into numbers counted from a zero point.
 * converttimes() gives each column its role, has the cells parsed and range-checked into one
 * record per row, finds the earliest date and time, and scales each row's distance from the zero
 * point to the chosen unit. The split functions write their result only on success and otherwise
 * return a code, which the conversion reduces to one refusal text for the whole column. Days and
 * seconds are kept apart until the final scaling.
 */
#include "timetrans.h"

#include <cmath>

#include <numerics/numbertext.h>

namespace vemra {

namespace {

bool isdateformat(Ttimeformat f) { return f == Ttimeformat::yearmonthday || f == Ttimeformat::daymonthyear; }

// Splits at the first and, with three parts, the second separator: the
// parts, or the error code 1 (no separator) or 2 (no second one).
int splitparts(const QString& text, QChar separator, int count, QStringList& parts) {
  const qsizetype first = text.indexOf(separator);
  if (first < 0) return 1;
  if (count == 2) {
    parts = {text.left(first), text.mid(first + 1)};
    return 0;
  }
  const qsizetype second = text.indexOf(separator, first + 1);
  if (second < 0) return 2;
  // The last part takes everything after the second separator, so "16:45:10:5" leaves "10:5" to be
  // judged by the number parser. Adjacent separators give an empty part.
  parts = {text.left(first), text.mid(first + 1, second - first - 1), text.mid(second + 1)};
  return 0;
}

// The codes follow the field and not its position, so a bad day is 5 in both orders. Parsing fills
// a local, and a failed cell leaves the caller's date unchanged.
int splitdate(const QString& text, Tcalendardate& date, bool dayfirst) {
  QStringList p;
  if (const int code = splitparts(text, QLatin1Char('/'), 3, p)) return code;
  Tcalendardate d;
  // The parts are read left to right; the first bad one gives its code.
  if (dayfirst) {
    if (!editinteger(p[0], d.day)) return 5;
    if (!editinteger(p[1], d.month)) return 4;
    if (!editinteger(p[2], d.year)) return 3;
  } else {
    if (!editinteger(p[0], d.year)) return 3;
    if (!editinteger(p[1], d.month)) return 4;
    if (!editinteger(p[2], d.day)) return 5;
  }
  date = d;
  return 0;
}

// One input row. The half whose column is not given keeps its zeros, so the searches for the
// earliest date and time can run over the records in either case.
struct Tconvertedrow {
  Tcalendardate date;
  Tclocktime time;
};

bool datebefore(const Tcalendardate& a, const Tcalendardate& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

bool timebefore(const Tclocktime& a, const Tclocktime& b) {
  if (a.hours != b.hours) return a.hours < b.hours;
  if (a.minutes != b.minutes) return a.minutes < b.minutes;
  return a.seconds < b.seconds;
}

bool samedate(const Tcalendardate& a, const Tcalendardate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

double secondsofday(const Tclocktime& t) { return t.hours * 3600.0 + t.minutes * 60.0 + t.seconds; }

// The rows must already hold an element for each cell. The first bad cell ends the reading and
// leaves the rows partly filled, which does not matter because converttimes() then refuses and
// drops them.
bool readdates(const QStringList& cells, Ttimeformat format, std::vector<Tconvertedrow>& rows) {
  for (qsizetype r = 0; r < cells.size(); ++r) {
    Tcalendardate& d = rows[static_cast<std::size_t>(r)].date;
    const int code =
        format == Ttimeformat::yearmonthday ? split_year_month_day(cells[r], d) : split_day_month_year(cells[r], d);
    if (code != 0 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return false;
  }
  return true;
}

bool readtimes(const QStringList& cells, Ttimeformat format, QChar separator, std::vector<Tconvertedrow>& rows) {
  for (qsizetype r = 0; r < cells.size(); ++r) {
    Tclocktime& t = rows[static_cast<std::size_t>(r)].time;
    const int code =
        format == Ttimeformat::hourmin ? split_hour_min(cells[r], t) : split_hour_min_sec(cells[r], separator, t);
    // Hour 24 passes, so "24:00" becomes 86400 seconds, equal to 0:00 of the next day. Seconds
    // have to stay below 60, so "23:59:60" is refused.
    if (code != 0 || t.hours < 0 || t.hours > 24 || t.minutes < 0 || t.minutes > 59 || t.seconds < 0.0 ||
        t.seconds >= 60.0)
      return false;
  }
  return true;
}

// A year is the mean Gregorian year of 365.2425 days, so 1 January 2014 to 1 January 2015 gives
// 365 / 365.2425 = 0.9993 and not exactly 1.
double inunit(double days, double seconds, Ttimeunit unit) {
  switch (unit) {
    case Ttimeunit::years:
      return (days + seconds / 86400.0) / 365.2425;
    case Ttimeunit::days:
      return days + seconds / 86400.0;
    case Ttimeunit::hours:
      return days * 24.0 + seconds / 3600.0;
    case Ttimeunit::minutes:
      return days * 1440.0 + seconds / 60.0;
    case Ttimeunit::seconds:
      break;
  }
  return days * 86400.0 + seconds;
}

}  // namespace

int split_year_month_day(const QString& text, Tcalendardate& date) { return splitdate(text, date, false); }

int split_day_month_year(const QString& text, Tcalendardate& date) { return splitdate(text, date, true); }

// With two parts the splitter can only fail with 1, which leaves 2 and 3 free for hours and
// minutes. The seconds of the result are 0.
int split_hour_min(const QString& text, Tclocktime& time) {
  QStringList p;
  if (const int code = splitparts(text, QLatin1Char(':'), 2, p)) return code;
  Tclocktime t;
  if (!editinteger(p[0], t.hours)) return 2;
  if (!editinteger(p[1], t.minutes)) return 3;
  time = t;
  return 0;
}

int split_hour_min_sec(const QString& text, QChar decimalseparator, Tclocktime& time) {
  QStringList p;
  if (const int code = splitparts(text, QLatin1Char(':'), 3, p)) return code;
  Tclocktime t;
  if (!editinteger(p[0], t.hours)) return 3;
  if (!editinteger(p[1], t.minutes)) return 4;
  if (!texttofinite(p[2], decimalseparator, t.seconds)) return 5;
  time = t;
  return 0;
}

std::int32_t julianday(std::int32_t Y, std::int32_t Mo, std::int32_t D, bool julian) {
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year.
  if (Mo == 1 || Mo == 2) {
    Y -= 1;
    Mo += 12;
  }
  std::int32_t A = 0;
  if (!julian) {
    const std::int32_t B = Y / 100;
    A = 2 - B + B / 4;
  }
  // For 2014/8/14 in the Gregorian calendar, B = 20 and A = 2 - 20 + 5 = -13, so the sum is
  // 2458132 + 275 + 14 - 13 - 2401525 = 56883.
  return static_cast<std::int32_t>(std::trunc(365.25 * (Y + 4716))) +
         static_cast<std::int32_t>(std::trunc(30.6001 * (Mo + 1))) + D + A - 2401525;
}

Ttimeconverted converttimes(const QStringList& column1, const QStringList& column2, const Ttimeconversion& o,
                            QChar decimalseparator) {
  Ttimeconverted converted;
  const auto refused = [&converted](const char* text) {
    converted.refusal = QString::fromLatin1(text);
    return converted;
  };
  const bool two = !column2.isEmpty();
  if (two && isdateformat(o.format1) == isdateformat(o.format2))
    return refused("Can not have days in both columns or time in both columns");
  // A null pointer means that there is no column of that role. The roles come from the formats, so
  // the time column may also be the first one.
  const QStringList* dates = nullptr;
  const QStringList* times = nullptr;
  Ttimeformat dateformat = o.format1, timeformat = o.format1;
  if (isdateformat(o.format1)) {
    dates = &column1;
    if (two) times = &column2, timeformat = o.format2;
  } else {
    times = &column1;
    if (two) dates = &column2, dateformat = o.format2;
  }
  // The size comes from the first column, so a second column has to have the same length.
  std::vector<Tconvertedrow> rows(static_cast<std::size_t>(column1.size()));
  if (dates && !readdates(*dates, dateformat, rows)) return refused("Illegal date");
  if (times && !readtimes(*times, timeformat, decimalseparator, rows)) return refused("Illegal time");
  // The smallest date, and the smallest time on it (of all rows without dates).
  Tcalendardate firstdate = rows.empty() ? Tcalendardate{} : rows[0].date;
  for (const Tconvertedrow& r : rows)
    if (datebefore(r.date, firstdate)) firstdate = r.date;
  // The time is sought on the earliest date only: for 14 August 9:30 and 13 August 20:00 it is
  // 20:00, and the first of them becomes 24 - 10.5 = 13.5 hours. The pointer refers into rows,
  // which must not be resized while it is in use.
  const Tclocktime* firsttime = nullptr;
  for (const Tconvertedrow& r : rows)
    if ((!dates || samedate(r.date, firstdate)) && (!firsttime || timebefore(r.time, *firsttime))) firsttime = &r.time;

  // Only the smallest time sets secondzero; the other choices count from midnight. Without a date
  // column dayzero has no effect, because the days are set to 0 below.
  double dayzero = 0.0, secondzero = 0.0;
  switch (o.zero) {
    case Tzeropoint::smallest:
      dayzero = julianday(firstdate.year, firstdate.month, firstdate.day, false);
      if (firsttime) secondzero = secondsofday(*firsttime);
      break;
    case Tzeropoint::firstday:
      dayzero = julianday(firstdate.year, firstdate.month, firstdate.day, false);
      break;
    case Tzeropoint::firstyear:
      dayzero = julianday(firstdate.year, 1, 1, false);
      break;
    case Tzeropoint::yearzero:
      dayzero = julianday(0, 1, 1, false);
      break;
    case Tzeropoint::julianday:
      // Subtracting this negative zero adds the offset back that julianday() leaves out: day 56883
      // becomes the Julian date 2456883.5, before scaling to the unit.
      dayzero = -2400000.5;
      break;
  }
  std::vector<double>& out = converted.values;
  out.reserve(rows.size());
  for (const Tconvertedrow& r : rows) {
    const double days = dates ? julianday(r.date.year, r.date.month, r.date.day, false) - dayzero : 0.0;
    const double seconds = times ? secondsofday(r.time) - secondzero : 0.0;
    out.push_back(inunit(days, seconds, o.unit));
  }
  return converted;
}

}  // namespace vemra
