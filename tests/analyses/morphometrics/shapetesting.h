#pragma once
// The landmark fixture of the shape tests: 12 specimens of five 2D landmarks
// (x1 y1 ... x5 y5), made in R with set.seed(78) around a fixed pentagon, in
// three groups of four rows; and ten specimens of three 3D landmarks.

#include <vector>

#include "../ordination/pcatesting.h"

namespace vemra::test {

inline const std::vector<std::vector<double>>& landmarkrows() {
  static const std::vector<std::vector<double>> rows = {
      {0.036, 0.013, 1.154, -0.027, 1.134, 0.859, 0.482, 1.272, -0.238, 0.612},
      {-0.055, -0.021, 1.101, 0.071, 1.183, 0.722, 0.523, 1.232, -0.325, 0.666},
      {-0.083, 0.013, 1.012, 0.019, 1.175, 0.832, 0.577, 1.307, -0.21, 0.688},
      {0.05, -0.057, 1.06, 0.044, 1.25, 0.798, 0.478, 1.336, -0.15, 0.694},
      {-0.057, 0.003, 1.003, -0.011, 1.173, 0.765, 0.463, 1.339, -0.179, 0.803},
      {-0.012, -0.066, 1.042, 0.03, 1.285, 0.904, 0.344, 1.297, -0.152, 0.671},
      {-0.058, 0.041, 1.027, 0.042, 1.1, 0.762, 0.566, 1.251, -0.241, 0.672},
      {0.029, -0.004, 0.916, 0.029, 1.151, 0.821, 0.482, 1.222, -0.203, 0.69},
      {0.084, 0.03, 0.949, -0.103, 1.248, 0.773, 0.535, 1.313, -0.181, 0.803},
      {0.037, 0.002, 1.067, 0.079, 1.202, 0.738, 0.47, 1.304, -0.212, 0.705},
      {-0.025, 0.081, 1.064, -0.017, 1.218, 0.804, 0.356, 1.299, -0.219, 0.75},
      {-0.078, 0.064, 1.026, -0.023, 1.171, 0.842, 0.422, 1.232, -0.115, 0.855}};
  return rows;
}

inline const QStringList& landmarknames() {
  static const QStringList names = {"x1", "y1", "x2", "y2", "x3", "y3", "x4", "y4", "x5", "y5"};
  return names;
}

inline TmyarrayP landmarkrecord(bool grouped = false) {
  std::vector<std::int32_t> groups;
  if (grouped) groups = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
  return pcarecord(landmarkrows(), landmarknames(), groups);
}

// Ten specimens of three 3D landmarks (x1 y1 z1 ... z3), a row per text;
// the size column and groups of the 3D allometric component's test go with
// them.
inline const QStringList& landmark3drows() {
  static const QStringList rows = {"1.154 -0.393 0.4 -0.058 0.825 -0.401 0.479 0.319 -0.628",
                                   "0.494 0.055 0.385 0.266 0.471 -0.368 0.52 0.059 -0.732",
                                   "0.609 -0.043 0.51 0.147 0.566 -0.301 0.608 0.126 -0.742",
                                   "0.705 -0.46 -0.016 0.115 0.394 -0.053 0.666 0.089 -0.866",
                                   "0.598 -0.149 0.519 0.048 0.582 -0.251 0.592 -0.064 -0.951",
                                   "0.635 -0.455 0.312 0.025 0.607 -0.316 0.771 0.01 -0.886",
                                   "0.986 -0.736 0.429 0.339 0.966 -0.732 0.711 0.101 -0.905",
                                   "0.842 -0.638 0.406 -0.077 0.839 -0.369 0.808 0.176 -0.926",
                                   "0.906 -0.585 0.095 0.118 0.749 -0.405 0.836 0.28 -1.232",
                                   "1.338 -0.402 0.245 0.213 0.936 -0.63 0.74 0.785 -0.783"};
  return rows;
}

// Column c (0-based) of landmark3drows, as cell texts.
inline QStringList landmark3dcolumn(int c) {
  QStringList cells;
  for (const QString& r : landmark3drows()) cells << r.split(' ')[c];
  return cells;
}

}  // namespace vemra::test
