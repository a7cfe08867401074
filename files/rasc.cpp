// RASC files: three text files with one base name. The dictionary (.dic)
// holds the event names, the data file (.dat) each well's events in depth
// order as 4-character fields (an event at the depth of the one before it is
// negative; "-999" ends the well), the depth file (.dep) each well's distinct
// depths. All three end with the line "LAST". In the sheet a well is a row,
// an event a column, and a cell the depth of that event in that well (0 where
// it does not occur). Blanks in names are written as blanks and read as "_".

#include "rasc.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <vector>

#include <numerics/arrays.h>
#include <numerics/numbertext.h>
#include <numerics/sorting.h>
#include <platform/dialogs.h>

#include <platform/fileerror.h>
#include <platform/fileset.h>
#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

namespace vemra {

namespace {
const QLatin1String last("LAST");
constexpr int namelength = 40;      // of a dictionary name
constexpr int fieldwidth = 4;       // of an event field
constexpr int fieldsperline = 20;
constexpr int depthwidth = 7;       // of a decimal depth
constexpr int depthsperline = 9;
constexpr int fulldepthline = depthsperline * (depthwidth + 1) - 1;  // 71
constexpr int integerdepthline = 78;  // 13 fields of 5 digits

QString rtrim(QString s) {
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  return s;
}

QString underscored(QString s) { return s.replace(QLatin1Char(' '), QLatin1Char('_')); }

// The lines of a text read one after another.
class Tlines {
 public:
  explicit Tlines(QStringList lines) : lines_(std::move(lines)) {}
  bool next(QString& s) {
    if (pos_ >= lines_.size()) return false;
    s = lines_[pos_++];
    return true;
  }
  bool peek(QString& s) const {
    if (pos_ >= lines_.size()) return false;
    s = lines_[pos_];
    return true;
  }
  void skip(int n) { pos_ += n; }
  // The line taken last, from 1.
  int line() const { return static_cast<int>(pos_); }

 private:
  QStringList lines_;
  qsizetype pos_ = 0;
};

// The event fields of a line (at most 20 of 4 characters, blank ones left out).
QStringList eventfields(const QString& line) {
  QStringList fields;
  for (int k = 0; k < fieldsperline && k * fieldwidth < line.size(); ++k) {
    const QString field = line.mid(k * fieldwidth, fieldwidth).trimmed();
    if (!field.isEmpty()) fields.append(field);
  }
  return fields;
}

struct Twell {
  QString name;
  QStringList events;      // up to the "-999"
  std::vector<int> lines;  // of the events in the data file
  std::vector<double> depths;
};

double decimaldepth(QString field) {
  field.replace(QLatin1Char(','), QLatin1Char('.'));
  double depth = 0;
  if (!texttofloat(field, QLatin1Char('.'), depth))
    throw Tfileerror{QStringLiteral("'%1' is not a valid floating point value").arg(field)};
  return depth;
}

// A well's last depth line, shorter than a full one and without a closing
// comma: one to eight depth fields separated by commas.
bool isshortdepthline(const QString& line) {
  static const QRegularExpression form(QStringLiteral("^[0-9.,]{7}(,[0-9.,]{7}){0,7}$"));
  return line.size() < fulldepthline && form.match(line).hasMatch();
}

void readdecimaldepths(Tlines& dep, Twell& well) {
  QString line;
  while (dep.peek(line)) {
    const bool comma = line.endsWith(QLatin1Char(','));
    const bool goeson = line.size() >= fulldepthline || comma;
    const bool shortlast = !goeson && isshortdepthline(line);
    if (!goeson && !shortlast) return;
    dep.skip(1);
    const qsizetype count = line.size() == fulldepthline ? depthsperline
                            : comma                      ? line.size() / (depthwidth + 1)
                            : shortlast                  ? (line.size() + 1) / (depthwidth + 1)
                                                         : 0;  // a longer line is passed over
    for (qsizetype k = 0; k < count; ++k)
      well.depths.push_back(decimaldepth(line.mid(k * (depthwidth + 1), depthwidth)));
    if (shortlast) return;
  }
}

void readintegerdepths(Tlines& dep, Twell& well) {
  QString line;
  while (dep.peek(line) && line.size() >= integerdepthline) {
    dep.skip(1);
    if (line.size() != integerdepthline) continue;
    for (int k = 0; k < 13; ++k) {
      const QString field = line.mid(k * 6, 5);
      if (field != QLatin1String("00000")) well.depths.push_back(strtoint(field));
    }
  }
}

class Trascreader {
 public:
  // The set's files: dictionary, data and depth file.
  Trascreader(Tgrid* g, const QStringList& files) : fill_(g), g_(g), files_(files) {}

