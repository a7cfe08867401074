#pragma once
// The CABFAC tests' data: 20 samples of 5 taxa (17 distinct rows) and an
// environmental value for each.

#include <cstdint>
#include <vector>

namespace vemra::test {

inline const std::vector<std::vector<double>> cabfacsamples = {
    {4, 7, 16, 14, 1},   {9, 2, 1, 6, 17},   {7, 7, 13, 8, 9},   {15, 5, 1, 3, 11},  {16, 13, 16, 8, 6},
    {10, 14, 7, 6, 11},  {14, 8, 8, 14, 9},  {11, 12, 2, 15, 17}, {1, 9, 6, 9, 1},   {1, 16, 3, 13, 12},
    {11, 16, 10, 10, 16}, {14, 9, 10, 17, 13}, {10, 12, 3, 17, 3}, {16, 8, 6, 10, 3},  {15, 14, 2, 13, 13},
    {7, 13, 8, 9, 16},   {9, 5, 7, 15, 12},  {4, 7, 16, 14, 1},  {9, 2, 1, 6, 17},   {7, 7, 13, 8, 9}};

// The environmental value of sample r (1-based).
inline double cabfacenvvalue(std::int32_t r) { return 1.5 * r + (r % 3) - 0.25 * (r % 7); }

}  // namespace vemra::test
