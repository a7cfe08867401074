// Tree text in two notations. NEXUS: ((1:0.5,2:0.25):1,3:1):1, leaves by
// number (or row name, or translation key), a missing branch length being 1.
// Native, every token followed by a blank: ( ( A : 0.5  B : 0.25 ) : 1  C : 1 ) : 1
// with leaves by row name. Both are strictly binary.

#include "treetext.h"

#include <QHash>

#include <algorithm>

#include <numerics/numbertext.h>
#include <platform/dialogs.h>

#include <platform/fileerror.h>
#include <platform/grid.h>
#include <sheet/sheetlayout.h>

#include "changecommas.h"

namespace vemra {

Tnexusfile::Tnexusfile(QString text) : text_(std::move(text)) { read(); }

void Tnexusfile::read() {
  // A line break (CR LF, LF or CR) passed over begins the next line, where
  // more text follows.
  const bool endsline = current == QLatin1Char('\n') || current == QLatin1Char('\r');
  if (endsline && pos_ < text_.size() && !(current == QLatin1Char('\r') && text_[pos_] == QLatin1Char('\n'))) ++line_;
  if (pos_ < text_.size()) {
    current = text_[pos_++];
  } else {
    current = QChar();
    eof_ = true;
  }
}

namespace {
bool isblankorbreak(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
         c == QLatin1Char('\r');
}

bool endsword(QChar c) {
  return isblankorbreak(c) || QStringView(u"(),:;=").contains(c);
}

// Skips blanks, line breaks and comments; returns current.
QChar nextsignificant(Tnexusfile& file) {
  while (!file.eof() && isblankorbreak(NonCommentFileCharacter(file))) file.read();
  return file.current;
}

void readquotedlabel(QString& token, Tnexusfile& file) {
  file.read();
  while (!file.eof()) {
    if (file.current != QLatin1Char('\'')) {
      token.append(file.current);
      file.read();
      continue;
    }
    file.read();
    if (file.eof() || file.current != QLatin1Char('\'')) return;
    token.append(QLatin1Char('\''));
    file.read();
  }
}

bool isinteger(const QString& text) {
  bool ok = false;
  text.trimmed().toInt(&ok, 10);
  return ok;
}

// Deeper nesting than this is refused instead of exhausting the stack.
constexpr int maxtreedepth = 10000;

void checkdepth(int depth) {
  if (depth > maxtreedepth) throw Tfileerror{QStringLiteral("Error in tree: nested too deeply")};
}

// Leaves name data rows: by row name (the first row of that name), else by
// number. A number outside the sheet's data rows names no row: the leaf gets
// taxon -1 and the user is told.
class Ttaxa {
 public:
  explicit Ttaxa(const Tgrid* g) : datarows_(g->rowcount() - firstdatarow) {
    rows_.reserve(g->rowcount());
    for (int r = g->rowcount() - 1; r >= firstdatarow; --r) rows_[g->cells(namecol, r)] = r;
  }
  // With strict, a label that is neither a row name nor an integer is a
  // conversion error; otherwise it is an unknown taxon.
  int taxon(const QString& label, bool strict) const {
    const int row = rows_.value(label, 0);
    if (row > 0) return row - 2;
    bool isnumber = true;
    const int taxon = strict ? strtoint(label) : label.toInt(&isnumber);
    if (isnumber && taxon >= 1 && taxon <= datarows_) return taxon;
    dialogs().showerror(QStringLiteral("Error in tree: Unknown taxon ") + label);
    return -1;
  }
  bool isrowname(const QString& label) const { return rows_.contains(label); }

 private:
  QHash<QString, int> rows_;
  int datarows_;
};

nodeP startnode(nodeP parent, int numchar) {
  nodeP node = newnode(0, numchar);
  node->parent = parent;
  node->branchlength = 1;
  node->sum = 0;
  return node;
}

// Reads one subtree in the NEXUS notation.
class Tnexustreereader {
 public:
  Tnexustreereader(const Tgrid* g, Tnexusfile& file, int numchar, const Ttranslation* translation, bool& error)
      : taxa_(g), file_(file), numchar_(numchar), translation_(translation), error_(error) {}

