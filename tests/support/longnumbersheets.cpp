#include "longnumbersheets.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vemra::test {

namespace {

// A tab-separated table of tests/data/sheets with a heading line of column
// names; the columns named in groupcolumns are group columns.
Tawkwardsheet readsheet(const QString& name, const QString& file, const QStringList& groupcolumns = {}) {
  Tawkwardsheet sheet{name, {}, {}};
  QFile in(QStringLiteral(VEMRA_TEST_DATA "/sheets/") + file);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
    ADD_FAILURE() << "cannot read " << in.fileName().toStdString();
    return sheet;
  }
  const QStringList lines = QString::fromLatin1(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& heading : lines.first().split(u'\t'))
    sheet.columns.push_back({heading, groupcolumns.contains(heading) ? QStringLiteral("Group") : QStringLiteral("-"), {}});
  for (const QString& line : lines.mid(1)) {
    const QStringList cells = line.split(u'\t');
    for (std::size_t c = 0; c < sheet.columns.size(); ++c) sheet.columns[c].cells.append(cells.value(qsizetype(c)));
  }
  return sheet;
}

// Twenty-four rows in three groups of eight: a column around -1.2345E-05 of
// either sign, one from 6.7891E+07 up, one of negative values around -12.345
// and one of both signs around 0.0012345, each number of five significant
// digits. Read as counts, the large column sums to 2.4E9, more than the
// rarefaction windows take, so that they refuse it at once.
Tawkwardsheet longnumbers() {
  Tawkwardsheet sheet{QStringLiteral("long numbers"), {}, {}};
  const char* names[] = {"Flux", "Biomass", "Anomaly", "Slope"};
  const char* groups[] = {"Northern slope plots", "Southern ridge sites", "Eastern valley trees"};
  for (const char* name : names) sheet.columns.push_back({QString::fromLatin1(name), QStringLiteral("-"), {}});
  sheet.columns.push_back({QStringLiteral("Site"), QStringLiteral("Group"), {}});
  const auto text = [](double x) { return QString::number(x, 'E', 4); };
  for (int r = 0; r < 24; ++r) {
    sheet.columns[0].cells.append(text(-1.2345e-5 * (1 + 0.0731 * ((r * 5) % 13)) * (r % 3 == 1 ? -1 : 1)));
    sheet.columns[1].cells.append(text(6.7891e7 * (1 + 0.0913 * ((r * 7) % 11)) + 1234.5 * r));
    sheet.columns[2].cells.append(text(-12.345 - 3.1017 * ((r * 3) % 7) + 0.5371 * r));
    sheet.columns[3].cells.append(text(0.0012345 * (((r * 11) % 9) - 4.3217)));
    sheet.columns[4].cells.append(QString::fromLatin1(groups[r / 8]));
  }
  return sheet;
}

}  // namespace

const std::vector<Tawkwardsheet>& longnumbersheets() {
  static const std::vector<Tawkwardsheet> sheets = {
      readsheet(QStringLiteral("iris"), QStringLiteral("iris.txt"), {QStringLiteral("Species")}),
      readsheet(QStringLiteral("sleep"), QStringLiteral("sleep.txt")),
      longnumbers(),
  };
  return sheets;
}

const Tawkwardsheet& longnumbersheet(const QString& name) {
  for (const Tawkwardsheet& sheet : longnumbersheets())
    if (sheet.name == name) return sheet;
  return longnumbersheets().front();
}

}  // namespace vemra::test
