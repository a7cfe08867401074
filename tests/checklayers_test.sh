#!/bin/sh
# Runs scripts/checklayers on a small made-up build: its dependency records
# and its targets' links. The clean build passes; each planted fault fails the
# check with a line naming the fault.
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
vemra_ordination_core analyses/ordination vemra_numerics Qt6::Gui
vemra_ordination analyses/ordination vemra_ordination_core vemra_kit vemra_plots
vemra_stratigraphy_core analyses/stratigraphy vemra_numerics
vemra_stratigraphy analyses/stratigraphy vemra_stratigraphy_core vemra_kit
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
    "$qt/QtGui/qcolor.h" "$work/src/numerics/arrays.h" "$work/src/build/analyses/ordination/vemra_ordination_core_autogen/moc.h"
  object analyses/ordination vemra_ordination ../analyses/ordination/pcaUnit.cpp ../analyses/ordination/pcaUnit.h \
    ../analyses/ordination/pca.h ../kit/resultarea.h ../plots/histogramUnit.h
  object analyses/stratigraphy vemra_stratigraphy_core ../analyses/stratigraphy/stratscale.cpp ../analyses/stratigraphy/stratscale.h ../numerics/arrays.h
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

# expect NAME PATTERN: the check on $work/links and $work/deps fails with a
# line matching PATTERN, or passes when PATTERN is empty.
expect() {
  cp "$work/links" "$work/src/build/layerlinks.txt"
  output=$(sh "$root/scripts/checklayers" --deps "$work/deps" "$work/src/build" "$work/src")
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
cleandeps >"$work/deps"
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
  "^vemra_numerics, a computation, reaches Qt widget header $qt/QtWidgets/qtablewidget.h"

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
