#pragma once
// Stratigraphic section files (DATUM and SAMPLES) and the taxon dictionary
// that may lie beside them.

#include <QString>

#include <array>

namespace vemra {

class Tgrid;

// The most entries of a taxon dictionary.
constexpr int maxdictionary = 3000;

// The document's taxon dictionary: its first count entries are in use, each a
// taxon code and its name.
struct Tdictionary {
  int& count;
  std::array<QString, maxdictionary + 1>& codes;
  std::array<QString, maxdictionary + 1>& names;
};

// Whether the file's first token is "DATUM" or "SAMPLES" (in any case).
bool issectiondatum(const QString& path);
bool issectionsamples(const QString& path);
// Fill the sheet g from the file, then read the dictionary beside it into
// dictionary; 0 when read, 2 when the file does not begin with its keyword. A
// value the reader cannot use throws Tfileerror.
int readsectiondatum(const QString& path, Tgrid* g, Tdictionary& dictionary);
int readsectionsamples(const QString& path, Tgrid* g, Tdictionary& dictionary);
// Reads the taxon dictionary beside a section file (its name with the
// extension ".dct"), if there is one; without one the dictionary is empty.
void readsectiondictionary(const QString& datapath, Tdictionary& dictionary);

}  // namespace vemra
