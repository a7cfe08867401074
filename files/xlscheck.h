#pragma once
// A structural check of an .xls file before the Excel reader library sees it:
// the compound document's allocation chains, and in the workbook stream the
// record lengths and the lengths of the texts inside records. The library
// trusts those lengths, so a damaged file could make it read past its
// buffers; such a file is refused instead.

#include <QByteArray>

namespace vemra {

// Whether the file's container and workbook records are consistent.
bool xlsstructureok(const QByteArray& file);

}  // namespace vemra
