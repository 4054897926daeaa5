# cmake -DEXECUTABLE=<test executable> -DCTEST_FILE=<file> -DWORKING_DIR=<dir>
#       -DCASE_TIMEOUT=<seconds> [-DPER_CASE=ON] [-DLABELS=<label,...>] [-DFIRST=<suite,...>]
#       -P zov_test_suites.cmake
# Lists the GoogleTest cases of a test executable and writes the CTest tests
# that run them: one test per suite, which runs its cases in one process
# ("--gtest_filter=<suite>.*"), named <executable>/<suite>; with PER_CASE one test
# per case, named <executable>/<suite>.<case>. Suites of the same name in two
# executables are two tests with their own folder, limit and labels; a name
# written twice fails. A suite's time limit is the limit of one case times its cases, at
# most half an hour: a hung case is then still reported well inside CI's limit, by
# the "[ RUN      ]" line it stopped at. The suites in FIRST get a high COST, which
# makes CTest start them before the others.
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
macro(zov_write_test test filter count)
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
  if("${test}" IN_LIST FIRST)
    string(APPEND script " COST 1000")
    list(REMOVE_ITEM FIRST "${test}")
  endif()
  string(APPEND script ")\n")
endmacro()

# The listing: "Suite." then "  Case" lines, each may be followed by a comment
# ("  # GetParam() = ..."), which may hold anything and is dropped first.
string(REGEX REPLACE " +#[^\n]*" "" output "${output}")
string(REGEX REPLACE "[][;]" "_" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(suite "")
set(cases 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.$")
    if(suite AND NOT PER_CASE)
      zov_write_test("${suite}" "${suite}.*" ${cases})
    endif()
    set(suite "${CMAKE_MATCH_1}")
    set(cases 0)
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    math(EXPR cases "${cases} + 1")
    if(PER_CASE)
      zov_write_test("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" 1)
    endif()
  endif()
endforeach()
if(suite AND NOT PER_CASE)
  zov_write_test("${suite}" "${suite}.*" ${cases})
endif()
# A renamed suite would quietly lose its place at the front.
if(FIRST)
  message(FATAL_ERROR "${EXECUTABLE} has no suites named ${FIRST}")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
