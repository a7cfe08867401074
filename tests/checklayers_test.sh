#!/bin/sh
# Runs scripts/checklayers on a small made-up build: its dependency records,
# its targets' links, their files and their symbols. The clean build passes;
# each planted fault fails the check with a line naming the fault.
#
#   sh tests/checklayers_test.sh [source folder]

root=$(cd "${1:-$(dirname "$0")/..}" && pwd -P) || exit 2
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/build"
failures=0
qt=/usr/include/x86_64-linux-gnu/qt6

cleanlinks() {
  cat <<EOF
vemra_numerics numerics Qt6::Core PkgConfig::OPENBLAS
vemra_platform platform vemra_numerics Qt6::Widgets
vemra_sheet sheet vemra_platform
vemra_graph graph vemra_platform
vemra_kit kit vemra_platform vemra_sheet vemra_graph
vemra_plots plots vemra_kit vemra_graph
vemra_ordination_core analyses/ordination vemra_numerics Qt6::Core
vemra_ordination analyses/ordination vemra_ordination_core vemra_kit vemra_plots
vemra_morphometrics_core analyses/morphometrics vemra_ordination_core
vemra_stratigraphy_core analyses/stratigraphy vemra_numerics
vemra_stratigraphy analyses/stratigraphy vemra_stratigraphy_core vemra_kit
EOF
}

# Each target's archive with the headers listed among its sources (the
# stratigraphy core's limits, a header without a source of its name), Qt Core
# and the standard library. The check reads none of these files: the symbol
# records below stand for them.
cleanfiles() {
  cat <<EOF
vemra_numerics $work/src/build/libvemra_numerics.a
vemra_kit $work/src/build/libvemra_kit.a
vemra_ordination_core $work/src/build/libvemra_ordination_core.a
vemra_ordination $work/src/build/libvemra_ordination.a
vemra_morphometrics_core $work/src/build/libvemra_morphometrics_core.a
vemra_stratigraphy_core $work/src/build/libvemra_stratigraphy_core.a $work/src/analyses/stratigraphy/stratlimits.h
vemra_stratigraphy $work/src/build/libvemra_stratigraphy.a
Qt6::Core $qt/libQt6Core.so
std /usr/lib/libstdc++.so.6
EOF
}

# The symbols used (U) and defined (D): numerics' median, the ordination
# core's PCA (which the morphometrics core, building on it, uses) and
# weighted averaging, the stratigraphy core's scale (which its windows use),
# a formatter of the kit, and what Qt Core and the standard library define.
cleansymbols() {
  cat <<EOF
vemra_numerics D _ZN5vemra6medianEPKdi
vemra_numerics U _ZN7QString8fromUtf8E14QByteArrayView
vemra_numerics U memcpy
vemra_stratigraphy_core D _ZN5vemra10stratscaleEd
vemra_stratigraphy_core U _ZN5vemra6medianEPKdi
vemra_stratigraphy U _ZN5vemra10stratscaleEd
vemra_ordination_core D _ZN5vemra3pcaEv
vemra_ordination_core D _ZN5vemra10waanalysisEv
vemra_ordination_core U _ZN5vemra6medianEPKdi
vemra_ordination_core U _ZdlPvm
vemra_morphometrics_core D _ZN5vemra8shapepcaEv
vemra_morphometrics_core U _ZN5vemra3pcaEv
vemra_kit D _ZN5vemra10formatcellEd
vemra_ordination U _ZN5vemra10formatcellEd
vemra_ordination U _ZN5vemra6medianEPKdi
Qt6::Core D _ZN7QString8fromUtf8E14QByteArrayView
std D memcpy
std D _ZdlPvm
EOF
}

