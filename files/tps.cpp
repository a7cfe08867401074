// TPS landmark files: for each specimen a tag LM (two dimensions) or LM3
// (three) with the number of landmarks and one line of coordinates per
// landmark, and optional tags IMAGE, COMMENT, ID, SCALE, OUTLINES and CURVES.
// A specimen is a row, each coordinate a column (X1, Y1, X2, ...). IDs may
// stand after their specimen's coordinates or before its LM tag. An ID is the
// rest of its line, so a name may hold blanks; numbers are written in their
// shortest exact form, so that a written file reads back the same.

#include "tps.h"

#include <limits>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/numbertext.h>
#include <numerics/records.h>
#include <platform/dialogs.h>
#include <platform/fileerror.h>
#include <platform/grid.h>
#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

#include "tokens.h"

namespace vemra {

namespace {

// Reads the tokens of a TPS text: separated by blanks, TABs, line breaks and "=".
class Ttpstokens {
 public:
  explicit Ttpstokens(const QString& text) : file_(text) {}
  // The next token, upper case in tag; false at the end of the text.
  bool next() {
    const bool more = readtoken(file_, u"\t\n\r =", false, token);
    tag = token.toUpper();
    return more;
  }
  // The number of coordinates per landmark of an LM or LM3 tag, else 0.
  int dimension() const { return tag == QLatin1String("LM") ? 2 : tag == QLatin1String("LM3") ? 3 : 0; }
  bool is(const char* word) const { return tag == QLatin1String(word); }
  // The next token as a count, missing where the text has ended.
  int count(const char* what) {
    const bool more = next();
    return withline([&] { return strtoint(more ? token : QString(), 0, maxint, QString::fromLatin1(what)); },
                    [this] { return line(); });
  }
  // The line of the token read last.
  int line() const { return file_.line(); }
  void skip(qint64 tokens) {
    for (qint64 i = 0; i < tokens && next();) ++i;
  }
  void skipline() { vemra::skipline(file_); }
  // The rest of the line after a tag and its "=", without trailing blanks:
  // the name of an ID tag.
  QString restofline() {
    while (!file_.eof() && (isblankortab(file_.current) || file_.current == QLatin1Char('='))) file_.read();
    QString text;
    for (; !file_.eof() && file_.current != QLatin1Char('\n') && file_.current != QLatin1Char('\r'); file_.read())
      text.append(file_.current);
    while (!text.isEmpty() && isblankortab(text.back())) text.chop(1);
    return text;
  }

  QString token, tag;

 private:
  Tnexusfile file_;
};

struct Ttpsscan {
  int specimens = 0;
  bool idsfirst = false;  // IDs stand before their specimens' LM tags
  QString firstid;
};

bool refuse(const char* message) {
  dialogs().showerror(QString::fromLatin1(message));
  return false;
}

// The first pass: counts the specimens and refuses what cannot be read.
bool scantps(const QString& text, Ttpsscan& scan) {
  Ttpstokens t(text);
  t.next();
  if (!t.is("IMAGE") && !t.is("ID") && t.dimension() == 0) return false;
  while (t.dimension() == 0) {
    if (t.is("ID")) {
      scan.firstid = t.restofline();
      scan.idsfirst = true;
    } else if (t.is("IMAGE") || t.is("COMMENT")) {
      t.skipline();
    }
    if (!t.next()) return refuse("No LM tags found in TPS file");
  }
  for (bool more = true; more && t.dimension() > 0; ++scan.specimens) {
    const int dimension = t.dimension();
    const int n = t.count("Number of landmarks");
    t.skip(qint64{n} * dimension);
    while ((more = t.next()) && t.dimension() == 0) {
      if (t.is("IMAGE") || t.is("COMMENT") || t.is("ID")) {
        t.skipline();
      } else if (t.is("SCALE")) {
        t.next();
      } else if (t.is("OUTLINES") || t.is("CURVES")) {
        if (n > 0) return refuse("No support for combination of landmarks/curves/outlines in one specimen");
        if (t.count("Number of curves") > 1) return refuse("No support for multiple curves/outlines in one specimen");
        t.next();  // the points tag
        t.skip(qint64{t.count("Number of points")} * dimension);
      }
    }
  }
  return true;
}

QString coordinatename(int j, int dimension) {
  if (dimension == 3) {
    const char* axis = j % 3 == 1 ? "X" : j % 3 == 2 ? "Y" : "Z";
    return QLatin1String(axis) + QString::number(j % 3 == 0 ? j / 3 : j / 3 + 1);
  }
  return (j % 2 == 1 ? QStringLiteral("X") : QStringLiteral("Y")) + QString::number((j + 1) / 2);
}

// A number of the file with the locale's decimal separator.
QString localdecimal(QString text) {
  if (localedecimalseparator() == QLatin1Char(',')) text.replace(QLatin1Char('.'), QLatin1Char(','));
  return text;
}

// The second pass: fills the sheet.
class Ttpsfiller {
 public:
  Ttpsfiller(Tgrid* g, const QString& text, const Ttpsscan& scan) : fill_(g), g_(g), t_(text), scan_(scan) {
    fill_.setsize(scan.specimens + firstdatarow, g->colcount());
  }

