// One frame of the 3D views as turning the view with the mouse redraws it,
// on one core, 800 x 600 pixels:
// - the principal components window's 3D scatter of 999 rows (spheres,
//   cubes, cones and symbol cylinders in three colours) with a stick from
//   each down to the floor, the open box, the ticks, numbers and titles of
//   three axes, and 10 biplot sticks with their names;
// - a surface of 200 x 200 heights: one two-sided mesh of 4 x 199 x 199
//   vertices with a lit colour strip, behind it three grid planes.
// Each is timed from a new camera position per frame, with the renderer kept
// between frames as the view keeps it.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <numbers>

#include <analyses/ordination/pca3dscene.h>
#include <platform/render3d.h>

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

// Heights of a smooth landscape on a 200 x 200 grid as the surface window
// lays them out: one quad of four vertices of its own per cell.
Tscene3d surface() {
  constexpr int n = 200;
  Tscene3d scene;
  scene.light.rotation = {30, 0, 0};
  QImage strip(1, 360, QImage::Format_RGB32);
  for (int i = 0; i < 360; ++i) strip.setPixel(0, i, qRgb(i * 255 / 359, 128, 255 - i * 255 / 359));
  Tmesh3d& mesh = scene.addmesh(lightmaterial(0xFF808080u, 0xFF808080u, strip));
  mesh.twosided = true;
  mesh.scale = {40, 19, 40};
  const auto vertex = [](int j, int k) {
    const double h = std::sin(j * 0.05) * std::cos(k * 0.07) + 0.3 * std::sin((j + k) * 0.2);
    return Tmeshvertex{static_cast<double>(j), -h, static_cast<double>(k), 0, (h + 1.3) / 2.6};
  };
  for (int j = 0; j + 1 < n; ++j)
    for (int k = 0; k + 1 < n; ++k) {
      const int first = static_cast<int>(mesh.vertices.size());
      mesh.vertices.insert(mesh.vertices.end(), {vertex(j, k), vertex(j + 1, k), vertex(j + 1, k + 1), vertex(j, k + 1)});
      mesh.indices.insert(mesh.indices.end(), {first + 1, first + 2, first + 3, first + 3, first, first + 1});
    }
  const Tvector3d walls[3][3] = {{{0, 0, 20}, {0, 0, 0}, {40, 20, 40}},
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

void BM_Surface200x200(benchmark::State& state) { renderframes(state, surface(), 80); }
BENCHMARK(BM_Surface200x200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
