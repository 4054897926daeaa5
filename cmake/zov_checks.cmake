# Checks of the build itself, run by CTest: the layering of the includes, the
# names of the tests and what the lower layers' tests link.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_test(NAME layering.includes_stay_within_their_layer
         COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_layering.py ${PROJECT_SOURCE_DIR})
add_test(NAME layering.check_fails_on_a_wrong_include
         COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_layering.py --self-test)

# The test names (cmake/zov_test_suites.cmake, cmake/zov_test_names.cmake) on stand-in test
# executables and a throw-away tree.
add_test(NAME test_names.are_unique_and_a_duplicate_fails_the_generation
         COMMAND ${CMAKE_COMMAND} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/test-names
                 -P ${PROJECT_SOURCE_DIR}/cmake/tests/test_names_test.cmake)

# zov_add_link_check(<name> <target> FORBID <regex> [WILL_FAIL])
# Writes the target's link closure and binary to a file at generation time;
# the test fails when a library in it, or a shared library the binary loads,
# matches the regex.
function(zov_add_link_check name target)
  cmake_parse_arguments(ARG "WILL_FAIL" "FORBID" "" ${ARGN})
  if(NOT TARGET ${target})
    return()
  endif()
  zov_link_closure(${target} closure)
  list(JOIN closure "\n" closure_lines)
  set(list_file ${CMAKE_BINARY_DIR}/link-lists/${target}.txt)
  file(GENERATE OUTPUT ${list_file} CONTENT "$<TARGET_FILE:${target}>\n${closure_lines}\n")
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DLIST_FILE=${list_file} "-DFORBID=${ARG_FORBID}"
           -P ${PROJECT_SOURCE_DIR}/cmake/check_links.cmake)
  if(ARG_WILL_FAIL)
    set_tests_properties(${name} PROPERTIES WILL_FAIL TRUE)
  endif()
endfunction()

# Qt by target or by shared object; the platform libraries likewise.
set(zov_qt_libs "Qt5::|libQt5")
set(zov_platform_libs "zov_pals|PkgConfig::(LIBUSB|HIDAPI|ALSA)|libusb-1|libhidapi|libasound")
foreach(target zov_core_tests zov_core_thread_tests zov_core_logging_tests)
  zov_add_link_check(link.${target}_link_neither_qt_nor_the_platform ${target}
                     FORBID "${zov_qt_libs}|${zov_platform_libs}")
endforeach()
foreach(target zov_device_tests zov_dsp_tests zov_pals_tests zov_audio_tests)
  zov_add_link_check(link.${target}_link_no_qt ${target} FORBID "${zov_qt_libs}")
endforeach()
# The check itself must fail on a test that does link Qt.
zov_add_link_check(link.check_fails_on_a_test_that_links_qt zov_qml_cpp_base_tests FORBID "${zov_qt_libs}" WILL_FAIL)

# The notices file names every third-party library the program is built with:
# its link closure (targets and plain libraries) is written at generation time
# and each library outside the project must have its "- <name> (" line.
if(TARGET zov-solvane)
  zov_link_closure(zov-solvane closure elsewhere)
  list(APPEND closure ${elsewhere})
  list(JOIN closure "\n" closure_lines)
  set(list_file ${CMAKE_BINARY_DIR}/link-lists/zov-solvane-notices.txt)
  file(GENERATE OUTPUT ${list_file} CONTENT "${closure_lines}\n")
  add_test(NAME notices.name_every_library_the_program_is_built_with
           COMMAND ${CMAKE_COMMAND} -DLIST_FILE=${list_file} -DNOTICES=${PROJECT_SOURCE_DIR}/third_party_licenses.txt
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_notices.cmake)
endif()

# The libraries the user's program is made of (its link closure, but for the test hooks) name no
# test hook, in symbols or strings: they are the same whether or not the hooks are built.
if(TARGET zov-solvane)
  zov_link_closure(zov-solvane closure)
  set(production_libraries "")
  foreach(library ${closure})
    get_target_property(type ${library} TYPE)
    if(type MATCHES "^(STATIC|SHARED)_LIBRARY$" AND NOT library STREQUAL "zov_app_test_hooks")
      list(APPEND production_libraries "$<TARGET_FILE:${library}>")
    endif()
  endforeach()
  list(JOIN production_libraries "\n" lines)
  set(list_file ${CMAKE_BINARY_DIR}/link-lists/zov-solvane-production.txt)
  file(GENERATE OUTPUT ${list_file} CONTENT "${lines}\n")
  add_test(NAME hooks.the_program_libraries_name_no_test_hook
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_no_test_hooks.py ${PROJECT_SOURCE_DIR}
                   ${list_file})
  # The check must fail on the hooks themselves.
  if(TARGET zov_app_test_hooks)
    set(hooks_file ${CMAKE_BINARY_DIR}/link-lists/zov_app_test_hooks-itself.txt)
    file(GENERATE OUTPUT ${hooks_file} CONTENT "$<TARGET_FILE:zov_app_test_hooks>\n")
    add_test(NAME hooks.check_fails_on_the_hooks_library
             COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_no_test_hooks.py ${PROJECT_SOURCE_DIR}
                     ${hooks_file})
    set_tests_properties(hooks.check_fails_on_the_hooks_library PROPERTIES WILL_FAIL TRUE)
  endif()
  # And on a library that reads a variable of the program's own that README.md does not tell of.
  set(undocumented ${CMAKE_BINARY_DIR}/link-lists/undocumented-variable.bin)
  file(WRITE ${undocumented} "getenv\nZOV_NO_RECOVERY\n")
  file(WRITE ${CMAKE_BINARY_DIR}/link-lists/undocumented-variable.txt "${undocumented}\n")
  add_test(NAME hooks.check_fails_on_an_undocumented_variable
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_no_test_hooks.py ${PROJECT_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/link-lists/undocumented-variable.txt)
  set_tests_properties(hooks.check_fails_on_an_undocumented_variable PROPERTIES WILL_FAIL TRUE)
endif()
