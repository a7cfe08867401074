# Generates the curve tables of calcurvetables from the published .14c files:
#
#   cmake -DCURVES=<folder of the .14c files> -DOUTPUT=<calcurvetables.cpp> -P calcurves.cmake
#
# Each table keeps the calendar age, 14C age and sigma columns of its file,
# in the file's order (55000 cal BP down to 0), with the file's comment lines
# (the curve's citation) above it. A file whose row count is not the one
# expected stops the build.

set(calcurves_tables
  "intcal20curve:intcal20.14c:9501"
  "marine20curve:marine20.14c:5501"
  "shcal20curve:shcal20.14c:9501")

set(text "// Generated at build time from ${CURVES}/*.14c by calcurves.cmake: do not edit.\n")
string(APPEND text "// The three 2020 radiocarbon calibration curves, one row per calendar age:\n")
string(APPEND text "// calendar age (cal BP), conventional 14C age (14C yr BP), its 1-sigma.\n\n")
string(APPEND text "#include <analyses/stratigraphy/calcurvetables.h>\n\nnamespace vemra {\n")

foreach(item IN LISTS calcurves_tables)
  string(REPLACE ":" ";" entry "${item}")
  list(GET entry 0 name)
  list(GET entry 1 file)
  list(GET entry 2 expected)
  file(READ "${CURVES}/${file}" content)
  string(REPLACE "\r" "" content "${content}")
  # Comment lines: the citation, kept as a comment above the table.
  string(REGEX MATCHALL "#[^\n]*\n" comments "${content}")
  string(APPEND text "\n// ${file}:\n")
  foreach(line IN LISTS comments)
    string(REGEX REPLACE "^#+ ?" "" line "${line}")
    string(REGEX REPLACE "[ \n]+$" "" line "${line}")
    if(NOT line STREQUAL "")
      string(APPEND text "//   ${line}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "#[^\n]*\n" "" data "${content}")
  string(REGEX MATCHALL "\n" rows "${data}")
  list(LENGTH rows count)
  if(NOT count EQUAL expected)
    message(FATAL_ERROR "${file}: ${count} curve rows, ${expected} expected")
  endif()
  string(REGEX REPLACE "(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)[^\n]*\n" "    {\\1, \\2, \\3},\n" data "${data}")
  string(APPEND text "const double ${name}[${expected}][3] = {\n${data}};\n")
endforeach()

string(APPEND text "\n}  // namespace vemra\n")
file(WRITE "${OUTPUT}.new" "${text}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
