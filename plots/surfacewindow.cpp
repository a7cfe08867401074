/*
 * Turns the selected matrix into a mesh and a first picture on a background task, then puts both
 * into the window. execute checks the selection, brings the scene up to date and copies it; the
 * task fills that copy and draws it. The hand-back moves the mesh into the live scene and gives
 * the picture to the viewport together with the scene it was drawn from. The derived class
 * supplies the mesh routine and the strip's colours.
 */
#include "surfacewindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/windowkit.h>
#include <numerics/interrupt.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/render3d.h>
#include <platform/scenecopy.h>
#include <platform/viewport3d.h>

namespace vemra {

Tsurfacewindow::Tsurfacewindow(QWidget* owner, const QString& caption, Ttrackrange elevation, int lightlow,
                               int lighthigh, double distance)
    : Tview3dwindow(owner, caption,
                    {.azimuth = 0,
                     .elevation = elevation,
                     .zoom = std::nullopt,
                     .lightelevation = {lightlow, lighthigh, 30},
                     .cameraposition = [distance](int a, int e, int) { return surfacecamera(a, e, distance); },
                     .lightrotation = [](int light) { return Tvector3d{-static_cast<double>(light), 0, 0}; }}) {
  styleCombo = new QComboBox;
  styleCombo->addItems({QStringLiteral("Colored"), QStringLiteral("Lighted"), QStringLiteral("Colored+lighted")});
  styleCombo->setCurrentIndex(2);
  controls->addWidget(new QLabel(QStringLiteral("Style")));
  controls->addWidget(styleCombo);
  addlightcontrol(controls);

  // The strip starts empty because color_map belongs to the derived class, which is not yet
  // constructed here. stagescene paints it on the first execute.
  stripMaterial = texturematerial(QImage());
  grayLitMaterial = lightmaterial(claGray, claGray);
  stripLitMaterial = lightmaterial(claGray, claGray);
  Tscene3d& scene = viewport->scene;
  surfaceMesh = &scene.addmesh(stripLitMaterial);
  surfaceMesh->twosided = true;
  scene.camera.target = surfaceMesh;
  scene.camera.angleofview = 45;

  setdisplayonly({styleCombo});
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* busyrow = new QHBoxLayout;
  busy->addto(busyrow);
  buttonline->insertLayout(1, busyrow);

  connect(styleCombo, &QComboBox::currentIndexChanged, this, [this] {
    setstyle();
    viewport->update();
  });
  setcamera();
  setlight();
}

void Tsurfacewindow::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  if (const QString refused = refusal(*fresh); !refused.isEmpty()) {
    dialogs().showerror(refused);
    return;
  }
  // The task and the hand-back share ownership, so the data outlives both, and it is const while
  // the task reads it.
  const std::shared_ptr<const Tmyarray> selection = std::move(fresh);
  struct Tsurfacerun {
    Tsurface3dmesh mesh;
    QImage picture;
    std::shared_ptr<const Tscene3d> drawn;
  };
  // Shown while the run goes on, laid out so that the picture is drawn at
  // the view's size; drawn from a copy of the scene as the hand-back makes
  // it: the new mesh under the strip, style and camera of the controls now.
  show();
  layout()->activate();
  stagescene();
  // The copy has mesh objects of its own, so the pointer surfaceMesh cannot find its counterpart
  // there; its position in the object list can.
  const auto meshes = std::ranges::find_if(viewport->scene.objects(),
                                           [this](const auto& object) { return object.get() == surfaceMesh; });
  const std::size_t meshindex = meshes - viewport->scene.objects().begin();
  const std::shared_ptr<Tscene3d> stage = copyscene(viewport->scene);
  // Everything the task needs from the window is captured here by value, including the mesh
  // routine as a plain function pointer, so the task itself never touches a widget.
  task->startstoppable(
      [selection, make = meshmaker(), stage, meshindex, size = viewport->picturesize(),
       ratio = viewport->devicePixelRatioF()](const Tbackgroundtask::Treporter& reporter) {
        const Tinterruptscope stops = reporter.checkscope();
        Tsurfacerun run;
        run.mesh = make(selection->arr, selection->numrows, selection->numcolumns);
        auto& staged = static_cast<Tmesh3d&>(*stage->objects()[meshindex]);
        // Copied, not moved: the hand-back still needs run.mesh for the live scene.
        staged.vertices = run.mesh.vertices;
        staged.indices = run.mesh.indices;
        staged.scale = run.mesh.scale;
        run.picture = renderscene(*stage, size.width(), size.height());
        run.picture.setDevicePixelRatio(ratio);
        run.drawn = stage;
        return run;
      },
      [this, selection](Tsurfacerun& run) {
        // The held selection changes only now, together with the mesh, so until then arr still
        // matches what the live scene holds.
        arr = selection;
        surfaceMesh->vertices = std::move(run.mesh.vertices);
        surfaceMesh->indices = std::move(run.mesh.indices);
        surfaceMesh->scale = run.mesh.scale;
        // Follows the assignment of the scale because a derived class may adjust it. The strip and
        // style are then set again, since the controls may have changed during the run.
        meshbuilt();
        stagescene();
        setcamera();
        // The paint shows the picture unless a control changed the scene meanwhile.
        viewport->showpicture(std::move(run.picture), std::move(run.drawn));
      });
}

void Tsurfacewindow::stagescene() {
  generatetexture();
  grayLitMaterial->texture = QImage();
  setstyle();
}

QString Tsurfacewindow::refusal(const Tmyarray& selection) const {
  // One quad needs two neighbouring rows and two neighbouring columns.
  if (selection.numrows < 2 || selection.numcolumns < 2) return QStringLiteral("Need at least 2 rows and 2 columns");
  return {};
}

void Tsurfacewindow::generatetexture() {
  // Both textured materials get the same strip, so a change of style needs no repainting.
  const QImage strip = colorstrip([this](double t) { return color_map(t); });
  stripMaterial->texture = strip;
  stripLitMaterial->texture = strip;
}

void Tsurfacewindow::setstyle() {
  const Tmaterial3dP styles[3] = {stripMaterial, grayLitMaterial, stripLitMaterial};
  // A list without a current entry has index -1, which the clamp turns into 0, "Colored".
  surfaceMesh->material = styles[std::clamp(styleCombo->currentIndex(), 0, 2)];
}

}  // namespace vemra
