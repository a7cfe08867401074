// NTSYS matrices. A header line gives the matrix type (1 rectangular, 2 and 3
// square and symmetric, given as the lower triangle with the diagonal), the
// number of rows with an optional letter B, E or L (row labels at the
// beginning or end of each data line, or on a line of their own), the number
// of columns with an optional L (column labels on a line of their own), and
// the missing values: one code (0 for none), or a flag followed by the code
// as the writer writes it ("1 -9999"). Lines that begin with a quote are
// comments; fields are separated by blanks, TABs and commas. A field that
// begins with a single quote and ends with one is a quoted label, which may
// hold separators ('row 1', 'it''s'): the writer quotes the names that need
// it and writes numbers in their shortest exact form, so that a written file
// reads back the same.

#include "ntsys.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/numbertext.h>
#include <numerics/records.h>
#include <platform/fileerror.h>
#include <platform/grid.h>
#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

namespace vemra {

namespace {

bool isseparator(QChar c) { return isblankortab(c) || c == QLatin1Char(','); }

// The quoted label that begins at position i of a line (a single quote): true
// with the label and i after its closing quote; false when no closing quote
// followed by a separator or the line's end makes it a label.
bool quotedlabel(const QString& line, qsizetype& i, QString& label) {
  QString text;
  for (qsizetype k = i + 1; k < line.size(); ++k) {
    const bool quote = line[k] == QLatin1Char('\'');
    const bool more = k + 1 < line.size();
    if (quote && more && line[k + 1] == QLatin1Char('\'')) {
      ++k;  // a doubled quote stands for one
    } else if (quote) {
      if (more && !isseparator(line[k + 1])) return false;
      label = text;
      i = k + 1;
      return true;
    }
    text.append(line[k]);
  }
  return false;
}

// The fields of one line.
QStringList splitfields(const QString& line) {
  QStringList fields;
  for (qsizetype i = 0;;) {
    while (i < line.size() && isseparator(line[i])) ++i;
    if (i == line.size()) return fields;
    QString label;
    if (line[i] == QLatin1Char('\'') && quotedlabel(line, i, label)) {
      fields.append(label);
      continue;
    }
    const qsizetype start = i;
    while (i < line.size() && !isseparator(line[i])) ++i;
    fields.append(line.mid(start, i - start));
  }
}

// The fields of the lines that are not comments or empty, line by line or one
// field after another across lines.
class Tntsysfields {
 public:
  explicit Tntsysfields(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QString& line = lines[i];
      if (line.isEmpty() || line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('\''))) continue;
      lines_.append(line);
      numbers_.push_back(static_cast<int>(i) + 1);
    }
  }
  // The fields of the next line; false at the end of the file.
  bool line(QStringList& fields) {
    if (line_ >= lines_.size()) return false;
    fields = splitfields(lines_[line_++]);
    pos_ = 0;
    return true;
  }
  // The file's number of the line taken last, from 1.
  int linenumber() const { return line_ > 0 ? numbers_[static_cast<std::size_t>(line_ - 1)] : 0; }
  // The next field, going on to the next lines; false at the end of the file.
  bool field(QString& f) {
    while (pos_ >= current_.size())
      if (!line(current_)) return false;
    f = current_[pos_++];
    return true;
  }

 private:
  QStringList lines_;
  std::vector<int> numbers_;  // of lines_ in the file
  qsizetype line_ = 0;
  QStringList current_;
  qsizetype pos_ = 0;
};

struct Tntsysheader {
  int type = 0, rows = 0, cols = 0;
  QChar rowlabels;  // 'B', 'E', 'L' or none
  bool collabels = false;
  bool hasmissing = false;
  double missing = 0;
  QString missingtext;
};

// A count with an optional trailing letter among letters (any case).
int countfield(QString field, const char* letters, QChar& letter, const char* what) {
  const QChar last = field.isEmpty() ? QChar() : field.back().toUpper();
  if (!last.isNull() && QByteArray(letters).contains(static_cast<char>(last.unicode()))) {
    letter = last;
    field.chop(1);
  }
  return strtoint(field, 0, maxint, QString::fromLatin1(what));
}

// False when the header is refused (missing fields, a type other than 1 to 3).
bool readheader(const QStringList& fields, Tntsysheader& h) {
  if (fields.size() < 4) return false;
  bool ok = false;
  h.type = fields[0].toInt(&ok);
  if (!ok || h.type < 1 || h.type > 3) return false;
  h.rows = countfield(fields[1], "BEL", h.rowlabels, "Number of rows");
  QChar collabel;
  h.cols = countfield(fields[2], "L", collabel, "Number of columns");
  h.collabels = !collabel.isNull();
  const int first = strtoint(fields[3]);
  const bool flagged = fields.size() >= 5;
  h.hasmissing = first != 0;
  h.missingtext = flagged ? fields[4] : fields[3];
  if (flagged && h.hasmissing) strtoint(h.missingtext);
  h.missing = h.missingtext.toDouble();
  return true;
}

