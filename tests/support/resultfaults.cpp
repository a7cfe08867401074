#include "resultfaults.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vemra::test {

namespace {

// A number as the program writes it, standing alone: not part of a word or
// of a longer number.
const QRegularExpression& numberpattern() {
  static const QRegularExpression pattern(
      QStringLiteral("(?<![\\w.])-?\\d+(\\.\\d+)?([Ee]([-+]?\\d+))?(?![\\w.])"));
  return pattern;
}

// A number of a table as written, with what names it.
struct Tnumber {
  QString text;
  double value;
  bool written;  // with an exponent
  int exponent;
  bool probability;
};

// Whether a name calls a number a probability: "p" as a word of its own
// ("p (same)", "p(normal)", "Monte Carlo p"), or a word starting "prob".
bool probabilityname(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("(?<![A-Za-z])(p(?![A-Za-z])|[Pp]rob)"));
  return pattern.match(name).hasMatch();
}

// The numbers of a table's cells, in order.
std::vector<Tnumber> tablenumbers(const QStringList& cells, const QStringList& names) {
  std::vector<Tnumber> numbers;
  for (qsizetype i = 0; i < cells.size(); ++i) {
    qsizetype after = 0;  // the end of the number before, in the cell
    for (auto it = numberpattern().globalMatch(cells[i]); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      const QString before = cells[i].mid(after, match.capturedStart() - after);
      after = match.capturedEnd();
      numbers.push_back({match.captured(), match.captured().toDouble(), match.hasCaptured(3),
                         match.captured(3).toInt(), probabilityname(names.value(i)) || probabilityname(before)});
    }
  }
  return numbers;
}

}  // namespace

QStringList undefinedwords(const QString& text) {
  static const QRegularExpression words(QStringLiteral("(?<![\\w.])[-+]?(NAN|NaN|nan|INF|Inf|inf|Infinity)(?!\\w)"));
  QStringList found;
  for (auto it = words.globalMatch(text); it.hasNext();) found.append(it.next().captured());
  return found;
}

QStringList unavailablewords(const QString& text) {
  static const QRegularExpression words(QStringLiteral("(?<![\\w/])(NA|N/A)(?![\\w/])"));
  QStringList found = undefinedwords(text);
  for (auto it = words.globalMatch(text); it.hasNext();) found.append(it.next().captured());
  return found;
}

namespace {

// Whether |v| is of the size of 1 / largest or 1 / largest^2, for data large
// enough that such sizes are far below any residue of order-1 numbers.
bool reciprocalsize(double v, double largest) {
  if (largest < 1e12) return false;
  const double size = std::log10(std::fabs(v));
  const double reciprocal = -std::log10(largest);
  return std::fabs(size - reciprocal) <= 6 || std::fabs(size - 2 * reciprocal) <= 6;
}

}  // namespace

QStringList roundingresidues(const QStringList& cells, const QStringList& names, Tdatascale data) {
  const std::vector<Tnumber> numbers = tablenumbers(cells, names);
  const bool orderone = std::any_of(numbers.begin(), numbers.end(), [](const Tnumber& n) {
    return std::fabs(n.value) >= 1e-3 && std::fabs(n.value) <= 1e3;
  });
  QStringList residues;
  if (!orderone) return residues;
  for (const Tnumber& n : numbers)
    if (n.written && n.exponent < -12 && n.value != 0 && std::fabs(n.value) < 1e-12 * data.smallest &&
        !n.probability && !reciprocalsize(n.value, data.largest))
      residues.append(n.text);
  return residues;
}

bool needlessexponents(const QStringList& labels) {
  if (std::none_of(labels.begin(), labels.end(), [](const QString& s) { return s.contains(u'E'); })) return false;
  std::vector<double> values;
  for (const QString& s : labels) values.push_back(s.toDouble());
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  double step = 0;
  for (std::size_t i = 1; i < sorted.size(); ++i)
    if (const double d = sorted[i] - sorted[i - 1]; d > 0 && (step == 0 || d < step)) step = d;
  return std::all_of(values.begin(), values.end(), [step](double v) {
    const double a = std::fabs(v);
    return a <= 1e-9 * step || (a >= 1e-4 && a < 1e5);
  });
}

}  // namespace vemra::test
