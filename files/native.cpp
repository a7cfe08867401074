// The native data file: each sheet as a "<sheet>" line with the sheet's name
// followed by its rows of TAB-terminated cells (attribute rows and columns
// included), then tag lines for the user symbol images, the decimal settings,
// the stratigraphic chart, landmark polygons, the column widths of sheet 1 and
// the trees. An older layout without "<sheet>" lines begins with ":" and holds
// sheet 1 only.

#include "native.h"

#include <QFile>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include <files/tokens.h>
#include <files/treetext.h>
#include <platform/cp1252.h>
#include <platform/fileerror.h>
#include <platform/textfile.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>

namespace vemra {

namespace {
constexpr int minloadedrows = 40;   // a loaded sheet has at least this many grid rows
constexpr int defaultcolwidth = 80;
constexpr int maxcolwidth = 100000;

// The lines of a file, as views into its bytes.
using Tbytelines = std::vector<QByteArrayView>;

// The row lines of a sheet: from line first, empty lines skipped, up to the
// first line that begins with "<".
struct Trowlines {
  int first = 0, end = 0, count = 0;
};

Trowlines rowlines(const Tbytelines& lines, int first) {
  Trowlines block{first, first, 0};
  for (; block.end < static_cast<int>(lines.size()); ++block.end) {
    const QByteArrayView line = lines[block.end];
    if (line.startsWith('<')) break;
    if (!line.isEmpty()) ++block.count;
  }
  return block;
}

QString decoded(QByteArrayView bytes) { return fromcp1252(bytes.toByteArray()); }

// Stores a cell as read: exactly "." is an empty cell; a text enclosed in
// double quotes loses them, a doubled quote inside becoming one. Plain ASCII
// goes into the grid as it stands, anything else through Windows-1252.
void storecell(Tgrid* g, int c, int r, QByteArrayView text) {
  QByteArray unquoted;
  if (text == QByteArrayView(".")) {
    text = {};
  } else if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"')) {
    unquoted = text.sliced(1, text.size() - 2).toByteArray().replace("\"\"", "\"");
    text = unquoted;
  }
  if (std::all_of(text.begin(), text.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
    g->setcellutf8(c, r, std::string_view(text.data(), static_cast<std::size_t>(text.size())));
  else
    g->setcell(c, r, decoded(text));
}

// Fills grid row r from a row line: every cell is followed by a TAB, and a
// TAB between cells is an empty cell, which keeps what the grid holds. The
// cell in column 3 of the "Type" row is never overwritten. Returns the number
// of cells.
int readrow(Tgrid* g, QByteArrayView line, int r) {
  int c = 0;
  const qsizetype n = line.size();
  for (qsizetype i = 0; i < n; ++c, ++i) {
    const int col = c + 1;
    if (line[i] == '\t') continue;
    const qsizetype start = i;
    while (i < n && line[i] != '\t') ++i;
    if (col != namecol || r != typerow) storecell(g, col, r, line.sliced(start, i - start));
  }
  return c;
}

// The number of cells of a row line.
qsizetype cellcount(QByteArrayView line) {
  return line.count('\t') + (line.isEmpty() || line.endsWith('\t') ? 0 : 1);
}

// Sizes a sheet once for its row lines (at least 40 grid rows), refusing a
// sheet past the cell limit, then fills it; returns the number of cells of
// the last row line.
int readrows(Tgrid* g, const Tbytelines& lines, const Trowlines& block) {
  qsizetype widest = 0;
  for (int i = block.first; i < block.end; ++i) widest = std::max(widest, cellcount(lines[i]));
  const qint64 rows = std::max(block.count + 1, minloadedrows);
  const qint64 cols = std::max<qint64>(widest + 1, g->colcount());
  checksheetsize(rows, cols);
  g->setrowcount(static_cast<int>(rows));
  g->setcolcount(static_cast<int>(cols));
  int cells = 0, r = 0;
  for (int i = block.first; i < block.end; ++i)
    if (!lines[i].isEmpty()) cells = readrow(g, lines[i], ++r);
  return cells;
}

// A cell as written. A cell cannot hold a TAB or a line break: any that got
// in becomes a blank rather than break the file's rows. A text the reader
// would change (exactly ".", or enclosed in double quotes), and a first cell
// that would read as a tag line, is enclosed in double quotes.
void appendcell(QString& out, QString text, bool firstcell) {
  const auto breaksrow = [](QChar c) {
    return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
  };
  if (std::any_of(text.cbegin(), text.cend(), breaksrow)) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  }
  const bool quote = text == QLatin1String(".") ||
                     (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) ||
                     (firstcell && text.startsWith(QLatin1Char('<')));
  if (quote)
    out.append(QLatin1Char('"')).append(text.replace(QLatin1String("\""), QLatin1String("\"\""))).append(QLatin1Char('"'));
  else
    out.append(text);
  out.append(QLatin1Char('\t'));
}

// Appends cell (c, r) as written: plain ASCII that needs no change straight
// from the grid, anything else through appendcell.
void appendgridcell(Tdatafilewriter& out, const Tgrid* g, int c, int r, bool firstcell) {
  const std::string_view text = g->cellutf8(c, r);
  const auto plainbyte = [](char b) {
    return static_cast<unsigned char>(b) < 0x80 && b != '\t' && b != '\r' && b != '\n';
  };
  const bool plain = std::all_of(text.begin(), text.end(), plainbyte) && text != "." &&
                     !(text.size() >= 2 && text.front() == '"' && text.back() == '"') &&
                     !(firstcell && text.starts_with('<'));
  if (plain) {
    out.append(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    out.append(QByteArrayView("\t"));
    return;
  }
  QString cell;
  appendcell(cell, g->cells(c, r), firstcell);
  out.appendtext(cell);
}

void writesheet(const Tgrid* g, const QString& name, Tdatafilewriter& out) {
  out.appendtext(QLatin1String("<sheet>") + name + crlf);
  int lastrow = 0, lastcol = 0;
  databounds(g, lastrow, lastcol);
  std::vector<bool> isswitch(static_cast<std::size_t>(lastcol + 1), false);
  for (int c = firstdatacol; c <= lastcol; ++c)
    isswitch[static_cast<std::size_t>(c)] = g->cells(c, typerow) == QLatin1String("Switch");
  for (int r = 1; r <= lastrow; ++r) {
    for (int c = 1; c <= lastcol; ++c) {
      if (c == colorcol && r == typerow)
        out.append(QByteArrayView(":\t"));
      else if (r >= firstdatarow && isswitch[static_cast<std::size_t>(c)])
        out.append(QByteArrayView(g->checkboxstate(c, r) ? "1\t" : "0\t"));
      else
        appendgridcell(out, g, c, r, c == colorcol);
    }
    out.append(QByteArrayView("\r\n"));
  }
}

void writetaglines(const Tdocumentparts& parts, QString& out) {
  for (int n = 1; n <= 8; ++n)
    if (!parts.symbitmapnames[n].isEmpty())
      out.append(QStringLiteral("<image %1>").arg(n)).append(parts.symbitmapnames[n]).append(crlf);
  if (parts.decimalsindex != -1)
    out.append(QStringLiteral("<decimals>%1").arg(parts.decimalsindex)).append(crlf);
  if (parts.decimalsep != 0)
    out.append(QStringLiteral("<decimalsep>%1").arg(parts.decimalsep)).append(crlf);
  for (const QString& line : parts.chartlines) out.append(line).append(crlf);
  for (const QList<int>& polygon : parts.landmarkpolygons) {
    out.append(QLatin1String("<polygon "));
    for (int landmark : polygon) out.append(QString::number(landmark)).append(QLatin1Char(' '));
    out.append(QLatin1Char('>')).append(crlf);
  }
  int lastrow = 0, lastcol = 0;
  databounds(parts.sheet1, lastrow, lastcol);
  bool widths = false;
  for (int c = firstdatacol; c <= lastcol; ++c) widths |= parts.sheet1->colwidth(c) != defaultcolwidth;
  if (widths) {
    out.append(QLatin1String("<colwidths "));
    for (int c = firstdatacol; c <= lastcol; ++c)
      out.append(QString::number(parts.sheet1->colwidth(c))).append(QLatin1Char(' '));
    out.append(QLatin1Char('>')).append(crlf);
  }
  int k = 0;
  for (const treeT* tree : parts.forest) {
    if (!tree->root) continue;
    out.append(QStringLiteral("<tree %1 = ").arg(++k));
    writenexusnode(parts.sheet1, out, tree->root, true);
    out.append(QLatin1String(" >")).append(crlf);
  }
}
// The row lines of both sheets (the second's none in the one-sheet layout),
// with the sheets' names.
struct Tsheetlines {
  Trowlines rows1, rows2;
};

Tsheetlines findsheets(const Tdocumentparts& parts, const Tbytelines& lines) {
  Tsheetlines sheets;
  const QByteArrayView sheettag("<sheet>");
  if (lines[0].startsWith(':')) {
    sheets.rows1 = rowlines(lines, 0);
    return sheets;
  }
  if (lines[0].startsWith(sheettag)) parts.sheetnames[0] = decoded(lines[0].sliced(sheettag.size()));
  sheets.rows1 = rowlines(lines, 1);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!lines[i].startsWith(sheettag)) continue;
    parts.sheetnames[1] = decoded(lines[i].sliced(sheettag.size()));
    sheets.rows2 = rowlines(lines, static_cast<int>(i) + 1);
    break;
  }
  return sheets;
}

// Whether a sheet's row lines stop where the writer never stops them. It
// writes the rows up to the last one holding a data cell, so a sheet with
// any rows has its "Type" row, its "Name" row and at least one data row, and
// the last row line holds a cell from column 4 on.
bool endsinsiderows(const Tbytelines& lines, const Trowlines& block) {
  if (block.count == 0) return false;
  if (block.count < firstdatarow) return true;
  const auto last = std::find_if(std::make_reverse_iterator(lines.begin() + block.end),
                                 std::make_reverse_iterator(lines.begin() + block.first),
                                 [](QByteArrayView line) { return !line.isEmpty(); });
  // The data cells follow the third TAB.
  qsizetype start = 0;
  for (int c = 1; c < firstdatacol; ++c) {
    const qsizetype tab = last->indexOf('\t', start);
    if (tab < 0) return true;
    start = tab + 1;
  }
  const QByteArrayView data = last->sliced(start);
  return std::all_of(data.begin(), data.end(), [](char b) { return b == '\t'; });
}

// Fills both sheets from their row lines; returns the number of cells of
// sheet 1's last row line.
int readsheets(const Tdocumentparts& parts, const Tbytelines& lines, const Tsheetlines& sheets) {
  readrows(parts.sheet2, lines, sheets.rows2);
  return readrows(parts.sheet1, lines, sheets.rows1);
}

// The tag lines of a file, read in file order. The first "<polygon" and
// "<tree" lines replace the document's polygons and trees, later ones add to
// them; what the file does not mention stays. A value that cannot be used
// abandons the reading (Tfileerror).
class Ttagpass {
 public:
  Ttagpass(const Tdocumentparts& parts, int numchar) : parts_(parts), numchar_(numchar) {}

