# Helpers shared by every folder of the tree.
#
# veskora_library(NAME <n> SOURCES ... [LINK ...])
#   A shared library lib<n>.so.<version> with the soname lib<n>.so.<major> and
#   the development link lib<n>.so, plus an object library <n>_objects with the
#   same sources that unit tests may link to reach internal classes. Installed
#   into the library folder and exported as Veskora::<n>.
# veskora_plugin(NAME <n> SOURCES ... [LINK ...] [NO_INSTALL])
#   A plug-in lib<n>.so (an unversioned module the core opens by path), plus
#   <n>_objects.
#   Installed into the plug-in folder unless NO_INSTALL (test plug-ins).
# veskora_test(NAME <t> SOURCES ... [LINK ...])
#   A GoogleTest executable registered with CTest; none with BUILD_TESTING off.
# veskora_fuzz(NAME <f> SOURCES ... [LINK ...])
#   A libFuzzer executable, built only with VESKORA_FUZZ; the test script runs
#   every target listed in the global property VESKORA_FUZZ_TARGETS.

include(GNUInstallDirs)

# Installed layout: libraries in the library folder, plug-ins in a folder of
# their own below it, programs in bin. Run paths are relative to $ORIGIN, so
# the tree works from any prefix without LD_LIBRARY_PATH.
set(VESKORA_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/veskora)
set(VESKORA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Veskora)
file(RELATIVE_PATH _veskora_plugin_to_lib /${VESKORA_INSTALL_PLUGINDIR} /${CMAKE_INSTALL_LIBDIR})
file(RELATIVE_PATH _veskora_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
string(REGEX REPLACE "/$" "" _veskora_plugin_to_lib "${_veskora_plugin_to_lib}")
string(REGEX REPLACE "/$" "" _veskora_bin_to_lib "${_veskora_bin_to_lib}")
set(VESKORA_LIBRARY_RPATH "$ORIGIN")
set(VESKORA_PLUGIN_RPATH "$ORIGIN/${_veskora_plugin_to_lib}")
set(VESKORA_PROGRAM_RPATH "$ORIGIN/${_veskora_bin_to_lib}")

function(_veskora_parse prefix)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "NO_INSTALL" "NAME" "SOURCES;LINK")
  set(${prefix}_NAME ${ARG_NAME} PARENT_SCOPE)
  set(${prefix}_SOURCES ${ARG_SOURCES} PARENT_SCOPE)
  set(${prefix}_LINK ${ARG_LINK} PARENT_SCOPE)
  set(${prefix}_NO_INSTALL ${ARG_NO_INSTALL} PARENT_SCOPE)
endfunction()

function(veskora_library)
  _veskora_parse(L ${ARGN})
  add_library(${L_NAME}_objects OBJECT ${L_SOURCES})
  target_link_libraries(${L_NAME}_objects PUBLIC veskora_headers ${L_LINK})
  target_include_directories(${L_NAME}_objects PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  add_library(${L_NAME} SHARED $<TARGET_OBJECTS:${L_NAME}_objects>)
  # The libraries of the tree stay in the installed link interface; an outside
  # dependency (Xerces-C++) is linked privately there, so a host needs none of
  # its development files.
  foreach(dep ${L_LINK})
    get_property(own GLOBAL PROPERTY VESKORA_LIBRARIES)
    if(dep IN_LIST own)
      target_link_libraries(${L_NAME} PUBLIC ${dep})
    else()
      target_link_libraries(${L_NAME} PRIVATE ${dep} INTERFACE $<BUILD_INTERFACE:${dep}>)
    endif()
  endforeach()
  target_link_libraries(${L_NAME} PUBLIC veskora_headers)
  set_property(GLOBAL APPEND PROPERTY VESKORA_LIBRARIES ${L_NAME})
  set_target_properties(${L_NAME} PROPERTIES INSTALL_RPATH "${VESKORA_LIBRARY_RPATH}"
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  install(TARGETS ${L_NAME} EXPORT VeskoraTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  veskora_no_undefined(${L_NAME})
endfunction()

# veskora_no_undefined(<target>): a shared library must resolve every symbol
# at link time. clang leaves the sanitizer runtime to the executable, so a
# shared library built with sanitizers has undefined runtime symbols.
function(veskora_no_undefined target)
  if(NOT VESKORA_FUZZ AND NOT (VESKORA_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

function(veskora_plugin)
  _veskora_parse(L ${ARGN})
  add_library(${L_NAME}_objects OBJECT ${L_SOURCES})
  target_link_libraries(${L_NAME}_objects PUBLIC veskora_headers ${L_LINK})
  target_include_directories(${L_NAME}_objects PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  add_library(${L_NAME} MODULE $<TARGET_OBJECTS:${L_NAME}_objects>)
  set_target_properties(${L_NAME} PROPERTIES PREFIX "lib" SUFFIX ".so"
    INSTALL_RPATH "${VESKORA_PLUGIN_RPATH}")
  target_link_libraries(${L_NAME} PRIVATE veskora_headers ${L_LINK})
  if(NOT L_NO_INSTALL)
    install(TARGETS ${L_NAME} LIBRARY DESTINATION ${VESKORA_INSTALL_PLUGINDIR})
  endif()
endfunction()

# veskora_program(<target>): installs an executable of the tree into bin.
function(veskora_program target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${VESKORA_PROGRAM_RPATH}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

function(veskora_test)
  _veskora_parse(T ${ARGN})
  if(VESKORA_FUZZ OR NOT BUILD_TESTING)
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
