#pragma once
// The partition grid of the clustering windows (k-means, k-medoids, DBSCAN):
// each row's name beside its cluster number.

#include <QStringList>

#include <numerics/arrays.h>

namespace vemra {

class Tgrid;

// Fills g inside one update: n + 1 rows of two columns, the header "Item"
// and "Cluster", then row i's name (names from index 0) and labels[i] as a
// whole number.
void fillclustergrid(Tgrid& g, const QStringList& names, const TarrayI& labels, std::int32_t n);

}  // namespace vemra
