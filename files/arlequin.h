#pragma once
// Arlequin project files: each individual a row, its sample in column 4, its
// loci from column 5 on.

#include <QString>

namespace vemra {

class Tgrid;

// Whether the file's first line begins with "[Profile]".
bool isarlequin(const QString& path);
// Fills g; 0 when read, another value when the file is given up. A value the
// reader cannot use, a file that ends inside a sample's data and one without
// any individual throw Tfileerror.
int readarlequin(const QString& path, Tgrid* g);

}  // namespace vemra
