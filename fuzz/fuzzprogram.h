#pragma once
// What the libFuzzer targets share: the program started once, headless, with
// a dialog service that answers every question with "no", and a temporary
// folder for the files the inputs become.

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <app/program/startup.h>
#include <platform/dialogs.h>

namespace vemra::fuzz {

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
  void choose(Tchoicequestion&) override {}  // the positions proposed
};

inline void writefile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

inline QByteArray input(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

class Tprogram {
 public:
  Tprogram() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(argc, argv);
    setdialogs(&silent);
    startprogram({});
    // Font configuration keeps caches for the life of the process: filled
    // here, before the first input, they are not taken for leaks.
    QFontDatabase::families();
    QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("0"));
  }
  QTemporaryDir dir;

 private:
  int argc = 1;
  char arg0[6] = "fuzz";
  char* argv[2] = {arg0, nullptr};
  QApplication* app;
  Tsilentdialogs silent;
};

// The program, started by the first call (from LLVMFuzzerInitialize, before
// any input).
inline Tprogram& program() {
  static Tprogram started;
  return started;
}

}  // namespace vemra::fuzz
