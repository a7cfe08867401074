/*
 * Connects the handler names of the main menu with the windows of the program. A plain entry names
 * a window class and its handler in one registerwindow call; an entry that uses a window existing
 * from start-up, or that must pass a number, registers a small lambda instead. No window is shown
 * while this runs: the bindings take effect when a command is used. The handler string is the only
 * link to the menu table, where an entry is enabled while its handler has a registered command.
 */
#include "programcommands.h"

#include <analyses/clustering/clusterUnit.h>
#include <analyses/clustering/dbscanUnit.h>
#include <analyses/clustering/decisiontreeUnit.h>
#include <analyses/clustering/genestatUnit.h>
#include <analyses/clustering/isomapUnit.h>
#include <analyses/clustering/kmeansUnit.h>
#include <analyses/clustering/kmedoidsUnit.h>
#include <analyses/clustering/knnUnit.h>
#include <analyses/clustering/contrastsUnit.h>
#include <analyses/clustering/neighjoinUnit.h>
#include <analyses/clustering/pglsUnit.h>
#include <analyses/clustering/naivebayesUnit.h>
#include <analyses/clustering/parsimonyUnit.h>
#include <analyses/clustering/randomforestUnit.h>
#include <analyses/clustering/similarityUnit.h>
#include <analyses/clustering/treecollUnit.h>
#include <analyses/clustering/umapUnit.h>
#include <analyses/curvefit/abundanceUnit.h>
#include <analyses/curvefit/changepointUnit.h>
#include <analyses/curvefit/deboorUnit.h>
#include <analyses/curvefit/loessUnit.h>
#include <analyses/curvefit/logspiralUnit.h>
#include <analyses/curvefit/mixtureUnit.h>
#include <analyses/curvefit/nonlinearUnit.h>
#include <analyses/curvefit/polynomialUnit.h>
#include <analyses/curvefit/sinusoidalUnit.h>
#include <analyses/curvefit/gausspackingUnit.h>
#include <analyses/diversity/betadivUnit.h>
#include <analyses/diversity/distinctUnit.h>
#include <analyses/diversity/divcompareUnit.h>
#include <analyses/diversity/divfamilyUnit.h>
#include <analyses/diversity/diversityUnit.h>
#include <analyses/diversity/divttestUnit.h>
#include <analyses/diversity/quadratUnit.h>
#include <analyses/diversity/rarefactUnit.h>
#include <analyses/diversity/samprarefactUnit.h>
#include <analyses/diversity/sheUnit.h>
#include <analyses/diversity/sqsUnit.h>
#include <analyses/morphometrics/efacacUnit.h>
#include <analyses/morphometrics/efacoeffUnit.h>
#include <analyses/morphometrics/efapcaUnit.h>
#include <analyses/morphometrics/hangleUnit.h>
#include <analyses/morphometrics/land2dcacUnit.h>
#include <analyses/morphometrics/landlinreg3dUnit.h>
#include <analyses/morphometrics/landlinregUnit.h>
#include <analyses/morphometrics/landlink3dUnit.h>
#include <analyses/morphometrics/landtpsUnit.h>
#include <analyses/morphometrics/landmark3dCACUnit.h>
#include <analyses/morphometrics/eigenshapesUnit.h>
#include <analyses/morphometrics/landPCA3dUnit.h>
#include <analyses/morphometrics/landpcaUnit.h>
#include <analyses/morphometrics/multallometryUnit.h>
#include <analyses/multivariate_tests/anosimUnit.h>
#include <analyses/multivariate_tests/boxmUnit.h>
#include <analyses/multivariate_tests/indvalUnit.h>
#include <analyses/multivariate_tests/manovaUnit.h>
#include <analyses/multivariate_tests/mantelUnit.h>
#include <analyses/multivariate_tests/multinormUnit.h>
#include <analyses/multivariate_tests/pairhotelUnit.h>
#include <analyses/multivariate_tests/permanovaUnit.h>
#include <analyses/multivariate_tests/permdispUnit.h>
#include <analyses/multivariate_tests/simperUnit.h>
#include <analyses/multivariate_tests/twowayanosimNorepUnit.h>
#include <analyses/multivariate_tests/twowaypermanovaUnit.h>
#include <analyses/ordination/nmdsUnit.h>
#include <analyses/ordination/pcaUnit.h>
#include <analyses/ordination/MATUnit.h>
#include <analyses/ordination/cabfacUnit.h>
#include <analyses/ordination/cabreconUnit.h>
#include <analyses/ordination/pcoUnit.h>
#include <analyses/ordination/ccaUnit.h>
#include <analyses/ordination/correspondUnit.h>
#include <analyses/ordination/detrendUnit.h>
#include <analyses/ordination/plsUnit.h>
#include <analyses/ordination/discrimUnit.h>
#include <analyses/ordination/rdaUnit.h>
#include <analyses/ordination/seriationUnit.h>
#include <analyses/ordination/waPLSUnit.h>
#include <analyses/ordination/waUnit.h>
#include <analyses/regression/glimUnit.h>
#include <analyses/regression/linmodUnit.h>
#include <analyses/regression/linmultimultiUnit.h>
#include <analyses/regression/linmultivarUnit.h>
#include <analyses/regression/multipleUnit.h>
#include <analyses/stratigraphy/grainsizeUnit.h>
#include <analyses/stratigraphy/seqslotUnit.h>
#include <analyses/stratigraphy/stratdiversityUnit.h>
#include <analyses/stratigraphy/stratchartUnit.h>
#include <analyses/timeseries/armaUnit.h>
#include <analyses/timeseries/autoassocUnit.h>
#include <analyses/timeseries/autocorrUnit.h>
#include <analyses/timeseries/crosscorrUnit.h>
#include <analyses/timeseries/mantelcorrUnit.h>
#include <analyses/spatial/coordtransUnit.h>
#include <analyses/spatial/corrlengthUnit.h>
#include <analyses/spatial/kerneldens2dUnit.h>
#include <analyses/spatial/fncmapsUnit.h>
#include <analyses/spatial/griddingUnit.h>
#include <analyses/spatial/measureUnit.h>
#include <analyses/spatial/mstUnit.h>
#include <analyses/spatial/neighbourUnit.h>
#include <analyses/spatial/pointalignUnit.h>
#include <analyses/spatial/quadratcountUnit.h>
#include <analyses/spatial/ripleyUnit.h>
#include <analyses/spatial/spatautocorrUnit.h>
#include <analyses/timeseries/insolationUnit.h>
#include <analyses/timeseries/mannkendallUnit.h>
#include <analyses/timeseries/markovUnit.h>
#include <analyses/timeseries/pointeventsUnit.h>
#include <analyses/timeseries/pointperiodsUnit.h>
#include <analyses/timeseries/redfitUnit.h>
#include <analyses/timeseries/runsUnit.h>
#include <analyses/timeseries/smoothUnit.h>
#include <analyses/timeseries/lombUnit.h>
#include <analyses/timeseries/timetransUnit.h>
#include <analyses/timeseries/stftUnit.h>
#include <analyses/timeseries/walshUnit.h>
#include <analyses/timeseries/waveletUnit.h>
#include <analyses/timeseries/waveletunequalUnit.h>
#include <analyses/timeseries/multitaper2Unit.h>
#include <analyses/timeseries/firfilterUnit.h>
#include <analyses/univariate/ancovaUnit.h>
#include <analyses/univariate/anovaUnit.h>
#include <analyses/univariate/fandtUnit.h>
#include <analyses/univariate/onesampleUnit.h>
#include <analyses/univariate/contingencyUnit.h>
#include <analyses/univariate/countratioUnit.h>
#include <analyses/univariate/mantelcochranUnit.h>
#include <analyses/univariate/multiplepropUnit.h>
#include <analyses/univariate/proportionUnit.h>
#include <analyses/univariate/riskoddsUnit.h>
#include <analyses/univariate/correlationUnit.h>
#include <analyses/univariate/normalityUnit.h>
#include <analyses/univariate/outlierUnit.h>
#include <analyses/univariate/combineerrorsUnit.h>
#include <analyses/univariate/propagateUnit.h>
#include <analyses/univariate/survivalUnit.h>
#include <analyses/univariate/twowayANOVAUnit.h>
#include <analyses/univariate/twowayrepmeasUnit.h>
#include <analyses/univariate/twowaynorepUnit.h>
#include <analyses/univariate/intraclassUnit.h>
#include <analyses/univariate/onewayrepmeasUnit.h>
#include <analyses/univariate/twosampleUnit.h>
#include <analyses/univariate/twosamplepairedUnit.h>
#include <analyses/stratigraphy/conopUnit.h>
#include <analyses/stratigraphy/rankingUnit.h>
#include <analyses/stratigraphy/radiocarbonUnit.h>
#include <analyses/stratigraphy/rangeconfUnit.h>
#include <analyses/stratigraphy/rangefreeUnit.h>
#include <analyses/stratigraphy/unitaryUnit.h>
#include <analyses/univariate/unisummaryUnit.h>
#include <analyses/spatial/circcorrUnit.h>
#include <analyses/spatial/circoneUnit.h>
#include <analyses/spatial/circtwoUnit.h>
#include <analyses/spatial/sphericalUnit.h>
#include <kit/commands.h>
#include <dialogs/aboutUnit.h>
#include <dialogs/boxcoxUnit.h>
#include <dialogs/compositionalUnit.h>
#include <dialogs/counterUnit.h>
#include <dialogs/expressionUnit.h>
#include <dialogs/landtransUnit.h>
#include <dialogs/procrustesUnit.h>
#include <dialogs/reginterpolUnit.h>
#include <dialogs/removenodataUnit.h>
#include <dialogs/removesizedistUnit.h>
#include <dialogs/rowcolsymUnit.h>
#include <dialogs/settingsUnit.h>
#include <graph/basketUnit.h>
#include <plots/boxplotUnit.h>
#include <plots/bubbleplotUnit.h>
#include <plots/graphFormUnit.h>
#include <plots/graphXYUnit.h>
#include <plots/graphXYerrorUnit.h>
#include <plots/histogramUnit.h>
#include <plots/matrixplotUnit.h>
#include <plots/mosaicUnit.h>
#include <plots/piechartUnit.h>
#include <plots/polarplotUnit.h>
#include <plots/radarUnit.h>
#include <plots/stackedchartUnit.h>
#include <plots/vectorUnit.h>
#include <plots/normprobUnit.h>
#include <plots/paramsurfaceUnit.h>
#include <plots/percentilesUnit.h>
#include <plots/networkUnit.h>
#include <plots/vennUnit.h>
#include <plots/plot3dUnit.h>
#include <plots/surfaceUnit.h>
#include <plots/ternaryUnit.h>
#include <scripting/scriptUnit.h>

