#pragma once
// The print service: asks for a printer through the dialog service and hands a
// painter on it to the caller. Tests direct every print job to a PDF file
// instead, without a dialog.

#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace vemra {

using Tprintpainter = std::function<void(QPainter& painter, QPrinter& printer)>;

// Runs one print job; false when the user cancelled or the printer failed.
// A resolution above 0 sets the printer's dots per inch after the dialog.
bool printjob(const Tprintpainter& paint, int resolution = 0);

// From now on every print job writes this PDF file (empty: print normally).
void setprinttopdf(const QString& path);

}  // namespace vemra
