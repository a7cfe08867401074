// One frame of the 3D views as turning the view with the mouse redraws it,
// on one core, 800 x 600 pixels:
// - a 3D scatter of 999 points (spheres, cubes, cones and symbol cylinders
//   in three colours) with a stick from each down to the floor, the open box
//   of eight edges, 30 tick marks, 30 tick numbers and three axis titles;
// - a surface of 200 x 200 heights: one two-sided mesh of 4 x 199 x 199
//   vertices with a lit colour strip, behind it three grid planes.
// Each is timed from a new camera position per frame, with the renderer kept
// between frames as the view keeps it.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <numbers>

#include <platform/render3d.h>

namespace {

using namespace vemra;

constexpr int width = 800, height = 600;

// The camera on a circle of radius d about the origin, 20 degrees above it.
void orbit(Tscene3d& scene, double azimuth, double d) {
  const double e = 20 * std::numbers::pi / 180, a = azimuth * std::numbers::pi / 180;
  scene.camera.position = {d * std::cos(e) * std::cos(a), -d * std::sin(e), d * std::cos(e) * std::sin(a)};
}

void addcylinder(Tscene3d& scene, const Tmaterial3dP& material, int tag, Tvector3d at, Tvector3d size, Tvector3d turn) {
  Tobject3d& c = scene.add(Tshape3d::cylinder, material, tag);
  c.position = at;
  c.scale = size;
  c.rotation = turn;
}

Tscene3d scatter() {
  Tscene3d scene;
  scene.light.rotation = {210, 180, 0};
  const TalphaColor colors[3] = {0xFFFF0000u, 0xFF008000u, 0xFF0000FFu};
  const Tshape3d shapes[4] = {Tshape3d::sphere, Tshape3d::cube, Tshape3d::cone, Tshape3d::cylinder};
  const double s = 0.04, line = 0.008, floor = 1.1;
  for (int i = 1; i <= 999; ++i) {
    const double x = std::sin(i * 0.731), y = std::cos(i * 1.3179), z = std::sin(i * 2.017 + 1);
    const TalphaColor c = colors[i % 3];
    const Tmaterial3dP m = lightmaterial((c >> 1) & 0x7F7F7Fu, c);
    Tobject3d& shape = scene.add(shapes[i % 4], m, i);
    shape.position = {x, -z, y};
    shape.scale = i % 4 == 3 ? Tvector3d{0.5 * s, 1.1 * s, 0.5 * s} : Tvector3d{s, s, s};
    addcylinder(scene, m, -i, {x, (floor - z) / 2, y}, {line, floor + z, line}, {});
  }
  const Tmaterial3dP black = lightmaterial(0, 0);
  for (double b : {-floor, floor}) {
    addcylinder(scene, black, 0, {0, floor, b}, {line, 2 * floor, line}, {0, 0, 90});
    addcylinder(scene, black, 0, {b, floor, 0}, {line, 2 * floor, line}, {90, 0, 0});
    for (double c : {-floor, floor}) addcylinder(scene, black, 0, {b, 0, c}, {line, 2 * floor, line}, {});
  }
  const Tmaterial3dP ink = colormaterial(0xFF000000u);
  const auto addtext = [&scene, &ink](const QString& text, Tvector3d at, Tvector3d turn, Talign3d align) {
    Ttext3d& t = scene.addtext(text, ink);
    t.position = at;
    t.rotation = turn;
    t.align = align;
    t.scale = {0.0092, 0.0092, 0.0092};
  };
  for (int k = 0; k < 10; ++k) {
    const double t = -0.9 + 0.2 * k;
    const QString label = QString::number(t, 'g', 5);
    addcylinder(scene, black, 0, {t, floor, -floor - 0.02}, {line, s, line}, {90, 0, 0});
    addcylinder(scene, black, 0, {floor + 0.02, floor, t}, {line, s, line}, {0, 0, 90});
    addcylinder(scene, black, 0, {floor + 0.02, t, floor}, {line, s, line}, {0, 0, 90});
    addtext(label, {t, floor, -floor - 13 * s}, {0, 90, 90}, Talign3d::leading);
    addtext(label, {floor + 13 * s, floor, t}, {-90, 0, 0}, Talign3d::leading);
    addtext(label, {floor + 13 * s, t, floor}, {}, Talign3d::leading);
  }
  addtext(QStringLiteral("PC 1"), {0, floor, -floor - 10 * s}, {-90, 0, 0}, Talign3d::center);
  addtext(QStringLiteral("PC 2"), {floor + 9 * s, floor, 0}, {0, 90, 90}, Talign3d::center);
  addtext(QStringLiteral("PC 3"), {floor + 9 * s, 0, floor}, {0, 0, 90}, Talign3d::center);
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
