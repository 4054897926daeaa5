# The program's translations: at build time lupdate collects the texts of the
# user-interface sources into copies of translations/zov3_<code>.ts and lrelease
# compiles each into zov3_<code>.qm; the English copy gets every source text as
# its translation. A text not yet translated is left out of its language's
# file, so the program shows it in English and the translation check names it.
# The committed .ts files are where translators work.

find_program(ZOV_LUPDATE NAMES lupdate lupdate-qt5 REQUIRED)
find_program(ZOV_LRELEASE NAMES lrelease lrelease-qt5 REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ZOV_LANGUAGE_CODES de en es fr it jv zh)

# zov_add_translations(<out_var>): sets <out_var> to the compiled resource
# sources of a ".qrc" holding every ".qm" under the prefix "/translations".
function(zov_add_translations out_var)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/qml_cpp/*.cpp ${PROJECT_SOURCE_DIR}/qml_cpp/*.h ${PROJECT_SOURCE_DIR}/views/*.qml)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/translations)
  file(MAKE_DIRECTORY ${dir})
  list(JOIN sources "\n" source_lines)
  file(WRITE ${dir}/sources.lst "${source_lines}\n")

  set(qrc_lines "")
  set(qm_files "")
  foreach(code ${ZOV_LANGUAGE_CODES})
    set(committed ${PROJECT_SOURCE_DIR}/translations/zov3_${code}.ts)
    set(ts ${dir}/zov3_${code}.ts)
    set(qm ${dir}/zov3_${code}.qm)
    set(fill "")
    if(code STREQUAL "en")
      set(fill COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/fill_source_translations.py ${ts})
    endif()
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E copy ${committed} ${ts}
      COMMAND ${ZOV_LUPDATE} -silent -no-obsolete -locations none -I ${PROJECT_SOURCE_DIR} @${dir}/sources.lst -ts ${ts}
      ${fill}
      COMMAND ${ZOV_LRELEASE} -silent ${ts} -qm ${qm}
      DEPENDS ${committed} ${sources} ${PROJECT_SOURCE_DIR}/scripts/fill_source_translations.py
      COMMENT "Translations: zov3_${code}.qm"
      VERBATIM)
    string(APPEND qrc_lines "        <file alias=\"zov3_${code}.qm\">${qm}</file>\n")
    list(APPEND qm_files ${qm})
  endforeach()

  # The pseudo-language of the tests, built beside the shipped files but not
  # shipped: every text reads as its source between marks.
  set(pseudo_ts ${dir}/zov3_pseudo.ts)
  set(pseudo_qm ${dir}/zov3_pseudo.qm)
  add_custom_command(OUTPUT ${pseudo_qm}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/make_pseudo_translation.py ${dir}/zov3_en.ts ${pseudo_ts}
    COMMAND ${ZOV_LRELEASE} -silent ${pseudo_ts} -qm ${pseudo_qm}
    DEPENDS ${dir}/zov3_en.qm ${PROJECT_SOURCE_DIR}/scripts/make_pseudo_translation.py
    COMMENT "Translations: zov3_pseudo.qm"
    VERBATIM)
  list(APPEND qm_files ${pseudo_qm})

  # Every compiled file, for the tests that install a language themselves.
  add_custom_target(zov_translations DEPENDS ${qm_files})

  set(qrc ${dir}/zov_translations.qrc)
  file(WRITE ${qrc} "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/translations\">\n${qrc_lines}    </qresource>\n</RCC>\n")
  qt5_add_resources(compiled ${qrc})
  set_source_files_properties(${compiled} PROPERTIES OBJECT_DEPENDS "${qm_files}")
  set(${out_var} ${compiled} PARENT_SCOPE)
endfunction()