# One object of each target: the object line, its source and the headers it
# reached, as `ninja -t deps` prints them (paths from the build folder).
object() {
  echo "$1/CMakeFiles/$2.dir/Unity/unity_0_cxx.cxx.o: #deps 9, deps mtime 1 (VALID)"
  echo "    $1/CMakeFiles/$2.dir/Unity/unity_0_cxx.cxx"
  shift 2
  for file in "$@"; do echo "    $file"; done
  echo
}
cleandeps() {
  object numerics vemra_numerics ../numerics/randomtable.cpp ../numerics/randomtable.h "$qt/QtCore/qstring.h"
  object platform vemra_platform ../platform/grid.cpp ../platform/grid.h ../numerics/arrays.h "$qt/QtWidgets/qwidget.h"
  object sheet vemra_sheet ../sheet/sheetfill.cpp ../sheet/sheetfill.h ../platform/grid.h
  object graph vemra_graph ../graph/graphprefUnit.cpp ../graph/graphprefUnit.h ../platform/grid.h
  object kit vemra_kit ../kit/resultarea.cpp ../kit/resultarea.h ../sheet/sheetfill.h ../graph/grcontext.h ../platform/grid.h
  object plots vemra_plots ../plots/histogramUnit.cpp ../plots/histogramUnit.h ../kit/resultarea.h ../graph/grcontext.h
  object analyses/ordination vemra_ordination_core ../analyses/ordination/pca.cpp ../analyses/ordination/pca.h \
    "$qt/QtCore/qstring.h" "$work/src/numerics/arrays.h" "$work/src/build/analyses/ordination/vemra_ordination_core_autogen/moc.h"
  object analyses/ordination vemra_ordination ../analyses/ordination/pcaUnit.cpp ../analyses/ordination/pcaUnit.h \
    ../analyses/ordination/pca.h ../kit/resultarea.h ../plots/histogramUnit.h
  object analyses/morphometrics vemra_morphometrics_core ../analyses/morphometrics/shapepca.cpp \
    ../analyses/morphometrics/shapepca.h ../analyses/ordination/pca.h
  object analyses/stratigraphy vemra_stratigraphy_core ../analyses/stratigraphy/stratscale.cpp ../analyses/stratigraphy/stratscale.h \
    ../analyses/stratigraphy/stratlimits.h ../numerics/arrays.h
  object analyses/stratigraphy vemra_stratigraphy ../analyses/stratigraphy/stratchartpictures.cpp \
    ../analyses/stratigraphy/stratchartpictures.h "$qt/QtGui/qpainter.h" ../analyses/stratigraphy/stratpanel.cpp ../kit/resultarea.h
}

# Adds the given lines to the headers the named target reached.
plant() {
  target=$1
  shift
  awk -v target="$target" -v extra="$*" '
    { print }
    /^[^ ]/ && index($0, "/CMakeFiles/" target ".dir/") { n = split(extra, list, " "); for (i = 1; i <= n; i++) print "    " list[i] }'
}

# expect NAME PATTERN: the check on $work/links, $work/files, $work/deps and
# $work/symbols fails with a line matching PATTERN, or passes when PATTERN is
# empty.
expect() {
  cp "$work/links" "$work/src/build/layerlinks.txt"
  cp "$work/files" "$work/src/build/layerfiles.txt"
  output=$(sh "$root/scripts/checklayers" --deps "$work/deps" --symbols "$work/symbols" "$work/src/build" "$work/src")
  status=$?
  if [ -z "$2" ]; then
    [ $status -eq 0 ] && [ -z "$output" ] && return
    echo "FAILED $1: the clean build fails the check (status $status):"
  else
    [ $status -eq 1 ] && echo "$output" | grep -qE -- "$2" && return
    echo "FAILED $1: expected a failure naming /$2/, got status $status:"
  fi
  echo "$output"
  failures=$((failures + 1))
}

cleanlinks >"$work/links"
cleanfiles >"$work/files"
cleandeps >"$work/deps"
cleansymbols >"$work/symbols"
expect "clean build" ''

# A computation reaching a plot window or the graph settings window.
cleandeps | plant vemra_ordination_core ../plots/histogramUnit.h >"$work/deps"
expect "computation reaches a plot window" \
  '^vemra_ordination_core, a computation, reaches plots/histogramUnit.h, a header of plots/'
cleandeps | plant vemra_ordination_core ../graph/graphprefUnit.h >"$work/deps"
expect "computation reaches the graph settings window" \
  '^vemra_ordination_core, a computation, reaches graph/graphprefUnit.h, a header of graph/'

# A window header reached through another header: the records hold both.
cleandeps | plant vemra_stratigraphy_core ../analyses/stratigraphy/stratzones.h ../kit/resultarea.h >"$work/deps"
expect "window header reached through another header" \
  '^vemra_stratigraphy_core, a computation, reaches kit/resultarea.h, a header of kit/'

