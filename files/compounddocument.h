#pragma once
// The special sector numbers of the compound document container that holds an
// .xls workbook: they end or mark the chains of the sector allocation table.

#include <QtGlobal>

namespace vemra {

inline constexpr quint32 freesect = 0xFFFFFFFF;    // a sector in no chain
inline constexpr quint32 endofchain = 0xFFFFFFFE;  // the last sector of a chain
inline constexpr quint32 fatsect = 0xFFFFFFFD;     // a sector of the allocation table itself
inline constexpr quint32 difsect = 0xFFFFFFFC;     // a sector of the table's own index
inline constexpr quint32 nostream = 0xFFFFFFFF;    // no directory entry

}  // namespace vemra
