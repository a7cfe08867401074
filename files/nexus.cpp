// NEXUS files: the DATA, CHARACTERS and TAXA blocks fill a sheet
// (taxa as rows, characters as columns), a TREES block replaces the tree
// collection. The writer writes the sheet as one DATA block with a MATRIX and,
// when there are trees, a TREES block with a TRANSLATE table. The reader takes
// one character per state, so the writer refuses a sheet with a cell that
// would not read back as one state.

#include "nexus.h"

#include <algorithm>
#include <limits>

#include <platform/dialogs.h>
#include <platform/fileerror.h>
#include <platform/grid.h>
#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

#include "charactercells.h"
#include "treetext.h"

namespace vemra {

namespace {
const QChar sectionsign(0xA7);

bool isbreak(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

bool is(const QString& token, const char* word) {
  return token.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The keys a TRANSLATE table may use: 0 to 9999. A key not in the table
// stands for itself.
Ttranslation untranslated() {
  Ttranslation names(10000);
  for (std::size_t k = 0; k < names.size(); ++k) names[k] = QString::number(k);
  return names;
}

class Tnexusreader {
 public:
  Tnexusreader(Tgrid* g, Ttreelist& forest, const QString& text)
      : forest_(forest),
        file_(text),
        fill_(g, [this](int c) { return interleave_ ? QString::number(c - 3) : QString(); }),
        maxcount_(static_cast<int>(std::min<qsizetype>(text.size(), std::numeric_limits<int>::max()))) {}

  void read() {
    token();  // the header
    for (;;) {
      QString t;
      do t = token();
      while (!is(t, "BEGIN") && !file_.eof());
      if (!is(t, "BEGIN")) break;
      const QString block = token();
      if (is(block, "DATA") || is(block, "CHARACTERS") || is(block, "TAXA")) {
        datablock();
      } else if (is(block, "TREES")) {
        if (!treesblock()) return;
      } else {
        commands([this](const QString&) {
          SkipToSemicolon(file_);
          return true;
        });
      }
      SkipToSemicolon(file_);
      if (file_.eof()) break;
    }
    if (polymorphism_) dialogs().showerror(QStringLiteral("Polymorphisms not supported"));
  }
  // The line the reading has come to.
  int line() const { return file_.line(); }

 private:
  QString token() {
    QString t;
    NextToken(t, file_);
    return t;
  }
  bool atend(const QString& t) const { return t.isEmpty() && file_.eof(); }
  bool issemicolon(const QString& t) const { return t == QLatin1String(";") && !file_.quoted; }
  // The next token of a command, false at its ";" or the end of the text.
  bool inside(QString& t) {
    t = token();
    return !issemicolon(t) && !atend(t);
  }
  int count(const char* what) { return strtoint(token(), 0, maxcount_, QString::fromLatin1(what)); }

  // Runs a handler on each command of a block until END or ENDBLOCK.
  template <class F>
  bool commands(F handler) {
    for (;;) {
      const QString command = token();
      if (atend(command) || is(command, "END") || is(command, "ENDBLOCK")) return true;
      if (!handler(command)) return false;
    }
  }

  void datablock() {
    SkipToSemicolon(file_);
    commands([this](const QString& command) {
      if (is(command, "DIMENSIONS"))
        dimensions();
      else if (is(command, "CHARLABELS"))
        labels(false);
      else if (is(command, "TAXLABELS"))
        labels(true);
      else if (is(command, "FORMAT"))
        format();
      else if (is(command, "MATRIX"))
        matrix();
      else
        SkipToSemicolon(file_);
      return true;
    });
  }

  void dimensions() {
    QString t;
    while (inside(t)) {
      if (is(t, "NTAX")) {
        token();  // "="
        ntax_ = count("NTAX");
      } else if (is(t, "NCHAR")) {
        token();
        nchar_ = count("NCHAR");
      }
    }
  }

  // Names of the taxon rows or character columns, blanks made "_".
  void labels(bool taxa) {
    QString t;
    for (int k = 0; inside(t); ++k) {
      t.replace(QLatin1Char(' '), QLatin1Char('_'));
      if (taxa)
        fill_.set(namecol, firstdatarow + k, t);
      else
        fill_.set(firstdatacol + k, namerow, t);
    }
  }

  void format() {
    QString t = token();
    while (!issemicolon(t) && !atend(t)) {
      if (is(t, "MISSING") || is(t, "GAP") || is(t, "MATCHCHAR")) {
        QChar& symbol = is(t, "MISSING") ? missing_ : is(t, "GAP") ? gap_ : match_;
        token();  // "="
        const QString value = token();
        if (!value.isEmpty()) symbol = value[0];
      } else if (is(t, "INTERLEAVE")) {
        // INTERLEAVE=NO clears it; after a bare INTERLEAVE the next word is
        // the next subcommand (as in "INTERLEAVE GAP=-").
        interleave_ = true;
        t = token();
        if (t != QLatin1String("=")) continue;
        if (is(token(), "NO")) interleave_ = false;
      } else if (is(t, "DATATYPE")) {
        token();
        const QString type = token();
        continuous_ = continuous_ || is(type, "CONTINUOUS");
        molecular_ = is(type, "DNA") || is(type, "RNA") || is(type, "NUCLEOTIDE") || is(type, "PROTEIN");
      } else if (is(t, "SYMBOLS")) {
        // SYMBOLS="0123456789AB": the states in order, one character each
        // (blanks between them allowed).
        token();  // "="
        t = token();
        symbols_ = t;
        const bool quoted = t.startsWith(QLatin1Char('"'));
        while (quoted && !(symbols_.size() > 1 && symbols_.endsWith(QLatin1Char('"')))) {
          t = token();
          if (issemicolon(t) || atend(t)) break;
          symbols_.append(t);
        }
        symbols_.remove(QLatin1Char('"'));
        if (issemicolon(t) || atend(t)) continue;
      }
      t = token();
    }
  }

  // One state read character by character: a bracketed polymorphism, the
  // next token (continuous data) or a single character.
  QString state(bool interleaved) {
    const QChar c = file_.current;
    if (continuous_) {
      if (!interleaved) return token();
      QString word;
      for (; !file_.eof() && !isblankortab(file_.current) && !isbreak(file_.current); file_.read())
        word.append(file_.current);
      return word;
    }
    if (c == QLatin1Char('(') || c == QLatin1Char('{')) {
      polymorphism_ = true;
      QString text;
      while (!file_.eof()) {
        const QChar s = file_.current;
        text.append(s);
        file_.read();
        if (s == QLatin1Char(')') || s == QLatin1Char('}')) break;
      }
      return text;
    }
    file_.read();
    return QString(c);
  }

  // A declared symbol stands for its state number (its place in the list),
  // except in molecular data, whose letters are the sequence codes.
  void putstate(int c, int r, const QString& state) {
    const bool missing = state == QString(missing_) || state == QString(gap_);
    const qsizetype number =
        state.size() == 1 && !continuous_ && !molecular_ ? symbols_.indexOf(state[0]) : qsizetype(-1);
    fill_.set(c, r, missing ? QStringLiteral("?") : number >= 0 ? QString::number(number) : state);
  }

  // The states of taxon row r; returns how many were read.
  int sequentialstates(int r) {
    int j = 0;
    while (j < nchar_) {
      while (!file_.eof() && (isblankortab(file_.current) || isbreak(file_.current))) file_.read();
      if (file_.eof()) break;
      ++j;
      putstate(j + 3, r, state(false));
    }
    return j;
  }

  // The states of one line of an interleaved block.
  int interleavedstates(int r) {
    int j = 0;
    while (j + offset_ < nchar_) {
      while (!file_.eof() && isblankortab(file_.current)) file_.read();
      if (file_.eof() || isbreak(file_.current)) break;
      ++j;
      putstate(j + offset_ + 3, r, state(true));
    }
    return j;
  }

  void matrix() {
    if (interleave_ && ntax_ <= 0) throw Tfileerror{QStringLiteral("Interleaved matrix without NTAX")};
    int i = 0;
    offset_ = 0;
    for (;;) {
      if (interleave_) i %= ntax_;
      ++i;
      QString name;
      do name = token();
      while (name.startsWith(match_) && !atend(name));
      if (issemicolon(name) || atend(name)) return;
      const int r = i + 2;
      fill_.set(namecol, r, name);
      const int j = interleave_ ? interleavedstates(r) : sequentialstates(r);
      if (interleave_ && i == ntax_) offset_ += j;
      if (file_.eof() || (interleave_ ? offset_ >= nchar_ : i == ntax_)) break;
    }
    SkipToSemicolon(file_);
  }

  // False when a tree was refused: the reading stops there.
  bool treesblock() {
    for (treeP tree : forest_) freetree(tree);
    forest_.clear();
    SkipToSemicolon(file_);
    return commands([this](const QString& command) {
      if (is(command, "TRANSLATE")) {
        translate();
      } else if (is(command, "TREE") || is(command, "UTREE")) {
        if (!treename()) return true;
        fill_.trim();
        bool error = false;
        Tsubtree root(readtreenode(fill_.grid(), file_, nullptr, nchar_, translated_ ? &translation_ : nullptr, error));
        if (error) return false;
        forest_.append(new treeT{0, root.release()});
        SkipToSemicolon(file_);
      } else {
        SkipToSemicolon(file_);
      }
      return true;
    });
  }

  // Reads past the name of a tree and its "=": "tree name =", or with the
  // default-tree star "tree * name =" (the rooting comment after the "=",
  // [&R] or [&U], is skipped as any comment). False when the command ends
  // first: it names no tree.
  bool treename() {
    QString t;
    while (inside(t))
      if (t == QLatin1String("=") && !file_.quoted) return true;
    return false;
  }

  void translate() {
    QString t;
    for (int r = firstdatarow; inside(t); ++r) {
      const int key = strtoint(t, 0, static_cast<int>(translation_.size()) - 1, QStringLiteral("Translate key"));
      const QString name = token();
      fill_.set(namecol, r, name);
      translation_[static_cast<std::size_t>(key)] = name;
      translated_ = true;
    }
  }

  Ttreelist& forest_;
  Tnexusfile file_;
  Tsheetfill fill_;
  int maxcount_;
  int ntax_ = 0, nchar_ = 0, offset_ = 0;
  QChar missing_ = QLatin1Char('?'), gap_ = QLatin1Char('?'), match_ = sectionsign;
  QString symbols_;
  Ttranslation translation_ = untranslated();
  bool interleave_ = false, continuous_ = false, translated_ = false, polymorphism_ = false, molecular_ = false;
};

// A label as NEXUS text; an empty name is written as missing.
QString nexuslabel(const QString& name) { return name.isEmpty() ? QStringLiteral("?") : newicklabel(name); }
}  // namespace

bool isnexus(const QString& path) {
  Tnexusfile file(readhead(path, 65536, false));
  QString token;
  NextToken(token, file);
  return is(token, "#NEXUS");
}

int readnexus(const QString& path, Tgrid* g, Ttreelist& forest) {
  const QString text = readdatatext(path, false);
  Tnexusreader reader(g, forest, text);
  withline([&] { reader.read(); }, [&] { return reader.line(); });
  return 0;
}

bool writenexus(const QString& path, const Tgrid* g, const Ttreelist& forest) {
  int maxrow = 0, maxcol = 0;
  databounds(g, maxrow, maxcol);
  // "(" and "{" begin a polymorphism.
  if (!writablestates(g, maxrow, maxcol, QStringLiteral("Nexus"), u"({")) return true;
  QString text = QStringLiteral("#NEXUS\r\nbegin data;\r\n  dimensions ntax=%1 nchar=%2;\r\n")
                     .arg(std::max(maxrow - 2, 0))
                     .arg(std::max(maxcol - 3, 0));
  text.append(QLatin1String("  format missing=?;\r\n  matrix\r\n"));
  for (int r = firstdatarow; r <= maxrow; ++r) {
    text.append(nexuslabel(g->cells(namecol, r))).append(QLatin1String("\t "));
    for (int c = firstdatacol; c <= maxcol; ++c) {
      const QString cell = g->cellempty(c, r) ? QStringLiteral("?") : g->cells(c, r);
      text.append(cell);
      if (c % 5 == 0 || cell.size() > 1) text.append(QLatin1Char(' '));
    }
    text.append(crlf);
  }
  text.append(QLatin1Char(';')).append(crlf);
  if (!forest.isEmpty()) {
    text.append(QLatin1String("endblock;\r\nbegin trees;\r\n  translate\r\n"));
    for (int r = firstdatarow; r <= maxrow; ++r)
      text.append(QStringLiteral("    %1 ").arg(r - 2)).append(nexuslabel(g->cells(namecol, r))).append(crlf);
    text.append(crlf).append(QLatin1String("    ;")).append(crlf);
    int t = 0;
    for (const treeT* tree : forest) {
      if (!tree->root) continue;
      text.append(QStringLiteral("utree VEMRA_%1=").arg(++t)).append(crlf);
      writenexusnode(g, text, tree->root, false);
      text.append(QLatin1Char(';')).append(crlf);
    }
    text.append(crlf);
  }
  text.append(QLatin1String("end;")).append(crlf);
  return writedatafile(path, text);
}

}  // namespace vemra