# A computation of numerics whose name ends in "table" reaching a widget.
cleandeps | plant vemra_numerics "$qt/QtWidgets/qtablewidget.h" >"$work/deps"
expect "numerics reaches a widget header" \
  "^vemra_numerics, a computation, reaches the QtWidgets header $qt/QtWidgets/qtablewidget.h"

# Of Qt, a computation uses Qt Core only.
for user in vemra_numerics vemra_ordination_core; do
  cleandeps | plant $user "$qt/QtGui/qpolygon.h" >"$work/deps"
  expect "$user reaches a Qt Gui header" "^$user, a computation, reaches the QtGui header $qt/QtGui/qpolygon.h"
done
cleandeps | plant vemra_ordination_core "$qt/QtSvg/qsvgrenderer.h" >"$work/deps"
expect "core reaches a Qt Svg header" "^vemra_ordination_core, a computation, reaches the QtSvg header $qt/QtSvg/qsvgrenderer.h"

# An area header that no computation builds the source of: the chart's
# panels (stratpanel.cpp, of the windows), a header without a source, a
# header generated with no target's name.
for header in ../analyses/stratigraphy/stratchartpanels.h ../analyses/stratigraphy/stratchartstyle.h \
  "$work/src/build/analyses/stratigraphy/stratcolours.h"; do
  cleandeps | plant vemra_stratigraphy_core "$header" >"$work/deps"
  expect "computation reaches $header" \
    '^vemra_stratigraphy_core, a computation, reaches analyses/stratigraphy/strat[a-z]*.h, a header of no computation target'
done
cleandeps | plant vemra_ordination_core "$work/src/build/analyses/ordination/vemra_ordination_autogen/include/ui_pca.h" \
  >"$work/deps"
expect "computation reaches a header generated for the windows" \
  '^vemra_ordination_core, a computation, reaches analyses/ordination/vemra_ordination_autogen/include/ui_pca.h of the presentation target vemra_ordination'
cleandeps | plant vemra_sheet "$work/src/build/kit/kitversion.h" >"$work/deps"
expect "generated header of a folder above" '^vemra_sheet \(sheet\) reaches kit/kitversion.h, a header of a folder it may not build on'

# Upwards, and across analysis areas where one does not build on the other.
cleandeps | plant vemra_kit ../plots/histogramUnit.h >"$work/deps"
expect "header upwards" '^vemra_kit \(kit\) reaches plots/histogramUnit.h, a header of a folder it may not build on'
cleandeps | plant vemra_stratigraphy_core ../analyses/ordination/pca.h >"$work/deps"
expect "header across areas" \
  '^vemra_stratigraphy_core \(analyses/stratigraphy\) reaches analyses/ordination/pca.h, a header of a folder it may not build on'

# The chart's icon painter builds with the windows: a computation that
# reaches its header reaches presentation.
cleandeps | plant vemra_stratigraphy_core ../analyses/stratigraphy/stratchartpictures.h >"$work/deps"
expect "computation reaches a presentation file" \
  '^vemra_stratigraphy_core, a computation, reaches analyses/stratigraphy/stratchartpictures.h of the presentation target vemra_stratigraphy'

# Paths that climb out and back in count as the header they name.
cleandeps | plant vemra_numerics ./../sheet/sheetfill.h >"$work/deps"
expect "path through ./../" '^vemra_numerics \(numerics\) reaches sheet/sheetfill.h, a header of a folder it may not build on'
cleandeps | plant vemra_numerics "$work/src/numerics/../kit/resultarea.h" >"$work/deps"
expect "path through numerics/../" '^vemra_numerics \(numerics\) reaches kit/resultarea.h, a header of a folder it may not build on'
cleandeps >"$work/deps"

# A stale link, as CMake holds it whatever the CMakeLists.txt wrote it with.
cleanlinks | sed 's/^vemra_sheet sheet vemra_platform$/& vemra_numerics/' >"$work/links"
expect "stale link" '^vemra_sheet links vemra_numerics, but reaches no header of numerics/'
cleanlinks | sed 's/^vemra_sheet sheet vemra_platform$/& vemra_kit/' >"$work/links"
expect "link upwards" '^vemra_sheet links vemra_kit, a target of kit/, which sheet/ may not build on'

