# Driver of the install tests (cmake -P). STEP=install installs the build
# tree into PREFIX; STEP=host builds the sample host against PREFIX alone
# (USE=find_package or pkg-config), runs it on INPUT with the installed
# plug-in folder and default configuration, and compares with EXPECTED.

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
  return()
endif()

set(host_build ${WORK_DIR}/host-${USE})
file(REMOVE_RECURSE ${host_build})
set(args -S ${HOST_SOURCE_DIR} -B ${host_build} -G ${GENERATOR}
  -DCMAKE_C_COMPILER=${C_COMPILER} "-DCMAKE_C_FLAGS=${C_FLAGS}"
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
run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${host_build}/opencore ${plugin_dir}/libTolvane.so)
set(output ${host_build}/receipt.prn)
run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
  ${host_build}/emulate -o ${output} ${default_config} ${plugin_dir} ${INPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${output} ${EXPECTED}
  RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${output} differs from ${EXPECTED}")
endif()
