# Shared build rules for every library, test and tool of the project.

include(${CMAKE_CURRENT_LIST_DIR}/zov_test_names.cmake)

add_library(zov_build_flags INTERFACE)
target_compile_options(zov_build_flags INTERFACE -Wall -Wextra $<$<BOOL:${ZOV_WERROR}>:-Werror>)
target_include_directories(zov_build_flags INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(zov_build_flags INTERFACE
  ZOV_DEVICE_VID=${ZOV_DEVICE_VID} ZOV_MIC_VID=${ZOV_MIC_VID}
  SPDLOG_FMT_EXTERNAL)
# fmt raises its own headers to -Og in unoptimised builds with a pushed and popped
# "GCC optimize" pragma. GCC carries that into every source that uses a precompiled
# header holding fmt as a defined __OPTIMIZE__, which switches the x86 intrinsics
# headers (reached through Eigen) to forms that only compile optimised. Without the
# pragma fmt is compiled at the build's own level. Only with the headers, so builds
# without them keep the compile lines (and cache entries) they had.
if(ZOV_PCH)
  target_compile_options(zov_build_flags INTERFACE "-DFMT_GCC_PRAGMA(arg)=")
endif()

# lld links the large sanitizer test executables several times faster than ld.bfd.
if(ZOV_FAST_LINK AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  find_program(ZOV_LLD ld.lld)
  if(ZOV_LLD)
    target_link_options(zov_build_flags INTERFACE -fuse-ld=lld)
  endif()
endif()

if(ZOV_SANITIZE STREQUAL "address")
  target_compile_options(zov_build_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zov_build_flags INTERFACE -fsanitize=address,undefined)
elseif(ZOV_SANITIZE STREQUAL "thread")
  target_compile_options(zov_build_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(zov_build_flags INTERFACE -fsanitize=thread)
elseif(NOT ZOV_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ZOV_SANITIZE must be '', 'address' or 'thread'")
endif()

# Numeric code (transforms, sweep analysis, the filter fit) runs tens of times slower
# unoptimised, and the tests that calculate whole documents spent minutes of the
# sanitizer builds there. Those builds compile it optimised; the sanitizers check it
# all the same.
function(zov_optimise_numeric target)
  if(ZOV_SANITIZE AND TARGET ${target})
    target_compile_options(${target} PRIVATE -O2)
  endif()
endfunction()

# zov_add_library(<target> [STATIC] [DIRS <dir>...] [DEPS <lib>...] [PRIVATE_DEPS <lib>...])
# Sources are every .cpp directly inside the folders (default: the calling folder).
# DEPS are what the library's headers need; PRIVATE_DEPS only its sources.
# With ZOV_SHARED_LIBS a library is a shared object, unless it says STATIC.
function(zov_add_library target)
  cmake_parse_arguments(ARG "STATIC" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    if(ZOV_SHARED_LIBS AND NOT ARG_STATIC)
      add_library(${target} SHARED ${sources})
    else()
      add_library(${target} STATIC ${sources})
    endif()
    target_link_libraries(${target} PUBLIC zov_build_flags ${ARG_DEPS})
    if(ARG_PRIVATE_DEPS)
      target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_DEPS})
    endif()
  else()
    # A folder that has only headers so far.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE zov_build_flags ${ARG_DEPS})
  endif()
endfunction()

# zov_add_tests(<target> [DIRS <dir>...] [DEPS <lib>...] [LABELS <label>...] [TIMEOUT <seconds>]
#               [PER_CASE | PER_SUITE] [FIRST <suite>...])
# One GoogleTest executable per library from every .cpp in its tests/ folders.
# Labels: "tsan" also builds and runs it under ThreadSanitizer; "optimised" also
# builds and runs it in the optimised build (results that depend on the
# optimiser: numeric kernels, timing, the views, whole-program drivers).
# CTest runs all suites of an executable in one process, as the test
# <executable>/all (`ctest -R '^zov_core_tests/'`; one suite or case: the
# executable with --gtest_filter=Suite.* or Suite.Case): starting a sanitizer-built
# Qt executable costs about a second of processor time, longer than most suites
# run. FIRST names suites that run for minutes: each of their cases is a test of
# its own (<executable>/Suite.Case), which CTest starts before the rest and side by
# side (on a fresh machine it knows no test's time); the other suites are then
# <executable>/others. PER_CASE gives every case a process and a test of its own,
# for cases that run side by side; PER_SUITE every suite (<executable>/<suite>), for
# suites that leave something behind that a later suite would meet. TIMEOUT is the
# limit of one case (default 600 s); a test has it once for each of its cases, up to
# half an hour.
function(zov_add_tests target)
  if(NOT ZOV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "PER_CASE;PER_SUITE" "TIMEOUT" "DIRS;DEPS;LABELS;FIRST" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE zov_build_flags ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Unit tests are built by the sanitizer builds; the optimised build (target
  # zov_optimised) builds only those labelled "optimised".
  set_target_properties(${target} PROPERTIES ZOV_TEST_EXECUTABLE ON)
  # The whole-program drivers (label "driver") are built and run there too. The random walk
  # (label "walk") runs under the sanitizers only; built optimised on request.
  if("optimised" IN_LIST ARG_LABELS OR "driver" IN_LIST ARG_LABELS)
    set_target_properties(${target} PROPERTIES ZOV_OPTIMISED ON)
  endif()
  # Qt tests set QT_QPA_PLATFORM=offscreen and QT_QUICK_BACKEND=software in their own main.
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  # The tests are listed from the executable once it is linked, as GoogleTest's own
  # discovery does.
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
  string(REPLACE ";" "," labels "${ARG_LABELS}")
  string(REPLACE ";" "," first "${ARG_FIRST}")
  # A change to how the tests are named relinks the executables, which writes their lists again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/zov_test_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${tests_file}
    COMMAND ${CMAKE_COMMAND} -DEXECUTABLE=$<TARGET_FILE:${target}> -DCTEST_FILE=${tests_file}
      -DWORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -DCASE_TIMEOUT=${ARG_TIMEOUT} -DPER_CASE=${ARG_PER_CASE}
      -DPER_SUITE=${ARG_PER_SUITE}
      -DLABELS=${labels} -DFIRST=${first} -P ${PROJECT_SOURCE_DIR}/cmake/zov_test_suites.cmake
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${tests_file}\")\n  include(\"${tests_file}\")\n"
    "else()\n  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
  if("tsan" IN_LIST ARG_LABELS)
    zov_mark_tsan(${target})
  endif()
endfunction()

# Test executables labelled "tsan" are the thread-heavy ones; a ThreadSanitizer
# build only needs to build those (target zov_tsan_tests).
if(ZOV_BUILD_TESTS AND NOT TARGET zov_tsan_tests)
  add_custom_target(zov_tsan_tests)
endif()
function(zov_mark_tsan target)
  if(TARGET ${target})
    add_dependencies(zov_tsan_tests ${target})
  endif()
endfunction()

# Every library a target links, directly or through the libraries it links.
# zov_link_closure(<target> <out> [<out_elsewhere>]): out_elsewhere receives the
# names that are no target here (imported in a folder of their own, as Qt is).
function(zov_link_closure target out)
  set(seen "")
  set(elsewhere "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo current)
    if(current IN_LIST seen OR current IN_LIST elsewhere)
      continue()
    endif()
    if(NOT TARGET ${current})
      list(APPEND elsewhere ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND deps ${interface})
    endif()
    foreach(dep ${deps})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      if(NOT dep MATCHES "^\\$<")
        list(APPEND todo ${dep})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} ${seen} PARENT_SCOPE)
  if(ARGC GREATER 2)
    set(${ARGV2} ${elsewhere} PARENT_SCOPE)
  endif()
endfunction()

# Every target defined in a folder and the folders below it.
function(zov_all_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    zov_all_targets(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Precompiled headers: the standard library and the heavy third-party headers a
# target can reach through what it links, parsed once instead of in every
# source. Targets whose headers and compile flags agree share one precompiled
# header (REUSE_FROM the one of them lowest in the layers), so a build holds a
# handful of them rather than one per target. A source with compile options of
# its own (an instruction set, say) cannot use it and is left out; a target
# opts out with the property ZOV_NO_PCH.
set(zov_pch_std <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint>
  <cstring> <deque> <functional> <map> <memory> <mutex> <optional> <sstream> <stdexcept>
  <string> <string_view> <thread> <utility> <vector>)

# What a target compiles against: the libraries it links itself and, through
# them, only what they pass on to their users (not their private links), with
# names imported in other folders (Qt) kept as they are.
function(zov_compile_closure target out)
  get_target_property(type ${target} TYPE)
  set(todo "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND todo ${direct})
    endif()
  endif()
  set(seen "")
  while(todo)
    list(POP_FRONT todo current)
    if(current MATCHES "^\\$<" OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(TARGET ${current})
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND todo ${interface})
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The headers of a target and the key of the targets that can share them.
function(zov_pch_plan target out_headers out_key out_rank)
  get_target_property(type ${target} TYPE)
  zov_compile_closure(${target} closure)
  set(headers ${zov_pch_std})
  set(by_target
    nlohmann_json::nlohmann_json <nlohmann/json.hpp>
    fmt::fmt <fmt/format.h>
    fmt::fmt ${PROJECT_SOURCE_DIR}/core/fmt_instances.h
    spdlog::spdlog <spdlog/spdlog.h>
    GTest::gtest <gtest/gtest.h>
    Qt5::Core <QObject> Qt5::Core <QString> Qt5::Core <QVariant> Qt5::Core <QDebug>
    Qt5::Qml <QQmlEngine> Qt5::Quick <QQuickItem> Qt5::Test <QSignalSpy>)
  while(by_target)
    list(POP_FRONT by_target dep header)
    if(dep IN_LIST closure)
      list(APPEND headers ${header})
    endif()
  endwhile()
  # Eigen only where a target links it itself: few sources include it.
  get_target_property(direct ${target} LINK_LIBRARIES)
  if("Eigen3::Eigen" IN_LIST direct)
    list(APPEND headers <Eigen/Dense>)
  endif()
  # What changes the compile flags or the macros the headers read: executable or
  # library (-fPIE or -fPIC), the Qt modules (their definitions and -fPIC), the
  # target's own options.
  set(qt_modules ${closure})
  list(FILTER qt_modules INCLUDE REGEX "^Qt5::")
  list(SORT qt_modules)
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_target_property(is_test ${target} ZOV_TEST_EXECUTABLE)
  if(type STREQUAL "EXECUTABLE")
    set(kind exe)
  else()
    set(kind lib)
  endif()
  string(MD5 key "${kind}|${is_test}|${headers}|${qt_modules}|${options}")
  zov_link_closure(${target} linked)
  list(LENGTH linked rank)
  set(${out_headers} ${headers} PARENT_SCOPE)
  set(${out_key} ${key} PARENT_SCOPE)
  set(${out_rank} ${rank} PARENT_SCOPE)
endfunction()

# The targets that compile sources, but those with the property `opt_out`.
function(zov_compiled_targets targets opt_out out)
  set(compiled "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(skip ${target} ${opt_out})
    if(NOT skip AND type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      list(APPEND compiled ${target})
    endif()
  endforeach()
  set(${out} ${compiled} PARENT_SCOPE)
endfunction()

function(zov_precompile_headers targets)
  set(keys "")
  zov_compiled_targets("${targets}" ZOV_NO_PCH targets)
  foreach(target ${targets})
    zov_pch_plan(${target} headers key rank)
    if(NOT key IN_LIST keys)
      list(APPEND keys ${key})
      set(headers_${key} ${headers})
    endif()
    list(APPEND members_${key} ${target})
    set(rank_${target} ${rank})
    # Sources with options of their own cannot use the shared header.
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(src ${sources})
      if(src MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${source_dir})
      get_source_file_property(options ${src} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      if(options)
        set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
  foreach(key ${keys})
    # The host builds the header the others reuse. GCC refuses a header built with
    # a macro its user lacks, so a target with definitions of its own never hosts.
    # Among the others the one linking the fewest libraries hosts: a member that
    # the host links would make a cycle and builds its own header.
    set(host "")
    foreach(target ${members_${key}})
      get_target_property(definitions ${target} COMPILE_DEFINITIONS)
      if(NOT definitions AND (NOT host OR rank_${target} LESS rank_${host}))
        set(host ${target})
      endif()
    endforeach()
    set(linked_by_host "")
    if(host)
      target_precompile_headers(${host} PRIVATE ${headers_${key}})
      zov_link_closure(${host} linked_by_host)
    endif()
    foreach(target ${members_${key}})
      if(target STREQUAL host)
        continue()
      elseif(host AND NOT target IN_LIST linked_by_host)
        target_precompile_headers(${target} REUSE_FROM ${host})
      else()
        target_precompile_headers(${target} PRIVATE ${headers_${key}})
      endif()
    endforeach()
  endforeach()
endfunction()

# Unity builds (ZOV_UNITY): a target's sources are compiled in batches of up to
# 16, each batch one source that includes them, so the inline code of the headers
# is compiled (and instrumented) once a batch rather than once a source. Sources
# that define the same name at file level (their loggers, helpers, constants and
# fixtures often share names) go to different batches (cmake/zov_unity_groups.py).
# A source with compile options of its own is compiled on its own, and a target
# opts out with the property ZOV_NO_UNITY.
function(zov_unity_groups targets)
  set(listing "")
  zov_compiled_targets("${targets}" ZOV_NO_UNITY targets)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(src ${sources})
      if(NOT src MATCHES "\\.cpp$" OR src MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${source_dir})
      # Generated sources (the compiled resources) each compile on their own.
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${src} generated)
      get_source_file_property(options ${src} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      if(NOT options AND NOT generated)
        string(APPEND listing "${target}\t${src}\n")
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endforeach()
  set(dir ${PROJECT_BINARY_DIR}/unity)
  file(WRITE ${dir}/sources.txt "${listing}")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/zov_unity_groups.py
    ${dir}/sources.txt ${dir}/groups.cmake 16 RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake/zov_unity_groups.py failed")
  endif()
  include(${dir}/groups.cmake)
endfunction()

# zov_finish(): called once at the end of the top CMakeLists, after every folder.
# Checks that no two folders define a test of the same name, gives every target its precompiled headers and gathers the optimised build:
# zov_optimised builds every library, program and benchmark, and of the tests
# only those labelled "optimised" and the drivers (support libraries under tests/
# come with what links them).
function(zov_finish)
  zov_check_test_names(${PROJECT_SOURCE_DIR})
  zov_all_targets(${PROJECT_SOURCE_DIR} targets)
  add_custom_target(zov_optimised)
  if(ZOV_PCH)
    zov_precompile_headers("${targets}")
  endif()
  if(ZOV_UNITY)
    zov_unity_groups("${targets}")
  endif()
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(is_test ${target} ZOV_TEST_EXECUTABLE)
    get_target_property(optimised ${target} ZOV_OPTIMISED)
    get_target_property(dir ${target} SOURCE_DIR)
    string(FIND "${dir}/" "${PROJECT_SOURCE_DIR}/tests/" at)
    if((is_test AND NOT optimised) OR (NOT is_test AND at EQUAL 0))
      continue()
    endif()
    add_dependencies(zov_optimised ${target})
  endforeach()
endfunction()