  void read(const QString& line) {
    if (line.startsWith(QLatin1String("<image"))) {
      image(line);
    } else if (line.startsWith(QLatin1String("<decimals>"))) {
      parts_.decimalsindex = integer(line, 10, -1, 4);
      decimals_ = true;
    } else if (line.startsWith(QLatin1String("<decimalsep>"))) {
      parts_.decimalsep = integer(line, 12, 0, 2);
    } else if (line.startsWith(QLatin1String("<colwidths"))) {
      colwidths(line);
    } else if (line.startsWith(QLatin1String("<stratchart")) || line.startsWith(QLatin1String("<stratpanel"))) {
      chartlines_.append(line);
    } else if (line.startsWith(QLatin1String("<polygon"))) {
      polygon(line);
    } else if (line.startsWith(QLatin1String("<tree"))) {
      tree(line);
    }
  }
  bool decimalsseen() const { return decimals_; }
  // The chart's lines, in file order: restored once the sheets are complete.
  const QStringList& chartlines() const { return chartlines_; }

 private:
  // The integer after the tag, within its range.
  static int integer(const QString& line, int from, int low, int high) {
    const int value = strtoint(line.mid(from));
    if (value < low || value > high) badline(line);
    return value;
  }

  // "<image n>path": user symbol image n (1 to 8); a path that does not load
  // leaves the slot without a path.
  void image(const QString& line) {
    const QChar n = line.size() > 7 ? line[7] : QChar();
    if (n < QLatin1Char('1') || n > QLatin1Char('8')) badline(line);
    const int slot = n.digitValue();
    parts_.symbitmapnames[slot] = line.mid(9);
    QImage picture;
    if (picture.load(parts_.symbitmapnames[slot]))
      parts_.symbitmaps[slot] = picture;
    else
      parts_.symbitmapnames[slot].clear();
  }

