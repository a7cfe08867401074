/*
 * Turns the character matrix and, when a forest is passed, its trees into one NEXUS text held in
 * memory. The matrix rows are written first, then a table from taxon numbers to names, then the
 * trees, whose leaves carry only those numbers. Row order therefore has to match the taxon
 * numbering of the trees.
 */
#include "parsimonynexus.h"

#include <files/treetext.h>
#include <numerics/numbertext.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

const QString parsimonyline = QStringLiteral("\r\n");

// A row name as a NEXUS label; an empty name stands as missing.
QString parsimonylabel(const QString& name) { return name.isEmpty() ? QStringLiteral("?") : newicklabel(name); }

void appendnewick(QString& out, const nodeT* node) {
  if (node->left) {
    out.append(QLatin1Char('('));
    appendnewick(out, node->left);
    out.append(QLatin1Char(','));
    appendnewick(out, node->right);
    out.append(QLatin1Char(')'));
  } else {
    out.append(QString::number(node->taxon));
  }
  // Runs for leaves and inner nodes alike, so the outermost node also ends in a length, as in
  // "(1:2,2:0):0".
  out.append(QLatin1Char(':')).append(generalfloattext(node->branchlength, 3, 2, QLatin1Char('.')));
}

}  // namespace

QString parsimonynewick(const nodeT* node) {
  QString out;
  appendnewick(out, node);
  return out;
}

QString parsimonynexustext(const TarrayDD& data, std::int32_t rows, std::int32_t columns,
                           const QStringList& rownames, const Ttreelist* forest) {
  bool letters = false;
  // Compares the untruncated value, which is enough: 9.7 is written as 9 and needs no letters,
  // while 10 becomes A.
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= columns; ++j) letters = letters || (!ismissing(data[i][j]) && data[i][j] >= 10);
  QString text = QStringLiteral("#NEXUS") + parsimonyline + QStringLiteral("begin data;") + parsimonyline;
  text.append(QStringLiteral("  dimensions ntax=%1 nchar=%2;").arg(rows).arg(columns)).append(parsimonyline);
  text.append(letters ? QStringLiteral("  format missing=? symbols=\"%1\";").arg(QLatin1String(parsimonysymbols))
                      : QStringLiteral("  format missing=?;"));
  text.append(parsimonyline).append(QStringLiteral("  matrix")).append(parsimonyline);
  for (std::int32_t i = 1; i <= rows; ++i) {
    // A row beyond the end of the name list yields an empty name and so the label "?".
    text.append(parsimonylabel(rownames.value(i - 1))).append(QLatin1Char('\t'));
    for (std::int32_t j = 1; j <= columns; ++j) {
      const double x = data[i][j];
      // Truncated values must lie in 0 to 31, the extent of the symbol string; -0.5 still gives 0.
      text.append(ismissing(x) ? QLatin1Char('?') : QLatin1Char(parsimonysymbols[truncate(x)]));
      if (j % 5 == 0) text.append(QLatin1Char(' '));
    }
    text.append(parsimonyline);
  }
  text.append(QLatin1Char(';')).append(parsimonyline);
  // With a forest, "endblock;" closes the data block and the last "end;" the trees block; without
  // one, "end;" closes the data block.
  if (forest) {
    text.append(QStringLiteral("endblock;")).append(parsimonyline);
    text.append(QStringLiteral("begin trees;")).append(parsimonyline);
    text.append(QStringLiteral("  translate")).append(parsimonyline);
    for (std::int32_t i = 1; i <= rows; ++i) {
      text.append(QStringLiteral("    %1 ").arg(i)).append(parsimonylabel(rownames.value(i - 1)));
      // Commas separate the entries, so the last one has none before the closing semicolon.
      if (i < rows) text.append(QLatin1Char(','));
      text.append(parsimonyline);
    }
    text.append(QStringLiteral("    ;")).append(parsimonyline);
    for (qsizetype k = 0; k < forest->size(); ++k) {
      text.append(QStringLiteral("utree VEMRA_%1=").arg(k + 1)).append(parsimonyline);
      text.append(parsimonynewick(forest->at(k)->root)).append(QLatin1Char(';')).append(parsimonyline);
    }
    text.append(parsimonyline);
  }
  text.append(QStringLiteral("end;")).append(parsimonyline);
  return text;
}

}  // namespace vemra
