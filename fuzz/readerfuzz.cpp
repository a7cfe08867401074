// A libFuzzer target for one data file reader (VEMRA_FUZZ_READER): the input
// becomes a file, with the beginning or end that makes the open command pick
// that reader. A reader of the data file library reads it into sheet 1
// directly; the others' files are opened by the program running headless. For
// the side files of a reader (the RASC dictionary and depths, the section
// taxon dictionary) the input becomes the side file, beside a fixed data file.

#include <cstdint>
#include <cstring>

#include <app/importfileUnit.h>
#include <app/mainUnit.h>
#include <files/arlequin.h>
#include <files/excel.h>
#include <files/fasta.h>
#include <files/native.h>
#include <files/nexus.h>
#include <files/ntsys.h>
#include <files/oldnative.h>
#include <files/phylip.h>
#include <files/rasc.h>
#include <files/section.h>
#include <files/tnt.h>
#include <files/tps.h>
#include <platform/fileerror.h>
#include <platform/findform.h>
#include <sheet/sheetlayout.h>

#include "fuzzprogram.h"

namespace {
using namespace vemra;

// A tree collection of a reader's own, freed also when the reading ends with
// Tfileerror.
struct Tforest {
  Ttreelist trees;
  ~Tforest() {
    for (treeP tree : trees) freetree(tree);
  }
};

int readnexusalone(const QString& path, Tgrid* g) {
  Tforest forest;
  return readnexus(path, g, forest.trees);
}

// The native reader on g and a fresh sheet 2, the rest of the document its
// own.
int readnativealone(const QString& path, Tgrid* g) {
  std::array<QString, 2> sheetnames;
  std::array<QImage, 9> symbitmaps;
  std::array<QString, 9> symbitmapnames;
  int decimalsindex = -1, decimalsep = 0;
  QList<QList<int>> landmarkpolygons;
  Tforest forest;
  QStringList chartlines;
  bool cutshort = false;
  mainForm->initializeGrid(2);
  return readnative(path, {g, mainForm->mainGrid2, sheetnames, symbitmaps, symbitmapnames, decimalsindex, decimalsep,
                           landmarkpolygons, forest.trees, chartlines},
                    cutshort);
}

// The Excel reader with the worksheet's first cell at the name column and row.
int readexcelatnames(const QString& path, Tgrid* g) {
  return readexcel(path, g, [](int& startcol, int& startrow) {
    startcol = namecol;
    startrow = namerow;
    return true;
  });
}

// A section reader filling the program's taxon dictionary.
template <auto read>
int readsectionfile(const QString& path, Tgrid* g) {
  Tdictionary dictionary{mainForm->dictionarynum, mainForm->dictionarycode, mainForm->dictionaryname};
  return read(path, g, dictionary);
}

struct Troute {
  const char* reader;
  const char* name;    // the file opened (its extension may choose the reader)
  const char* prefix;  // what the content test looks for
  const char* suffix;
  const char* side;    // the side file the input becomes, or nullptr
  const char* data;    // the fixed data file beside it
  int (*read)(const QString& path, Tgrid* g);  // the library's reader, or nullptr: opened by the program
};
const Troute routes[] = {
    {"nexus", "f.nex", "#NEXUS\n", "", nullptr, nullptr, readnexusalone},
    {"tps", "f.tps", "LM=", "", nullptr, nullptr, readtps},
    {"datum", "f.txt", "DATUM ", "", nullptr, nullptr, readsectionfile<readsectiondatum>},
    {"samples", "f.txt", "SAMPLES ", "", nullptr, nullptr, readsectionfile<readsectionsamples>},
    {"rasc", "f.dat", "", "\nLAST", nullptr, nullptr, readrasc},
    {"fasta", "f.fas", ">", "", nullptr, nullptr, readfasta},
    {"arlequin", "f.arp", "[Profile]\n", "", nullptr, nullptr, readarlequin},
    {"tnt", "f.tnt", "xread\n", "", nullptr, nullptr, readtnt},
    {"oldnative", "f.dat", ".", "", nullptr, nullptr, readoldnative},
    {"native", "f.dat", "<sheet>", "", nullptr, nullptr, readnativealone},
    {"nativecolon", "f.dat", ":", "", nullptr, nullptr, readnativealone},
    {"ntsys", "f.nts", "", "", nullptr, nullptr, readntsys},
    {"phylip", "f.phy", "", "", nullptr, nullptr, readphylip},
    {"excel", "f.xls", "", "", nullptr, nullptr, readexcelatnames},
    {"rascdic", "f.dat", "", "", "f.dic", "W\r\n   1   2-999\r\nLAST\r\n", readrasc},
    {"rascdep", "f.dat", "", "", "f.dep", "W\r\n   1   2-999\r\nLAST\r\n", readrasc},
    {"sectiondct", "f.txt", "", "", "f.dct", "DATUM SECTION S a 1 b 3\nA 1 2\nB 2 3\n",
     readsectionfile<readsectiondatum>},
};

const Troute& route() {
  for (const Troute& r : routes)
    if (std::strcmp(r.reader, VEMRA_FUZZ_READER) == 0) return r;
  std::abort();
}

QString file(const char* name) { return fuzz::program().dir.filePath(QString::fromLatin1(name)); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The side files of the RASC data file and the section files.
  fuzz::writefile(file("f.dic"), "a\nb\nc\nLAST\n");
  fuzz::writefile(file("f.dep"), "DECIMAL DEPTH FILE\nW\nM\nA\n0001.00,0002.00\nLAST\n");
  fuzz::writefile(file("f.dct"), "a1 first\nb2 second\n");
  const Troute& r = route();
  if (r.side) fuzz::writefile(file(r.name), r.data);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Troute& r = route();
  fuzz::writefile(file(r.side ? r.side : r.name), QByteArray(r.prefix) + fuzz::input(data, size) + QByteArray(r.suffix));
  if (r.read) {
    // A value the reader cannot use ends the reading with Tfileerror.
    mainForm->initializeGrid(1);
    try {
      r.read(file(r.name), mainForm->mainGrid);
    } catch (const Tfileerror&) {
    }
    return 0;
  }
  mainForm->dirtyflag = false;
  mainForm->openfile(file(r.name));
  delete existingform<TimportfileForm>(mainForm);
  return 0;
}
