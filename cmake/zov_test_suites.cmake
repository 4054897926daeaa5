# cmake -DEXECUTABLE=<test executable> -DCTEST_FILE=<file> -DWORKING_DIR=<dir>
#       -DCASE_TIMEOUT=<seconds> [-DPER_CASE=ON | -DPER_SUITE=ON] [-DLABELS=<label,...>]
#       [-DFIRST=<suite,...>]
#       -P zov_test_suites.cmake
# Lists the GoogleTest cases of a test executable and writes the CTest tests
# that run them: one test that runs every suite in one process, named
# <executable>/all, as starting a sanitizer-built executable costs about a second
# of processor time, more than most suites run. The suites in FIRST run for
# minutes: each of their cases is a test of its own, <executable>/<suite>.<case>,
# with a high COST, which makes CTest start them before the others and side by
# side; the others then run as <executable>/others. With PER_CASE every case is a
# test of its own; with PER_SUITE every suite (<executable>/<suite>, the FIRST ones
# with the high COST). Suites of the same name in two executables are tests with their
# own folder, limit and labels; a name written twice fails. A test's time limit is
# the limit of one case times its cases, at most half an hour: a hung case is then
# still reported well inside CI's limit, by the "[ RUN      ]" line it stopped at.
# The test of all suites has as COST its number of cases, so that on a fresh
# machine, where CTest knows no test's time, the larger executables start first.
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...) in script mode

execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}" TIMEOUT 60
  OUTPUT_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${output}")
endif()

# Bracket arguments quote every name, whatever it holds.
function(zov_quote text out)
  set(eq "")
  while(text MATCHES "]${eq}]")
    string(APPEND eq "=")
  endwhile()
  set(${out} "[${eq}[${text}]${eq}]" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" LABELS "${LABELS}")
string(REPLACE "," ";" FIRST "${FIRST}")
get_filename_component(executable_name "${EXECUTABLE}" NAME)
set(script "")
set(written "")
macro(zov_write_test test filter count cost)
  set(name "${executable_name}/${test}")
  if("${name}" IN_LIST written)
    message(FATAL_ERROR "${EXECUTABLE} gives two tests the name ${name}")
  endif()
  list(APPEND written "${name}")
  math(EXPR timeout "${CASE_TIMEOUT} * ${count}")
  if(timeout GREATER 1800 AND CASE_TIMEOUT LESS 1800)
    set(timeout 1800)
  endif()
  zov_quote("${name}" quoted_name)
  zov_quote("--gtest_filter=${filter}" quoted_filter)
  zov_quote("${LABELS}" quoted_labels)
  zov_quote("${WORKING_DIR}" quoted_dir)
  string(APPEND script "add_test(${quoted_name} \"${EXECUTABLE}\" ${quoted_filter})\n"
    "set_tests_properties(${quoted_name} PROPERTIES WORKING_DIRECTORY ${quoted_dir} TIMEOUT ${timeout}")
  if(LABELS)
    string(APPEND script " LABELS ${quoted_labels}")
  endif()
  if(NOT "${cost}" STREQUAL "")
    string(APPEND script " COST ${cost}")
  endif()
  string(APPEND script ")\n")
endmacro()

# The listing: "Suite." then "  Case" lines, each may be followed by a comment
# ("  # GetParam() = ..."), which may hold anything and is dropped first.
string(REGEX REPLACE " +#[^\n]*" "" output "${output}")
string(REGEX REPLACE "[][;]" "_" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(suite "")
set(suites "")
set(others 0)
set(first_filters "")
set(first_found "")
# A test of a suite or case named FIRST gets the high COST.
macro(zov_first_cost name)
  set(cost "")
  if("${name}" IN_LIST FIRST)
    set(cost 1000)
    list(APPEND first_found "${name}")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    if(PER_SUITE)
      zov_first_cost("${suite}")
      set(suite_cases_${suite} 0)
      set(suite_cost_${suite} "${cost}")
      list(APPEND suites "${suite}")
    elseif("${suite}" IN_LIST FIRST)
      list(APPEND first_filters "${suite}.*")
      list(APPEND first_found "${suite}")
    endif()
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    if(PER_CASE)
      set(case "${suite}.${CMAKE_MATCH_1}")
      zov_first_cost("${case}")
      zov_write_test("${case}" "${case}" 1 "${cost}")
    elseif(PER_SUITE)
      math(EXPR suite_cases_${suite} "${suite_cases_${suite}} + 1")
    elseif("${suite}" IN_LIST FIRST)
      zov_write_test("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" 1 1000)
    else()
      math(EXPR others "${others} + 1")
    endif()
  endif()
endforeach()
foreach(suite IN LISTS suites)
  zov_write_test("${suite}" "${suite}.*" ${suite_cases_${suite}} "${suite_cost_${suite}}")
endforeach()
if(others GREATER 0)
  if(first_filters)
    list(JOIN first_filters ":" excluded)
    zov_write_test(others "-${excluded}" ${others} ${others})
  else()
    zov_write_test(all "*" ${others} ${others})
  endif()
endif()
# A renamed suite would quietly lose its place at the front.
list(REMOVE_ITEM FIRST ${first_found})
if(FIRST)
  message(FATAL_ERROR "${EXECUTABLE} has no suites named ${FIRST}")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
