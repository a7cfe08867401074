// Arlequin project files: a [Profile] section of settings (data type, diploid
// data, locus separator, missing-data character), then [[Samples]] sections
// whose samples list their individuals: an identifier, a count or frequency
// and the alleles of the first haplotype, and with diploid data a second line
// with the second haplotype. Each individual is a row, its sample number (0
// for the first sample) goes to the group column 4, the loci to columns 5 on.
// A file without any individual, or one that ends inside a sample's data, is
// refused with a message.

#include "arlequin.h"

#include <platform/fileerror.h>
#include <platform/grid.h>
#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

namespace vemra {

namespace {
// The key of a line: the text before the first blank, TAB or "="; next is
// the position of that separator (0-based; the length when there is none).
QString arltoken(const QString& s, qsizetype& next) {
  next = 0;
  while (next < s.size() && s[next] != QLatin1Char(' ') && s[next] != QLatin1Char('\t') &&
         s[next] != QLatin1Char('='))
    ++next;
  return s.left(next);
}

// The value of a line from position n: up to a "#", trimmed, without a
// leading "=" and the blanks after it.
QString endline(const QString& s, qsizetype n) {
  if (n >= s.size()) return QString();
  QString value = s.mid(n);
  const qsizetype comment = value.indexOf(QLatin1Char('#'));
  if (comment >= 0) value.truncate(comment);
  value = value.trimmed();
  if (value.startsWith(QLatin1Char('='))) value = value.mid(1).trimmed();
  return value;
}

struct Tarlequinprofile {
  QString datatype;
  bool diploid = false;
  bool adjacent = false;  // loci are adjacent characters (locus separator NONE)
  QChar missing = QLatin1Char('?');
};

class Tarlequinreader {
 public:
  Tarlequinreader(Tgrid* g, const QStringList& lines)
      : fill_(g, [](int c) { return QString::number(c); }), g_(g), lines_(lines) {}

  void read() {
    ++line_;  // [Profile]
    profile();
    for (int c = firstdatacol; c < g_->colcount(); ++c) setnewcolumn(g_, c, QString::number(c));
    setgroupcolumn(g_, firstdatacol, QString::number(firstdatacol));
    QString s;
    bool reread = false;
    while (reread || nextline(s)) {
      reread = false;
      qsizetype next = 0;
      if (arltoken(s, next) == QLatin1String("[[Samples]]")) reread = samples(s);
    }
  }
  // The line read last, from 1.
  int line() const { return static_cast<int>(line_); }
  int individuals() const { return individuals_; }

 private:
  bool nextline(QString& s) {
    if (line_ >= lines_.size()) return false;
    s = lines_[line_++].trimmed();
    return true;
  }
  // The next line of a sample's data, which the file must still hold.
  QString dataline() {
    QString s;
    if (!nextline(s)) throw Tfileerror{QStringLiteral("Unexpected end of Arlequin file")};
    return s;
  }

  void profile() {
    QString s;
    while (nextline(s)) {
      qsizetype next = 0;
      const QString key = arltoken(s, next);
      if (key == QLatin1String("[Data]")) return;
      const QString value = endline(s, next);
      if (key == QLatin1String("DataType")) {
        p_.datatype = value;
      } else if (key == QLatin1String("GenotypicData")) {
        p_.diploid = strtoint(value) == 1;
      } else if (key == QLatin1String("LocusSeparator")) {
        p_.adjacent = value == QLatin1String("NONE");
      } else if (key == QLatin1String("MissingData")) {
        const qsizetype quote = value.indexOf(QLatin1Char('\''));
        const QString character = quote >= 0 ? value.mid(quote + 1, 1) : value.left(1);
        if (!character.isEmpty()) p_.missing = character[0].toUpper();
      }
    }
  }

  // The sample lines after "[[Samples]]"; true when they ended at a line
  // (left in s) that opens another section.
  bool samples(QString& s) {
    int n = 0;
    while (nextline(s)) {
      qsizetype next = 0;
      const QString key = arltoken(s, next);
      if (key.startsWith(QLatin1String("[["))) return true;
      if (key == QLatin1String("SampleSize")) {
        n = strtoint(endline(s, next), 0, maxint, QStringLiteral("SampleSize"));
      } else if (key == QLatin1String("SampleData")) {
        for (int i = 0; i < n; ++i) individual(dataline());
        dataline();  // the closing brace
        ++sample_;
      }
    }
    return false;
  }

  void individual(const QString& s) {
    const int r = firstdatarow + individuals_++;
    fill_.needrow(r);
    qsizetype next = 0;
    g_->setcell(namecol, r, arltoken(s, next).trimmed());
    g_->setcell(firstdatacol, r, QString::number(sample_));
    const QString value = endline(s, next);
    if (p_.datatype == QLatin1String("FREQUENCY")) {
      fill_.set(firstdatacol + 1, r, value.trimmed());
      return;
    }
    qsizetype count = 0;
    while (count < value.size() && value[count] != QLatin1Char(' ') && value[count] != QLatin1Char('\t')) ++count;
    const QString alleles = value.mid(count).trimmed().toUpper();
    const int loci = static_cast<int>(p_.adjacent ? alleles.size() : (alleles.size() + 1) / 2);
    haplotype(r, alleles, loci, firstdatacol + 1);
    if (p_.diploid) haplotype(r, dataline().toUpper(), loci, firstdatacol + 1 + loci);
  }

  // Locus k of the allele text goes to column first + k - 1.
  void haplotype(int r, const QString& alleles, int loci, int first) {
    if (loci > 0) fill_.needcol(first + loci - 1);
    for (int k = 1; k <= loci; ++k) {
      const qsizetype at = p_.adjacent ? k - 1 : 2 * k - 2;
      if (at >= alleles.size()) break;
      const QChar allele = alleles[at];
      g_->setcell(first + k - 1, r, allele == p_.missing ? QStringLiteral("?") : QString(allele));
    }
  }

  Tsheetfill fill_;
  Tgrid* g_;
  const QStringList& lines_;
  qsizetype line_ = 0;
  Tarlequinprofile p_;
  int sample_ = 0, individuals_ = 0;
};
}  // namespace

bool isarlequin(const QString& path) {
  return splittextlines(readhead(path, 64, false)).value(0).startsWith(QLatin1String("[Profile]"));
}

int readarlequin(const QString& path, Tgrid* g) {
  const QStringList lines = readdatalines(path, false);
  Tarlequinreader reader(g, lines);
  withline([&] { reader.read(); }, [&] { return reader.line(); });
  if (reader.individuals() == 0) throw Tfileerror{QStringLiteral("No sample data in Arlequin file")};
  return 0;
}

}  // namespace vemra
