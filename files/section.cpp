// Stratigraphic section files, in two variants: DATUM files give each taxon's
// first and last occurrence level in a section, SAMPLES files list the taxa
// found in each sample ("<", its level, the taxa). Each level of a section is
// a row (named section-level), each taxon a column holding 1 where it is
// present; column 4 is the group column of the sections. Tokens are separated
// by blanks, line breaks, "," "-" ":" ";"; comments are in curly braces. A
// taxon dictionary (codes and names) may lie beside the file, with the
// extension ".dct".
//
// A few header words can claim many levels, each a row with a cell per taxon,
// so the whole file is read before the sheet changes: what is kept per line
// is bounded by the file's size, and so is the sheet, checked before it grows
// and each of its cells written once (however often the file repeats a
// taxon's levels).

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

#include <files/section.h>
#include <files/tokens.h>
#include <platform/dialogs.h>
#include <platform/fileerror.h>
#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

namespace vemra {

namespace {
constexpr QStringView bgseparators(u"\t\n\r ,-:;");
// The most rows the sections of one file may make.
constexpr qint64 maxsectionrows = 1000000;
// The most cells (rows x columns, as the sheet will have them) a file may
// make: a million, or a thousand per character of a longer file. A section of
// a hundred levels with thirty taxa takes some 600 characters and 3,600 cells.
constexpr qint64 cellsanyfile = 1000000, cellsperchar = 1000;

qint64 maxsectioncells(qsizetype filesize) {
  return std::min(maxfilecells, std::max(cellsanyfile, cellsperchar * filesize));
}

QString firstbgtoken(const QString& text) {
  Tnexusfile file(text);
  QString token;
  readtoken(file, bgseparators, true, token);
  return token.toUpper();
}

// A taxon (counted from 0 in the order of first appearance) present at the
// levels low..high of a section.
struct Tpresence {
  int taxon;
  qint64 low, high;
};

// One section: its rows are the levels top down to base.
struct Tsection {
  QString name;
  qint64 base = 0, top = 0;
  std::vector<Tpresence> presences;
};

struct Tsectionfile {
  std::vector<Tsection> sections;
  QStringList taxa;
  qint64 rows = 0;  // of all sections
};

class Tsectionreader {
 public:
  Tsectionreader(const QString& text, bool datum) : file_(text), datum_(datum) {}

  Tsectionfile read() {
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
    return std::move(read_);
  }
  // The line the reading has come to.
  int line() const { return file_.line(); }

 private:
  void next() { more_ = readtoken(file_, bgseparators, true, token_); }
  bool is(const char* word) const { return token_.toUpper() == QLatin1String(word); }
  // A level, missing where the text has ended.
  int level() {
    next();
    return strtoint(more_ ? token_ : QString(), 0, maxint, QStringLiteral("Level"));
  }

  void skiptitle() {
    for (int quotes = 0; quotes < 2 && !file_.eof(); file_.read())
      if (file_.current == QLatin1Char('"')) ++quotes;
  }

  void section() {
    next();
    Tsection& s = read_.sections.emplace_back();
    s.name = token_;
    next();  // a word
    s.base = level();
    next();
    s.top = level();
    if (s.top < s.base)
      throw Tfileerror{
          QStringLiteral("Section %1: its base (%2) lies above its top (%3)").arg(s.name).arg(s.base).arg(s.top)};
    read_.rows += s.top - s.base + 1;
    if (read_.rows > maxsectionrows) throw Tfileerror{QStringLiteral("Section %1: too many levels").arg(s.name)};
    next();
    if (datum_)
      datumbody(s);
    else
      samplesbody(s);
  }

  // The taxon's number, counted at its first appearance.
  int taxon(const QString& name) {
    const auto found = taxa_.constFind(name);
    if (found != taxa_.cend()) return *found;
    read_.taxa.append(name);
    return *taxa_.insert(name, static_cast<int>(read_.taxa.size()) - 1);
  }

  void datumbody(Tsection& s) {
    while (more_ && !is("SECTION")) {
      const QString name = token_;
      const int t = taxon(name);
      const qint64 first = level(), last = level();
      if (last < first)
        dialogs().showwarning(QStringLiteral("Reversed FAD-LAD: taxon ") + name + QStringLiteral(" in section ") +
                              s.name);
      const qint64 low = std::max(first, s.base), high = std::min(last, s.top);
      if (low <= high) s.presences.push_back({t, low, high});
      next();
    }
  }

  void samplesbody(Tsection& s) {
    while (more_ && !is("SECTION")) {
      const qint64 v = level();
      if (v < s.base || v > s.top)
        throw Tfileerror{QStringLiteral("Sample level %1 lies outside section %2").arg(v).arg(s.name)};
      next();
      while (more_ && token_ != QLatin1String("<") && !is("SECTION")) {
        s.presences.push_back({taxon(token_), v, v});
        next();
      }
    }
  }