# Links of a computation: a widget module, or a library of presentation.
cleanlinks | sed 's/^vemra_numerics .*/& Qt6::Widgets/' >"$work/links"
expect "numerics links widgets" '^vemra_numerics, a computation, links Qt6::Widgets'
cleanlinks | sed 's/^vemra_ordination_core .*/& vemra_kit/' >"$work/links"
expect "computation links the kit" '^vemra_ordination_core, a computation, links vemra_kit'
cleanlinks | sed 's/^vemra_ordination_core .*/& Qt6::Svg/' >"$work/links"
expect "core links Qt Svg" '^vemra_ordination_core, a computation, links Qt6::Svg'
for user in vemra_numerics vemra_ordination_core; do
  cleanlinks | sed "s/^$user .*/& Qt6::Gui/" >"$work/links"
  expect "$user links Qt Gui" "^$user, a computation, links Qt6::Gui"
done
cleanlinks | sed 's/^vemra_stratigraphy .*/& vemra_ordination_core/' >"$work/links"
expect "link across areas" \
  '^vemra_stratigraphy links vemra_ordination_core, a target of analyses/ordination/, which analyses/stratigraphy/ may not build on'
cleanlinks >"$work/links"

# A computation calling what a formatter of the kit defines, through a
# declaration of its own (the program links both, so the link succeeds);
# a core using what neither numerics, the cores, Qt Core nor the standard
# library defines (here Qt Gui).
for user in vemra_numerics vemra_ordination_core; do
  { cleansymbols; echo "$user U _ZN5vemra10formatcellEd"; } >"$work/symbols"
  expect "$user calls a formatter" \
    "^$user, a computation, uses vemra::formatcell\\(double\\), defined in the presentation target vemra_kit"
done
{ cleansymbols; echo "vemra_stratigraphy_core U _ZNK6QColor4nameEv"; } >"$work/symbols"
expect "core uses Qt Gui" \
  '^vemra_stratigraphy_core, a computation, uses QColor::name\(\) const, defined by none of numerics, the cores it may build on, Qt Core and the standard library'

# A core built with the sanitizers calls their runtime: its checks, its
# reports and its allocation hooks.
{ cleansymbols; for s in __asan_report_load8 __asan_option_detect_stack_use_after_return \
  __ubsan_handle_add_overflow_abort __lsan_ignore_object __sanitizer_cov_trace_pc_guard; do
  echo "vemra_ordination_core U $s"; done; } >"$work/symbols"
expect "sanitizer runtime" ''
{ cleansymbols; echo "vemra_ordination_core U __asanx_report"; } >"$work/symbols"
expect "a name that only starts like the sanitizers'" '^vemra_ordination_core, a computation, uses __asanx_report, defined by none'

# A computation calling another area's computation through a declaration of
# its own, where its headers could not reach it: numerics calling a core,
# a core calling one it does not build on (of the pair morphometrics on
# ordination, the other way round).
for use in "vemra_numerics _ZN5vemra3pcaEv vemra::pca() vemra_ordination_core analyses/ordination numerics" \
  "vemra_stratigraphy_core _ZN5vemra10waanalysisEv vemra::waanalysis() vemra_ordination_core analyses/ordination analyses/stratigraphy" \
  "vemra_ordination_core _ZN5vemra8shapepcaEv vemra::shapepca() vemra_morphometrics_core analyses/morphometrics analyses/ordination"; do
  set -- $use
  { cleansymbols; echo "$1 U $2"; } >"$work/symbols"
  expect "$1 calls $3" \
    "^$1, a computation, uses $(echo "$3" | sed 's/[()]/\\&/g'), defined in the computation $4 of $5/, which $6/ may not build on"
done
cleansymbols >"$work/symbols"

# A target the records do not show has not been built.
cleanlinks >"$work/links"
cleandeps | awk '/^[^ ]/ { skip = /vemra_plots/ } !skip' >"$work/deps"
expect "unbuilt target" 'no dependency records of vemra_plots'

if [ $failures -eq 0 ]; then
  echo "checklayers_test: all cases pass"
else
  echo "checklayers_test: $failures cases failed"
fi
[ $failures -eq 0 ]