  // Widths of sheet 1's columns from column 4 on.
  void colwidths(const QString& line) {
    int pos = 10;
    for (int c = firstdatacol; !tagend(line, pos); ++c) {
      const double width = strtofloat(nextoken(line, pos, true));
      if (!(width >= 0 && width <= maxcolwidth)) badline(line);
      parts_.sheet1->setcolwidth(c, static_cast<int>(width));
    }
  }

  // The landmark numbers (from 1) of one line or polygon.
  void polygon(const QString& line) {
    if (!std::exchange(polygons_, true)) parts_.landmarkpolygons.clear();
    QList<int> landmarks;
    for (int pos = 8; !tagend(line, pos);) {
      landmarks.append(strtoint(nextoken(line, pos, false)));
      if (landmarks.last() < 1) badline(line);
    }
    parts_.landmarkpolygons.append(landmarks);
  }

  // "<tree k = " and a tree in the native notation, leaves named by sheet 1.
  void tree(const QString& line) {
    if (!std::exchange(trees_, true)) {
      for (treeP old : parts_.forest) freetree(old);
      parts_.forest.clear();
    }
    int pos = 5;
    nextoken(line, pos, false);  // the tree's number
    nextoken(line, pos, false);  // "="
    Tsubtree root(readtreenodevemra(parts_.sheet1, line, pos, nullptr, numchar_));
    parts_.forest.append(new treeT{0, root.release()});
    while (!tagend(line, pos)) nextoken(line, pos, false);
  }

