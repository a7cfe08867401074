// One frame of the 3D views as turning the view with the mouse redraws it,
// on one core, 800 x 600 pixels:
// - the principal components window's 3D scatter of 999 rows (spheres,
//   cubes, cones and symbol cylinders in three colours) with a stick from
//   each down to the floor, the open box, the ticks, numbers and titles of
//   three axes, and 10 biplot sticks with their names;
// - the "3D plot" window's scene of 2000 points in triplets with sticks and
//   lines ("Bubbles+sticks", "Lines"), up to six objects per point (a shape
//   or four symbol cylinders, a stick and a line), the box, ticks and titles;
// - surfaces of 200 x 200 and 300 x 300 heights as the surface plot window
//   builds them: one two-sided mesh of 4 (M - 1) (N - 1) vertices with a lit
//   colour strip, behind it three grid planes.
// - the 3D landmark view of 1000 landmarks on a closed curve with 1000 links
//   (a sphere, a vector cylinder and cone per landmark, a red bar per link,
//   three axis bars): its build, one score update (one pass over the scene
//   by tag) and an update followed by a frame, as moving the score redraws.
// Each is timed from a new camera position per frame, with the renderer kept
// between frames as the view keeps it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include <analyses/morphometrics/landmark3dscene.h>
#include <analyses/ordination/pca3dscene.h>
#include <platform/render3d.h>
#include <plots/plot3d.h>
#include <plots/surface3d.h>

#include "guibenchmain.h"