namespace vemra {

namespace {
// Shows a window that exists from start-up.
void showwindow(QWidget* window) {
  // Both calls are needed: show makes a hidden window visible but does nothing for one that is
  // already open, and raise then brings it in front of the windows covering it. The pointer is
  // used without a check, so the window must have been created before the command runs.
  window->show();
  window->raise();
}
}  // namespace

// To add a window, include its header, add a line here and give its menu table entry the same
// handler string. A wrong class name stops the build, but a misspelt handler compiles and merely
// leaves the menu entry disabled. The order of the lines does not set the menu order, which comes
// from the table.
void registerprogramcommands() {
  registerwindow<TsettingsForm>(QStringLiteral("MenuItemSettingsClick"));
  // The class and the handler are independent arguments and need not share a word, as here. Look
  // up the handler in the menu table instead of deriving it from the class name.
  registerwindow<TremovenodataForm>(QStringLiteral("MenuItemRemUninformClick"));
  registerwindow<TaboutForm>(QStringLiteral("MenuItemAboutClick"));
  // The lambda captures nothing and reads basketForm on each use, so the pointer may be set after
  // registration. Each use shows the same window again instead of creating another.
  registercommand(QStringLiteral("MenuItemBasketClick"), [] { showwindow(basketForm); });
  // Only execute is called, without showwindow, so any showing of the script window is up to
  // execute itself.
  registercommand(QStringLiteral("MenuItemScript2Click"), [] { scriptForm->execute(); });
  registercommand(QStringLiteral("MenuItemStratchartClick"), [] {
    // The window is shown first, so execute starts with it already visible. Swapping the two would
    // run execute while a window not yet opened is still hidden.
    showwindow(stratchartForm);
    // This runs on each use of the command, also when the window is already open, so execute has
    // to cope with being called repeatedly on the same object.
    stratchartForm->execute();
  });
  // This handler begins with "Menu" and not with "MenuItem", as do the two-sample ones and
  // "MenuPairhotelClick" further down. Making the prefixes uniform here alone would cut these
  // entries off from the menu table.
  registerwindow<TunisummaryForm>(QStringLiteral("MenuUnisummaryClick"));
  registerwindow<TtwowayANOVAForm>(QStringLiteral("MenuItemTwowayClick"));
  // Here "MenuItem" stands after the stem and the name starts in lower case. It is the same kind
  // of key as the others and has to be kept letter for letter.
  registerwindow<TtwowayrepmeasForm>(QStringLiteral("twowayrepmeasMenuItemClick"));
  registerwindow<TtwowaynorepForm>(QStringLiteral("MenuItemTwowayNorepClick"));
  registerwindow<TintraclassForm>(QStringLiteral("MenuItemIntraclassClick"));
  // The handler says only "Repmeas", while the class says one-way. The two-way counterpart is
  // TtwowayrepmeasForm, bound above under a handler of a different pattern, so check the class
  // when changing either.
  registerwindow<TonewayrepmeasForm>(QStringLiteral("MenuItemRepmeasClick"));
  // This handler and the next differ by little more than a C and a plural s: "MenuItemANCOVAClick"
  // opens TancovaForm, "MenuItemANOVAsClick" opens TanovaForm. Swapping them would still compile,
  // and each entry would open the other's window.
  registerwindow<TancovaForm>(QStringLiteral("MenuItemANCOVAClick"));
  registerwindow<TanovaForm>(QStringLiteral("MenuItemANOVAsClick"));
  registerwindow<TonesampleForm>(QStringLiteral("MenuItemOnesampleClick"));
  registerwindow<TcorrelationForm>(QStringLiteral("MenuItemCorrClick"));
  registerwindow<TnormalityForm>(QStringLiteral("MenuItemNormalityClick"));
  registerwindow<ToutlierForm>(QStringLiteral("MenuItemOutliersClick"));
  // The paired variant on the next line has its own class and its own handler, so the choice
  // between the two is made in the menu and not by an argument to one shared window.
  registerwindow<TtwosampleForm>(QStringLiteral("MenuTwosampleClick"));
  registerwindow<TtwosamplepairedForm>(QStringLiteral("MenuTwosamplePairedClick"));
  registerwindow<TfandtForm>(QStringLiteral("MenuItemFandtClick"));
  registerwindow<TproportionForm>(QStringLiteral("MenuItemProportionClick"));
  registerwindow<TriskoddsForm>(QStringLiteral("MenuItemRiskClick"));
  registerwindow<TcontingencyForm>(QStringLiteral("MenuItemContingencyClick"));
  registerwindow<TmantelcochranForm>(QStringLiteral("MenuItemMantelCochranClick"));
  registerwindow<TcountratioForm>(QStringLiteral("MenuItemCountRatiosClick"));
  registerwindow<TmultiplepropForm>(QStringLiteral("MenuItemMultiplePropsClick"));
  registerwindow<TsurvivalForm>(QStringLiteral("MenuItemSurvivalClick"));
  registerwindow<TpropagateForm>(QStringLiteral("MenuItemPropagateClick"));
  // "Errors" here means TcombineerrorsForm. "MenuItemPropagateClick" just above and
  // "XYGraphErrorClick" among the plots lead to other windows.
  registerwindow<TcombineerrorsForm>(QStringLiteral("MenuItemErrorsClick"));
  registerwindow<TpcaForm>(QStringLiteral("MenuItemPCAClick"));
  // The landmark handlers follow no single pattern: this one has "Landlinreg3D", while its
  // two-dimensional counterpart is "Lm2dLinreg". Nothing here can be built by exchanging 2d and 3d
  // in a name.
  registerwindow<Tlandlinreg3dForm>(QStringLiteral("MenuItemLandlinreg3DClick"));
  // One digit separates this handler from "MenuItemLm2dCACClick", yet the two open different
  // classes, Tlandmark3dCACForm and Tland2dcacForm. Unlike the linking commands below, they do not
  // share a window class.
  registerwindow<Tlandmark3dCACForm>(QStringLiteral("MenuItemLm3dCACClick"));
  registerwindow<TlandpcaForm>(QStringLiteral("MenuItemLm2dPCAClick"));
  registerwindow<TlandPCA3dForm>(QStringLiteral("MenuItemLandPCA3DClick"));
  registerwindow<TlandtpsForm>(QStringLiteral("MenuItemLm2dTPSClick"));
  registerwindow<TlandlinregForm>(QStringLiteral("MenuItemLm2dLinregClick"));
  registerwindow<Tland2dcacForm>(QStringLiteral("MenuItemLm2dCACClick"));
  // One class serves both linking commands, despite the 3D in its name, and the number tells it
  // which was chosen: "Landlink2D" passes 2 and "Landlink3D" passes 3. A registerwindow line takes
  // only the class and the handler, so it has no place for this number. The window is looked up
  // for the main window on each use, and the result is used at once, so findform has to deliver
  // one.
  registercommand(QStringLiteral("MenuItemLandlink2DClick"), [] { findform<Tlandlink3DForm>(mainwindow())->execute(2); });
  registercommand(QStringLiteral("MenuItemLandlink3DClick"), [] { findform<Tlandlink3DForm>(mainwindow())->execute(3); });
  registerwindow<TeigenshapesForm>(QStringLiteral("MenuItemEigenshapesClick"));
  registerwindow<TmultallometryForm>(QStringLiteral("MenuItemMultAllomClick"));
  // "PCoA" differs from "MenuItemPCAClick" by one letter in the middle; the first belongs to
  // TpcoForm, the second to TpcaForm.
  registerwindow<TpcoForm>(QStringLiteral("MenuItemPCoAClick"));
  // Several short handlers resemble each other: "CA" opens TcorrespondForm, "CCA" TccaForm and
  // "CAC", much further down, TefacacForm. A text search for one should include the quotes and the
  // full name to avoid hitting the wrong line.
  registerwindow<TcorrespondForm>(QStringLiteral("MenuItemCAClick"));
  registerwindow<TdetrendForm>(QStringLiteral("MenuItemDetrendClick"));
  registerwindow<TcabfacForm>(QStringLiteral("MenuItemCABFACClick"));
  // The capitals in TMATForm, and in its header MATUnit.h, are part of the names. C++ and many
  // file systems tell case apart, so they cannot be brought in line with the lower-case neighbours
  // here alone.
  registerwindow<TMATForm>(QStringLiteral("MenuItemMATClick"));
  registerwindow<TwaForm>(QStringLiteral("MenuItemWAClick"));
  // Three similar bindings exist: TwaForm under "WA", TwaPLSForm under "WAPLS" and TplsForm under
  // "PLS". Each is a window class of its own.
  registerwindow<TwaPLSForm>(QStringLiteral("MenuItemWAPLSClick"));
  registerwindow<TcabreconForm>(QStringLiteral("MenuItemCabReconClick"));
  registerwindow<TnmdsForm>(QStringLiteral("MenuItemNMDSClick"));
  registerwindow<TccaForm>(QStringLiteral("MenuItemCCAClick"));
  registerwindow<TinsolationForm>(QStringLiteral("MenuItemInsolationClick"));
  registerwindow<TtimetransForm>(QStringLiteral("MenuItemTimetransClick"));
  registerwindow<TrunsForm>(QStringLiteral("MenuItemRunsClick"));
  // Neither the handler nor the include list leads to this class by name: the handler says
  // "Simple", and no header above is called after "spectral". The same holds for the header of
  // TpointspectrumForm on the next line. An include whose name matches no class used below can
  // therefore still be needed.
  registerwindow<TspectralForm>(QStringLiteral("MenuItemSimpleClick"));
  registerwindow<TpointspectrumForm>(QStringLiteral("MenuItemPointSpectrumClick"));
  registerwindow<TripleyForm>(QStringLiteral("MenuItemRipleyClick"));
  registerwindow<TcorrlengthForm>(QStringLiteral("MenuItemCorrlengthClick"));
  registerwindow<TmstForm>(QStringLiteral("MenuItemMSTClick"));
  registerwindow<TfncmapsForm>(QStringLiteral("MenuItemGoogleMapsClick"));
  registerwindow<Tkerneldens2dForm>(QStringLiteral("MenuItemKerneldensClick"));
  registerwindow<TgriddingForm>(QStringLiteral("MenuItemGriddingClick"));
  // Three bindings contain the stem "neigh" or "knn": this one for TneighbourForm,
  // "MenuItemNeighbourJoinClick" for TneighjoinForm and "MenuItemKnnClick" for TknnForm. This
  // header comes from the spatial folder, the other two from clustering.
  registerwindow<TneighbourForm>(QStringLiteral("MenuItemNeighbourClick"));
  registerwindow<TpointalignForm>(QStringLiteral("MenuItemPointalignClick"));
  // Not to be confused with "MenuItemQuadratClick", which opens TquadratForm from the diversity
  // folder. The "counts" in the handler is what keeps the two keys apart.
  registerwindow<TquadratcountForm>(QStringLiteral("MenuItemQuadratcountsClick"));
  registerwindow<TspatautocorrForm>(QStringLiteral("MenuItemSpatautocorrClick"));
  registerwindow<TpointeventsForm>(QStringLiteral("MenuItemPointeventsClick"));
  registerwindow<TwalshForm>(QStringLiteral("MenuItemWalshClick"));
  registerwindow<TautocorrForm>(QStringLiteral("MenuItemAutocorrClick"));
  registerwindow<TcrosscorrForm>(QStringLiteral("MenuItemCrosscorrClick"));
  registerwindow<TautoassocForm>(QStringLiteral("MenuItemAutoassocClick"));
  registerwindow<TmantelcorrForm>(QStringLiteral("MenuItemMantelcorrClick"));
  registerwindow<TredfitForm>(QStringLiteral("MenuItemRedfitClick"));
  // The plural s belongs to this handler only; the variant on the next line is "WaveletUnequal"
  // without it and opens a separate class.
  registerwindow<TwaveletForm>(QStringLiteral("MenuItemWaveletsClick"));
  registerwindow<TwaveletunequalForm>(QStringLiteral("MenuItemWaveletUnequalClick"));
  registerwindow<TstftForm>(QStringLiteral("MenuItemSTFTClick"));
  registerwindow<TarmaForm>(QStringLiteral("MenuItemARMAClick"));
  registerwindow<Tmultitaper2Form>(QStringLiteral("MenuItemMultitaperClick"));
  // TfilterForm and TspeciespackForm two lines below are further classes with no header of the
  // same name in the list above, so search the headers for the class itself before touching the
  // includes.
  registerwindow<TfilterForm>(QStringLiteral("MenuItemFilterClick"));
  registerwindow<TabundanceForm>(QStringLiteral("MenuItemAbundanceClick"));
  registerwindow<TspeciespackForm>(QStringLiteral("MenuItemSpeciespackClick"));
  registerwindow<TmixtureForm>(QStringLiteral("MenuItemMixtureClick"));
  registerwindow<TchangepointForm>(QStringLiteral("MenuItemChangepointClick"));
  registerwindow<TmannkendallForm>(QStringLiteral("MenuItemMannKendallClick"));
  registerwindow<TmarkovForm>(QStringLiteral("MenuItemMarkovClick"));
  registerwindow<TsmoothForm>(QStringLiteral("MenuItemSmoothClick"));
  registerwindow<TrdaForm>(QStringLiteral("MenuItemRDAClick"));
  registerwindow<TdiscrimForm>(QStringLiteral("MenuItemDiscrimClick"));
  registerwindow<TseriationForm>(QStringLiteral("MenuItemSeriationClick"));
  registerwindow<TplsForm>(QStringLiteral("MenuItemPLSClick"));
  registerwindow<TsimilarityForm>(QStringLiteral("MenuItemSimilarityClick"));
  registerwindow<TgenestatForm>(QStringLiteral("MenuItemGeneticClick"));
  // Unlike value transforms such as "MenuItemLogtransClick", which registermaincommands binds to
  // methods of TmainForm, this command opens a window of its own. A new transform goes there or
  // here according to which of the two it needs.
  registerwindow<TboxcoxForm>(QStringLiteral("MenuItemBoxcoxClick"));
  registerwindow<TknnForm>(QStringLiteral("MenuItemKnnClick"));
  registerwindow<TneighjoinForm>(QStringLiteral("MenuItemNeighbourJoinClick"));
  registerwindow<TcontrastsForm>(QStringLiteral("MenuItemContrastsClick"));
  registerwindow<TpglsForm>(QStringLiteral("MenuItemPGLSClick"));
  registerwindow<TnaivebayesForm>(QStringLiteral("MenuItemNaivebayesClick"));
  registerwindow<TdecisiontreeForm>(QStringLiteral("MenuItemDecisiontreeClick"));
  registerwindow<TrandomforestForm>(QStringLiteral("MenuItemRandomforestClick"));
  registerwindow<TumapForm>(QStringLiteral("MenuItemUMAPClick"));
  registerwindow<TisomapForm>(QStringLiteral("MenuItemISOMAPClick"));
  registerwindow<TkmeansForm>(QStringLiteral("MenuItemKmeansClick"));
  registerwindow<TkmedoidsForm>(QStringLiteral("MenuItemKmedoidsClick"));
  // The handler carries the extra word "Classic", while the class is simply TclusterForm. The
  // k-means, k-medoids and DBSCAN commands have their own classes and do not pass through this
  // one.
  registerwindow<TclusterForm>(QStringLiteral("MenuItemClassicClusterClick"));
  registerwindow<TparsimonyForm>(QStringLiteral("MenuItemParsimonyClick"));
  registerwindow<TtreecollForm>(QStringLiteral("MenuItemTreecollClick"));
  registerwindow<TdbscanForm>(QStringLiteral("MenuItemDBSCANClick"));
  registerwindow<TcompositionalForm>(QStringLiteral("MenuItemCompositionalClick"));
  registerwindow<TexpressionForm>(QStringLiteral("MenuItemExprClick"));
  registerwindow<TreginterpolForm>(QStringLiteral("MenuItemReginterClick"));
  registerwindow<TremovesizedistForm>(QStringLiteral("MenuItemRemSizeDistClick"));
  // The handler mentions only columns, but the class bound to it is TrowcolsymForm.
  registerwindow<TrowcolsymForm>(QStringLiteral("MenuItemColsymClick"));
  registerwindow<TcounterForm>(QStringLiteral("MenuItemCounterClick"));
  // The word order is reversed between the two names: "3dPlot" in the handler, plot3d in the
  // class.
  registerwindow<Tplot3dForm>(QStringLiteral("MenuItem3dPlotClick"));
  registerwindow<TsurfaceForm>(QStringLiteral("MenuItemSurfaceClick"));
  registerwindow<TparamsurfaceForm>(QStringLiteral("MenuItemParamsurfClick"));
  registerwindow<TmultinormForm>(QStringLiteral("MenuItemMultinormClick"));
  registerwindow<TboxmForm>(QStringLiteral("MenuItemBoxMClick"));
  registerwindow<TmanovaForm>(QStringLiteral("MenuItemMANOVAClick"));
  registerwindow<TpairhotelForm>(QStringLiteral("MenuPairhotelClick"));
  // In this group "One" and "Two" in the handlers select different classes: TanosimForm against
  // TtwowayanosimForm, and TpermanovaForm against TtwowaypermanovaForm. The class names say
  // two-way but leave one-way unsaid.
  registerwindow<TanosimForm>(QStringLiteral("MenuItemOneANOSIMClick"));
  registerwindow<TpermanovaForm>(QStringLiteral("MenuItemOnePermanovaClick"));
  registerwindow<TpermdispForm>(QStringLiteral("MenuItemPermdispClick"));
  registerwindow<TtwowayanosimForm>(QStringLiteral("MenuItemTwoANOSIMClick"));
  // A third ANOSIM command, written with a lower-case "twoway" directly after "MenuItem". It is
  // also distinct from "MenuItemTwowayNorepClick", which opens TtwowaynorepForm.
  registerwindow<TtwowayanosimNorepForm>(QStringLiteral("MenuItemtwowayANOSIMnorepClick"));
  registerwindow<TtwowaypermanovaForm>(QStringLiteral("MenuItemTwoPermanovaClick"));
  registerwindow<TmantelForm>(QStringLiteral("MenuItemMantelClick"));
  registerwindow<TsimperForm>(QStringLiteral("MenuItemSimperClick"));
  registerwindow<TindvalForm>(QStringLiteral("MenuItemIndvalClick"));
  // "LM" is in capitals here, whereas the landmark handlers above write "Lm"; a case-sensitive
  // search for one form misses the other.
  registerwindow<TlandtransForm>(QStringLiteral("MenuItemLMtransClick"));
  registerwindow<TprocrustesForm>(QStringLiteral("MenuItemProcrustesClick"));
  // The digit 2 is part of the handler, as in "MenuItemEFA2Click" and "MenuItemScript2Click". It
  // passes nothing to the window, unlike the number given to execute for the linking commands.
  registerwindow<ThangleForm>(QStringLiteral("MenuItemHangle2Click"));
  registerwindow<TefacoeffForm>(QStringLiteral("MenuItemEFA2Click"));
  registerwindow<TefapcaForm>(QStringLiteral("MenuItemEFAPCAClick"));
  registerwindow<TefacacForm>(QStringLiteral("MenuItemCACClick"));
  // Many of the plot handlers from here on have no "MenuItem" prefix, but they are mixed with
  // others that do, such as "MenuItemVennClick". The mixture is harmless because a handler is
  // matched as a whole and not by its prefix.
  registerwindow<TgraphForm>(QStringLiteral("GraphClick"));
  registerwindow<TgraphXYForm>(QStringLiteral("XYGraphClick"));
  registerwindow<ThistogramForm>(QStringLiteral("HistogramClick"));
  registerwindow<TboxplotForm>(QStringLiteral("BoxplotClick"));
  registerwindow<TpercentilesForm>(QStringLiteral("PercentilesClick"));
  registerwindow<TvennForm>(QStringLiteral("MenuItemVennClick"));
  registerwindow<TnetworkForm>(QStringLiteral("MenuItemNetworkClick"));
  // "Normalprob" opens the plot window TnormprobForm; "MenuItemNormalityClick" and
  // "MenuItemMultinormClick" open other classes.
  registerwindow<TnormprobForm>(QStringLiteral("NormalprobClick"));
  registerwindow<TgraphXYerrorForm>(QStringLiteral("XYGraphErrorClick"));
  registerwindow<TternaryForm>(QStringLiteral("TernaryClick"));
  registerwindow<TbubbleplotForm>(QStringLiteral("BubbleClick"));
  registerwindow<TmatrixplotForm>(QStringLiteral("MatrixplotClick"));
  registerwindow<TpiechartForm>(QStringLiteral("MenuItemPiechartClick"));
  registerwindow<TstackedchartForm>(QStringLiteral("StackedchartClick"));
  registerwindow<TmosaicForm>(QStringLiteral("MenuItemMosaicClick"));
  registerwindow<TradarForm>(QStringLiteral("MenuItemRadarClick"));
  registerwindow<TpolarplotForm>(QStringLiteral("MenuItemPolarClick"));
  registerwindow<TcirconeForm>(QStringLiteral("MenuItemCircOneClick"));
  registerwindow<TcirctwoForm>(QStringLiteral("MenuItemCircTwoClick"));
  registerwindow<TcirccorrForm>(QStringLiteral("MenuItemCircCorrClick"));
  registerwindow<TsphericalForm>(QStringLiteral("MenuItemSphericalClick"));
  registerwindow<TcoordtransForm>(QStringLiteral("MenuItemCoordtransClick"));
  // Class and handler have no word in common here, so a search for "Digitize" leads to
  // TmeasureForm only through this line.
  registerwindow<TmeasureForm>(QStringLiteral("MenuItemDigitizeClick"));
  registerwindow<TvectorForm>(QStringLiteral("MenuItemVectorClick"));
  // The regression windows are told apart by small differences: "Bivar" opens TlinmodForm,
  // "Multiple" TmultipleForm, "MultivarReg" TlinmultivarForm and "Multimulti" TlinmultimultiForm.
  // Any mix-up would compile, so after an edit try each entry from the menu.
  registerwindow<TlinmodForm>(QStringLiteral("MenuItemBivarClick"));
  registerwindow<TmultipleForm>(QStringLiteral("MenuItemMultipleClick"));
  registerwindow<TlinmultivarForm>(QStringLiteral("MenuItemMultivarRegClick"));
  registerwindow<TlinmultimultiForm>(QStringLiteral("MenuItemMultimultiClick"));
  registerwindow<TglimForm>(QStringLiteral("MenuItemGLMClick"));
  registerwindow<TpolynomialForm>(QStringLiteral("MenuItemPolynomialClick"));
  registerwindow<TloessForm>(QStringLiteral("MenuItemLOESSClick"));
  registerwindow<TlogspiralForm>(QStringLiteral("MenuItemSpiralClick"));
  // The lower-case d directly after "MenuItem" is deliberate in the sense that the key must equal
  // the table's spelling.
  registerwindow<TdeboorForm>(QStringLiteral("MenuItemdeBoorClick"));
  registerwindow<TnonlinearForm>(QStringLiteral("MenuItemNonlinearClick"));
  registerwindow<TsinusoidalForm>(QStringLiteral("MenuItemSinusoidalClick"));
  // The general diversity window is reached by "Divind". The similar "MenuItemDiversityTClick"
  // below belongs to TdivttestForm instead.
  registerwindow<TdiversityForm>(QStringLiteral("MenuItemDivindClick"));
  registerwindow<TbetadivForm>(QStringLiteral("MenuItemBetaClick"));
  registerwindow<TdistinctForm>(QStringLiteral("MenuItemDistinctClick"));
  registerwindow<TsheForm>(QStringLiteral("MenuItemSHEClick"));
  registerwindow<TdivcompareForm>(QStringLiteral("MenuItemComparedivClick"));
  registerwindow<TdivfamilyForm>(QStringLiteral("MenuItemDivprofilesClick"));
  registerwindow<TdivttestForm>(QStringLiteral("MenuItemDiversityTClick"));
  registerwindow<TquadratForm>(QStringLiteral("MenuItemQuadratClick"));
  registerwindow<TrarefactForm>(QStringLiteral("MenuItemRarefactIndClick"));
  // The handler "Maotau" opens TsamprarefactForm, while TrarefactForm has the line above. They are
  // separate windows, not two modes of one.
  registerwindow<TsamprarefactForm>(QStringLiteral("MenuItemMaotauClick"));
  registerwindow<TsqsForm>(QStringLiteral("MenuItemSQSClick"));
  registerwindow<TunitaryForm>(QStringLiteral("MenuItemUAClick"));
  registerwindow<TseqslotForm>(QStringLiteral("MenuItemSeqslotClick"));
  // This window is registered by class like its neighbours, whereas the stratigraphic chart near
  // the top works on the start-up object stratchartForm and needs its own lambda.
  registerwindow<TstratdiversityForm>(QStringLiteral("MenuItemStratdiversityClick"));
  registerwindow<TrankingForm>(QStringLiteral("MenuItemRASCClick"));
  registerwindow<TgrainsizeForm>(QStringLiteral("MenuItemGrainsizeClick"));
  // "RangeConf" and "RangeFree" have one class each, so a change to one window does not reach the
  // other through this binding.
  registerwindow<TrangeconfForm>(QStringLiteral("MenuItemRangeConfClick"));
  registerwindow<TrangefreeForm>(QStringLiteral("MenuItemRangeFreeClick"));
  registerwindow<TradiocarbonForm>(QStringLiteral("MenuItemRadiocarbonClick"));
  registerwindow<TconopForm>(QStringLiteral("MenuItemCONOPClick"));
}

}  // namespace vemra
