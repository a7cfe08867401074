/*
 * Checks the conversion of date and time text into numbers on three levels: the splitters that
 * take a text apart and return a code, the day number of a calendar date, and converttimes, which
 * turns one or two columns into offsets in a chosen unit from a chosen zero point. Range errors
 * such as month 13 surface as a refusal of the whole conversion, which carries a message and no
 * values.
 */
#include <gtest/gtest.h>

#include <analyses/timeseries/timetrans.h>

namespace vemra {
namespace {

TEST(Timetrans, ParserCodes) {
  // Code 0 is success, 1 a missing first separator, 2 a missing second one. Codes 3, 4 and 5 name
  // the bad field, year, month or day, not its position, so x/8/14 gives 3 when the year comes
  // first and 5 when the day does. The splitters check no range: 2014/8/14 read day first succeeds
  // with day 2014.
  const struct {
    const char* text;
    int ymd, dmy;
  } dates[] = {{"2014/8/14", 0, 0}, {"2014-8-14", 1, 1}, {"2014/8", 2, 2},    {"x/8/14", 3, 5},
               {"2014/y/14", 4, 4}, {"2014/8/z", 5, 3},  {"14/8/2014", 0, 0}, {"", 1, 1}};
  for (const auto& c : dates) {
    Tcalendardate d;
    EXPECT_EQ(split_year_month_day(QString::fromLatin1(c.text), d), c.ymd) << c.text;
    EXPECT_EQ(split_day_month_year(QString::fromLatin1(c.text), d), c.dmy) << c.text;
  }
  // The day-first order reads the last part as the year.
  Tcalendardate d;
  ASSERT_EQ(split_day_month_year(QStringLiteral("14/8/2014"), d), 0);
  EXPECT_EQ(d.year, 2014);
  EXPECT_EQ(d.day, 14);

  // The hour-minute splitter returns 2 for a bad hour and 3 for a bad minute. With seconds, 2
  // means the second colon is missing, and 3 to 5 stand for hour, minute and second. A text with
  // seconds fails the short form with 3, the minute code.
  const struct {
    const char* text;
    int hm, hms;
  } times[] = {{"16:45", 0, 2},       {"16", 1, 1},      {"x:45", 2, 2},   {"16:y", 3, 2},
               {"16:45:32.76", 3, 0}, {"16:45:z", 3, 5}, {"16:y:3", 3, 4}, {"x:45:3", 2, 3}};
  for (const auto& c : times) {
    Tclocktime t;
    EXPECT_EQ(split_hour_min(QString::fromLatin1(c.text), t), c.hm) << c.text;
    EXPECT_EQ(split_hour_min_sec(QString::fromLatin1(c.text), QLatin1Char('.'), t), c.hms) << c.text;
  }
  Tclocktime t;
  ASSERT_EQ(split_hour_min_sec(QStringLiteral("16:45:32,76"), QLatin1Char(','), t), 0);
  EXPECT_DOUBLE_EQ(t.seconds, 32.76);
}

// Python: date(y, m, d).toordinal() + 1721424.5 is the Julian date at 0 h
// (proleptic Gregorian), so the day number is that less 2400000.5.
TEST(Timetrans, JulianDayNumbers) {
  const struct {
    std::int32_t y, m, d;
    double jd;
  } cases[] = {{2000, 1, 1, 2451544.5}, {2014, 8, 14, 2456883.5}, {1582, 10, 15, 2299160.5}, {1, 1, 1, 1721425.5}};
  for (const auto& c : cases) EXPECT_EQ(julianday(c.y, c.m, c.d, false) + 2400000.5, c.jd) << c.y;
}

std::vector<double> convert(const QStringList& one, const QStringList& two, Ttimeconversion o,
                            QString* error = nullptr) {
  const Ttimeconverted converted = converttimes(one, two, o, QLatin1Char('.'));
  if (error) *error = converted.refusal;
  if (!converted.refusal.isEmpty()) {
    EXPECT_TRUE(converted.values.empty());
  }
  return converted.values;
}

TEST(Timetrans, ConversionsByUnitAndZeroPoint) {
  Ttimeconversion o;
  o.unit = Ttimeunit::days;
  EXPECT_EQ(convert({"2014/8/14", "2014/8/15"}, {}, o), (std::vector<double>{0, 1}));
  o.unit = Ttimeunit::years;
  EXPECT_EQ(convert({"2014/8/14", "2014/8/15"}, {}, o), (std::vector<double>{0, 1 / 365.2425}));
  o.unit = Ttimeunit::days;
  o.zero = Tzeropoint::julianday;
  EXPECT_EQ(convert({"2000/1/1"}, {}, o), std::vector<double>{2451544.5});
  o.zero = Tzeropoint::firstyear;
  EXPECT_EQ(convert({"2014/8/15"}, {}, o), std::vector<double>{226});  // Python: (date(2014,8,15)-date(2014,1,1)).days
  // A time column alone: minutes from the smallest time; 24:00 is accepted.
  o = Ttimeconversion{};
  o.format1 = Ttimeformat::hourmin;
  o.unit = Ttimeunit::minutes;
  EXPECT_EQ(convert({"16:45", "18:15", "24:00"}, {}, o), (std::vector<double>{0, 90, 435}));
  // Time first, date second; hours from the smallest time of the smallest
  // date (Python: datetime(2014,8,15,6) - datetime(2014,8,14,0) = 30 h).
  o.unit = Ttimeunit::hours;
  // The zero point is the earliest combined moment, 23:00 on 13/8, so midnight of 14/8 lies 1 hour
  // later and 6:00 on 15/8 lies 31.
  EXPECT_EQ(convert({"6:00", "0:00", "23:00"}, {"15/8/2014", "14/8/2014", "13/8/2014"},
                    [] {
                      Ttimeconversion c;
                      c.format1 = Ttimeformat::hourmin;
                      c.format2 = Ttimeformat::daymonthyear;
                      c.unit = Ttimeunit::hours;
                      return c;
                    }()),
            (std::vector<double>{31, 1, 0}));
  o = Ttimeconversion{};
  o.format1 = Ttimeformat::yearmonthday;
  o.unit = Ttimeunit::seconds;
  o.zero = Tzeropoint::firstday;
  // firstday counts from midnight of the earliest date, not from the earliest time, so 0:00:01.5
  // stays 1.5 and does not become 0.
  EXPECT_EQ(convert({"2014/8/14", "2014/8/14"}, {"0:00:01.5", "12:00:00"}, o), (std::vector<double>{1.5, 43200}));
  // 2014/2/31 passes the day check.
  o.unit = Ttimeunit::days;
  // The day runs over into March: 31 February lies three days after the 28th and gets the day
  // number of 3 March, hence two zeros.
  EXPECT_EQ(convert({"2014/2/31", "2014/3/3"}, {"0:0:0", "0:0:0"}, o), (std::vector<double>{0, 0}));
}

TEST(Timetrans, Refusals) {
  Ttimeconversion o;
  QString error;
  o.format2 = Ttimeformat::daymonthyear;
  convert({"2014/8/14"}, {"14/8/2014"}, o, &error);
  EXPECT_EQ(error, "Can not have days in both columns or time in both columns");
  o = Ttimeconversion{};
  // The first row is valid, so a single bad row is enough to refuse the column.
  for (const char* bad : {"2014/13/1", "2014/0/1", "2014/1/32", ""}) {
    convert({"2014/8/14", QString::fromLatin1(bad)}, {}, o, &error);
    EXPECT_EQ(error, "Illegal date") << bad;
  }
  o.format1 = Ttimeformat::hourminsec;
  // Hour 25 is refused although 24:00 is accepted, and 60 is already too large for minutes and
  // seconds.
  for (const char* bad : {"16:60:0", "25:00:00", "16:45:60", "-1:0:0", ""}) {
    convert({QString::fromLatin1(bad)}, {}, o, &error);
    EXPECT_EQ(error, "Illegal time") << bad;
  }
  o.format1 = Ttimeformat::hourmin;
  convert({"16:60"}, {}, o, &error);
  EXPECT_EQ(error, "Illegal time");
}

}  // namespace
}  // namespace vemra
