# cmake -DSCRATCH=<empty folder> -P test_names_test.cmake
# The names CTest gets: the suites of a test executable are one test, the long suites
# named FIRST one test per case; the same names in two test executables are two
# tests, each with its own folder, limit and labels, as CTest itself lists them;
# a name given twice, by one executable or by two folders, fails the generation.
cmake_minimum_required(VERSION 3.25)
set(here "${CMAKE_CURRENT_LIST_DIR}")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(failures "")

# A stand-in for a test executable that lists `listing` as GoogleTest does.
function(fake_executable path listing)
  get_filename_component(dir "${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${path}" "#!/bin/sh\ncat <<'LISTING'\n${listing}LISTING\n")
  file(CHMOD "${path}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# Writes the tests of `executable`; `result` and `output` receive the script's.
function(list_suites executable tests_file result output)
  get_filename_component(dir "${executable}" DIRECTORY)
  execute_process(COMMAND ${CMAKE_COMMAND} -DEXECUTABLE=${executable} -DCTEST_FILE=${tests_file}
                  -DWORKING_DIR=${dir} ${ARGN} -P ${here}/../zov_test_suites.cmake
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake wraps its messages wherever a path's length puts the line end.
  string(REGEX REPLACE "[ \n]+" " " text "${out}${err}")
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

# Two executables with the same suites, each with its own folder, limit and labels.
set(listing "SpeakerModel.\n  reads\n  writes\nNetworkDiscovery.\n  finds  # GetParam() = [1; 2]\n")
set(ctest_file "")
set(executables zov_core_tests zov_dsp_tests)
set(case_timeouts 600 900)
set(labels_of tsan optimised)
foreach(executable case_timeout labels IN ZIP_LISTS executables case_timeouts labels_of)
  set(path "${SCRATCH}/${executable}_dir/${executable}")
  fake_executable("${path}" "${listing}")
  list_suites("${path}" "${SCRATCH}/${executable}.cmake" result output
              -DCASE_TIMEOUT=${case_timeout} -DLABELS=${labels} -DFIRST=NetworkDiscovery)
  if(NOT result EQUAL 0)
    list(APPEND failures "${executable}: the listing failed: ${output}")
  endif()
  string(APPEND ctest_file "include(\"${SCRATCH}/${executable}.cmake\")\n")
endforeach()
file(WRITE "${SCRATCH}/CTestTestfile.cmake" "${ctest_file}")
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --show-only=json-v1 WORKING_DIRECTORY "${SCRATCH}"
                OUTPUT_VARIABLE json RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  list(APPEND failures "ctest could not list the tests")
  set(json "{\"tests\": []}")
endif()
set(expected
  "zov_core_tests/NetworkDiscovery.finds|zov_core_tests_dir|600.0|tsan|1000.0"
  "zov_core_tests/others|zov_core_tests_dir|1200.0|tsan|2.0"
  "zov_dsp_tests/NetworkDiscovery.finds|zov_dsp_tests_dir|900.0|optimised|1000.0"
  "zov_dsp_tests/others|zov_dsp_tests_dir|1800.0|optimised|2.0")
set(listed "")
string(JSON count LENGTH "${json}" tests)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${json}" tests ${i} name)
    set(dir "")
    set(timeout "")
    set(labels "")
    set(cost "")
    string(JSON properties LENGTH "${json}" tests ${i} properties)
    math(EXPR last_property "${properties} - 1")
    foreach(p RANGE ${last_property})
      string(JSON property GET "${json}" tests ${i} properties ${p} name)
      string(JSON value GET "${json}" tests ${i} properties ${p} value)
      if(property STREQUAL "WORKING_DIRECTORY")
        get_filename_component(dir "${value}" NAME)
      elseif(property STREQUAL "TIMEOUT")
        set(timeout "${value}")
      elseif(property STREQUAL "LABELS")
        string(JSON labels GET "${value}" 0)
      elseif(property STREQUAL "COST")
        set(cost "${value}")
      endif()
    endforeach()
    list(APPEND listed "${name}|${dir}|${timeout}|${labels}|${cost}")
  endforeach()
endif()
if(NOT listed STREQUAL expected)
  list(JOIN expected "\n    " expected_lines)
  list(JOIN listed "\n    " listed_lines)
  list(APPEND failures "CTest lists (name|folder|limit|labels|cost)\n    ${listed_lines}\n  instead of\n    ${expected_lines}")
endif()

# Without suites split off, one test runs them all.
fake_executable("${SCRATCH}/whole/zov_whole_tests" "${listing}")
list_suites("${SCRATCH}/whole/zov_whole_tests" "${SCRATCH}/whole.cmake" result output -DCASE_TIMEOUT=60)
file(READ "${SCRATCH}/whole.cmake" whole)
if(NOT result EQUAL 0 OR NOT whole MATCHES "^add_test\\(\\[\\[zov_whole_tests/all\\]\\] [^\n]*\\[\\[--gtest_filter=\\*\\]\\]\\)\n[^\n]*\n$")
  list(APPEND failures "the suites were not written as one test: ${output}\n${whole}")
endif()

# Each suite a test of its own, the long one with the high cost.
fake_executable("${SCRATCH}/suites/zov_suites_tests" "${listing}")
list_suites("${SCRATCH}/suites/zov_suites_tests" "${SCRATCH}/suites.cmake" result output -DCASE_TIMEOUT=60
            -DPER_SUITE=ON -DFIRST=NetworkDiscovery)
file(READ "${SCRATCH}/suites.cmake" suites)
string(REGEX MATCHALL "add_test\\(\\[\\[[^]]*\\]\\] [^\n]*|TIMEOUT [0-9]+( COST [0-9]+)?" written "${suites}")
string(REPLACE "${SCRATCH}/suites/" "" written "${written}")
set(expected_suites
  "add_test([[zov_suites_tests/SpeakerModel]] \"zov_suites_tests\" [[--gtest_filter=SpeakerModel.*]])"
  "TIMEOUT 120"
  "add_test([[zov_suites_tests/NetworkDiscovery]] \"zov_suites_tests\" [[--gtest_filter=NetworkDiscovery.*]])"
  "TIMEOUT 60 COST 1000")
if(NOT result EQUAL 0 OR NOT written STREQUAL expected_suites)
  list(APPEND failures "the suites were not written one test each: ${output}\n${suites}")
endif()

# A listing that names one case twice, its cases each a test.
fake_executable("${SCRATCH}/twice/zov_twice_tests" "Suite.\n  a\nSuite.\n  a\n")
list_suites("${SCRATCH}/twice/zov_twice_tests" "${SCRATCH}/twice.cmake" result output -DCASE_TIMEOUT=60 -DPER_CASE=ON)
if(result EQUAL 0 OR NOT output MATCHES "two tests the name zov_twice_tests/Suite.a")
  list(APPEND failures "a case listed twice was written: ${output}")
endif()

# Tests defined by hand in two folders: first name, second name, what the generation must say.
set(cases
  "one" "two" ""
  "same" "same" "first and .*second both define the test same"
  "group/check" "other" "the test group/check has a \"/\" in its name")
while(cases)
  list(POP_FRONT cases first second expected)
  set(build "${SCRATCH}/tree")
  file(REMOVE_RECURSE "${build}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${here}/test_names -B ${build} -DFIRST=${first} -DSECOND=${second}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  if(expected STREQUAL "" AND NOT result EQUAL 0)
    list(APPEND failures "tests ${first} and ${second} failed the generation: ${err}")
  elseif(NOT expected STREQUAL "" AND (result EQUAL 0 OR NOT err MATCHES "${expected}"))
    list(APPEND failures "tests ${first} and ${second} did not fail the generation with \"${expected}\": ${err}")
  endif()
endwhile()

if(failures)
  list(JOIN failures "\n  " failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "every test name is unique and keeps its own settings")
