# What `cmake --install` adds beyond the targets that the helpers install:
# the public headers, the CMake package and the pkg-config file, the default
# configuration, the project's licence with the font licences, and the core
# library's name in the plug-in folder (the Java binding opens it there).
include(CMakePackageConfigHelpers)

install(TARGETS veskora_headers EXPORT VeskoraTargets)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/veskora DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT VeskoraTargets NAMESPACE Veskora:: DESTINATION ${VESKORA_INSTALL_CMAKEDIR})

set(VESKORA_INSTALL_CONFIGDIR ${CMAKE_INSTALL_DATADIR}/veskora)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VeskoraConfig.cmake.in
  ${CMAKE_BINARY_DIR}/VeskoraConfig.cmake
  INSTALL_DESTINATION ${VESKORA_INSTALL_CMAKEDIR}
  PATH_VARS VESKORA_INSTALL_PLUGINDIR VESKORA_INSTALL_CONFIGDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/VeskoraConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/VeskoraConfig.cmake ${CMAKE_BINARY_DIR}/VeskoraConfigVersion.cmake
  DESTINATION ${VESKORA_INSTALL_CMAKEDIR})

# The .pc file is written at install time with the prefix of the install
# (cmake --install --prefix), so its paths are plain absolute paths; a tree
# moved after the install is found with pkg-config --define-prefix. An
# install folder set as an absolute path is written as it is.
set(VESKORA_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
foreach(dir INCLUDEDIR LIBDIR DATADIR)
  set(VESKORA_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(VESKORA_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(VESKORA_PC_PLUGINDIR "${VESKORA_PC_LIBDIR}/veskora")
configure_file(${CMAKE_CURRENT_LIST_DIR}/veskora.pc.in ${CMAKE_BINARY_DIR}/veskora.pc.in @ONLY)
install(CODE "
  get_filename_component(pc_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  string(REGEX REPLACE \"/+$\" \"\" pc_prefix \"\${pc_prefix}\")
  file(READ \"${CMAKE_BINARY_DIR}/veskora.pc.in\" pc_body)
  set(pc_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VESKORA_INSTALL_PKGCONFIGDIR}/veskora.pc\")
  message(STATUS \"Installing: \${pc_file}\")
  file(WRITE \"\${pc_file}\" \"prefix=\${pc_prefix}\\n\${pc_body}\")
  file(CHMOD \"\${pc_file}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${pc_file}\")")

install(FILES ${CMAKE_SOURCE_DIR}/config/default.xml DESTINATION ${VESKORA_INSTALL_CONFIGDIR})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veskora)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/LICENSES/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veskora)

# A link, not a copy: the loader then knows the two names as one library and
# loads it once. Opened first under the plug-in folder's name, the core takes
# $ORIGIN from there, so it also looks for its libraries one step up. The
# link keeps the unversioned name that the binding opens and points at the
# soname, so it works without the development link.
if(TARGET Tolvane)
  set_property(TARGET Tolvane APPEND PROPERTY INSTALL_RPATH "${VESKORA_PLUGIN_RPATH}")
  install(CODE "
    set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VESKORA_INSTALL_PLUGINDIR}\")
    file(MAKE_DIRECTORY \"\${dir}\")
    message(STATUS \"Installing: \${dir}/$<TARGET_LINKER_FILE_NAME:Tolvane>\")
    file(CREATE_LINK \"${_veskora_plugin_to_lib}/$<TARGET_SONAME_FILE_NAME:Tolvane>\"
      \"\${dir}/$<TARGET_LINKER_FILE_NAME:Tolvane>\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${dir}/$<TARGET_LINKER_FILE_NAME:Tolvane>\")")
endif()