  nodeP node(nodeP parent, int depth) {
    if (error_) return nullptr;
    checkdepth(depth);
    QString token;
    NextToken(token, file_);
    Tsubtree node(startnode(parent, numchar_));
    if (token == QLatin1String("(") && !file_.quoted) {
      node->left = this->node(node.get(), depth + 1);
      if (error_) return nullptr;
      node->right = this->node(node.get(), depth + 1);
      if (error_) return nullptr;
      if (nextsignificant(file_) == QLatin1Char(',')) {
        dialogs().showerror(QStringLiteral("Polytomies not supported"));
        error_ = true;
        return nullptr;
      }
      NextToken(token, file_);  // the ")"
    } else {
      leaf(*node, token);
    }
    if (nextsignificant(file_) == QLatin1Char(':')) {
      NextToken(token, file_);
      changecommas(token, localedecimalseparator());
      node->branchlength = strtofloat(token);
    }
    return node.release();
  }

 private:
  // Kept out of node()'s frame, which a deeply nested tree repeats up to
  // maxtreedepth times on the stack.
  [[gnu::noinline]] void leaf(nodeT& node, QString label) {
    // With a TRANSLATE table a leaf names its taxon by a key of the table or,
    // as the table's names are row names, by the name itself; a key comes
    // first where a name is also a number.
    if (translation_ && (isinteger(label) || !taxa_.isrowname(label))) {
      const int key = strtoint(label);
      if (key < 0 || key >= static_cast<int>(translation_->size()))
        throw Tfileerror{QStringLiteral("Error in tree: Unknown taxon ") + label};
      label = (*translation_)[static_cast<std::size_t>(key)];
    }
    // TAXLABELS keeps a label's blanks as "_" (NEXUS reads an unquoted "_" as
    // a blank): a quoted label with blanks names the row stored that way.
    if (!taxa_.isrowname(label)) {
      const QString stored = QString(label).replace(QLatin1Char(' '), QLatin1Char('_'));
      if (taxa_.isrowname(stored)) label = stored;
    }
    node.taxon = taxa_.taxon(label, true);
    node.leafname = label;
  }

  Ttaxa taxa_;
  Tnexusfile& file_;
  int numchar_;
  const Ttranslation* translation_;
  bool& error_;
};

// Reads one subtree in the native notation.
class Tnativetreereader {
 public:
  Tnativetreereader(const Tgrid* g, const QString& s, int& tpos, int numchar)
      : taxa_(g), s_(s), tpos_(tpos), numchar_(numchar) {}

  nodeP node(nodeP parent, int depth) {
    checkdepth(depth);
    bool quoted = false;
    const QString token = nextoken(s_, tpos_, false, &quoted);
    Tsubtree node(startnode(parent, numchar_));
    if (token == QLatin1String("(") && !quoted) {
      node->left = this->node(node.get(), depth + 1);
      node->right = this->node(node.get(), depth + 1);
      nextoken(s_, tpos_, false);  // the ")"
    } else {
      leaf(*node, token);
    }
    ++tpos_;
    if (tpos_ < s_.size() && s_[tpos_] == QLatin1Char(':')) {
      ++tpos_;
      node->branchlength = strtofloat(nextoken(s_, tpos_, true));
    }
    return node.release();
  }

 private:
  void leaf(nodeT& node, const QString& label) const {
    node.taxon = taxa_.taxon(label, false);
    node.leafname = label;
  }

