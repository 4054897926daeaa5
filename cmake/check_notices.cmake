# cmake -DLIST_FILE=<file> -DNOTICES=<third_party_licenses.txt> -P check_notices.cmake
# LIST_FILE holds what the program links, one a line. Fails when a library from
# outside the project is not named in the notices, or is one this file does not
# know yet (name it in the notices and below).

# What a link item is called in the notices, by the item's start.
set(notice_names
  "Qt5::=Qt 5"
  "fmt::=fmt"
  "spdlog::=spdlog"
  "nlohmann_json::=nlohmann_json"
  "Eigen3::=Eigen"
  "PkgConfig::LIBUSB=libusb"
  "PkgConfig::HIDAPI=hidapi"
  "PkgConfig::ALSA=ALSA"
)
# The project's own libraries, and the C and C++ run-time's.
set(own "^(zov_|Threads::Threads$|-pthread$|pthread$|m$|dl$|rt$|stdc\\+\\+fs$)")

file(STRINGS "${LIST_FILE}" libraries)
file(STRINGS "${NOTICES}" notices)
set(found "")
foreach(library ${libraries})
  if(library MATCHES "${own}")
    continue()
  endif()
  set(name "")
  foreach(pair ${notice_names})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 start)
    list(GET pair 1 candidate)
    string(FIND "${library}" "${start}" at)
    if(at EQUAL 0)
      set(name "${candidate}")
    endif()
  endforeach()
  if(name STREQUAL "")
    list(APPEND found "${library}: a library unknown to this check; name it in the notices and here")
    continue()
  endif()
  set(named FALSE)
  foreach(line ${notices})
    string(FIND "${line}" "- ${name} (" at)
    if(at EQUAL 0)
      set(named TRUE)
    endif()
  endforeach()
  if(NOT named)
    list(APPEND found "${library}: the notices have no line \"- ${name} (...\"")
  endif()
endforeach()
if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found "\n  " found)
  message(FATAL_ERROR "${NOTICES}:\n  ${found}")
endif()
message(STATUS "the notices name every library the program links")
