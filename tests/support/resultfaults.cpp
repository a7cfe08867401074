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

// A number of a table as written.
struct Tnumber {
  QString text;
  double value;
  bool written;  // with an exponent
  int exponent;
};

// The numbers of a table's cells, in order.
std::vector<Tnumber> tablenumbers(const QStringList& cells) {
  std::vector<Tnumber> numbers;
  for (const QString& cell : cells)
    for (auto it = numberpattern().globalMatch(cell); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      numbers.push_back({match.captured(), match.captured().toDouble(), match.hasCaptured(3),
                         match.captured(3).toInt()});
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

QStringList roundingresidues(const QStringList& cells, double smallestdata, const QStringList& examplecells) {
  const std::vector<Tnumber> numbers = tablenumbers(cells);
  const std::vector<Tnumber> example = tablenumbers(examplecells);
  const bool orderone = std::any_of(numbers.begin(), numbers.end(), [](const Tnumber& n) {
    return std::fabs(n.value) >= 1e-3 && std::fabs(n.value) <= 1e3;
  });
  QStringList residues;
  if (!orderone) return residues;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const Tnumber& n = numbers[i];
    const bool tinybynature = i < example.size() && example[i].value != 0 && std::fabs(example[i].value) < 1e-12;
    if (n.written && n.exponent < -12 && n.value != 0 && std::fabs(n.value) < 1e-12 * smallestdata && !tinybynature)
      residues.append(n.text);
  }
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
    return a <= 1e-9 * step || (a >= 1e-4 && a < 1e7);
  });
}

}  // namespace vemra::test
