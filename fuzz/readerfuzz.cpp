// A libFuzzer target for one data file reader (VEMRA_FUZZ_READER): the input
// becomes a file, with the beginning or end that makes the open command pick
// that reader, and is opened by the program running headless. For the side
// files of a reader (the RASC dictionary and depths, the section taxon
// dictionary) the input becomes the side file, beside a fixed data file.

#include <cstdint>
#include <cstring>

#include <app/importfileUnit.h>
#include <app/mainUnit.h>
#include <platform/findform.h>

#include "fuzzprogram.h"

namespace {
using namespace vemra;

struct Troute {
  const char* reader;
  const char* name;    // the file opened (its extension may choose the reader)
  const char* prefix;  // what the content test looks for
  const char* suffix;
  const char* side;    // the side file the input becomes, or nullptr
  const char* data;    // the fixed data file beside it
};
const Troute routes[] = {
    {"nexus", "f.nex", "#NEXUS\n", "", nullptr, nullptr},
    {"tps", "f.tps", "LM=", "", nullptr, nullptr},
    {"datum", "f.txt", "DATUM ", "", nullptr, nullptr},
    {"samples", "f.txt", "SAMPLES ", "", nullptr, nullptr},
    {"rasc", "f.dat", "", "\nLAST", nullptr, nullptr},
    {"fasta", "f.fas", ">", "", nullptr, nullptr},
    {"arlequin", "f.arp", "[Profile]\n", "", nullptr, nullptr},
    {"tnt", "f.tnt", "xread\n", "", nullptr, nullptr},
    {"oldnative", "f.dat", ".", "", nullptr, nullptr},
    {"native", "f.dat", "<sheet>", "", nullptr, nullptr},
    {"nativecolon", "f.dat", ":", "", nullptr, nullptr},
    {"ntsys", "f.nts", "", "", nullptr, nullptr},
    {"phylip", "f.phy", "", "", nullptr, nullptr},
    {"excel", "f.xls", "", "", nullptr, nullptr},
    {"rascdic", "f.dat", "", "", "f.dic", "W\r\n   1   2-999\r\nLAST\r\n"},
    {"rascdep", "f.dat", "", "", "f.dep", "W\r\n   1   2-999\r\nLAST\r\n"},
    {"sectiondct", "f.txt", "", "", "f.dct", "DATUM SECTION S a 1 b 3\nA 1 2\nB 2 3\n"},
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
  mainForm->dirtyflag = false;
  mainForm->openfile(file(r.name));
  delete existingform<TimportfileForm>(mainForm);
  return 0;
}
