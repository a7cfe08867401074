/*
 * Runs a print job: chooses the output, a set PDF path or the printer dialog, then lets the caller
 * paint between begin and end.
 */
#include "print.h"

#include <QPainter>
#include <QPrinter>

#include "dialogs.h"

namespace vemra {

namespace {
QString& pdfpath() {
  static QString p;
  return p;
}
}  // namespace

void setprinttopdf(const QString& path) { pdfpath() = path; }

bool printjob(const Tprintpainter& paint, int resolution) {
  QPrinter printer(QPrinter::HighResolution);
  if (!pdfpath().isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfpath());
  } else if (!dialogs().printdialog(printer)) {
    return false;
  }
  // Must precede begin(), after which a new resolution may have no effect.
  if (resolution > 0) printer.setResolution(resolution);
  QPainter painter;
  if (!painter.begin(&printer)) {
    dialogs().showerror(QStringLiteral("Could not start printing"));
    return false;
  }
  paint(painter, printer);
  return painter.end();
}

}  // namespace vemra
