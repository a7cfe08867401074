// A libFuzzer target for one data file reader (VEMRA_FUZZ_READER): the input
// becomes a file, with the beginning or end that makes the open command pick
// that reader, and is opened by the program running headless with a dialog
// service that answers every question with "no".

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>

#include <app/importfileUnit.h>
#include <app/mainUnit.h>
#include <app/program/startup.h>
#include <platform/dialogs.h>
#include <platform/findform.h>

namespace {
using namespace vemra;

class Tsilentdialogs : public Tdialogs {
 public:
  void showmessage(const QString&) override {}
  void showerror(const QString&) override {}
  void showwarning(const QString&) override {}
  bool confirm(const QString&, bool) override { return false; }
  Tanswer confirmcancel(const QString&, Tanswer) override { return Tanswer::cancel; }
  bool inputquery(const QString&, const QString&, QString&) override { return false; }
  bool inputquerymulti(const QString&, const QStringList&, QStringList&) override { return false; }
  bool opendialog(Tfiledialog&) override { return false; }
  bool opendialogmulti(Tfiledialog&, QStringList&) override { return false; }
  bool savedialog(Tfiledialog&) override { return false; }
  bool folderdialog(const QString&, QString&) override { return false; }
  bool printdialog(QPrinter&) override { return false; }
  bool colordialog(QColor&) override { return false; }
  bool fontdialog(QFont&) override { return false; }
  bool execdialog(QDialog&) override { return true; }  // the Excel import settings: OK
};

struct Troute {
  const char* reader;
  const char* name;    // the file name (its extension may choose the reader)
  const char* prefix;  // what the content test looks for
  const char* suffix;
};
const Troute routes[] = {
    {"nexus", "f.nex", "#NEXUS\n", ""},        {"tps", "f.tps", "LM=", ""},
    {"datum", "f.txt", "DATUM ", ""},          {"samples", "f.txt", "SAMPLES ", ""},
    {"rasc", "f.dat", "", "\nLAST"},           {"fasta", "f.fas", ">", ""},
    {"arlequin", "f.arp", "[Profile]\n", ""},  {"tnt", "f.tnt", "xread\n", ""},
    {"oldnative", "f.dat", ".", ""},           {"native", "f.dat", "<sheet>", ""},
    {"ntsys", "f.nts", "", ""},                {"phylip", "f.phy", "", ""},
    {"excel", "f.xls", "", ""},
};

const Troute& route() {
  for (const Troute& r : routes)
    if (std::strcmp(r.reader, VEMRA_FUZZ_READER) == 0) return r;
  std::abort();
}

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

struct Tprogram {
  Tprogram() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(argc, argv);
    setdialogs(&silent);
    startprogram({});
    // Side files of the RASC data file and the section files.
    write(dir.filePath(QStringLiteral("f.dic")), "a\nb\nc\nLAST\n");
    write(dir.filePath(QStringLiteral("f.dep")), "DECIMAL DEPTH FILE\nW\nM\nA\n0001.00,0002.00\nLAST\n");
    write(dir.filePath(QStringLiteral("f.dct")), "a1 first\nb2 second\n");
  }
  int argc = 1;
  char arg0[6] = "fuzz";
  char* argv[2] = {arg0, nullptr};
  QApplication* app;
  Tsilentdialogs silent;
  QTemporaryDir dir;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Tprogram program;
  const Troute& r = route();
  const QString path = program.dir.filePath(QString::fromLatin1(r.name));
  write(path, QByteArray(r.prefix) + QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)) +
                  QByteArray(r.suffix));
  mainForm->dirtyflag = false;
  mainForm->openfile(path);
  delete existingform<TimportfileForm>(mainForm);
  return 0;
}
