#pragma once
// Dates and clock times in cell texts turned into elapsed time: the four
// cell formats, the day number of a calendar date, and the conversion of one
// date column, one time column, or a date and a time column into years,
// days, hours, minutes or seconds from a chosen zero point, or Julian days.

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vemra {

struct Tcalendardate {
  std::int32_t year = 0, month = 0, day = 0;
};
struct Tclocktime {
  std::int32_t hours = 0, minutes = 0;
  double seconds = 0.0;
};

// The cell parsers; each returns 0 on success or an error code.
// "2014/8/14": 1 no "/", 2 no second "/", 3 year, 4 month, 5 day not whole.
int split_year_month_day(const QString& text, Tcalendardate& date);
// "14/8/2014": the same codes (day bad 5, month 4, year 3).
int split_day_month_year(const QString& text, Tcalendardate& date);
// "16:45": 1 no ":", 2 hours, 3 minutes not whole.
int split_hour_min(const QString& text, Tclocktime& time);
// "16:45:32.76": 1 no ":", 2 no second ":", 3 hours, 4 minutes not whole,
// 5 seconds no number (decimal separator given).
int split_hour_min_sec(const QString& text, QChar decimalseparator, Tclocktime& time);

// The day number of a date, the Julian date less 2400000.5 (Meeus,
// Astronomical Algorithms, ch. 7), in the Julian or the Gregorian calendar.
std::int32_t julianday(std::int32_t year, std::int32_t month, std::int32_t day, bool julian);

// Cell formats, in the order of the window's lists.
enum class Ttimeformat { yearmonthday, daymonthyear, hourmin, hourminsec };
enum class Ttimeunit { years, days, hours, minutes, seconds };
enum class Tzeropoint { smallest, firstday, firstyear, yearzero, julianday };

struct Ttimeconversion {
  Ttimeformat format1 = Ttimeformat::yearmonthday, format2 = Ttimeformat::hourminsec;
  Ttimeunit unit = Ttimeunit::years;
  Tzeropoint zero = Tzeropoint::smallest;
};

// The values of a conversion, one per row, or its refusal: "Can not have
// days in both columns or time in both columns", "Illegal date" or "Illegal
// time" (values then empty).
struct Ttimeconverted {
  QString refusal;
  QStringList warnings;  // none: a refusal is the only box
  std::vector<double> values;
};

// Converts the cells of one column (column2 empty) or two columns of equal
// length into one value per row.
Ttimeconverted converttimes(const QStringList& column1, const QStringList& column2, const Ttimeconversion& options,
                            QChar decimalseparator);

}  // namespace vemra
