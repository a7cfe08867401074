#pragma once
// Similarity percentages (SIMPER; Clarke 1993): the average dissimilarity
// between the rows of two groups (or between the rows of every pair of
// groups, pooled) broken down into the contributions of the columns (taxa).
// For rows j and k and column i, with row sums S and row sums of squares Q,
// the term of column i is, by measure:
//   Bray-Curtis  100 |x_ji - x_ki| / (S_j + S_k)         (0 when S_j + S_k = 0)
//   Euclidean    (x_ji - x_ki)^2
//   Cosine       x_ji x_ki / sqrt(Q_j Q_k)               (0 when Q_j Q_k = 0)
//   Chord        (x_ji / sqrt(Q_j) - x_ki / sqrt(Q_k))^2 (0 unless Q_j Q_k > 0)
// so that the terms add up to the Bray-Curtis dissimilarity in percent, the
// squared Euclidean distance, the cosine similarity and the squared chord
// distance. Two values (or normalised values) equal within rounding
// (valuedifference) differ by exactly 0, and S_j + S_k within rounding
// of sum |x_j| + sum |x_k| is 0: rows equal in exact arithmetic are not
// dissimilar in any unit. C_i is the mean of column i's terms over the pairs of rows of
// different groups compared; D the sum of the C_i. No widgets.

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The measures in the order of the window's list.
enum class Tsimpermeasure { braycurtis, euclidean, cosine, chord };

struct Tsimper {
  std::vector<std::int32_t> groups;  // the groups whose means are shown, in order
  TarrayD C;                         // C[1..n], each column's average contribution
  double D = 0;                      // the overall average (dis)similarity
  TarrayI order;                     // order[1..n]: the columns by decreasing C (heapsort2 of -C)
  TarrayDD means;                    // means[q][i]: column i's mean in groups[q - 1]
};

// The breakdown between the rows of groups a and b (1-based, a != b), or
// pooled over every pair of groups g > h of the first group column.
Tsimper simper(const Tmyarray& selection, std::int32_t a, std::int32_t b, bool pooled, Tsimpermeasure measure);

// The mean of column i over the rows of group g.
double meanabund(const Tmyarray& selection, std::int32_t i, std::int32_t g);

}  // namespace vemra
