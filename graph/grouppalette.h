#pragma once
// The group colour schemes of the graph engine (the graph's
// discretecolorscheme): 0 "Blue-yellow", 1 "Pastels", 2 "Primaries",
// 3 "Grays". Histograms colour their series with them, the row colours window
// its groups.

#include <numerics/arrays.h>

namespace vemra {

// Writes n group colours of the scheme into colours[0..n-1] (the array is
// lengthened when it is shorter); a scheme number out of range writes nothing.
// 0: viridis entry 128 for a single group, else entry (c + 0.5) 255 / n
// (integer part), each channel the integer part of 255 times the map's
// fraction; 1: eight colours in turn; 2: twenty-four colours in turn;
// 3: the gray of level 200 - (integer part of 150 c / n).
void grouppalette(TarrayCol& colours, int n, int scheme);

}  // namespace vemra