  Ttaxa taxa_;
  const QString& s_;
  int& tpos_;
  int numchar_;
};

// The name of a leaf in the native notation: its row name, quoted when it
// holds a blank, begins with a double quote or ">", or is a bracket. A name
// that cannot be written so (empty, or quoted and holding a double quote) is
// replaced by the taxon number, which reads back as the same row.
QString nativeleafname(const Tgrid* g, const nodeT* node) {
  const int row = node->taxon + 2;
  const bool inside = row >= firstdatarow && row < g->rowcount();
  const QString name = inside ? g->cells(namecol, row) : node->leafname;
  const bool needsquotes = name.contains(QLatin1Char(' ')) || name.startsWith(QLatin1Char('"')) ||
                           name.startsWith(QLatin1Char('>')) || name == QLatin1String("(") ||
                           name == QLatin1String(")");
  if (name.isEmpty() || (needsquotes && name.contains(QLatin1Char('"'))))
    return QString::number(node->taxon);
  return needsquotes ? QLatin1Char('"') + name + QLatin1Char('"') : name;
}
}  // namespace

QChar NonCommentFileCharacter(Tnexusfile& file) {
  while (!file.eof() && file.current == QLatin1Char('[')) SkipComment(file);
  return file.current;
}

void SkipComment(Tnexusfile& file) {
  int depth = 0;
  do {
    if (file.current == QLatin1Char('['))
      ++depth;
    else if (file.current == QLatin1Char(']'))
      --depth;
    file.read();
  } while (depth > 0 && !file.eof());
}

void NextToken(QString& token, Tnexusfile& file) {
  token.clear();
  file.quoted = false;
  while (!file.eof()) {
    const QChar c = NonCommentFileCharacter(file);
    if (file.eof() || !(isblankorbreak(c) || c == QLatin1Char(',') || c == QLatin1Char(':'))) break;
    file.read();
  }
  if (file.eof()) return;
  const QChar c = file.current;
  if (c == QLatin1Char('\'')) {
    file.quoted = true;
    readquotedlabel(token, file);
  } else if (QStringView(u"();=").contains(c)) {
    token = c;
    file.read();
  } else {
    while (!file.eof()) {
      const QChar w = NonCommentFileCharacter(file);
      if (file.eof() || endsword(w)) break;
      token.append(w);
      file.read();
    }
  }
}

void SkipToSemicolon(Tnexusfile& file) {
  QString token;
  do NextToken(token, file);
  while (token != QLatin1String(";") && !file.eof());
}

QString nextoken(const QString& s, int& tpos, bool transdecimal, bool* quoted) {
  const int n = static_cast<int>(s.size());
  while (tpos < n && s[tpos] == QLatin1Char(' ')) ++tpos;
  if (quoted) *quoted = false;
  if (tpos >= n) return QString();
  if (s[tpos] == QLatin1Char('"')) {
    if (quoted) *quoted = true;
    const int start = tpos + 1;
    int end = static_cast<int>(s.indexOf(QLatin1Char('"'), start));
    if (end < 0) end = n;
    tpos = std::min(end + 1, n);
    return s.mid(start, end - start);
  }
  if (s[tpos] == QLatin1Char('>')) return QStringLiteral(">");
  const int start = tpos;
  while (tpos < n && s[tpos] != QLatin1Char(' ')) ++tpos;
  QString token = s.mid(start, tpos - start);
  if (transdecimal) {
    const QChar decimal = localedecimalseparator();
    token.replace(QLatin1Char(decimal == QLatin1Char(',') ? '.' : ','), decimal);
  }
  return token;
}

bool tagend(const QString& s, int tpos) {
  while (tpos < s.size() && s[tpos] == QLatin1Char(' ')) ++tpos;
  return tpos >= s.size() || s[tpos] == QLatin1Char('>');
}

nodeP readtreenode(const Tgrid* g, Tnexusfile& file, nodeP parent, int numchar, const Ttranslation* translation,
                   bool& error) {
  Tnexustreereader reader(g, file, numchar, translation, error);
  return reader.node(parent, 0);
}

nodeP readtreenodevemra(const Tgrid* g, const QString& s, int& tpos, nodeP parent, int numchar) {
  Tnativetreereader reader(g, s, tpos, numchar);
  return reader.node(parent, 0);
}

void writenexusnode(const Tgrid* g, QString& out, const nodeT* node, bool native) {
  if (node->left && node->right) {
    out.append(native ? QLatin1String("( ") : QLatin1String("("));
    writenexusnode(g, out, node->left, native);
    out.append(native ? QLatin1String(" ") : QLatin1String(","));
    writenexusnode(g, out, node->right, native);
    out.append(native ? QLatin1String(") ") : QLatin1String(")"));
  } else if (native) {
    out.append(nativeleafname(g, node)).append(QLatin1Char(' '));
  } else {
    out.append(QString::number(node->taxon));
  }
  // Branch lengths with up to 15 significant digits, so that saving keeps them.
  const QChar decimal = native ? localedecimalseparator() : QLatin1Char('.');
  out.append(native ? QLatin1String(": ") : QLatin1String(":"));
  out.append(generalfloattext(node->branchlength, 15, 2, decimal));
  if (native) out.append(QLatin1Char(' '));
}

QString newicklabel(const QString& name) {
  const QStringView punctuation(u" \t\r\n()[]{}/\\,;:=*'\"`+-<>");
  if (std::none_of(name.cbegin(), name.cend(), [&](QChar c) { return punctuation.contains(c); })) return name;
  return QLatin1Char('\'') + QString(name).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

}  // namespace vemra
