// A libFuzzer target for the stratigraphic chart's lines in the native data
// file: the first line of the input becomes the "<stratchart" line, each
// further line a "<stratpanel" line, written after a fixed sheet of three
// columns (a level column, a data column and one with an invalid cell) and
// opened by the program running headless, which restores the chart from them.

#include <QFile>

#include <cstdint>

#include <app/mainUnit.h>
#include <sheet/sheetlayout.h>
#include <platform/grid.h>

#include "fuzzprogram.h"

namespace {
using namespace vemra;

QString chartfuzzfile(const char* name) { return fuzz::program().dir.filePath(QString::fromLatin1(name)); }

// The sheet's bytes, as the program writes them.
QByteArray chartfuzzsheet() {
  const char* const columns[3][6] = {{"Depth", "10", "20", "30", "40", "50"},
                                     {"A", "3.7", "18.2", "5", "7", "9"},
                                     {"B", "1", "2", "x", "4", "5"}};
  Tgrid* g = mainForm->mainGrid;
  for (int c = 0; c < 3; ++c) {
    g->setcell(firstdatacol + c, typerow, QStringLiteral("-"));
    g->setcell(firstdatacol + c, namerow, QString::fromLatin1(columns[c][0]));
    for (int r = 0; r < 5; ++r) g->setcell(firstdatacol + c, firstdatarow + r, QString::fromLatin1(columns[c][r + 1]));
  }
  mainForm->writeVemra(chartfuzzfile("sheet.dat"));
  mainForm->dirtyflag = false;
  QFile file(chartfuzzfile("sheet.dat"));
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

QByteArray& chartfuzzbase() {
  static QByteArray base;
  return base;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::program();
  chartfuzzbase() = chartfuzzsheet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArray bytes = chartfuzzbase();
  const QList<QByteArray> lines = fuzz::input(data, size).split('\n');
  for (qsizetype i = 0; i < lines.size(); ++i)
    bytes += (i == 0 ? QByteArrayLiteral("<stratchart ") : QByteArrayLiteral("<stratpanel ")) + lines[i] + "\r\n";
  fuzz::writefile(chartfuzzfile("f.dat"), bytes);
  mainForm->dirtyflag = false;
  mainForm->openfile(chartfuzzfile("f.dat"));
  return 0;
}