  // False when a well of the depth file is not among the data file's wells.
  bool read(const QStringList& dic, const QStringList& dat, const QStringList& dep) {
    dictionary(dic);
    Tlines datlines(dat), deplines(dep);
    withline([&] { wells(datlines); }, [&] { return datlines.line(); }, files_[1]);
    for (std::size_t p = 0; p < wells_.size(); ++p)
      for (int c = firstdatacol; c < firstdatacol + events_; ++c) g_->setcell(c, static_cast<int>(p) + 3, QStringLiteral("0"));
    if (!withline([&] { return depths(deplines); }, [&] { return deplines.line(); }, files_[2])) return false;
    for (std::size_t p = 0; p < wells_.size(); ++p) fillwell(static_cast<int>(p) + 3, wells_[p]);
    return true;
  }

 private:
  void dictionary(const QStringList& lines) {
    for (const QString& line : lines) {
      if (rtrim(line) == last) break;
      const QString name = underscored(rtrim(line.left(namelength)));
      const int c = firstdatacol + events_++;
      fill_.needcol(c);
      g_->setcell(c, 0, name);
      setnewcolumn(g_, c, name);
    }
  }

  void wells(Tlines& dat) {
    QString line;
    while (dat.next(line) && rtrim(line) != last) {
      Twell well{underscored(rtrim(line)), {}, {}, {}};
      const int r = static_cast<int>(wells_.size()) + 3;
      fill_.needrow(r);
      g_->setcell(0, r, well.name);
      g_->setcell(namecol, r, well.name);
      g_->setcell(colorcol, r, QStringLiteral("Black"));
      g_->setcell(symbolcol, r, QStringLiteral("Dot"));
      for (bool ended = false; !ended;) {
        if (!dat.next(line)) throw Tfileerror{QStringLiteral("Unexpected end of RASC data file in well ") + well.name};
        for (const QString& field : eventfields(line)) {
          if (field == QLatin1String("-999")) {
            ended = true;
            break;
          }
          well.events.append(field);
          well.lines.push_back(dat.line());
        }
      }
      if (!rows_.contains(well.name)) rows_.insert(well.name, static_cast<int>(wells_.size()));
      wells_.push_back(std::move(well));
    }
  }

  // An event's number in the dictionary, negative for one at the depth of the
  // event before it.
  int eventnumber(const QString& field, const QString& well) const {
    const int e = strtoint(field);
    if (e == 0 || std::abs(e) > events_)
      throw Tfileerror{QStringLiteral("Event %1 out of range in well %2").arg(field, well)};
    return e;
  }

  bool depths(Tlines& dep) {
    QString name;
    if (!dep.peek(name)) return true;
    const bool decimal = underscored(rtrim(name)) == QLatin1String("DECIMAL_DEPTH_FILE");
    if (decimal) dep.skip(1);
    while (dep.next(name) && rtrim(name) != last) {
      name = underscored(rtrim(name));
      const auto found = rows_.constFind(name);
      if (found == rows_.cend()) {
        dialogs().showerror(QStringLiteral("Could not find well ") + name + QStringLiteral(" in depth file"));
        return false;
      }
      Twell& well = wells_[static_cast<std::size_t>(*found)];
      dep.skip(decimal ? 2 : 1);
      if (decimal)
        readdecimaldepths(dep, well);
      else
        readintegerdepths(dep, well);
    }
    return true;
  }