bool ismissing(const Tntsysheader& h, const QString& value) {
  if (!h.hasmissing) return false;
  double x = 0;
  return value == h.missingtext || (texttofloat(value, QLatin1Char('.'), x) && x == h.missing);
}

// The counts cannot ask for more cells than the file has characters.
void checksize(const Tntsysheader& h, qsizetype filesize, const QString& header) {
  const qint64 rows = h.rows, cols = h.cols;
  const qint64 values = h.type == 1 ? rows * cols : rows * (rows + 1) / 2;
  if (rows > filesize || cols > filesize || values > filesize || (h.type != 1 && cols < rows))
    throw Tfileerror{QStringLiteral("Invalid matrix size in NTSYS file: ") + header};
}

// A name as a field: quoted when it is empty, holds a separator or begins
// with a single quote, so that it reads back whole.
QString ntsyslabel(QString name) {
  if (!name.isEmpty() && !name.startsWith(QLatin1Char('\'')) && std::none_of(name.cbegin(), name.cend(), isseparator))
    return name;
  return QLatin1Char('\'') + name.replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

// A line of the file; one that would begin with a quote begins with a blank,
// since a quote there makes the line a comment.
void appendline(QString& text, const QString& line) {
  if (line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('\''))) text.append(QLatin1Char(' '));
  text.append(line).append(crlf);
}
}  // namespace

int readntsys(const QString& path, Tgrid* grid) {
  const QString text = readdatatext(path, false);
  Tntsysfields file(splittextlines(text));
  QStringList fields;
  Tntsysheader h;
  if (!file.line(fields)) return 1;
  const auto headerline = [&] { return file.linenumber(); };
  if (!withline([&] { return readheader(fields, h); }, headerline)) return 1;
  withline([&] { checksize(h, text.size(), fields.join(QLatin1Char(' '))); }, headerline);
  const bool square = h.type != 1;

  Tsheetfill fill(grid);
  Tgrid* g = fill.grid();
  fill.setsize(h.rows + firstdatarow, h.cols + firstdatacol);
  if (h.rowlabels == QLatin1Char('L')) {
    if (!file.line(fields) || fields.size() < h.rows) return 1;
    for (int i = 0; i < h.rows; ++i) {
      g->setcell(namecol, i + firstdatarow, fields[i]);
      if (square) g->setcell(i + firstdatacol, namerow, fields[i]);
    }
  }
  if (h.collabels && file.line(fields)) {
    for (int i = 0; i < std::min<qsizetype>(fields.size(), h.cols); ++i) {
      g->setcell(i + firstdatacol, namerow, fields[i]);
      if (square && i < h.rows) g->setcell(namecol, i + firstdatarow, fields[i]);
    }
  }
  QString field;
  for (int r = 1; r <= h.rows; ++r) {
    if (h.rowlabels == QLatin1Char('B')) {
      if (!file.field(field)) return 1;
      g->setcell(namecol, r + 2, field);
    }
    const int n = square ? r : h.cols;
    for (int k = 1; k <= n; ++k) {
      if (!file.field(field)) return 1;
      const QString value = ismissing(h, field) ? QStringLiteral("?") : field;
      g->setcell(k + 3, r + 2, value);
      if (square) g->setcell(r + 3, k + 2, value);
    }
    if (h.rowlabels == QLatin1Char('E')) {
      if (!file.field(field)) return 1;
      g->setcell(namecol, r + 2, field);
    }
  }
  return 0;
}

bool writentsys(const QString& path, const Tmyarray& arr) {
  bool anymissing = false;
  for (int i = 1; i <= arr.numrows; ++i)
    for (int j = 1; j <= arr.numcolumns; ++j) anymissing |= arr.arr[i][j] == missingvalue;
  QString text = QStringLiteral("1 %1B %2L ").arg(arr.numrows).arg(arr.numcolumns);
  text.append(anymissing ? QLatin1String("1 -9999") : QLatin1String("0")).append(crlf);
  QString line;
  for (const QString& name : arr.colnames) line.append(ntsyslabel(name)).append(QLatin1Char(' '));
  appendline(text, line);
  for (int i = 1; i <= arr.numrows; ++i) {
    line = ntsyslabel(arr.rownames[i - 1]) + QLatin1Char(' ');
    for (int j = 1; j <= arr.numcolumns; ++j) {
      const double x = arr.arr[i][j];
      line.append(x == missingvalue ? QStringLiteral("-9999") : exactfloattext(x, 2, QLatin1Char('.')));
      line.append(QLatin1Char(' '));
    }
    appendline(text, line);
  }
  return writedatafile(path, text);
}

}  // namespace vemra