  Tnexusfile file_;
  bool datum_;
  QString token_;
  bool more_ = true;
  Tsectionfile read_;
  QHash<QString, int> taxa_;
};

int taxoncolumn(int taxon) { return firstdatacol + 1 + taxon; }

// Puts "1" at each presence of a section whose first row is first, each
// cell once: a taxon's presences are taken in level order, each from above
// the highest level marked so far.
void markpresences(Tgrid* g, const Tsection& s, int first) {
  std::vector<Tpresence> presences = s.presences;
  std::sort(presences.begin(), presences.end(), [](const Tpresence& a, const Tpresence& b) {
    return a.taxon != b.taxon ? a.taxon < b.taxon : a.low < b.low;
  });
  int taxon = -1;
  qint64 marked = 0;  // the highest level of the taxon marked
  for (const Tpresence& p : presences) {
    if (p.taxon != taxon) {
      taxon = p.taxon;
      marked = p.low - 1;
    }
    for (qint64 v = std::max(p.low, marked + 1); v <= p.high; ++v)
      g->setcellutf8(taxoncolumn(taxon), static_cast<int>(first + s.top - v), "1");
    marked = std::max(marked, p.high);
  }
}

void fillsheet(Tgrid* g, const Tsectionfile& file, qint64 maxcells) {
  const int lastcol = firstdatacol + static_cast<int>(file.taxa.size());
  checksheetsize(std::max<qint64>(g->rowcount(), firstdatarow + file.rows), std::max(g->colcount(), lastcol + 1),
                 maxcells);
  Tsheetfill fill(g);
  fill.needcol(lastcol);
  if (file.rows > 0) fill.needrow(static_cast<int>(firstdatarow + file.rows - 1));
  setgroupcolumn(g, firstdatacol, QStringLiteral("Section"));
  for (int t = 0; t < file.taxa.size(); ++t) {
    g->setcell(taxoncolumn(t), typerow, QStringLiteral("-"));
    g->setcell(taxoncolumn(t), namerow, file.taxa[t]);
  }
  int r = firstdatarow;
  for (const Tsection& s : file.sections) {
    const int first = r;
    for (qint64 v = s.top; v >= s.base; --v, ++r) {
      g->setcell(namecol, r, s.name + QLatin1Char('-') + QString::number(v));
      g->setcell(firstdatacol, r, s.name);
      for (int t = 0; t < file.taxa.size(); ++t) g->setcellutf8(taxoncolumn(t), r, "0");
    }
    markpresences(g, s, first);
  }
}

int readsections(const QString& path, Tgrid* g, Tdictionary& dictionary, const char* keyword) {
  const QString text = readdatatext(path, false);
  if (firstbgtoken(text) != QLatin1String(keyword)) return 2;
  Tsectionreader reader(text, QLatin1String(keyword) == QLatin1String("DATUM"));
  fillsheet(g, withline([&] { return reader.read(); }, [&] { return reader.line(); }), maxsectioncells(text.size()));
  readsectiondictionary(path, dictionary);
  return 0;
}
}  // namespace

bool issectiondatum(const QString& path) {
  return firstbgtoken(readhead(path, 65536, false)) == QLatin1String("DATUM");
}

bool issectionsamples(const QString& path) {
  return firstbgtoken(readhead(path, 65536, false)) == QLatin1String("SAMPLES");
}

int readsectiondatum(const QString& path, Tgrid* g, Tdictionary& dictionary) {
  return readsections(path, g, dictionary, "DATUM");
}

int readsectionsamples(const QString& path, Tgrid* g, Tdictionary& dictionary) {
  return readsections(path, g, dictionary, "SAMPLES");
}

void readsectiondictionary(const QString& datapath, Tdictionary& dictionary) {
  dictionary.count = 0;
  const QFileInfo data(datapath);
  QString text;
  if (!readtext(data.dir().filePath(data.completeBaseName() + QStringLiteral(".dct")), false, text)) return;
  Tnexusfile file(text);
  QString code;
  while (dictionary.count < maxdictionary && readtoken(file, bgseparators, true, code) && !code.isEmpty()) {
    QString name;
    for (; !file.eof() && file.current != QLatin1Char('\n') && file.current != QLatin1Char('\r'); file.read())
      if (file.current >= QLatin1Char(' ')) name.append(file.current);
    dictionary.codes[static_cast<std::size_t>(dictionary.count)] = code;
    dictionary.names[static_cast<std::size_t>(dictionary.count)] = name;
    ++dictionary.count;
  }
  dialogs().showmessage(QStringLiteral("Dictionary file found and included"));
}

}  // namespace vemra
