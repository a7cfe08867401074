// Stratigraphic section files, in two variants: DATUM files give each taxon's
// first and last occurrence level in a section, SAMPLES files list the taxa
// found in each sample ("<", its level, the taxa). Each level of a section is
// a row (named section-level), each taxon a column holding 1 where it is
// present; column 4 is the group column of the sections. Tokens are separated
// by blanks, line breaks, "," "-" ":" ";"; comments are in curly braces. A
// taxon dictionary (codes and names) may lie beside the file, with the
// extension ".dct".

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <limits>

#include <platform/dialogs.h>

#include "fileerror.h"
#include "mainUnit.h"
#include "sheetfill.h"
#include "sheetlayout.h"
#include "textfile.h"
#include "tokens.h"

namespace vemra {

namespace {
constexpr QStringView bgseparators(u"\t\n\r ,-:;");
// The most rows the sections of one file may make.
constexpr qint64 maxsectionrows = 1000000;
constexpr int maxdictionary = 3000;

QString firstbgtoken(const QString& text) {
  Tnexusfile file(text);
  QString token;
  readtoken(file, bgseparators, true, token);
  return token.toUpper();
}

class Tsectionreader {
 public:
  Tsectionreader(Tgrid* g, const QString& text, bool datum) : fill_(g), g_(g), file_(text), datum_(datum) {
    fill_.needcol(firstdatacol);
    setgroupcolumn(g, firstdatacol, QStringLiteral("Section"));
  }

  void read() {
    next();  // the keyword
    next();
    while (more_) {
      if (is("TITLE")) {
        skiptitle();
        next();
      } else if (is("SECTION")) {
        section();
      } else {
        next();
      }
    }
  }

 private:
  void next() { more_ = readtoken(file_, bgseparators, true, token_); }
  bool is(const char* word) const { return token_.toUpper() == QLatin1String(word); }
  int level() {
    next();
    return strtoint(token_, 0, maxint, QStringLiteral("Level"));
  }

  void skiptitle() {
    for (int quotes = 0; quotes < 2 && !file_.eof(); file_.read())
      if (file_.current == QLatin1Char('"')) ++quotes;
  }

  void section() {
    next();
    const QString name = token_;
    next();  // a word
    const int base = level();
    next();
    const int top = level();
    if (top < base)
      throw Tfileerror{QStringLiteral("Section %1: its base (%2) lies above its top (%3)").arg(name).arg(base).arg(top)};
    if (rows_ + qint64{top} - base + 1 > maxsectionrows)
      throw Tfileerror{QStringLiteral("Section %1: too many levels").arg(name)};
    first_ = rows_ + firstdatarow;
    top_ = top;
    base_ = base;
    for (int v = top; v >= base; --v) {
      const int r = rows_++ + firstdatarow;
      fill_.needrow(r);
      g_->setcell(namecol, r, name + QLatin1Char('-') + QString::number(v));
      g_->setcell(firstdatacol, r, name);
      for (int c = firstdatacol + 1; c < firstdatacol + 1 + taxa_; ++c) g_->setcell(c, r, QStringLiteral("0"));
    }
    next();
    if (datum_)
      datumbody(name);
    else
      samplesbody(name);
  }

  int row(int v) const { return first_ + (top_ - v); }
  bool insection(int v) const { return v >= base_ && v <= top_; }

  // The column of a taxon, added (holding "0") at its first appearance.
  int column(const QString& taxon) {
    const auto found = columns_.constFind(taxon);
    if (found != columns_.cend()) return *found;
    const int c = firstdatacol + 1 + taxa_++;
    fill_.needcol(c);
    g_->setcell(c, typerow, QStringLiteral("-"));
    g_->setcell(c, namerow, taxon);
    for (int r = firstdatarow; r < rows_ + firstdatarow; ++r) g_->setcell(c, r, QStringLiteral("0"));
    columns_.insert(taxon, c);
    return c;
  }

  void datumbody(const QString& section) {
    while (more_ && !is("SECTION")) {
      const QString taxon = token_;
      const int c = column(taxon);
      const int first = level(), last = level();
      if (last < first)
        dialogs().showwarning(QStringLiteral("Reversed FAD-LAD: taxon ") + taxon +
                              QStringLiteral(" in section ") + section);
      for (int v = std::max(first, base_); v <= std::min(last, top_); ++v) g_->setcell(c, row(v), QStringLiteral("1"));
      next();
    }
  }

  void samplesbody(const QString& section) {
    while (more_ && !is("SECTION")) {
      const int v = level();
      if (!insection(v))
        throw Tfileerror{QStringLiteral("Sample level %1 lies outside section %2").arg(v).arg(section)};
      next();
      while (more_ && token_ != QLatin1String("<") && !is("SECTION")) {
        g_->setcell(column(token_), row(v), QStringLiteral("1"));
        next();
      }
    }
  }

  Tsheetfill fill_;
  Tgrid* g_;
  Tnexusfile file_;
  bool datum_;
  QString token_;
  bool more_ = true;
  qint64 rows_ = 0;  // rows of the sections read so far
  int taxa_ = 0;
  int first_ = 0, base_ = 0, top_ = 0;  // the section being read
  QHash<QString, int> columns_;
};

int readsections(TmainForm& main, const QString& path, const char* keyword) {
  QString text;
  if (!readtext(path, false, text)) throw Tfileerror{QStringLiteral("Could not open file")};
  if (firstbgtoken(text) != QLatin1String(keyword)) return 2;
  Tsectionreader(main.currentgrid(), text, QLatin1String(keyword) == QLatin1String("DATUM")).read();
  main.readbgdictionary(path);
  return 0;
}
}  // namespace

bool TmainForm::isbgdatumFile(const QString& path) {
  return firstbgtoken(readhead(path, 65536, false)) == QLatin1String("DATUM");
}

bool TmainForm::isbgsamplesFile(const QString& path) {
  return firstbgtoken(readhead(path, 65536, false)) == QLatin1String("SAMPLES");
}

int TmainForm::ReadBgDatumFile(const QString& path) { return readsections(*this, path, "DATUM"); }

int TmainForm::ReadBgSamplesFile(const QString& path) { return readsections(*this, path, "SAMPLES"); }

void TmainForm::readbgdictionary(const QString& datapath) {
  dictionarynum = 0;
  const QFileInfo data(datapath);
  QString text;
  if (!readtext(data.dir().filePath(data.completeBaseName() + QStringLiteral(".dct")), false, text)) return;
  Tnexusfile file(text);
  QString code;
  while (dictionarynum < maxdictionary && readtoken(file, bgseparators, true, code) && !code.isEmpty()) {
    QString name;
    for (; !file.eof() && file.current != QLatin1Char('\n') && file.current != QLatin1Char('\r'); file.read())
      if (file.current >= QLatin1Char(' ')) name.append(file.current);
    dictionarycode[static_cast<std::size_t>(dictionarynum)] = code;
    dictionaryname[static_cast<std::size_t>(dictionarynum)] = name;
    ++dictionarynum;
  }
  dialogs().showmessage(QStringLiteral("Dictionary file found and included"));
}

}  // namespace vemra
