# Driver of the install tests (cmake -P). STEP=install installs the build
# tree into PREFIX, checks that the install manifest lists all of it and
# checks the names of the versioned libraries in LIBDIR (VERSION); STEP=host builds the sample host and the C++ host against
# PREFIX alone (USE=find_package or pkg-config), runs each on INPUT with the
# installed plug-in folder and default configuration, and compares with
# EXPECTED.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${status}): ${command}\n${out}")
  endif()
endfunction()

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${PREFIX})
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
  # The manifest lists every file and link installed, so that they can be
  # removed by it.
  file(STRINGS ${BUILD_DIR}/install_manifest.txt manifest)
  file(GLOB_RECURSE unlisted LIST_DIRECTORIES false ${PREFIX}/*)
  list(REMOVE_ITEM unlisted ${manifest})
  if(unlisted)
    message(FATAL_ERROR "installed but not in install_manifest.txt: ${unlisted}")
  endif()
  # lib<n>.so -> lib<n>.so.<major> -> lib<n>.so.<version>, and the core's
  # unversioned name in the plug-in folder.
  string(REGEX MATCH "^[0-9]+" major "${VERSION}")
  set(links libTolvane.so ../libTolvane.so.${major})
  foreach(name Configuration Tolvane Dravik Hurvel)
    list(APPEND links lib${name}.so lib${name}.so.${major}
                      lib${name}.so.${major} lib${name}.so.${VERSION})
  endforeach()
  set(dir ${PREFIX}/${LIBDIR}/veskora)
  while(links)
    list(POP_FRONT links link target)
    file(READ_SYMLINK ${dir}/${link} found)
    if(NOT found STREQUAL target OR NOT EXISTS ${dir}/${link})
      message(FATAL_ERROR "${dir}/${link} links to \"${found}\", not to ${target}")
    endif()
    set(dir ${PREFIX}/${LIBDIR})
  endwhile()
  return()
endif()

set(host_build ${WORK_DIR}/host-${USE})
file(REMOVE_RECURSE ${host_build})
set(args -S ${HOST_SOURCE_DIR} -B ${host_build} -G ${GENERATOR}
  -DCMAKE_C_COMPILER=${C_COMPILER} "-DCMAKE_C_FLAGS=${C_FLAGS}"
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${C_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${C_FLAGS}" -DEMULATE_SOURCE=${EMULATE_SOURCE} -DUSE=${USE})
if(USE STREQUAL "pkg-config")
  # pkg-config alone finds the package: no CMake search path into the prefix.
  file(GLOB pc_dirs ${PREFIX}/lib*/pkgconfig ${PREFIX}/lib*/*/pkgconfig)
  string(REPLACE ";" ":" pc_path "${pc_dirs}")
  set(ENV{PKG_CONFIG_PATH} "${pc_path}")
  set(ENV{PKG_CONFIG_LIBDIR} "${pc_path}")
else()
  list(APPEND args -DCMAKE_PREFIX_PATH=${PREFIX})
endif()
run(${CMAKE_COMMAND} ${args})
run(${CMAKE_COMMAND} --build ${host_build})

# The host project wrote the plug-in folder and default configuration that
# the package names.
include(${host_build}/installed.cmake)
foreach(path ${plugin_dir} ${default_config})
  cmake_path(SET normal NORMALIZE "${path}")
  if(NOT path STREQUAL normal OR NOT path MATCHES "^${PREFIX}/")
    message(FATAL_ERROR "${path}: not a plain path in ${PREFIX}")
  endif()
endforeach()
if(USE STREQUAL "pkg-config")
  # The flags are plain paths too.
  find_program(pkg_config NAMES pkg-config pkgconf REQUIRED)
  execute_process(COMMAND ${pkg_config} --cflags --libs veskora OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(libs "-lTolvane -lHurvel -lDravik -lConfiguration")
  if(NOT flags STREQUAL "-I${PREFIX}/include -L${PREFIX}/${LIBDIR} ${libs}")
    message(FATAL_ERROR "pkg-config flags: ${flags}")
  endif()
  # A copy of the file elsewhere names its own tree with --define-prefix,
  # which takes the prefix two folders above the file (so not with a
  # multiarch library folder, which only /usr has).
  if(NOT LIBDIR MATCHES "/")
    set(moved ${WORK_DIR}/moved)
    file(REMOVE_RECURSE ${moved})
    file(COPY ${PREFIX}/${LIBDIR}/pkgconfig DESTINATION ${moved}/${LIBDIR})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${moved}/${LIBDIR}/pkgconfig
        PKG_CONFIG_LIBDIR=${moved}/${LIBDIR}/pkgconfig
        ${pkg_config} --define-prefix --variable=plugindir veskora
      OUTPUT_VARIABLE moved_plugin_dir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT moved_plugin_dir STREQUAL "${moved}/${LIBDIR}/veskora")
      message(FATAL_ERROR "plug-in folder of the moved file: ${moved_plugin_dir}")
    endif()
  endif()
endif()
run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${host_build}/opencore ${plugin_dir}/libTolvane.so)
set(output ${host_build}/receipt.prn)
run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
  ${host_build}/emulate -o ${output} ${default_config} ${plugin_dir} ${INPUT})
set(cxx_output ${host_build}/receipt-cxx.prn)
run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
  ${host_build}/cxxhost ${default_config} ${plugin_dir} ${INPUT} ${cxx_output})
foreach(file ${output} ${cxx_output})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${file} ${EXPECTED}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${file} differs from ${EXPECTED}")
  endif()
endforeach()
