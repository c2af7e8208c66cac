# Helpers shared by every folder of the tree.
#
# veskora_library(NAME <n> SOURCES ... [LINK ...])
#   A shared library lib<n>.so, plus an object library <n>_objects with the same
#   sources that unit tests may link to reach internal classes.
# veskora_plugin(NAME <n> SOURCES ... [LINK ...])
#   A plug-in lib<n>.so (a module the core opens by path), plus <n>_objects.
# veskora_test(NAME <t> SOURCES ... [LINK ...])
#   A GoogleTest executable registered with CTest.
# veskora_fuzz(NAME <f> SOURCES ... [LINK ...])
#   A libFuzzer executable, built only with VESKORA_FUZZ; the test script runs
#   every target listed in the global property VESKORA_FUZZ_TARGETS.

function(_veskora_parse prefix)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "NAME" "SOURCES;LINK")
  set(${prefix}_NAME ${ARG_NAME} PARENT_SCOPE)
  set(${prefix}_SOURCES ${ARG_SOURCES} PARENT_SCOPE)
  set(${prefix}_LINK ${ARG_LINK} PARENT_SCOPE)
endfunction()

function(veskora_library)
  _veskora_parse(L ${ARGN})
  add_library(${L_NAME}_objects OBJECT ${L_SOURCES})
  target_link_libraries(${L_NAME}_objects PUBLIC veskora_headers ${L_LINK})
  target_include_directories(${L_NAME}_objects PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  add_library(${L_NAME} SHARED $<TARGET_OBJECTS:${L_NAME}_objects>)
  target_link_libraries(${L_NAME} PUBLIC veskora_headers ${L_LINK})
  # clang leaves the sanitizer runtime to the executable, so a shared
  # library built with sanitizers has undefined runtime symbols.
  if(NOT VESKORA_FUZZ AND NOT (VESKORA_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${L_NAME} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

function(veskora_plugin)
  _veskora_parse(L ${ARGN})
  add_library(${L_NAME}_objects OBJECT ${L_SOURCES})
  target_link_libraries(${L_NAME}_objects PUBLIC veskora_headers ${L_LINK})
  target_include_directories(${L_NAME}_objects PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  add_library(${L_NAME} MODULE $<TARGET_OBJECTS:${L_NAME}_objects>)
  set_target_properties(${L_NAME} PROPERTIES PREFIX "lib" SUFFIX ".so")
  target_link_libraries(${L_NAME} PRIVATE veskora_headers ${L_LINK})
endfunction()

function(veskora_test)
  _veskora_parse(T ${ARGN})
  if(VESKORA_FUZZ)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE veskora_headers ${T_LINK} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
    VESKORA_PLUGIN_DIR="${VESKORA_PLUGIN_DIR}"
    VESKORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
endfunction()

function(veskora_fuzz)
  _veskora_parse(F ${ARGN})
  if(NOT VESKORA_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE veskora_headers ${F_LINK})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${F_NAME} PRIVATE VESKORA_PLUGIN_DIR="${VESKORA_PLUGIN_DIR}")
  set_property(GLOBAL APPEND PROPERTY VESKORA_FUZZ_TARGETS ${F_NAME})
endfunction()
