/*
 * Builds the two silhouette tabs and holds their graph, which does not exist until the first plot.
 * Ticking the row labels does not draw here but runs the window's replot_, since the clusters and
 * widths are not kept and have to be passed to plotsilhouette again.
 */
#include "silhouettetabs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <kit/displayonly.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>

#include "silhouetteplot.h"

namespace vemra {

Tsilhouettetabs::Tsilhouettetabs(QWidget* window, Tresultarea* results, bool panzoom, std::function<void()> replot)
    : QObject(window), window_(window), replot_(std::move(replot)) {
  silhouetteBox = plotpaintbox(window, QSize(368, 334));
  silhouetteBox->panzoom = panzoom;
  QVBoxLayout* panel;
  QWidget* page = plotpage(silhouetteBox, panel);
  ylabelsCheck = addcheck(panel, QStringLiteral("Row labels"));
  setdisplayonly({ylabelsCheck});  // it only draws the plot again
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  panel->addWidget(graphsetButton);
  panel->addStretch();
  results->addpage(page, QStringLiteral("Silhouette"), [this] { return silhouetteBox->bitmap; });
  silhouetteGrid = results->addgrid(QStringLiteral("Silh. table"));

  connect(ylabelsCheck, &QCheckBox::toggled, this, [this] { replot_(); });
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    // Before the first plot there is no graph to set, so the click does nothing.
    if (grc1) showgraphsettings(*grc1);
  });
}

Tsilhouettetabs::~Tsilhouettetabs() { freegraph(grc1); }

void Tsilhouettetabs::plotsilhouette(const Tmyarray& data, const TarrayI& c, std::int32_t nc, const TarrayD& sil) {
  if (!grc1) {
    grc1 = newboxgraph(*silhouetteBox, window_, replot_);
    setupsilhouettegraph(*grc1);
  }
  // Qualified, because the member of the same name hides the free function here.
  vemra::plotsilhouette(*grc1, *silhouetteGrid, data.rownames, data.rowcolors, c, data.numrows, nc, sil,
                        ylabelsCheck->isChecked());
  silhouetteBox->update();
}

}  // namespace vemra