  const Tdocumentparts& parts_;
  int numchar_;
  bool decimals_ = false, polygons_ = false, trees_ = false;
  QStringList chartlines_;
};

// Whether a line is a tag line of fields, which the writer ends with ">".
bool isfieldtagline(QByteArrayView line) {
  for (const char* tag : {"<stratchart", "<stratpanel", "<polygon", "<colwidths", "<tree"})
    if (line.startsWith(tag)) return true;
  return false;
}

// Whether the first line break of the bytes is CR LF, as the writer's are.
bool writtenwithcrlf(const QByteArray& bytes) {
  const auto brk = std::find_if(bytes.begin(), bytes.end(), [](char b) { return b == '\r' || b == '\n'; });
  return brk != bytes.end() && *brk == '\r' && brk + 1 != bytes.end() && brk[1] == '\n';
}

// Whether a file of the layout with "<sheet>" lines lacks the second one,
// which the writer always writes, empty sheet 2 or not.
bool lackssecondsheet(const Tbytelines& lines) {
  if (lines[0].startsWith(':')) return false;
  return std::none_of(lines.begin() + 1, lines.end(), [](QByteArrayView line) { return line.startsWith("<sheet>"); });
}

// A file cut short ends where the writer never ends one: inside a line (the
// writer ends every line, with CR LF: so with no line break after the last
// line, or between CR and LF) or inside a tag line of fields, before its
// closing ">". Of an unfinished last line only what was written whole is
// kept: of a row line the cells up to its last TAB, of a tag line nothing.
// Returns whether the file was cut short.
bool dropunfinished(const QByteArray& bytes, Tbytelines& lines) {
  QByteArrayView& last = lines.back();
  const bool insideline = !bytes.endsWith('\n') && !bytes.endsWith('\r');
  const bool insidelineend = bytes.endsWith('\r') && writtenwithcrlf(bytes);
  const bool insidetag = isfieldtagline(last) && !last.endsWith('>');
  if (insidetag || (insideline && last.startsWith('<')))
    last = {};
  else if (insideline)
    last = last.first(last.lastIndexOf('\t') + 1);
  return insideline || insidelineend || insidetag;
}

}  // namespace

bool isnative(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(3);
  return head.startsWith(':') || head == "<sh";
}

bool writenative(const QString& path, const Tdocumentparts& parts) {
  // The sheets go from their cells straight into the file.
  Tdatafilewriter file(path);
  writesheet(parts.sheet1, parts.sheetnames[0], file);
  writesheet(parts.sheet2, parts.sheetnames[1], file);
  QString tags;
  writetaglines(parts, tags);
  file.appendtext(tags);
  return file.finish();
}

int readnative(const QString& path, const Tdocumentparts& parts, bool& cutshort) {
  // The rows go from the file's bytes straight into the sheets' cells.
  QByteArray bytes;
  if (!readbytes(path, bytes)) throw Tfileerror{QStringLiteral("Could not open file")};
  checktextbytes(path, bytes);
  Tbytelines lines = splitbytelines(bytes);
  cutshort = false;
  if (lines.empty()) return 0;
  // A cut at a line end shows where it drops the second sheet's line, or
  // leaves a sheet's rows without a last one the writer would write.
  cutshort = dropunfinished(bytes, lines) || lackssecondsheet(lines);
  const Tsheetlines sheets = findsheets(parts, lines);
  cutshort = cutshort || endsinsiderows(lines, sheets.rows1) || endsinsiderows(lines, sheets.rows2);
  Tupdatescope update1(parts.sheet1), update2(parts.sheet2);
  const int lastcells = readsheets(parts, lines, sheets);
  Ttagpass tags(parts, std::max(lastcells - 3, 0));
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].startsWith('<'))
      withline([&] { tags.read(decoded(lines[i])); }, [i] { return static_cast<int>(i) + 1; });
  if (!tags.decimalsseen()) parts.decimalsindex = -1;
  parts.chartlines = tags.chartlines();
  followcolumntypes(parts.sheet1);
  followcolumntypes(parts.sheet2);
  return 0;
}

}  // namespace vemra