  void fill() {
    bool more = t_.next();
    while (more && t_.dimension() == 0) {
      if (t_.is("IMAGE") || t_.is("COMMENT") || t_.is("ID")) t_.skipline();
      more = t_.next();
    }
    for (int k = 1; more && t_.dimension() > 0 && k <= scan_.specimens; ++k) more = specimen(k);
  }

 private:
  // Specimen k from its LM tag on; false at the end of the text.
  bool specimen(int k) {
    const int r = k + 2, dimension = t_.dimension();
    const int n = t_.count("Number of landmarks");
    coordinates(r, qint64{n} * dimension, dimension);
    if (k == 1 && scan_.idsfirst) g_->setcell(namecol, r, scan_.firstid);
    bool more = true;
    while ((more = t_.next()) && t_.dimension() == 0) {
      if (t_.is("IMAGE") || t_.is("COMMENT")) {
        t_.skipline();
      } else if (t_.is("ID")) {
        const QString name = t_.restofline();
        const int named = scan_.idsfirst ? r + 1 : r;
        if (named < g_->rowcount()) g_->setcell(namecol, named, name);
      } else if (t_.is("SCALE")) {
        t_.next();
        scale_ = withline([&] { return strtofloat(localdecimal(t_.token)); }, [&] { return t_.line(); });
      } else if (t_.is("OUTLINES") || t_.is("CURVES")) {
        t_.next();  // the count
        t_.next();  // the points tag
        coordinates(r, 2 * qint64{t_.count("Number of points")}, 2);
      }
    }
    if (scale_ != 1) rescale(r, qint64{n} * dimension);
    return more;
  }

  // Reads count coordinates into columns 4, 5, ... of row r, noting the line
  // of each.
  void coordinates(int r, qint64 count, int dimension) {
    coordinatelines_.clear();
    for (int j = 1; j <= count; ++j) {
      if (!t_.next()) throw Tfileerror{QStringLiteral("Unexpected end of TPS file"), t_.line()};
      coordinatelines_.push_back(t_.line());
      fill_.set(j + 3, r, localdecimal(t_.token));
      g_->setcell(j + 3, namerow, coordinatename(j, dimension));
    }
  }

  void rescale(int r, qint64 count) {
    for (int j = 1; j <= count; ++j) {
      if (g_->cellempty(j + 3, r)) continue;
      const double x = withline([&] { return strtofloat(g_->cells(j + 3, r)); },
                                [&] { return coordinatelines_[static_cast<std::size_t>(j - 1)]; });
      g_->setcell(j + 3, r, floattostr(x * scale_));
    }
  }

  Tsheetfill fill_;
  Tgrid* g_;
  Ttpstokens t_;
  const Ttpsscan& scan_;
  double scale_ = 1;
  std::vector<int> coordinatelines_;  // of the specimen's coordinates read last
};
}  // namespace

bool istps(const QString& path) {
  Ttpstokens t(readhead(path, 4096, false));
  t.next();
  return t.is("IMAGE") || t.is("ID") || t.dimension() > 0;
}

int readtps(const QString& path, Tgrid* g) {
  const QString text = readdatatext(path, false);
  Ttpsscan scan;
  if (!scantps(text, scan)) return 2;
  Ttpsfiller(g, text, scan).fill();
  return 0;
}

bool writetps(const QString& path, const Tmyarray& arr) {
  const int landmarks = arr.numcolumns / 2;
  const QChar separator = localedecimalseparator();
  QString text;
  for (int i = 1; i <= arr.numrows; ++i) {
    text.append(QStringLiteral("LM=%1\r\n").arg(landmarks));
    for (int k = 1; k <= landmarks; ++k)
      text.append(exactfloattext(arr.arr[i][2 * k - 1], 0, separator))
          .append(QLatin1Char(' '))
          .append(exactfloattext(arr.arr[i][2 * k], 0, separator))
          .append(QLatin1String("\r\n"));
    text.append(QLatin1String("ID=")).append(arr.rownames[i - 1]).append(QLatin1String("\r\n"));
  }
  return writedatafile(path, text);
}

}  // namespace vemra