namespace {

using namespace vemra;

constexpr int width = 800, height = 600;

// The camera on a circle of radius d about the origin, 20 degrees above it.
void orbit(Tscene3d& scene, double azimuth, double d) {
  const double e = 20 * std::numbers::pi / 180, a = azimuth * std::numbers::pi / 180;
  scene.camera.position = {d * std::cos(e) * std::cos(a), -d * std::sin(e), d * std::cos(e) * std::sin(a)};
}

QString general5(double t) { return QString::number(t, 'g', 5); }

// The principal components window's scene of 999 rows in three colours and
// the symbols "Dot", "Square", "Triangle" and "Star" on smooth scores, with
// sticks ("Bubbles+sticks") and the biplot of 10 variables.
Tscene3d scatter() {
  constexpr int rows = 999, variables = 10;
  const TalphaColor colors[3] = {0xFFFF0000u, 0xFF008000u, 0xFF0000FFu};
  const QString symbols[4] = {QStringLiteral("Dot"), QStringLiteral("Square"), QStringLiteral("Triangle"),
                              QStringLiteral("Star")};
  Tpca3ddata data;
  data.xyz.setlength(rows + 1, 4);
  data.colors.setlength(rows + 1);
  for (int i = 1; i <= rows; ++i) {
    data.xyz[i][1] = 3 * std::sin(i * 0.731);
    data.xyz[i][2] = 2 * std::cos(i * 1.3179);
    data.xyz[i][3] = std::sin(i * 2.017 + 1);
    data.colors[i] = colors[i % 3];
    data.symbols << symbols[i % 4];
  }
  data.V.setlength(variables + 1, 4);
  for (int j = 1; j <= variables; ++j) {
    for (int k = 1; k <= 3; ++k) data.V[j][k] = std::sin(j * k * 0.9);
    data.varnames << QStringLiteral("Variable %1").arg(j);
  }
  Tscene3d scene;
  plotpoints3d(scene, nullptr, data, 100, Tpca3dtype::bubblessticks, true, general5);
  scene.light.rotation = {210, 180, 0};
  return scene;
}

// 2000 points in triplets (two per row of six columns) on a smooth curve,
// in three colours, with the symbols "Dot", "Square", "Triangle" and "Star".
Tscene3d plot3d() {
  constexpr int rows = 1000;
  const TalphaColor colors[3] = {0xFFFF0000u, 0xFF008000u, 0xFF0000FFu};
  const QString symbols[4] = {QStringLiteral("Dot"), QStringLiteral("Square"), QStringLiteral("Triangle"),
                              QStringLiteral("Star")};
  Tmyarray a;
  a.numrows = rows;
  a.numcolumns = 6;
  a.arr.setlength(rows + 1, 7);
  a.rowcolors.setlength(rows + 1);
  for (int i = 1; i <= rows; ++i) {
    for (int t = 0; t < 2; ++t) {
      const double s = 2 * i + t;
      a.arr[i][3 * t + 1] = 3 * std::sin(s * 0.0031) + 0.2 * std::sin(s * 0.7);
      a.arr[i][3 * t + 2] = 2 * std::cos(s * 0.0047);
      a.arr[i][3 * t + 3] = s * 0.001 + 0.3 * std::cos(s * 0.05);
    }
    a.rowcolors[i] = colors[i % 3];
    a.rowsymbols << symbols[i % 4];
  }
  a.colnames = QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
  Tplot3ddata data;
  plot3ddata(a, data);
  Tplot3dstyle style;
  style.type = Tscatter3dtype::bubblessticks;
  Tscene3d scene;
  plot3dscene(scene, nullptr, data, style, true);
  scene.light.rotation = {210, 180, 0};
  return scene;
}

// Heights of a smooth landscape on an n x n grid in the surface plot's mesh,
// lit from 30 degrees above, with its two walls and floor.
Tscene3d surface(int n) {
  Tscene3d scene;
  scene.light.rotation = {-30, 0, 0};
  TarrayDD heights(n + 1, n + 1);
  for (int j = 1; j <= n; ++j)
    for (int k = 1; k <= n; ++k)
      heights[j][k] = std::sin(j * 10.0 / n) * std::cos(k * 14.0 / n) + 0.3 * std::sin((j + k) * 40.0 / n);
  Tsurface3dmesh made = heightsurfacemesh(heights, n, n);
  Tmesh3d& mesh = scene.addmesh(lightmaterial(0xFF808080u, 0xFF808080u, colorstrip(paramsurfacecolor)));
  mesh.twosided = true;
  mesh.vertices = std::move(made.vertices);
  mesh.indices = std::move(made.indices);
  mesh.scale = made.scale;
  const Tvector3d walls[3][3] = {{{0, 0, -20}, {0, 0, 0}, {40, 20, 40}},
                                 {{-20, 0, 0}, {0, 90, 0}, {40, 20, 40}},
                                 {{0, 10, 0}, {90, 0, 0}, {40, 40, 40}}};
  for (const auto& w : walls) {
    Tgrid3d& grid = scene.addgrid();
    grid.position = w[0];
    grid.rotation = w[1];
    grid.scale = w[2];
    grid.opacity = 0.5;
  }
  return scene;
}

// 1000 landmarks on a closed curve in space, displaced along a smooth field
// times the score; each linked to the next, the last back to the first.
struct Tlandmarkbench {
  Tlandmarks3d mean, direction;
  std::vector<std::pair<int, int>> segments;
  Tlandmarks3d target(double score) const {
    Tlandmarks3d t(mean.size());
    for (std::size_t i = 0; i < mean.size(); ++i) t[i] = mean[i] + score * direction[i];
    return t;
  }
};

Tlandmarkbench landmarkshape() {
  constexpr int n = 1000;
  Tlandmarkbench b;
  QList<int> outline;
  for (int i = 1; i <= n; ++i) {
    const double t = 2 * std::numbers::pi * i / n;
    b.mean.push_back({3 * std::cos(t), 2 * std::sin(t), 0.5 * std::sin(3 * t)});
    b.direction.push_back({std::sin(5 * t), std::cos(2 * t), 0.3 * std::cos(t)});
    outline << i;
  }
  b.segments = landmarksegments({outline}, n);
  return b;
}

void BM_LandmarkSceneBuild(benchmark::State& state) {
  const Tlandmarkbench b = landmarkshape();
  const Tlandmarks3d target = b.target(0.1);
  Tscene3d scene;
  for (auto _ : state) benchmark::DoNotOptimize(plotlandmarks3d(scene, nullptr, {b.mean, target}, b.segments, false));
}
BENCHMARK(BM_LandmarkSceneBuild)->Unit(benchmark::kMillisecond);

void BM_LandmarkScoreUpdate(benchmark::State& state) {
  const Tlandmarkbench b = landmarkshape();
  Tscene3d scene;
  const Tscatter3dbox box = plotlandmarks3d(scene, nullptr, {b.mean, b.target(0.1)}, b.segments, false);
  double score = 0.1;
  for (auto _ : state) {
    score = 0.3 - score;  // 0.2 and 0.1 in turn, as a click up and down
    const Tlandmarks3d target = b.target(score);
    setlandmarksticks(scene, box, {b.mean, target});
  }
}
BENCHMARK(BM_LandmarkScoreUpdate)->Unit(benchmark::kMillisecond);

void BM_LandmarkUpdateAndFrame(benchmark::State& state) {
  const Tlandmarkbench b = landmarkshape();
  Tscene3d scene;
  const Tscatter3dbox box = plotlandmarks3d(scene, nullptr, {b.mean, b.target(0.1)}, b.segments, false);
  scene.camera.position = pca3dcamera(-90, 20, 7);
  scene.light.rotation = orbitlight(120);
  Trenderer3d renderer;
  double score = 0.1;
  for (auto _ : state) {
    score = 0.3 - score;  // 0.2 and 0.1 in turn, as a click up and down
    const Tlandmarks3d target = b.target(score);
    setlandmarksticks(scene, box, {b.mean, target});
    benchmark::DoNotOptimize(renderer.render(scene, width, height));
  }
}
BENCHMARK(BM_LandmarkUpdateAndFrame)->Unit(benchmark::kMillisecond);

void renderframes(benchmark::State& state, Tscene3d scene, double distance) {
  Trenderer3d renderer;
  double azimuth = -90;
  for (auto _ : state) {
    orbit(scene, azimuth, distance);
    azimuth += 1;
    benchmark::DoNotOptimize(renderer.render(scene, width, height));
  }
}

void BM_Scatter999WithSticksBoxAndLabels(benchmark::State& state) { renderframes(state, scatter(), 4); }
BENCHMARK(BM_Scatter999WithSticksBoxAndLabels)->Unit(benchmark::kMillisecond);

void BM_Plot3d2000WithSticksAndLines(benchmark::State& state) { renderframes(state, plot3d(), 5); }
BENCHMARK(BM_Plot3d2000WithSticksAndLines)->Unit(benchmark::kMillisecond);

void BM_Surface(benchmark::State& state) { renderframes(state, surface(static_cast<int>(state.range(0))), 80); }
BENCHMARK(BM_Surface)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

VEMRA_GUI_BENCHMARK_MAIN()