  // The depth of each event of a well; an event with a negative number lies
  // at the depth of the event before it.
  void fillwell(int r, const Twell& well) {
    std::size_t j = 0;
    for (qsizetype k = 0; k < well.events.size(); ++k) {
      const int e = withline([&] { return eventnumber(well.events[k], well.name); },
                             [&] { return well.lines[static_cast<std::size_t>(k)]; }, files_[1]);
      if (e > 0) ++j;
      if (j < 1 || j > well.depths.size())
        throw Tfileerror{QStringLiteral("Missing depth for event %1 in well %2").arg(e).arg(well.name)};
      g_->setcell(std::abs(e) + 3, r, floattostr(well.depths[j - 1]));
    }
  }

  Tsheetfill fill_;
  Tgrid* g_;
  QStringList files_;
  int events_ = 0;
  std::vector<Twell> wells_;
  QHash<QString, int> rows_;  // the first well of each name
};

// A cell of the data block as refusals name it: by its row's and column's names.
QString cellplace(const Tgrid* g, int c, int r) {
  return QStringLiteral("in row %1, column %2").arg(g->cells(namecol, r), g->cells(c, namerow));
}

// The depth a cell holds (0 for an event absent); Tfileerror naming the cell
// when it holds no number.
double celldepth(const Tgrid* g, int c, int r) {
  try {
    return strtofloat(g->cells(c, r));
  } catch (const Tfileerror& error) {
    throw Tfileerror{QStringLiteral("Depth ") + cellplace(g, c, r) + QStringLiteral(": ") + error.message};
  }
}

// The event fields and depths of one well (row r) as the data and depth files
// hold them; Tfileerror when a value cannot be written.
void writewell(const Tgrid* g, int r, int maxcol, QString& dat, QString& dep) {
  const int n = maxcol - 3;
  TarrayD depths(n + 1);
  TarrayI events(n + 1);
  int count = 0;
  for (int c = firstdatacol; c <= maxcol; ++c) {
    const double depth = celldepth(g, c, r);
    if (depth == 0) continue;
    ++count;
    depths[count] = depth;
    events[count] = c - 3;
  }
  heapsort2(count, depths, events);
  QStringList fields, written;
  for (int k = 1; k <= count; ++k) {
    const bool same = k > 1 && depths[k] == depths[k - 1];
    fields.append(QString::number(same ? -events[k] : events[k]).rightJustified(fieldwidth));
    if (same) continue;
    // A depth that rounds to "0000.00" would read back as an event absent.
    written.append(QString::number(depths[k], 'f', 2).rightJustified(depthwidth, QLatin1Char('0')));
    if (!(depths[k] > 0) || written.last().size() != depthwidth || written.last() == QLatin1String("0000.00"))
      throw Tfileerror{QStringLiteral("Depth %1 %2 cannot be written to a RASC file (0.01 to 9999.99)")
                           .arg(floattostr(depths[k]), cellplace(g, events[k] + 3, r))};
  }
  for (const QString& field : fields)
    if (field.size() != fieldwidth)
      throw Tfileerror{QStringLiteral("Event number %1 cannot be written to a RASC file").arg(field.trimmed())};
  fields.append(QStringLiteral("-999"));
  for (qsizetype k = 0; k < fields.size(); ++k) {
    dat.append(fields[k]);
    if ((k + 1) % fieldsperline == 0 || k + 1 == fields.size()) dat.append(crlf);
  }
  for (qsizetype k = 0; k < written.size(); ++k) {
    dep.append(written[k]);
    dep.append((k + 1) % depthsperline == 0 || k + 1 == written.size() ? QString(crlf) : QStringLiteral(","));
  }
}
// A row or column name as the files hold it: "_" written as a blank. The
// reader drops trailing blanks, so two names that differ only in them, or in
// "_" against a blank, read back as one.
QString writtenname(const QString& cell) { return QString(cell).replace(QLatin1Char('_'), QLatin1Char(' ')); }

// Refuses names that would not read back: the depth file finds each well's
// depths by its name, so two wells of one name cannot both get theirs; a
// well without a name reads back named by its row number; a well or event
// named "LAST" ends its file early.
void checknames(const Tgrid* g, int maxrow, int maxcol) {
  const QString needsname = QStringLiteral(": each well of a RASC file needs a name of its own");
  QHash<QString, int> rows;  // the first data row of each name
  for (int r = firstdatarow; r <= maxrow; ++r) {
    const QString name = rtrim(writtenname(g->cells(namecol, r)));
    if (name == last) throw Tfileerror{QStringLiteral("Row %1 is named \"LAST\", which ends a RASC file").arg(r - 2)};
    if (name.isEmpty()) throw Tfileerror{QStringLiteral("Row %1 has no name").arg(r - 2) + needsname};
    const auto first = rows.constFind(name);
    if (first != rows.cend())
      throw Tfileerror{QStringLiteral("Rows %1 and %2 have the same name \"%3\"")
                           .arg(QString::number(*first), QString::number(r - 2), name) +
                       needsname};
    rows.insert(name, r - 2);
  }
  for (int c = firstdatacol; c <= maxcol; ++c)
    if (rtrim(writtenname(g->cells(c, namerow))) == last)
      throw Tfileerror{QStringLiteral("Column %1 is named \"LAST\", which ends a RASC file").arg(c - 3)};
}
}  // namespace

QStringList rascfiles(const QString& base) {
  return {base + QStringLiteral(".dic"), base + QStringLiteral(".dat"), base + QStringLiteral(".dep")};
}

bool israsc(const QString& path) { return readlastline(path) == last; }

int readrasc(const QString& path, Tgrid* g) {
  const QFileInfo opened(path);
  QStringList files = rascfiles(opened.dir().filePath(opened.completeBaseName()));
  // The set opens through any of its files; a file of another name is its
  // data file.
  if (const QString suffix = opened.suffix(); suffix != QLatin1String("dic") && suffix != QLatin1String("dep"))
    files[1] = path;
  // A save of the set that a killed program left half done is finished
  // first, so that the three files read belong together.
  recoverfilesets(files);
  QString dic, dat, dep;
  if (!readdatatext(files[0], false, dic) || !readdatatext(files[1], false, dat) || !readdatatext(files[2], false, dep))
    return 2;
  return Trascreader(g, files).read(splittextlines(dic), splittextlines(dat), splittextlines(dep)) ? 0 : 2;
}

bool writerasc(const QString& base, const Tgrid* g) {
  int maxrow = 0, maxcol = 0;
  databounds(g, maxrow, maxcol);
  QString dic, dat, dep = QStringLiteral("DECIMAL DEPTH FILE\r\n");
  for (int c = firstdatacol; c <= maxcol; ++c) dic.append(writtenname(g->cells(c, namerow))).append(crlf);
  try {
    checknames(g, maxrow, maxcol);
    for (int r = firstdatarow; r <= maxrow; ++r) {
      const QString name = writtenname(g->cells(namecol, r));
      dat.append(name).append(crlf);
      dep.append(name).append(crlf).append(QLatin1String("M000.000000.0\r\nAUTHOR none\r\n"));
      writewell(g, r, maxcol, dat, dep);
    }
  } catch (const Tfileerror& error) {
    dialogs().showerror(error.message);
    return true;
  }
  for (QString* text : {&dic, &dat, &dep}) text->append(last).append(crlf);
  const QStringList files = rascfiles(base);
  return writedatafiles({{files[0], dic}, {files[1], dat}, {files[2], dep}});
}

}  // namespace vemra
